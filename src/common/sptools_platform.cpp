/*
 * Answers platform questions by asking the device again at each call.
 */
#include "common/sptools_platform.h"

#include "common/cfg.h"
#include "platform/device.h"

namespace sptools {

bool isAndroid() {
  return platform::device().platformName() == "Android";
}

bool isRealiOS() {
  return platform::device().platformName() == "iPhone OS";
}

bool isApple() {
  return isRealiOS();
}

bool isSimulator() {
  return platform::device().isSimulator();
}

bool isiOS() {
  // The configuration is consulted only on the simulator, so the flag changes nothing elsewhere.
  return isRealiOS() || (isSimulator() && cfg().flag("simulatorpretendios"));
}

}  // namespace sptools
