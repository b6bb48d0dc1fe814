/*
 * Sends shares through the Facebook manager and follows them from login to dialog or graph request
 * and on to the success or failure callback. The manager holds one pending command in cmd, drops a
 * share that comes in meanwhile, and empties cmd when the share is over. Answers arrive while the
 * loop advances, so scripted ones must be queued before the run that uses them. The service log
 * shows what was asked of the service, and two counters in the fixture show which callback came.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_facebook.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "platform/device.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/services/facebook.h"
#include "platform/services/service_log.h"
#include "support/service_env.h"

namespace {

using platform::FacebookAnswer;

class Facebook : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // The time-out alert takes its title, message and button from these texts, so the alert checks
    // below depend on them.
    writeRes("lang/lang.jsn", R"({"shareerror_title_facebook": "Facebook",
      "shareerror_message_facebook": "Facebook did not answer in time.",
      "shareerror_button_facebook": "OK"})");
    // The login ask has to carry this id, which the first test compares.
    configure({{"fbAppID", "4711"}});
    mgr_settings().load();
    mgr_lang().init();
    platform::facebook().reset();
    mgr_facebook().init();
  }
  void TearDown() override {
    platform::facebook().reset();
    CommonEnv::TearDown();
  }

  void post() {
    // The callbacks capture the fixture, so none may run after it is gone. They count calls
    // instead of setting a flag, so a callback that came twice would show up.
    mgr_facebook().postToWallDialog(
        "https://wordpic.example/g", "https://img.example/p.png?1.210", "Stuck on round 3",
        "Can you help?", " ", [this] { ++succeeded; }, [this] { ++failed; });
  }
  // Service asks of one kind ("login", "dialog", "request", "logout").
  static std::vector<Json> asks(const char* op) {
    // The result is a copy in log order: index 0 is the earliest ask, and a later run does not
    // change a list already fetched.
    std::vector<Json> found;
    for (const auto& entry : platform::serviceLog().entries("shares")) {
      if (entry["target"] == "facebook" && entry["op"] == op) found.push_back(entry);
    }
    return found;
  }
  static void run(int ms = 500) { platform::loop().advance(ms); }

  testsupport::ServiceEnv env;
  int succeeded = 0;
  int failed = 0;
};

TEST_F(Facebook, DialogPostLogsInWithThePermissionAndSucceedsOnAPostId) {
  post();
  // The command is set inside the call itself, before the loop has moved and the login has
  // answered.
  EXPECT_EQ(mgr_facebook().cmd, "dialog");
  run();
  ASSERT_EQ(asks("login").size(), 1u);
  EXPECT_EQ(asks("login")[0]["appId"], "4711");
  EXPECT_EQ(asks("login")[0]["permissions"], Json::array({"publish_actions"}));
  ASSERT_EQ(asks("dialog").size(), 1u);
  const Json attachment = asks("dialog")[0]["params"];
  EXPECT_EQ(asks("dialog")[0]["action"], "feed");
  EXPECT_EQ(attachment["redirect_uri"], "fbconnect://success");  // not iOS
  EXPECT_EQ(attachment["name"], "Stuck on round 3");
  EXPECT_EQ(attachment["caption"], "Can you help?");
  EXPECT_EQ(attachment["description"], " ");

  // The stand-in's own dialog asks the player; "Post" answers with a post id.
  ASSERT_TRUE(platform::alerts().open());
  EXPECT_EQ(platform::alerts().top()->title, platform::FacebookService::kDialogTitle);
  platform::alerts().answer(1);
  run();
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed, 0);
  // Both fields must be cleared after the callback stage, because a command left in cmd would make
  // the manager drop the next share.
  EXPECT_TRUE(mgr_facebook().cmd.empty());
  EXPECT_TRUE(mgr_facebook().params.is_null());
}

TEST_F(Facebook, OnIosTheRedirectIsTheLink) {
  // The profile is switched before the post, because the redirect depends on the device: here it
  // equals the link given to post() instead of the fbconnect address.
  platform::device().use(*platform::findProfile("iphone"));
  post();
  run();
  ASSERT_EQ(asks("dialog").size(), 1u);
  EXPECT_EQ(asks("dialog")[0]["params"]["redirect_uri"], "https://wordpic.example/g");
}

TEST_F(Facebook, ASecondPostWhilePendingIsDroppedAndNeverCalledBack) {
  post();
  int secondCalls = 0;
  // The refused call gets neither callback and no error, so a caller cannot rely on hearing back.
  // The first post goes on undisturbed and cmd still names it.
  mgr_facebook().postToWallDirect(
      "l", "p", "n", "c", "d", [&] { ++secondCalls; }, [&] { ++secondCalls; });
  EXPECT_EQ(mgr_facebook().cmd, "dialog");
  // Queuing the answer after post() is early enough, since the dialog is asked for only once the
  // login has been answered during run().
  platform::facebook().script().dialogs.push_back({"", false, "fbconnect://success?post_id=9"});
  run();
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(asks("login").size(), 1u);
  EXPECT_TRUE(asks("request").empty());
}

TEST_F(Facebook, DialogAnswersDecideTheOutcome) {
  struct Case {
    const char* what;
    FacebookAnswer answer;
    int succeeded, failed;
    // A post_id in the returned address is what makes a success. The same address without one
    // counts as cancelled and fails silently. Errors fail with an alert: a time-out shows the
    // translated text, any other message is shown word for word.
    std::string alertMessage;  // empty: no alert
  } cases[] = {
      {"post id", {"", false, "fbconnect://success?post_id=1_2"}, 1, 0, ""},
      {"cancelled", {"", false, "fbconnect://success"}, 0, 1, ""},
      {"time-out error",
       {"", true, "The request timed out."},
       0,
       1,
       "Facebook did not answer in time."},
      {"other error",
       {"", true, "Invalid OAuth access token."},
       0,
       1,
       "Invalid OAuth access token."},
  };
  for (const auto& c : cases) {
    succeeded = failed = 0;
    // The alert of the time-out case is never answered, so without this it would still be open
    // when the next case looks at the top one.
    platform::alerts().clear();
    platform::facebook().script().dialogs.push_back(c.answer);
    post();
    run();
    EXPECT_EQ(succeeded, c.succeeded) << c.what;
    EXPECT_EQ(failed, c.failed) << c.what;
    EXPECT_TRUE(mgr_facebook().cmd.empty()) << c.what;
    if (c.alertMessage.empty()) {
      EXPECT_FALSE(platform::alerts().open()) << c.what;
    } else {
      ASSERT_TRUE(platform::alerts().open()) << c.what;
      EXPECT_EQ(platform::alerts().top()->title, "Facebook") << c.what;
      EXPECT_EQ(platform::alerts().top()->message, c.alertMessage) << c.what;
      EXPECT_EQ(platform::alerts().top()->buttons, std::vector<std::string>{"OK"}) << c.what;
    }
  }
}

TEST_F(Facebook, ErrorCode104LogsOutAndReopensTheSameDialogAfterANewLogin) {
  // The answers are used in the order they are queued. The first dialog returns error 104, which
  // leads to a logout, a second login and a second dialog; that one returns a post id and ends the
  // share with a single success.
  platform::facebook().script().dialogs.push_back(
      {"", false, "fbconnect://success?error_code=104&error_msg=expired"});
  platform::facebook().script().dialogs.push_back({"", false, "fbconnect://success?post_id=5"});
  post();
  run(1000);
  EXPECT_EQ(asks("logout").size(), 1u);
  EXPECT_EQ(asks("login").size(), 2u);
  ASSERT_EQ(asks("dialog").size(), 2u);
  // The parameters have to survive the logout and the new login, or the second dialog would show
  // another post.
  EXPECT_EQ(asks("dialog")[0]["params"], asks("dialog")[1]["params"]);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(Facebook, LoginThatEndsOtherwiseLeavesIdleWithoutCallbacks) {
  platform::facebook().script().logins.push_back({"loginCancelled", false, ""});
  post();
  run();
  EXPECT_TRUE(mgr_facebook().cmd.empty());
  // Giving up at the login calls neither callback, unlike a cancelled dialog, which calls the
  // failure one.
  EXPECT_EQ(succeeded + failed, 0);
  EXPECT_TRUE(asks("dialog").empty());

  // A late login report after that starts nothing and calls nobody.
  mgr_facebook().FacebookListener({platform::FacebookEvent::Type::Session, "login", false, ""});
  mgr_facebook().FacebookListener({platform::FacebookEvent::Type::Request, "", false, "{}"});
  run();
  EXPECT_EQ(succeeded + failed, 0);
  EXPECT_TRUE(asks("dialog").empty());
}

TEST_F(Facebook, GraphRequestsCarryTheirPathsAndFields) {
  mgr_facebook().postToWallDirect(
      "https://l", "https://p", "n", "c", "d", [this] { ++succeeded; }, [this] { ++failed; });
  // The first share has to finish before the next begins, because a share made while another is
  // pending is dropped.
  run();
  mgr_facebook().uploadLocalImage(
      "shot.jpg", platform::Folder::Temporary, "look", [this] { ++succeeded; },
      [this] { ++failed; });
  run();
  auto requests = asks("request");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["path"], "me/feed");
  EXPECT_EQ(requests[0]["method"], "POST");
  // The arguments of the direct post map in order to link, picture, name, caption and description,
  // and no dialog is involved.
  EXPECT_EQ(requests[0]["params"], (Json{{"name", "n"},
                                         {"picture", "https://p"},
                                         {"link", "https://l"},
                                         {"caption", "c"},
                                         {"description", "d"}}));
  EXPECT_EQ(requests[1]["path"], "me/photos");
  EXPECT_EQ(requests[1]["params"]["message"], "look");
  EXPECT_EQ(requests[1]["params"]["source"]["filename"], "shot.jpg");
  EXPECT_EQ(requests[1]["params"]["source"]["type"], "image");
  EXPECT_EQ(succeeded, 2);
}

TEST_F(Facebook, ScreenSnapWithoutACaptureFailsAtOnce) {
  mgr_facebook().uploadScreenSnap(
      "look", [this] { ++succeeded; }, [this] { ++failed; });
  // The failure callback runs inside the call, so no run() is needed before the check.
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(mgr_facebook().cmd.empty());
}

TEST_F(Facebook, OnTheSimulatorAYesNoAlertDecidesWithoutTheService) {
  platform::device().use(*platform::findProfile("simulator"));
  // Buttons are numbered from 1, so 1 answers YES and 2 answers NO.
  for (int answer : {1, 2}) {
    succeeded = failed = 0;
    post();
    // After 60 ms the login is still pending and no alert may show; the next 100 ms bring the
    // total to 160 ms, past the login's 100.
    run(60);  // the simulated login takes 100 ms
    EXPECT_FALSE(platform::alerts().open());
    run(100);
    ASSERT_TRUE(platform::alerts().open());
    EXPECT_EQ(platform::alerts().top()->title, "facebook share simulator");
    EXPECT_EQ(platform::alerts().top()->message, "share  succeed or not?");
    EXPECT_EQ(platform::alerts().top()->buttons, (std::vector<std::string>{"YES", "NO"}));
    platform::alerts().answer(answer);
    run();
    EXPECT_EQ(succeeded, answer == 1 ? 1 : 0);
    EXPECT_EQ(failed, answer == 2 ? 1 : 0);
    EXPECT_TRUE(mgr_facebook().cmd.empty());
  }
  // The log must stay empty over both rounds, which proves that neither a login nor a dialog went
  // to the service.
  EXPECT_TRUE(platform::serviceLog().entries("shares").empty())
      << platform::serviceLog().toJson().dump();
}

}  // namespace
