#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_facebook.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "game/mgr_appshare.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/analytics.h"
#include "platform/services/composers.h"
#include "platform/services/facebook.h"
#include "platform/services/instagram.h"
#include "platform/services/service_log.h"
#include "support/service_env.h"

namespace {

class Sharing : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // There is a title for "complete" and a message for "levelup" but no other type-specific text,
    // which leaves the remaining types to fall back to the general entries.
    writeRes("lang/lang.jsn", R"({
      "share_title": "Play wordpic", "share_title_complete": "I solved it",
      "share_message": "Help me with {answer}!", "share_message_levelup": "Level {level}",
      "share_image": "share/pic.png",
      "shareerror_title_facebook": "Facebook", "shareerror_message_facebook": "late",
      "shareerror_button_facebook": "OK"})");
    writeRes("share/pic.png", "picture bytes");
    configure({{"shortUrl", "https://wp.example/g"},
               {"appName", "wordpic"},
               {"shareImageUrl", "https://img.example/"},
               {"ver", "1.2"},
               {"enabledInstagram", true},
               {"enabledAnalytics", true}});
    mgr_settings().load();
    mgr_lang().init();
    platform::facebook().reset();
    platform::instagram().reset();
    platform::twitterComposer().script().clear();
    mgr_facebook().init();
    // Takes down an overlay that an earlier test may have left, since beginShare keeps one that is
    // already up.
    mgr_share().endShare();
    platform::analytics().start("test-key");
  }
  void TearDown() override {
    mgr_share().endShare();
    platform::facebook().reset();
    platform::instagram().reset();
    CommonEnv::TearDown();
  }

  // The lookup result is dereferenced unchecked, so the profile name must exist.
  void use(const char* profile) { platform::device().use(*platform::findProfile(profile)); }
  // The callbacks capture the fixture and add to its counters. A test that shares more than once
  // has to reset them or expect the running sum.
  void share(const std::string& target, const char* type, const Json& values) {
    mgr_appshare().share(
        target, type, values, [this] { ++completed; }, [this] { ++errors; });
  }
  // For Facebook the login is logged under the same target as the dialog, so a complete share
  // gives two entries with the dialog at index 1.
  static std::vector<Json> shares(const char* target) {
    std::vector<Json> found;
    for (const auto& e : platform::serviceLog().entries("shares")) {
      if (e["target"] == target) found.push_back(e);
    }
    return found;
  }
  static std::vector<Json> shareEvents() {
    std::vector<Json> found;
    for (const auto& e : platform::serviceLog().entries("events")) {
      if (e["name"] == "share") found.push_back(e["fields"]);
    }
    return found;
  }
  static void run(int ms) { platform::loop().advance(ms); }

  testsupport::ServiceEnv env;
  int completed = 0;
  int errors = 0;
};

TEST_F(Sharing, WithoutATargetDevicesThatOnlyHaveFacebookGoStraightToIt) {
  struct Case {
    const char* profile;
    const char* version;
    bool instagram;
  } cases[] = {{"android", "14", true}, {"iphone", "4.3", false}};
  for (const auto& c : cases) {
    // The log collects over the whole run; clearing it makes the count of 2 below hold per case.
    platform::serviceLog().clear();
    auto profile = *platform::findProfile(c.profile);
    profile.platformVersion = c.version;
    platform::device().use(profile);
    // Android is tried with Instagram switched on to show that the setting alone does not make it
    // a choice there.
    cfg().set("enabledInstagram", c.instagram);
    mgr_facebook().init();
    share("", "mainmenu", {{"app_name", "wordpic"}});
    // Checked before the loop runs: the command is already set when share() returns.
    EXPECT_EQ(mgr_facebook().cmd, "dialog") << c.profile;
    run(200);
    EXPECT_EQ(shares("facebook").size(), 2u) << c.profile;  // login, dialog
  }
}

TEST_F(Sharing, AvailabilityOfTargets) {
  struct Case {
    const char* profile;
    const char* version;
    bool instagramOn;
    bool twitter, instagram;
  } cases[] = {
      {"android", "14", true, false, false},  {"iphone", "17.2", true, true, true},
      {"iphone", "4.3", false, false, false}, {"iphone", "5.0.1", true, true, true},
      {"desktop", "6.1", false, true, false},
  };
  // The iPhone rows place Twitter's start between versions 4.3 and 5.0.1. Android has Instagram
  // switched on and still refuses it, so the platform decides there, while the two rows with the
  // switch off expect no Instagram either.
  for (const auto& c : cases) {
    auto profile = *platform::findProfile(c.profile);
    profile.platformVersion = c.version;
    platform::device().use(profile);
    cfg().set("enabledInstagram", c.instagramOn);
    EXPECT_TRUE(mgr_share().canShare("facebook"));
    EXPECT_EQ(mgr_share().canShare("twitter"), c.twitter) << c.profile << c.version;
    EXPECT_EQ(mgr_share().canShare("instagram"), c.instagram) << c.profile << c.version;
    EXPECT_FALSE(mgr_share().canShare("myspace"));
  }
}

