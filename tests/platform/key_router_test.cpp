// Where the physical keyboard's keys go while an alert or a full-screen ad page is up: the
// alert's default and cancel buttons, the page's close button, and nothing to the screen below.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/input/key_router.h"
#include "platform/native/alert.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "platform/testing/driver.h"

namespace {

using namespace platform;

// Notes every key it hears as the current scene.
class KeyListener : public Scene {
 public:
  void keyPressed(const KeyPress& key) override { heard.push_back(key); }
  std::vector<KeyPress> heard;
};

class KeyRouting : public enginetest::EngineTest {
 protected:
  // The listening scene is current before a test opens its alert or page, so a key that leaks past
  // them lands in `heard` and fails the test.
  void SetUp() override {
    EngineTest::SetUp();
    driver = std::make_unique<Driver>();
    scenes().define("screen", [] { return std::make_unique<KeyListener>(); });
    scenes().goTo("screen");
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
  // press still run; the key's name goes into the message.
  void press(const std::string& name) { ASSERT_TRUE(driver->key(name).ok()) << name; }
  // Looks the scene up at each call, and only works once SetUp has gone to "screen". The reference
  // is to the live list, so a later press shows in it.
  const std::vector<KeyPress>& heard() const { return scenes().find<KeyListener>("screen")->heard; }
  std::unique_ptr<Driver> driver;
};

struct AlertKeyCase {
  const char* name;
  std::vector<std::string> buttons;
  // Buttons are numbered from 1 in the order of `buttons`, which leaves 0 free for "not set": in
  // {"Restart", "Cancel"} a 2 means Cancel.
  int defaultButton;  // 0: not set
  int cancelButton;   // 0: none
  const char* key;
  int answered;  // 0: the alert stays open
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failures,
// instead of the raw bytes of the struct.
void PrintTo(const AlertKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class AlertKeys : public KeyRouting, public testing::WithParamInterface<AlertKeyCase> {};

TEST_P(AlertKeys, PressTheAlertsDefaultOrCancelButtonAndNothingBelow) {
  const AlertKeyCase& c = GetParam();
  std::vector<int> answers;
  const AlertId id = alerts().show("Question", "", c.buttons, [&](int i) { answers.push_back(i); });
  // Zeros are never passed on, so the rows with 0 test what the alert does when nobody chose a
  // button: Return then answers 1.
  if (c.defaultButton) alerts().setDefaultButton(id, c.defaultButton);
  if (c.cancelButton) alerts().setCancelButton(id, c.cancelButton);
  press(c.key);
  // Answers come on a later tick. The rows that expect none need the wait as well, since an empty
  // list straight after the press would prove nothing.
  driver->wait(40);
  // Comparing the whole list also catches a double answer: for "enter_presses_a_safe_default" {2}
  // passes and {2, 2} fails.
  EXPECT_EQ(answers, c.answered ? std::vector<int>{c.answered} : std::vector<int>{});
  EXPECT_EQ(alerts().open(), c.answered == 0);
  EXPECT_TRUE(heard().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlertKeys,
    testing::Values(
        AlertKeyCase{"enter_presses_the_first_by_default", {"Skip", "Keep"}, 0, 2, "Return", 1},
        AlertKeyCase{"enter_presses_a_safe_default", {"Restart", "Cancel"}, 2, 2, "Return", 2},
        AlertKeyCase{"space_presses_a_safe_default", {"Restart", "Cancel"}, 2, 2, "Space", 2},
        AlertKeyCase{"escape_presses_cancel", {"Skip", "Keep"}, 0, 2, "Escape", 2},
        AlertKeyCase{"escape_without_cancel_does_nothing", {"Open", "Go"}, 0, 0, "Escape", 0},
        AlertKeyCase{"a_letter_does_nothing", {"Restart", "Cancel"}, 2, 2, "R", 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct PageKeyCase {
  const char* name;
  AdPage page;
  const char* key;
  bool closes;
};

void PrintTo(const PageKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class AdPageKeys : public KeyRouting, public testing::WithParamInterface<PageKeyCase> {
 protected:
  // Opens the wanted page through the provider and ad type that lead to it: Video is vungle's
  // "interstitial", while Interstitial is chartboost's "fullscreen" and MoreApps its "moreapps".
  // The final check catches a mix-up of these before any key is pressed.
  void open(AdPage page) {
    auto& service = ads();
    service.useStandIn(true);
    for (const char* provider : {"vungle", "chartboost"}) service.init(provider, "id", {});
    service.setCurrentProvider(page == AdPage::Video ? "vungle" : "chartboost");
    ASSERT_TRUE(service.show(page == AdPage::Video      ? "interstitial"
                             : page == AdPage::MoreApps ? "moreapps"
                                                        : "fullscreen"));
    driver->wait(400);
    ASSERT_EQ(service.page(), page);
  }
};

TEST_P(AdPageKeys, ClosesOnItsKeysAndOtherwiseSaysHowWhileKeepingThemFromTheScreen) {
  const PageKeyCase& c = GetParam();
  // The ASSERTs inside `open` return only from `open`; this wrapper ends the test too, so no key
  // is judged against a page that never came up.
  ASSERT_NO_FATAL_FAILURE(open(c.page));
  EXPECT_FALSE(ads().keyHintLit());
  ASSERT_TRUE(Driver::findVisible("ad_keyhint"));
  press(c.key);
  EXPECT_EQ(ads().page() == AdPage::None, c.closes);
  // Compared with the negated flag, so this checks both ways: a closing key must leave the hint
  // dark, any other must light it.
  EXPECT_EQ(ads().keyHintLit(), !c.closes);  // a key that does nothing points at the hint
  EXPECT_TRUE(heard().empty());
  if (!c.closes) {
    press("Escape");
    EXPECT_EQ(ads().page(), AdPage::None);
    EXPECT_FALSE(ads().keyHintLit());  // the next page starts quiet again
  }
  press("B");  // with the page gone, keys reach the screen again
  // Exactly one key proves that the earlier ones were swallowed and not kept back: had the "A" of
  // "interstitial_letter" or the Escape after it been delivered late, the count would be above 1.
  ASSERT_EQ(heard().size(), 1u);
  EXPECT_EQ(heard().front().letter, "b");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdPageKeys,
    testing::Values(PageKeyCase{"interstitial_escape", AdPage::Interstitial, "Escape", true},
                    PageKeyCase{"interstitial_enter", AdPage::Interstitial, "Return", true},
                    PageKeyCase{"interstitial_letter", AdPage::Interstitial, "A", false},
                    PageKeyCase{"more_games_escape", AdPage::MoreApps, "Escape", true},
                    PageKeyCase{"more_games_space", AdPage::MoreApps, "Space", true},
                    PageKeyCase{"more_games_backspace", AdPage::MoreApps, "Backspace", false},
                    PageKeyCase{"video_escape", AdPage::Video, "Escape", true},
                    // Enter would end the video early and lose its reward.
                    PageKeyCase{"video_enter", AdPage::Video, "Return", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
