// Toolkit: platform tests, from the device information.
#pragma once

namespace sptools {

// The platform is Android.
bool isAndroid();
// The platform is iOS (a real device, not the simulator).
bool isRealiOS();
// The same as isRealiOS.
bool isApple();
// The game runs in the desktop simulator.
bool isSimulator();
// The platform is iOS, or the simulator with the configuration value simulatorpretendios on.
bool isiOS();

}  // namespace sptools