TEST_F(Sharing, TextsFallBackFromTypeAndTargetToTypeToGeneralAndFillPlaceholders) {
  // The title comes from share_title_complete. No message exists for "complete", so the general
  // share_message is used and {answer} becomes RED FOX.
  const Json record = MgrAppshare::shareRecord("complete", "twitter", {{"answer", "RED FOX"}});
  EXPECT_EQ(record["title"], "I solved it");
  EXPECT_EQ(record["message"], "Help me with RED FOX!");
  EXPECT_EQ(record["image"], "share/pic.png");
  EXPECT_EQ(record["link"], "https://wp.example/g");
  EXPECT_EQ(MgrAppshare::shareRecord("guess", "email", Json::object())["title"], "Play wordpic");
  EXPECT_EQ(MgrAppshare::shareRecord("levelup", "email", {{"level", 3}})["message"], "Level 3");
  // This replaces the whole language file, so share_message no longer exists; after the new init a
  // missing text must give an empty string, not its key.
  writeRes("lang/lang.jsn", R"({"share_title": "only"})");
  mgr_lang().init();
  EXPECT_EQ(MgrAppshare::shareRecord("guess", "email", Json::object())["message"], "");
}

TEST_F(Sharing, FacebookPictureAddressCarriesTheVersionAndANumberFrom10To20) {
  // Repeated because the number may differ from call to call, and one request could miss a value
  // outside the range.
  for (int i = 0; i < 50; ++i) {
    const std::string address = mgr_share().getImageRes("facebook", "level/3/7.jpg");
    const std::string prefix = "https://img.example/level/3/7.jpg?1.2";
    ASSERT_TRUE(address.starts_with(prefix)) << address;
    // Version and number are joined without a separator: 15 would give "?1.215", so the known
    // prefix is cut off before parsing.
    const int n = std::stoi(address.substr(prefix.size()));
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 20);
  }
  EXPECT_EQ(mgr_share().getImageRes("twitter", "level/3/7.jpg"), "/res/level/3/7.jpg");
}

TEST_F(Sharing, EmailReportsSuccessFiftyMillisecondsAfterTheComposerOpens) {
  share("email", "guess", {{"answer", "RED FOX"}});
  // The mail is logged before any loop time passes; only the success report waits.
  ASSERT_EQ(shares("email").size(), 1u);
  const Json mail = shares("email")[0];
  EXPECT_EQ(mail["subject"], "Play wordpic");
  EXPECT_EQ(mail["body"], "Help me with RED FOX!\nhttps://wp.example/g");
  EXPECT_EQ(mail["attachments"][0]["path"], (res / "share/pic.png").string());
  EXPECT_EQ(platform::serviceLog().entries("urls").back()["url"],
            platform::MailComposer::address({{}, "Play wordpic", mail["body"], {}}));
  // The two steps reach 40 and 80 ms, one on either side of the 50 ms delay.
  run(40);
  EXPECT_EQ(completed, 0);
  run(40);
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(shareEvents().size(), 1u);
  EXPECT_EQ(shareEvents()[0]["platform"], "email");
  EXPECT_EQ(shareEvents()[0]["answer"], "RED FOX");
}

TEST_F(Sharing, AndroidMailAttachesACopyInTheDocumentsFolder) {
  use("android");
  // Both files exist with different contents, so finding "plain copy" in the documents folder
  // proves that the .txt file was the source, and that the copy drops the suffix.
  writeRes("share/pic.png.txt", "plain copy");
  share("email", "guess", Json::object());
  EXPECT_EQ(readDoc("pic.png"), "plain copy");
  EXPECT_FALSE(readDoc("pic.png.txt"));
  EXPECT_EQ(shares("email")[0]["attachments"][0]["path"], (docs / "pic.png").string());
}

TEST_F(Sharing, TwitterReportsAndTheOverlayComesDownAtEveryEnding) {
  use("iphone");
  struct Case {
    platform::ComposerReport report;
    int completed, errors;
  } cases[] = {{platform::ComposerReport::Sent, 1, 0},
               {platform::ComposerReport::Cancelled, 0, 1},
               {platform::ComposerReport::Failed, 0, 0}};
  // A failed tweet calls neither callback, so the overlay's removal is the one visible sign that
  // the share has ended.
  for (const auto& c : cases) {
    completed = errors = 0;
    platform::twitterComposer().script().push_back(c.report);
    share("twitter", "guess", {{"answer", "RED FOX"}});
    // The overlay is up as soon as share() returns, before the loop delivers the scripted report.
    ASSERT_TRUE(mgr_share().bgRect);
    EXPECT_EQ(mgr_share().bgRect->parent(), &platform::stage());
    EXPECT_DOUBLE_EQ(mgr_share().bgRect->alpha, 0.1);
    run(200);
    EXPECT_FALSE(mgr_share().bgRect);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(errors, c.errors);
  }
  const Json tweet = shares("twitter").back();
  EXPECT_EQ(tweet["message"], "Help me with RED FOX!");
  EXPECT_EQ(tweet["url"], "https://wp.example/g");
  EXPECT_EQ(tweet["image"], (res / "share/pic.png").string());
}

