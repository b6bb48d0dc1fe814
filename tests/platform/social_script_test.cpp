/*
 * Checks the script commands that queue prepared answers for the Facebook, Twitter and Instagram
 * services. One script fills the queues and the test reads them back in order; then malformed
 * lines must fail with a usage message. The services are global, so their queues are emptied both
 * before and after.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/services/composers.h"
#include "platform/services/facebook.h"
#include "platform/services/instagram.h"
#include "platform/testing/driver.h"
#include "platform/testing/script.h"

namespace {

TEST(SocialScript, ScriptsTheAnswersOfFacebookTwitterAndInstagram) {
  platform::Driver driver;
  platform::facebook().reset();
  platform::instagram().reset();
  platform::twitterComposer().script().clear();
  std::ostringstream errors;
  const char* script =
      "facebook login cancelled\n"
      "facebook dialog error The request timed out.\n"
      "facebook dialog answer fbconnect://success?error_code=104\n"
      "facebook dialog post\n"
      "facebook request error Invalid token\n"
      "twitter cancelled\n"
      "instagram no\n";
  ASSERT_EQ(platform::runScript(driver, script, "t.txt", errors), 0) << errors.str();
  const auto& fb = platform::facebook().script();
  ASSERT_EQ(fb.logins.size(), 1u);
  EXPECT_EQ(fb.logins[0].phase, "loginCancelled");
  ASSERT_EQ(fb.dialogs.size(), 3u);
  EXPECT_TRUE(fb.dialogs[0].isError);
  // All the text after "error" is one response, blanks included.
  EXPECT_EQ(fb.dialogs[0].response, "The request timed out.");
  EXPECT_EQ(fb.dialogs[1].response, "fbconnect://success?error_code=104");
  // The script gives "post" no text, so the command itself supplies a response with a post_id.
  EXPECT_NE(fb.dialogs[2].response.find("post_id="), std::string::npos);
  ASSERT_EQ(fb.requests.size(), 1u);
  EXPECT_EQ(fb.requests[0].response, "Invalid token");
  EXPECT_EQ(platform::twitterComposer().script().front(), platform::ComposerReport::Cancelled);
  EXPECT_EQ(platform::instagram().script().front(), false);

  // Each line runs as a script of its own, so each must fail by itself: a missing part, an unknown
  // word, or an error without its text.
  for (const char* bad : {"facebook\n", "facebook login ok\n", "facebook dialog error\n",
                          "facebook poke x\n", "twitter maybe\n", "instagram\n"}) {
    std::ostringstream why;
    EXPECT_NE(platform::runScript(driver, bad, "t.txt", why), 0) << bad;
    EXPECT_NE(why.str().find("usage:"), std::string::npos) << why.str();
  }
  platform::facebook().reset();
  platform::instagram().reset();
  platform::twitterComposer().script().clear();
}

}  // namespace
