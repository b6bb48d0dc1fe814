/*
 * Provides the one shared indicator, which starts out hidden.
 */
#include "platform/native/activity_indicator.h"

namespace platform {

ActivityIndicator& activityIndicator() {
  static ActivityIndicator instance;
  return instance;
}

}  // namespace platform
