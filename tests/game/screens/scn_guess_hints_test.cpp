// The guess screen's hints with the real hint popups, the ad service's video stand-in and the
// Facebook stand-in: the press table, earned hints, counters that hold bad values, double taps,
// and videos that fail, never start or are cut short.
#include <gtest/gtest.h>

#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "game/guess_view.h"
#include "game/screens/guess_screen_env.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/ads.h"
#include "platform/services/facebook.h"

namespace {

class GuessHints : public GuessScreen {
 protected:
  // These flows earn hints through the stand-in's videos.
  void SetUp() override {
    GuessScreen::SetUp();
    useStandInAds();
  }
  // FOX, with the keys F1 O2 X3 and 11 decoys of other letters.
  void openFox(const Json& settings = Json::object()) {
    useLevels({{"FOX"}, {"CAT"}});
    Json values = {{"roundObj", foxRound()}};
    for (const auto& [key, value] : settings.items()) values[key] = value;
    presetSettings(values);
    open();
  }
  static Json foxRound() {
    Json keys = Json::object();
    const std::string letters = "FOXABCDEGHIJKL";
    for (int k = 1; k <= 14; ++k) keys[std::to_string(k)] = letters.substr(k - 1, 1);
    // The game takes only the keys of a stored round object of the same round and answer.
    return {{"round", 1}, {"answer", "FOX"}, {"keys", keys}};
  }
  static Json setting(const char* key) { return mgr_settings().get(key); }
  static Json hintList(const char* name) {
    const Json data = mgr_settings().get("roundData");
    return data.is_object() ? data.value(name, Json::array()) : Json::array();
  }
  // The shipped defaults without the three counters, so that nothing shows through a bad value.
  void useDefaultsWithoutCounters() const {
    Json defaults = Json::parse(
        platform::Files::readPath(std::string(WORDPIC_SOURCE_DIR) + "/res/dat/defsettings.jsn")
            .value_or("{}"));
    for (const char* key : {"remove", "reveal", "skip"}) defaults.erase(key);
    writeRes("dat/defsettings.jsn", platform::dumpJson(defaults));
  }
  static std::string alertTitle() {
    const auto* top = platform::alerts().top();
    return top ? top->title : "";
  }
  std::vector<std::string> popups() const { return mgr_popup().openPopups(); }
  int videoAsks() const { return count(adCalls(), "vungle"); }
  std::vector<std::string> adCalls() const {
    std::vector<std::string> providers;
    const Json dumped = state();
    for (const auto& entry : dumped["ads"]) {
      if (entry.value("call", "") == "show") providers.push_back(entry.value("provider", ""));
    }
    return providers;
  }
  // Opens the hint popup of that button (its counter must be empty) and lets it settle.
  void openPopup(const char* button) {
    tap(button);
    wait(600);
  }
  // Lets a video of the stand-in (5 s) play to its end, the reward arrive and the touch mask go.
  void watchToTheEnd() { wait(300 + 5000 + 100 + 2000 + 600); }
};

// ---- The press table
// -----------------------------------------------------------------------------

TEST_F(GuessHints, ACounterAboveZeroIsSpentAtOnce) {
  openFox({{"remove", 2}, {"reveal", 1}});
  tap("btn_remove");
  EXPECT_EQ(setting("remove"), 1);
  EXPECT_EQ(hintList("keys_remove"), Json::array({4, 5, 6, 7, 8}));
  EXPECT_EQ(text("lbl_remove"), "1");
  EXPECT_EQ(setting("buytouchedbutton"), true);
  tap("btn_reveal");
  EXPECT_EQ(setting("reveal"), 0);
  EXPECT_EQ(hintList("grid_reveal").size(), 1u);
  EXPECT_EQ(text("lbl_reveal"), "+");
  EXPECT_EQ(count(sounds(), "remove"), 2);
  EXPECT_EQ(count(sounds(), "click"), 0);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"Remove", "Reveal"}));
  const Json dumped = state();
  for (const Json& sent : dumped["events"]) {
    EXPECT_EQ(sent["fields"]["level"], 1);
    EXPECT_EQ(sent["fields"]["round"], 1);
    EXPECT_EQ(sent["fields"]["answer"], "FOX");
  }
  EXPECT_TRUE(popups().empty());
}