TEST_F(Sharing, OverlaySwallowsTouchesAndThereIsOnlyOne) {
  mgr_share().beginShare();
  auto first = mgr_share().bgRect;
  // A second begin without an end must reuse the overlay; a new one would leave the first on the
  // stage with nothing to remove it.
  mgr_share().beginShare();
  EXPECT_EQ(mgr_share().bgRect, first);
  ASSERT_TRUE(first->onTouch);
  EXPECT_TRUE(first->isHitTestable);
  mgr_share().endShare();
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(Sharing, InstagramOnIosSharesTheResourceFileElsewhereFails) {
  use("iphone");
  share("instagram", "guess", Json::object());
  run(200);
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(shares("instagram").size(), 1u);
  EXPECT_EQ(shares("instagram")[0]["image"], (res / "share/pic.png").string());

  use("desktop");
  platform::instagram().reset();
  // Only completed needs a reset, as the iPhone share succeeded and errors is still 0, so the 1
  // expected below comes from the desktop.
  completed = 0;
  share("instagram", "guess", Json::object());
  run(200);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(mgr_share().bgRect);
}

TEST_F(Sharing, FacebookShareEndsInTheCallerCallbacksAndUnknownTargetsDoNothing) {
  // Queued before the share so that the dialog ends with a success address carrying a post id.
  platform::facebook().script().dialogs.push_back({"", false, "fbconnect://success?post_id=3"});
  share("facebook", "guess", {{"answer", "RED FOX"}});
  run(200);
  EXPECT_EQ(completed, 1);
  const auto dialogs = shares("facebook");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1]["params"]["name"], "Play wordpic");
  EXPECT_EQ(dialogs[1]["params"]["caption"], "Help me with RED FOX!");
  EXPECT_EQ(dialogs[1]["params"]["description"], " ");
  EXPECT_EQ(shareEvents().back()["platform"], "facebook");

  platform::serviceLog().clear();
  share("myspace", "guess", Json::object());
  run(200);
  // The 1 is left from the Facebook share above; the unknown target adds neither a completion nor
  // an error.
  EXPECT_EQ(completed + errors, 1);
  EXPECT_TRUE(platform::serviceLog().entries("shares").empty());
}

TEST_F(Sharing, ABuildThatNamesNoWebPageSharesNoAddress) {
  // Set after the managers were initialised, so the addresses must be read when a share is made.
  cfg().set("shortUrl", "");
  cfg().set("shareImageUrl", "");
  use("iphone");
  platform::facebook().script().dialogs.push_back({"", false, "fbconnect://success?post_id=3"});
  share("facebook", "guess", {{"answer", "RED FOX"}});
  run(200);
  share("email", "guess", {{"answer", "RED FOX"}});
  share("twitter", "guess", {{"answer", "RED FOX"}});
  run(200);
  const auto dialogs = shares("facebook");
  ASSERT_FALSE(dialogs.empty());
  const Json& post = dialogs.back()["params"];
  // The keys must be present with empty values, as reading a missing key from a const Json is not
  // allowed.
  EXPECT_EQ(post["link"], "") << post;
  EXPECT_EQ(post["picture"], "") << post;
  EXPECT_EQ(post["redirect_uri"], "") << post;
  ASSERT_EQ(shares("email").size(), 1u);
  EXPECT_EQ(shares("email")[0]["body"], "Help me with RED FOX!");  // no empty last line
  ASSERT_EQ(shares("twitter").size(), 1u);
  EXPECT_EQ(shares("twitter")[0]["url"], "");
  // Looks at every address opened in the test, because an empty link must drop the url parameter
  // altogether and not leave "url=" with nothing behind it.
  for (const auto& opened : platform::serviceLog().entries("urls")) {
    EXPECT_EQ(opened["url"].get<std::string>().find("url="), std::string::npos) << opened;
  }
}

TEST_F(Sharing, RoundValuesComeFromTheRoundRecord) {
  // The image file is renamed to fn, and letter_nums counts letters without the space: RED FOX
  // gives 3 + 3 = 6. The record has no app name, so that value comes from elsewhere, here matching
  // the configured appName.
  const Json values = MgrAppshare::roundValues(
      {{"answer", "RED FOX"}, {"imageFile", "level/1/3.jpg"}, {"level", 1}, {"round", 3}});
  EXPECT_EQ(values["answer"], "RED FOX");
  EXPECT_EQ(values["fn"], "level/1/3.jpg");
  EXPECT_EQ(values["level"], 1);
  EXPECT_EQ(values["letter_nums"], 6);
  EXPECT_EQ(values["app_name"], "wordpic");
}

}  // namespace
