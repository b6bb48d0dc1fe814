/*
 * Checks which addresses may be opened, how they are handed to the desktop's launcher, and which
 * store page a rating request leads to. On a manual clock openUrl only records the address in the
 * service log; on a real clock it starts xdg-open, so one test puts its own script first on the
 * PATH and reads back what it was given. The store tests switch the shared device profile, because
 * the address depends on both the device and the stores the request supports. Clock, log and
 * device are shared by the process, so the tests set or restore them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/services/open_url.h"
#include "platform/services/service_log.h"
#include "platform/services/store.h"

namespace {

namespace fs = std::filesystem;

TEST(OpenUrl, OnlyTextsWithASchemeAndNoControlCharactersAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.com/a?b=c d", true},
      {"mailto:someone@example.com", true},
      {"market://details?id=com.example", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"", false},
      {"example.com", false},
      {"--help", false},
      {"-x:y", false},
      {":nothing", false},
      {"ht tp://x", false},
      {"https://x\n--y", false},
      {"1http://x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::isOpenableUrl(c.url), c.openable) << c.url;
}

// Stricter than isOpenableUrl: the scheme must be a web or store one, in upper or lower case, and
// be followed by "://". So "mailto:" passes the other check but not this one, and
// "https:example.com" fails for its missing slashes.
TEST(OpenUrl, AddressesFromTheNetworkOpenOnlyForTheWebAndTheStores) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.com/a", true},
      {"HTTP://example.com/", true},
      {"market://details?id=com.example", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"amzn://apps/android?p=com.example", true},
      {"mailto:someone@example.com", false},
      {"file:///etc/passwd", false},
      {"javascript://x%0aalert(1)", false},
      {"steam://run/1", false},
      {"https:example.com", false},
      {"https://x\n--y", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::isNetworkOpenableUrl(c.url), c.openable) << c.url;
  }
}

TEST(OpenUrl, OnAManualClockAddressesAreOnlyRecorded) {
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  platform::serviceLog().clear();
  EXPECT_TRUE(platform::openUrl("https://example.com/"));
  // A refused address is recorded too, with opened set to false.
  EXPECT_FALSE(platform::openUrl("-oops"));
  const auto& urls = platform::serviceLog().entries("urls");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], (Json{{"url", "https://example.com/"}, {"opened", true}}));
  EXPECT_EQ(urls[1]["opened"], false);
}

// A stand-in xdg-open on the PATH writes the arguments it got, one per line: the address must
// arrive as one untouched argument, with nothing in it run by a shell.
TEST(OpenUrl, TheLauncherGetsTheAddressAsOneArgumentWithoutAShell) {
  const fs::path dir = fs::temp_directory_path() / ("wordpic-openurl-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path args = dir / "args.txt";
  const fs::path launcher = dir / "xdg-open";
  {
    // The inner block closes the script before it is run; Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream script(launcher);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << args.string()
           << "'; done\n";
  }
  fs::permissions(launcher, fs::perms::owner_all);
  // Copied into a string, because the pointer from getenv may no longer hold after the setenv
  // below.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The script's folder comes first so that its xdg-open is the one found. The old entries stay,
  // so a shell that did run the embedded command would find touch and leave the file that is
  // checked for below.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  platform::loop().reset(std::make_unique<platform::RealClock>());
  const std::string hostile = "https://example.com/?q=$(touch " + (dir / "pwned").string() + ");x";
  EXPECT_TRUE(platform::openUrl(hostile));
  // The launcher runs on its own, so its output is awaited for up to 200 x 10 ms, 2 seconds.
  for (int i = 0; i < 200 && !fs::exists(args); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The file exists from the first line on; the short pause lets the script write any further
  // ones.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(args);
  std::string line, rest;
  std::getline(in, line);
  EXPECT_EQ(line, hostile);
  // A second line would mean that the address had been split into several arguments.
  EXPECT_FALSE(std::getline(in, rest));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  // Back to a manual clock, so that later tests record addresses instead of launching them.
  platform::loop().reset(std::make_unique<platform::ManualClock>());
  fs::remove_all(dir);
}

class RatePage : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    platform::serviceLog().clear();
  }
  // The profile belongs to the process and would otherwise carry over into later tests.
  void TearDown() override { platform::device().use(*platform::findProfile("desktop")); }
};

TEST_F(RatePage, TheStoreFollowsTheDeviceAndTheSupportedStores) {
  const platform::RatePageRequest google{"123", "com.example.game", {"google"}};
  const platform::RatePageRequest amazon{"123", "com.example.game", {"amazon"}};
  struct Case {
    const char* profile;
    platform::RatePageRequest request;
    // A kindle goes to Amazon even when Google is listed first, and an android device goes there
    // when Amazon is the only store supported. Ids are percent-encoded, so "a&b=c d" becomes
    // "a%26b%3Dc%20d" and can't add query parameters of its own.
    std::string address;
  } cases[] = {
      {"iphone", google, "https://apps.apple.com/app/id123?action=write-review"},
      {"android", google, "https://play.google.com/store/apps/details?id=com.example.game"},
      {"kindle", amazon, "https://www.amazon.com/gp/mas/dl/android?p=com.example.game"},
      {"kindle", {"1", "p", {"google", "amazon"}}, "https://www.amazon.com/gp/mas/dl/android?p=p"},
      {"android", amazon, "https://www.amazon.com/gp/mas/dl/android?p=com.example.game"},
      {"desktop", google, "https://play.google.com/store/apps/details?id=com.example.game"},
      {"android",
       {"1", "a&b=c d", {"google"}},
       "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d"},
  };
  for (const auto& c : cases) {
    platform::device().use(*platform::findProfile(c.profile));
    EXPECT_EQ(platform::store().ratePageAddress(c.request).value_or("none"), c.address)
        << c.profile;
  }
}

TEST_F(RatePage, MissingIdsOpenNothingAndTheSimulatorIsTheTestStore) {
  platform::device().use(*platform::findProfile("iphone"));
  // Each store needs its own id: the iphone lacks the first field here, the android request below
  // the second, while the other field is filled in both times.
  EXPECT_FALSE(platform::store().showRatePage({"", "com.example", {"google"}}));
  EXPECT_EQ(platform::store().target(), "apple");
  platform::device().use(*platform::findProfile("android"));
  EXPECT_FALSE(platform::store().showRatePage({"1", "", {"google"}}));
  // Without an id no address is built, so openUrl is never reached and not even a refusal is
  // logged.
  EXPECT_TRUE(platform::serviceLog().entries("urls").empty());
  EXPECT_TRUE(platform::store().showRatePage({"1", "pkg", {"google"}}));
  EXPECT_EQ(platform::serviceLog().entries("urls").size(), 1u);
  platform::device().use(*platform::findProfile("simulator"));
  EXPECT_EQ(platform::store().target(), "test");
}

}  // namespace
