/*
 * The function-local static builds the shared indicator on the first call and hands over hide() as
 * its reset action.
 */
#include "platform/native/activity_indicator.h"

#include "platform/process_state.h"

namespace platform {

ActivityIndicator& activityIndicator() {
  static ProcessInstance<ActivityIndicator> instance("activityIndicator", Layer::Platform,
                                                     StateScope::Run,
                                                     [](ActivityIndicator& a) { a.hide(); });
  return *instance;
}

}  // namespace platform