TEST_F(GuessHints, AnEmptyCounterOpensItsPopupWithoutTheBanner) {
  struct Case {
    const char* button;
    const char* counter;
    const char* popup;
  };
  for (const Case& c :
       {Case{"btn_remove", "remove", "pop_buyremove"},
        Case{"btn_reveal", "reveal", "pop_buyreveal"}, Case{"btn_skip", "skip", "pop_buyskip"}}) {
    SCOPED_TRACE(c.popup);
    restart();
    openFox({{c.counter, 0}});
    ASSERT_TRUE(platform::ads().bannerVisible());
    openPopup(c.button);
    EXPECT_EQ(popups(), std::vector<std::string>{c.popup});
    EXPECT_FALSE(platform::ads().bannerVisible());
    EXPECT_EQ(count(sounds(), "click"), 1);
    EXPECT_EQ(setting(c.counter), 0);
    // Closing brings the banner back.
    tap("btn_close");
    wait(600);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(platform::ads().bannerVisible());
    EXPECT_EQ(count(sounds(), "click"), 2);
  }
}

TEST_F(GuessHints, TheSkipIsSpentOnlyWhenConfirmed) {
  openFox({{"skip", 2}});
  tap("btn_skip");
  EXPECT_EQ(alertTitle(), "Skip this picture?");
  ASSERT_TRUE(platform::alerts().answer(2));
  wait(100);
  EXPECT_EQ(setting("skip"), 2);
  EXPECT_EQ(setting("round"), 1);
  tap("btn_skip");
  ASSERT_TRUE(platform::alerts().answer(1));
  wait(100);
  EXPECT_EQ(setting("skip"), 1);
  EXPECT_EQ(text("lbl_skip"), "1");
  // The last round of level 1 skipped: the level-up popup announces level 2.
  EXPECT_EQ(setting("round"), 2);
  EXPECT_EQ(popups(), std::vector<std::string>{"pop_levelup"});
  EXPECT_EQ(count(eventNames(), "Complete"), 0);
}

TEST_F(GuessHints, TheSkipConfirmationAnswersEscapeAsKeepTryingAndEnterAsSkip) {
  openFox({{"skip", 2}});
  tap("btn_skip");
  ASSERT_TRUE(driver.key("Escape").ok());
  wait(100);
  EXPECT_FALSE(platform::alerts().open());
  EXPECT_EQ(setting("skip"), 2);
  EXPECT_EQ(setting("round"), 1);
  tap("btn_skip");
  ASSERT_TRUE(driver.key("Return").ok());  // skipping is what the player asked for
  wait(100);
  EXPECT_EQ(setting("skip"), 1);
  EXPECT_EQ(setting("round"), 2);
}

TEST_F(GuessHints, AQuestionOfTheScreenGoesWithItAndChangesNothing) {
  openFox({{"skip", 2}, {"remove", 1}});
  tap("btn_skip");
  ASSERT_EQ(alertTitle(), "Skip this picture?");
  platform::scenes().goTo("scn_mainmenu");
  EXPECT_FALSE(platform::alerts().open());
  wait(500);
  EXPECT_FALSE(platform::alerts().open());
  EXPECT_EQ(setting("skip"), 2);
  EXPECT_EQ(setting("round"), 1);
}

TEST_F(GuessHints, AFourteenLetterAnswerNeverOpensTheRemovePopup) {
  useLevels({{"ABCDEFGHIJKLMN"}});
  presetSettings({{"remove", 0}});
  open();
  tap("btn_remove");
  EXPECT_EQ(alertTitle(), "Nothing to remove");
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(setting("remove"), 0);
  EXPECT_EQ(count(sounds(), "click"), 1);
}

// ---- Hints earned in a popup
// ---------------------------------------------------------------------

TEST_F(GuessHints, AVideoWatchedToTheEndEarnsARemovalUsedAtOnce) {
  openFox({{"remove", 0}});
  openPopup("btn_remove");
  tap("btn_watch");
  EXPECT_EQ(count(sounds(), "click"), 1) << "the watch button plays no click";
  wait(200);
  EXPECT_TRUE(popups().empty()) << "the popup closes as the video is asked for";
  watchToTheEnd();
  EXPECT_EQ(setting("remove"), 0);
  EXPECT_EQ(hintList("keys_remove").size(), 5u);
  EXPECT_EQ(text("lbl_remove"), "+");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"Remove"});
}

