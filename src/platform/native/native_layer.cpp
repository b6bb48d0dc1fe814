#include "platform/native/native_layer.h"

#include <memory>

namespace platform {

Group& nativeLayer() {
  static auto root = std::make_shared<Group>();
  return *root;
}

}  // namespace platform
