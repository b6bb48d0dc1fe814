// The names the registry makes known are the texts that layout files, QA scripts (the dumped
// `scene`) and the analytics records rely on: a typo in the game's names header must fail here.
#include "app/registry.h"

#include <gtest/gtest.h>

#include "common/mgr_popup.h"
#include "platform/scene.h"

namespace {

TEST(Registry, DefinesEveryScreenUnderItsName) {
  registerScreensAndPopups();
  for (const char* name : {"scn_mainmenu", "scn_guess", "scn_info"}) {
    EXPECT_TRUE(platform::scenes().defined(name)) << name;
  }
}

TEST(Registry, RegistersEveryPopupUnderItsName) {
  registerScreensAndPopups();
  for (const char* name : {"pop_complete", "pop_levelup", "pop_buyremove", "pop_buyreveal",
                           "pop_buyskip", "pop_share", "common.pop_input"}) {
    EXPECT_TRUE(mgr_popup().registered(name)) << name;
  }
}

}  // namespace