TEST_F(GuessHints, AnEarnedSkipStillAsksAndACancelKeepsIt) {
  openFox({{"skip", 0}});
  openPopup("btn_skip");
  tap("btn_watch");
  watchToTheEnd();
  EXPECT_EQ(setting("skip"), 1);
  EXPECT_EQ(text("lbl_skip"), "1");
  EXPECT_EQ(alertTitle(), "Skip this picture?");
  ASSERT_TRUE(platform::alerts().answer(2));
  wait(100);
  EXPECT_EQ(setting("skip"), 1);
  EXPECT_EQ(setting("round"), 1);
}

TEST_F(GuessHints, AnEarnedRemovalWithNothingToTakeIsKept) {
  useLevels({{"ABCDEFGHIJKLMN"}});
  presetSettings({{"remove", 1}});
  open();
  auto* guess = GuessView::find();
  ASSERT_NE(guess, nullptr);
  guess->buyremoveComplete();
  EXPECT_EQ(alertTitle(), "Tips");
  EXPECT_EQ(platform::alerts().top()->buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(platform::alerts().top()->message, mgr_lang().getString("removeTipsContent"));
  EXPECT_EQ(setting("remove"), 1);
}

TEST_F(GuessHints, AVideoThatFailsNeverStartsOrIsCutChangesNoCounter) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::int64_t waitMs;
    const char* alert;  // the title left open, "" for none
    const char* says;   // what its message holds, "" for anything
  };
  const Case cases[] = {
      {"fails 21 times", [] { platform::ads().script().failNextStarts = 21; }, 30000,
       "adserror_title", ""},  // 21 attempts, a second apart
      {"too soon after the last",
       [] {
         mgr_settings().set("u_vungle_mins", 5);
         mgr_settings().set("vungleLastPlayTime", platform::loop().clock().wallSeconds() - 60);
       },
       1000, "adswait_title", "5 min"},  // the wait that was set, not always "a minute"
      {"closed after 2 of 5 seconds", [] { platform::ads().script().closeAfterSeconds = 2; }, 8000,
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    openFox({{"reveal", 0}});
    c.arrange();
    openPopup("btn_reveal");
    tap("btn_watch");
    wait(c.waitMs);
    EXPECT_EQ(setting("reveal"), 0);
    EXPECT_EQ(hintList("grid_reveal"), Json::array());
    EXPECT_TRUE(popups().empty());
    const std::string expected = *c.alert ? mgr_lang().getString(c.alert) : "";
    EXPECT_EQ(alertTitle(), expected);
    if (*c.says) {
      ASSERT_TRUE(platform::alerts().open());
      EXPECT_NE(platform::alerts().top()->message.find(c.says), std::string::npos)
          << platform::alerts().top()->message;
    }
    EXPECT_EQ(platform::Driver::findVisible("maskall4Vungle"), nullptr) << "the screen is usable";
  }
}

// ---- The free skip ---------------------------------------------------------------------------

TEST_F(GuessHints, TheFreeSkipForAShareIsGrantedOnceAndOnlyForAPost) {
  openFox({{"skip", 0}});
  openPopup("btn_skip");
  ASSERT_TRUE(visible("btn_facebook"));
  // A cancelled post grants nothing, and the popup stays for another try.
  tap("btn_facebook");
  wait(100);
  EXPECT_EQ(alertTitle(), "Facebook");
  ASSERT_TRUE(platform::alerts().answer(2));
  wait(300);
  EXPECT_EQ(popups(), std::vector<std::string>{"pop_buyskip"});
  EXPECT_EQ(setting("skip"), 0);
  EXPECT_EQ(setting("isSkipShare"), 0);
  // A post does, once, even when the button was pressed twice.
  tap("btn_facebook");
  tap("btn_facebook");
  wait(100);
  ASSERT_TRUE(platform::alerts().answer(1));
  wait(300);
  EXPECT_FALSE(platform::alerts().top() && platform::alerts().top()->title == "Facebook");
  EXPECT_EQ(setting("isSkipShare"), 1);
  EXPECT_EQ(setting("skip"), 1);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(alertTitle(), "Skip this picture?");
  ASSERT_TRUE(platform::alerts().answer(2));
  wait(100);
  EXPECT_FALSE(platform::alerts().open()) << "one confirmation only";
  EXPECT_EQ(setting("skip"), 1);
}

TEST_F(GuessHints, ALoginThatEndsWithoutAnAnswerLeavesTheOfferWorking) {
  openFox({{"skip", 0}});
  for (const char* ending : {"loginCancelled", "loginFailed"}) {
    SCOPED_TRACE(ending);
    openPopup("btn_skip");
    platform::facebook().script().logins.push_back({ending, false, ""});
    tap("btn_facebook");
    wait(300);
    EXPECT_FALSE(platform::alerts().open());
    EXPECT_EQ(popups(), std::vector<std::string>{"pop_buyskip"});
    tap("btn_facebook");  // a second try asks Facebook again
    wait(300);
    EXPECT_EQ(alertTitle(), "Facebook");
    ASSERT_TRUE(platform::alerts().answer(2));
    wait(300);
    tap("btn_close");
    wait(600);
    ASSERT_TRUE(popups().empty());
  }
}

TEST_F(GuessHints, TheFacebookOfferShowsOnlyWhileIsSkipShareHoldsZero) {
  // A text or a removed value lets the default 0 show through.
  for (const auto& [shared, offered] :
       {std::pair{Json(1), false}, std::pair{Json(2), false}, std::pair{Json("1"), true},
        std::pair{Json(nullptr), true}}) {
    SCOPED_TRACE(shared.dump());
    restart();
    openFox({{"skip", 0}, {"isSkipShare", shared}});
    openPopup("btn_skip");
    // The offer's texts and its FREE badge go with its button.
    for (const char* id : {"btn_facebook", "lbl_shareto", "spr_free", "lbl_free"}) {
      EXPECT_EQ(visible(id), offered) << id;
    }
    EXPECT_TRUE(visible("btn_watch"));
  }
}

TEST_F(GuessHints, WithoutAnAdProviderNoPopupOffersAVideo) {
  for (const auto& [button, counter] :
       {std::pair{"btn_remove", "remove"}, std::pair{"btn_reveal", "reveal"},
        std::pair{"btn_skip", "skip"}}) {
    SCOPED_TRACE(button);
    restart();
    platform::ads().useStandIn(false);  // as a desktop player has it
    openFox({{counter, 0}});
    openPopup(button);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_FALSE(visible("btn_watch"));
    EXPECT_FALSE(visible("lbl_watch"));
    EXPECT_TRUE(visible("lbl_desc"));
    EXPECT_TRUE(visible("btn_cancel"));
    EXPECT_EQ(visible("lbl_shareto"), std::string(counter) == "skip");  // the share still is
    tap("btn_cancel");
    wait(600);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(videoAsks(), 0);
  }
}

// What a popup cannot offer leaves no hole: the next row takes the first offer's place, the
// panel grows shorter by as much and stays centred where the whole panel stood.
TEST_F(GuessHints, AnOfferTakenAwayLeavesNoHole) {
  struct Box {
    double top, bottom;
  };
  auto box = [this](const char* id) {
    const Json e = element(id);
    return Box{e["top"].get<double>(), e["top"].get<double>() + e["height"].get<double>()};
  };
  // Every offer shown: the stand-in's video and the free skip.
  openFox({{"skip", 0}});
  openPopup("btn_skip");
  const double offerGap = box("btn_watch").top - box("lbl_desc").bottom;
  const double margin = box("spr_panel").bottom - box("btn_cancel").bottom;
  const double centre = (box("spr_panel").top + box("spr_panel").bottom) / 2;
  const double height = box("spr_panel").bottom - box("spr_panel").top;

  struct Case {
    const char* name;
    bool standIn;
    int isSkipShare;
    const char* below;  // what now follows the description
  };
  for (const Case& c :
       {Case{"no video", false, 0, "lbl_shareto"}, Case{"the free skip used", true, 1, "btn_watch"},
        Case{"nothing to offer", false, 1, "btn_cancel"}}) {
    SCOPED_TRACE(c.name);
    restart();
    platform::ads().useStandIn(c.standIn);
    openFox({{"skip", 0}, {"isSkipShare", c.isSkipShare}});
    openPopup("btn_skip");
    EXPECT_NEAR(box(c.below).top - box("lbl_desc").bottom, offerGap, 1);
    EXPECT_NEAR(box("spr_panel").bottom - box("btn_cancel").bottom, margin, 1);
    EXPECT_NEAR((box("spr_panel").top + box("spr_panel").bottom) / 2, centre, 1);
    EXPECT_LT(box("spr_panel").bottom - box("spr_panel").top, height);
  }
}

TEST_F(GuessHints, TheArabicBuildTitlesThePopupsFromItsLanguageFile) {
  struct Case {
    const char* button;
    const char* counter;
    const char* titleKey;
  };
  for (const Case& c : {Case{"btn_remove", "remove", "lbl_remove_title"},
                        Case{"btn_reveal", "reveal", "lbl_reveal_title"},
                        Case{"btn_skip", "skip", "lbl_skip_title"}}) {
    SCOPED_TRACE(c.titleKey);
    restart();
    useArabicBuild();
    // Texts of their own, so that the layout's (which say the same) cannot pass for them.
    overrideStrings("lang/clang_arabic.jsn", {{c.titleKey, "عنوان للاختبار"},
                                              {"lbl_skip_share_facebook_price", "مجاني للاختبار"},
                                              {"lbl_skip_share_facebook_desc", "شارك للاختبار"}});
    openFox({{c.counter, 0}});
    openPopup(c.button);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(text("lbl_title"), "عنوان للاختبار");
    // Mirrored as the rest: the close button stands where the reading starts, top left.
    EXPECT_LT(element("btn_close")["x"].get<double>(), element("spr_panel")["x"].get<double>());
    if (std::string(c.counter) == "skip") {
      EXPECT_EQ(text("lbl_free"), "مجاني للاختبار");
      EXPECT_EQ(text("lbl_shareto"), "شارك للاختبار");
    }
  }
  // Other builds keep the layout's texts.
  restart();
  openFox({{"skip", 0}});
  openPopup("btn_skip");
  EXPECT_EQ(text("lbl_title"), "Skip picture");
  EXPECT_GT(element("btn_close")["x"].get<double>(), element("spr_panel")["x"].get<double>());
}

// ---- Bad counters and double taps ------------------------------------------------------------

TEST_F(GuessHints, CountersWithoutAUsableNumberCountAsEmpty) {
  for (const Json& value : {Json(-3), Json("12"), Json(nullptr), Json::array({5}), Json(0.0)}) {
    for (const auto& [button, counter, popup] :
         {std::tuple{"btn_remove", "remove", "pop_buyremove"},
          std::tuple{"btn_reveal", "reveal", "pop_buyreveal"},
          std::tuple{"btn_skip", "skip", "pop_buyskip"}}) {
      SCOPED_TRACE(value.dump() + " " + counter);
      restart();
      useDefaultsWithoutCounters();
      openFox({{counter, value}});
      EXPECT_EQ(text(std::string("lbl_") + counter), "+");
      openPopup(button);
      EXPECT_EQ(popups(), std::vector<std::string>{popup});
      EXPECT_EQ(setting(counter), value);
    }
  }
}

TEST_F(GuessHints, AHugeCounterIsSpentAndStaysAFiniteNumber) {
  openFox({{"remove", 1e300}, {"reveal", 9007199254740993.0}, {"skip", 1e300}});
  tap("btn_remove");
  EXPECT_EQ(hintList("keys_remove").size(), 5u);
  EXPECT_DOUBLE_EQ(setting("remove").get<double>(), 1e300);
  tap("btn_reveal");
  EXPECT_EQ(hintList("grid_reveal").size(), 1u);
  EXPECT_TRUE(setting("reveal").is_number());
  tap("btn_skip");
  EXPECT_EQ(alertTitle(), "Skip this picture?");
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(GuessHints, AWholeEarnedCounterStaysWholeInTheFile) {
  openFox({{"skip", 0}});
  openPopup("btn_skip");
  tap("btn_watch");
  watchToTheEnd();
  EXPECT_TRUE(setting("skip").is_number_integer());
}

TEST_F(GuessHints, DoubleTapsCountOnce) {
  openFox({{"remove", 0}});
  // The popup's modal layer takes the second press of the hint button.
  tap("btn_remove");
  EXPECT_FALSE(driver.tap("btn_remove").ok());
  wait(600);
  EXPECT_EQ(popups(), std::vector<std::string>{"pop_buyremove"});
  // The video's touch mask, or the busy popup manager, takes the second press of watch.
  tap("btn_watch");
  EXPECT_FALSE(driver.tap("btn_watch").ok());
  watchToTheEnd();
  EXPECT_EQ(videoAsks(), 1);
  EXPECT_EQ(hintList("keys_remove").size(), 5u);
  EXPECT_EQ(setting("remove"), 0);
  // A second press of close while the popup slides out is refused as busy.
  openPopup("btn_remove");
  tap("btn_close");
  driver.tap("btn_close");  // still on screen, sliding out
  wait(600);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(mgr_popup().popupCount, 0);
}

}  // namespace
