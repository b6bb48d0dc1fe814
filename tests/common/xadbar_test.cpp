/*
 * Runs the picture strip of xadbar() against a local HTTP server, with the loop advanced by hand
 * where the carousel is checked. The usual path is an xadbarShow() that returns false and starts a
 * download, a wait for the busy flag to fall, and a second xadbarShow() that draws from the caches
 * folder. The fixture supplies the server, the group drawn into and a scene that records the ready
 * event. Settings, files, scenes and the strip are shared global objects, so rounds that must
 * start without a cache remove the cached files and call init() first.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_settings.h"
#include "common/xadbar.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/input.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/services/analytics.h"
#include "platform/services/service_log.h"
#include "platform/tween.h"
#include "support/http_server.h"
#include "support/scoped_env.h"
#include "support/service_env.h"

namespace {

using platform::Folder;
using testsupport::Answer;
using testsupport::HttpServer;
using testsupport::pumpUntil;

// A real PNG of the given size.
std::string pngBytes(int width, int height, const std::filesystem::path& scratch) {
  // The picture takes a detour through a scratch file because IMG_SavePNG writes to a path; the
  // bytes are then read back. An unreadable scratch file gives an empty string.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 40, 40));
  IMG_SavePNG(surface, scratch.c_str());
  SDL_FreeSurface(surface);
  return platform::Files::readPath(scratch).value_or("");
}

// A PNG header that announces a picture far over the limits.
std::string hugePngHeader() {
  // The length is given because the literal holds zero bytes, at which a plain C string would end:
  // 8 bytes of signature, 4 of chunk length and 4 of chunk type make 16.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // One pass for the width and one for the height, each four bytes with the highest first: 0x9c40
  // is 156 * 256 + 64. The zero bytes again need an explicit length.
  for (int side = 0; side < 2; ++side) bytes += std::string("\x00\x00\x9c\x40", 4);  // 40000
  return bytes + std::string(64, '\0');
}

// Keeps the names of the events sent to it, in order, and drops their data; readyEvents() reads
// them back.
class ReadyScene : public platform::Scene {
 public:
  void event(std::string_view name, const Json&) override { events.emplace_back(name); }
  std::vector<std::string> events;
};

class CrossPromotion : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // The server is a member, so it exists before SetUp() runs and its address can go into the
    // configuration. This has to happen before init() below; tests that change these values later
    // call init() again.
    configure({{"xadbar_cid", "5"}, {"xadbarUrl", server.url("/ad/")}, {"enabledAnalytics", true}});
    mgr_settings().load();
    platform::tweens().cancelAll();
    // Ties the tweens to the loop, so that advancing the loop in a test moves the carousel.
    platform::tweens().attach(platform::loop());
    platform::analytics().start("test-key");
    platform::scenes().reset();
    platform::scenes().define("scn_mainmenu", [] { return std::make_unique<ReadyScene>(); });
    platform::scenes().goTo("scn_mainmenu");
    xadbar().init();
    // The size fixes the numbers used below: pictures 200 wide stand side by side with centres at
    // 100, 300 and 500, and a height of 80 puts the centres at y 40.
    picture = pngBytes(200, 80, env.root() / "p.png");
    group = std::make_shared<platform::Group>();
    // The group must be on the stage for the touches in the tap tests to reach its pictures.
    platform::stage().insert(group);
  }
  void TearDown() override {
    group->removeSelf();
    platform::tweens().cancelAll();
    platform::scenes().reset();
    CommonEnv::TearDown();
  }

  std::string img(int i) const { return server.url("/img/" + std::to_string(i) + ".png"); }
  // A feed of n pictures, each served.
  void serveFeed(int n) {
    // With n = 0 the list stays an empty array, which is still a valid feed. Numbering starts at
    // 1, so the second picture of the strip belongs to the address ending in /2.
    Json ads = Json::array();
    for (int i = 1; i <= n; ++i) {
      ads.push_back({{"img", img(i)}, {"url", "https://apps.example/" + std::to_string(i)}});
      server.answer("/img/" + std::to_string(i) + ".png", Answer{200, picture, "image/png"});
    }
    server.answer("/ad/", Answer{200, Json{{"ads", ads}, {"extra", 1}}.dump()});
  }
  // Relies on the busy flag being set as soon as a download is asked for; otherwise a wait right
  // after xadbarShow() would end before anything had begun.
  bool waitForDownload() {
    return pumpUntil([] { return !xadbar().xadbar_busy; });
  }
  std::vector<std::string> readyEvents() const {
    return platform::scenes().find<ReadyScene>("scn_mainmenu")->events;
  }
  // Positions come in the order of the group's children, not from left to right, so an index
  // stands for the same picture before and after the carousel has moved.
  std::vector<double> xs() const {
    std::vector<double> positions;
    for (const auto& child : group->children()) positions.push_back(child->x);
    return positions;
  }

  // Members are destroyed in reverse order, so the environment outlives the server and the group.
  testsupport::ServiceEnv env;
  HttpServer server;
  std::string picture;
  std::shared_ptr<platform::Group> group;
};

TEST_F(CrossPromotion, FirstShowDownloadsThenReadyDrawsTheStripFromTheCache) {
  serveFeed(3);
  EXPECT_EQ(xadbar().xadbarShow(group), false);
  EXPECT_TRUE(xadbar().xadbar_busy);
  ASSERT_TRUE(waitForDownload());
  EXPECT_EQ(readyEvents(), std::vector<std::string>{"xadbarready"});
  // The successful attempt stamps the wall time, which the 30-minute limit is measured from.
  EXPECT_EQ(mgr_settings().get("xadbarupdatetime"), platform::loop().clock().wallSeconds());
  EXPECT_EQ(server.requestsTo("/ad/")[0].params["cid"], "5");
  // A finished picture is found in the caches folder and no longer in the temporary one it passes
  // through.
  EXPECT_TRUE(platform::files().exists(Xadbar::pictureName(img(1)), Folder::Caches));
  EXPECT_FALSE(platform::files().exists(Xadbar::pictureName(img(1)), Folder::Temporary));

  EXPECT_EQ(xadbar().xadbarShow(group), true);
  EXPECT_EQ(xs(), (std::vector<double>{100, 300, 500}));
  EXPECT_DOUBLE_EQ(group->children()[0]->y, 40);
  // Showing again within 30 minutes asks the server for nothing more.
  testsupport::pumpFor(50);
  // One request for the feed and three for the pictures; the second show added none.
  EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(CrossPromotion, CarouselMovesEveryPictureOneSlotLeftAndWrapsAround) {
  serveFeed(3);
  xadbar().xadbarShow(group);
  ASSERT_TRUE(waitForDownload());
  ASSERT_EQ(xadbar().xadbarShow(group), true);
  // The checks fall at 3900, 4600, 8800 and 9200 of loop time after the strip is drawn: before the
  // first slide, after it, during the second and after that one.
  platform::loop().advance(3900);
  EXPECT_EQ(xs(), (std::vector<double>{100, 300, 500}));  // still pausing
  platform::loop().advance(700);
  // Each picture moves 200 to the left. The first goes from 100 to -100 and is put back three
  // widths further right, -100 + 600 = 500.
  EXPECT_EQ(xs(), (std::vector<double>{500, 100, 300}));  // -100 re-entered from the right
  platform::loop().advance(4200);                         // the second slide is under way
  // The picture at index 1 is on its way from 100 to -100 and the one at index 0 from 500 to 300,
  // so both are checked against a bound, not an exact place.
  EXPECT_LT(xs()[1], 100);
  EXPECT_GT(xs()[0], 300);
  platform::loop().advance(400);
  // The second step left them at 300, -100 and 100; the third moved the one at -100 to the far
  // right at once.
  EXPECT_EQ(xs(), (std::vector<double>{300, 500, 100}));
}

TEST_F(CrossPromotion, OneOrTwoPicturesStandStillAndAnEmptyFeedDrawsNothing) {
  for (int n : {0, 2}) {
    serveFeed(n);
    // Without the stored feed the second round cannot draw the strip of the first and has to
    // download its own.
    platform::files().remove(Xadbar::kFeedFile, Folder::Caches);
    xadbar().init();
    EXPECT_EQ(xadbar().xadbarShow(group), false) << n;
    ASSERT_TRUE(waitForDownload()) << n;
    // An empty feed counts as a complete cache too: the call returns true although it adds no
    // children.
    EXPECT_EQ(xadbar().xadbarShow(group), true) << n;
    EXPECT_EQ(group->numChildren(), static_cast<std::size_t>(n));
    const auto before = xs();
    // Longer than two full carousel steps, so a strip that moved would show it.
    platform::loop().advance(10000);
    EXPECT_EQ(xs(), before) << n;
  }
}

TEST_F(CrossPromotion, DownloadsAreRefusedWithinThirtyMinutesAndWhileOneRuns) {
  serveFeed(1);
  xadbar().xadbarDownload(true);
  xadbar().xadbarDownload(true);  // busy: nothing
  ASSERT_TRUE(waitForDownload());
  EXPECT_EQ(server.requestsTo("/ad/").size(), 1u);
  platform::loop().advance(1000);
  // Called without the argument, one second of loop time after a success, this is refused because
  // the stamp is too recent.
  xadbar().xadbarDownload();
  testsupport::pumpFor(30);
  EXPECT_EQ(server.requestsTo("/ad/").size(), 1u);
  // 1800 seconds are the 30 minutes, moved on the wall clock because the stamp is wall time. The
  // next call is let through.
  platform::loop().manualClock()->advanceWall(1800);
  xadbar().xadbarDownload();
  ASSERT_TRUE(waitForDownload());
  EXPECT_EQ(server.requestsTo("/ad/").size(), 2u);
  EXPECT_EQ(server.requestsTo("/img/1.png").size(), 1u);  // cached pictures are not fetched again
}

TEST_F(CrossPromotion, BrokenFeedsAndPicturesEndTheAttemptQuietlyAndStoreNothingUnreadable) {
  // Shorter than the 3000 delay of the slow feed below, so that case ends by time-out.
  platform::net().setDefaultTimeout(300);
  const std::string feedOf1 = Json{{"ads", {{{"img", img(1)}, {"url", "u"}}}}}.dump();
  struct Case {
    const char* what;
    Answer feed;
    Answer picture;
    // Whether the feed file is in the caches folder after the attempt. A valid feed is kept even
    // when its picture fails; a feed that is itself refused is not.
    bool feedStored;
  } cases[] = {
      {"no server", {404, ""}, {}, false},
      {"server error", {500, feedOf1}, {}, false},
      {"slow feed", {200, feedOf1, "application/json", 3000}, {}, false},
      {"not JSON", {200, "<html>"}, {}, false},
      {"ads not a list", {200, R"({"ads": {"img": "x"}})"}, {}, false},
      {"no ads", {200, R"({"add": []})"}, {}, false},
      {"img not a text", {200, R"({"ads": [{"img": 5, "url": "u"}]})"}, {}, false},
      {"entry not a record", {200, R"({"ads": ["x"]})"}, {}, false},
      {"picture missing", {200, feedOf1}, {404, "no"}, true},
      {"picture not a picture", {200, feedOf1}, {200, "GIF89a....", "image/gif"}, true},
      {"picture far too large", {200, feedOf1}, {200, hugePngHeader(), "image/png"}, true},
      {"feed over the cap of JSON answers",
       {200, Json{{"ads", {{{"img", img(1)}, {"url", "u"}}}}, {"pad", std::string(2 << 20, 'x')}}
                 .dump()},
       {200, picture, "image/png"},
       false},
      {"picture over the byte cap",
       {200, feedOf1},
       {200, std::string(9 << 20, 'x'), "image/png"},
       true},
  };
  for (const auto& c : cases) {
    // Each case starts without a feed or picture in the cache. The update time needs no reset, as
    // no case here may set it.
    platform::files().remove(Xadbar::kFeedFile, Folder::Caches);
    platform::files().remove(Xadbar::pictureName(img(1)), Folder::Caches);
    xadbar().init();
    server.answer("/ad/", c.feed);
    server.answer("/img/1.png", c.picture);
    EXPECT_EQ(xadbar().xadbarShow(group), false) << c.what;
    ASSERT_TRUE(waitForDownload()) << c.what;
    EXPECT_EQ(platform::files().exists(Xadbar::kFeedFile, Folder::Caches), c.feedStored) << c.what;
    EXPECT_FALSE(platform::files().exists(Xadbar::pictureName(img(1)), Folder::Caches)) << c.what;
    EXPECT_TRUE(mgr_settings().get("xadbarupdatetime").is_null()) << c.what;
    // The scene's list is not cleared between cases, so this also covers the retries of the cases
    // before.
    EXPECT_TRUE(readyEvents().empty()) << c.what;
    EXPECT_EQ(xadbar().xadbarShow(group), false) << c.what;  // and the next call may try again
    EXPECT_TRUE(xadbar().xadbar_busy) << c.what;
    // Lets the retry finish before the next case. A download still running would make the next one
    // be refused, and could store files after they had been removed.
    waitForDownload();
  }
}

TEST_F(CrossPromotion, AFeedThatListsAPictureTwiceStillCompletes) {
  // Three entries share two cache names. The delays make the doubled picture arrive well before
  // the other one, so the attempt has to cope with the repeat while a transfer is still open.
  for (int round = 0; round < 5; ++round) {
    platform::files().remove(Xadbar::kFeedFile, Folder::Caches);
    platform::files().remove(Xadbar::pictureName(img(1)), Folder::Caches);
    platform::files().remove(Xadbar::pictureName(img(2)), Folder::Caches);
    // Cleared so that the check at the end of the round sees this round's stamp, not an earlier
    // one.
    mgr_settings().set("xadbarupdatetime", Json());
    xadbar().init();
    server.answer("/img/1.png", Answer{200, picture, "image/png", 25});
    server.answer("/img/2.png", Answer{200, picture, "image/png", 100});
    server.answer("/ad/", Answer{200, Json{{"ads",
                                            {{{"img", img(1)}, {"url", "a"}},
                                             {{"img", img(1)}, {"url", "b"}},
                                             {{"img", img(2)}, {"url", "c"}}}}}
                                          .dump()});
    xadbar().xadbarDownload(true);
    ASSERT_TRUE(waitForDownload());
    EXPECT_FALSE(mgr_settings().get("xadbarupdatetime").is_null()) << round;
  }
}

// A feed of 3,000 pictures: the strip takes as many as the bar shows (pictures 200 wide in a bar
// of 640: four, and one on its way in), fetched at most four at a time, and the attempt ends in
// a few of the server's delays, far inside the transfers' time-out.
TEST_F(CrossPromotion, AHugeFeedFetchesOnlyWhatTheBarShowsAFewAtATime) {
  // The expected numbers below hold for this width only.
  ASSERT_EQ(platform::displayConfig().contentWidth(), 640);
  Json ads = Json::array();
  for (int i = 1; i <= 3000; ++i) {
    ads.push_back({{"img", img(i)}, {"url", "https://apps.example/" + std::to_string(i)}});
    // The delay keeps transfers open long enough to overlap, which the server's count of
    // simultaneous requests depends on.
    server.answer("/img/" + std::to_string(i) + ".png", Answer{200, picture, "image/png", 150});
  }
  server.answer("/ad/", Answer{200, Json{{"ads", ads}}.dump()});
  EXPECT_EQ(xadbar().xadbarShow(group), false);
  ASSERT_TRUE(waitForDownload());
  EXPECT_EQ(readyEvents(), std::vector<std::string>{"xadbarready"});
  EXPECT_FALSE(mgr_settings().get("xadbarupdatetime").is_null());
  ASSERT_EQ(xadbar().xadbarShow(group), true);
  // The fourth picture spans 600 to 800 and is cut by the bar's edge at 640; the fifth spans 800
  // to 1000 and waits outside.
  EXPECT_EQ(xs(), (std::vector<double>{100, 300, 500, 700, 900}));
  EXPECT_EQ(server.requests().size(), 1u + 5);  // the feed and five pictures
  EXPECT_LE(server.mostAtOnce(), Xadbar::kParallelDownloads);
  EXPECT_GE(server.mostAtOnce(), 2);  // side by side, not one after another
  // A picture past the fifth is not needed: its absence does not make the cache incomplete.
  EXPECT_TRUE(xadbar().xadbarCheck());
  // The list in memory is cut to what the strip takes, although the feed named 3000.
  EXPECT_EQ(xadbar().xadbar_info["ads"].size(), 5u);
}

// Pictures as wide as the bar: one shows, one comes in; the strip still takes two.
TEST_F(CrossPromotion, ThePictureWidthSetsHowManyTheStripTakes) {
  // The expected count is 640 divided by the width, rounded up, plus one: 320 gives 2 + 1 = 3, 100
  // gives 7 + 1 = 8, and 900 gives 1 + 1 = 2. Twelve pictures are offered, so the feed is never
  // the limit.
  struct Case {
    int width;
    std::size_t taken;
  } cases[] = {{640, 2}, {900, 2}, {320, 3}, {100, 8}};
  for (const auto& c : cases) {
    // The names stay the same from case to case, so cached pictures of the previous width would
    // otherwise be used again.
    for (int i = 1; i <= 12; ++i)
      platform::files().remove(Xadbar::pictureName(img(i)), Folder::Caches);
    // Must come before serveFeed(), which hands the current bytes to the server.
    picture = pngBytes(c.width, 40, env.root() / "w.png");
    serveFeed(12);
    mgr_settings().set("xadbarupdatetime", Json());
    xadbar().init();
    xadbar().xadbarDownload(true);
    ASSERT_TRUE(waitForDownload()) << c.width;
    ASSERT_TRUE(xadbar().xadbarCheck()) << c.width;
    EXPECT_EQ(xadbar().xadbar_info["ads"].size(), c.taken) << c.width;
  }
}

TEST_F(CrossPromotion, WithoutAFeedAddressNothingIsAskedForAndNoCacheIsShown) {
  serveFeed(3);
  // A complete cache, from a configuration that had an address.
  xadbar().xadbarShow(group);
  ASSERT_TRUE(waitForDownload());
  ASSERT_EQ(xadbar().xadbarShow(group), true);
  // Empties the group of the strip just drawn; the cached files stay, so the refusals below are
  // not due to a missing cache.
  group->removeAll();
  for (const Json& address : {Json(""), Json()}) {
    cfg().set("xadbarUrl", address);
    cfg().set("debug", true);
    cfg().set("debuglog", true);
    // Emptied for each address, so the message found at the end was written in this round.
    writeDoc("debug.log", "");
    xadbar().init();
    const std::size_t asked = server.requests().size();
    EXPECT_EQ(xadbar().xadbarShow(group), false) << address;
    xadbar().xadbarDownload(true);
    // Checked before the loop is pumped: the call is refused at once instead of starting and
    // failing.
    EXPECT_FALSE(xadbar().xadbar_busy) << address;
    testsupport::pumpFor(30);
    EXPECT_EQ(server.requests().size(), asked) << address;
    EXPECT_NE(readDoc("debug.log").value_or("").find("(xadbarUrl)"), std::string::npos) << address;
  }
}

TEST_F(CrossPromotion, ACampaignIdThatIsNotANumberRequestsNothing) {
  cfg().set("xadbar_cid", "five");
  // SetUp() already ran init() with a valid id, so it has to run again after the change.
  xadbar().init();
  serveFeed(1);
  EXPECT_EQ(xadbar().xadbarShow(group), false);
  EXPECT_FALSE(xadbar().xadbar_busy);
  // Gives a request sent by mistake time to reach the server before the count is read.
  testsupport::pumpFor(30);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CrossPromotion, ATapOnAPictureLogsOneEventAndOpensItsAddress) {
  serveFeed(3);
  xadbar().xadbarShow(group);
  ASSERT_TRUE(waitForDownload());
  ASSERT_EQ(xadbar().xadbarShow(group), true);
  // Drops what was logged up to here, so the counts below belong to the tap alone.
  platform::serviceLog().clear();
  // The centre of the second picture. The loop is not advanced after drawing, so the carousel has
  // not moved it.
  platform::input().touch(platform::TouchPhase::Began, {300, 40});
  platform::input().touch(platform::TouchPhase::Ended, {300, 40});
  const auto& events = platform::serviceLog().entries("events");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "xadbar");
  EXPECT_EQ(events[0]["fields"]["url"], "https://apps.example/2");
  ASSERT_EQ(platform::serviceLog().entries("urls").size(), 1u);
  EXPECT_EQ(platform::serviceLog().entries("urls")[0]["url"], "https://apps.example/2");
}

// The feed's addresses come from the network: a tap on one that is neither the web nor a store
// is still counted, but opens nothing and writes one error line.
TEST_F(CrossPromotion, ATapOpensNoAddressOutsideTheWebAndTheStores) {
  logErrorsToFile();
  Json ads = Json::array();
  const char* urls[] = {"file:///etc/passwd", "amzn://apps/android?p=com.example", "vbscript://x"};
  for (int i = 1; i <= 3; ++i) {
    ads.push_back({{"img", img(i)}, {"url", urls[i - 1]}});
    server.answer("/img/" + std::to_string(i) + ".png", Answer{200, picture, "image/png"});
  }
  server.answer("/ad/", Answer{200, Json{{"ads", ads}}.dump()});
  xadbar().xadbarShow(group);
  ASSERT_TRUE(waitForDownload());
  ASSERT_EQ(xadbar().xadbarShow(group), true);
  platform::serviceLog().clear();
  for (double x : {100, 300, 500}) {
    platform::input().touch(platform::TouchPhase::Began, {x, 40});
    platform::input().touch(platform::TouchPhase::Ended, {x, 40});
  }
  // All three taps are counted, but one address is opened: the store link in the middle. The other
  // two leave one error line each, in the order of the taps.
  EXPECT_EQ(platform::serviceLog().entries("events").size(), 3u);
  const auto& opened = platform::serviceLog().entries("urls");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["url"], "amzn://apps/android?p=com.example");
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("file:///etc/passwd"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("vbscript://x"), std::string::npos) << lines[1];
}

// Another user of the machine plants, before the game starts, the folder name the game's
// temporary folder once had, with links in it, and links under the names of the cache: the
// download goes through a fresh folder of the game's own, and each cache name is replaced by
// the file the game wrote, never written through a link.
TEST_F(CrossPromotion, DownloadsGoThroughAPrivateFolderAndReplaceOnlyTheirOwnNames) {
  namespace fs = std::filesystem;
  const fs::path base = env.root() / "tmpdir";
  const fs::path planted = base / ("wordpic-" + std::to_string(::getpid()));
  fs::create_directories(planted);
  // Every planted link points here, so a write that followed one would change this text.
  const fs::path victim = env.root() / "player-file.txt";
  ASSERT_TRUE(platform::Files::writePath(victim, "the player's own"));
  for (const char* name : {"xadbar.jsn.1", "xadbar.jsn", "shot.jpg"}) {
    fs::create_symlink(victim, planted / name);
  }
  const fs::path caches = platform::files().folder(Folder::Caches);
  fs::create_directories(caches);
  fs::create_symlink(victim, caches / "xadbar.jsn");
  fs::create_symlink(victim, caches / Xadbar::pictureName(img(1)));
  // Changing the owner needs root; run as another user, the test goes on with links it owns
  // itself. lchown changes the link and leaves its target alone.
  if (::geteuid() == 0) {
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
  }
  // Set before the new Files object needs a temporary folder, so that the folder it makes lies
  // under base.
  const ScopedEnv tmpdir("TMPDIR", base.string());
  // A start as the game's: no temporary folder given, so it makes its own.
  platform::Files fresh;
  fresh.setResourceFolders(platform::files().resourceFolders());
  fresh.setFolder(Folder::Documents, platform::files().folder(Folder::Documents));
  fresh.setFolder(Folder::Caches, caches);
  // Replaces the global object, so the download below uses the new one; its resource, documents
  // and caches folders are carried over and the temporary one is left open.
  platform::files() = std::move(fresh);

  serveFeed(1);
  EXPECT_EQ(xadbar().xadbarShow(group), false);
  ASSERT_TRUE(waitForDownload());
  EXPECT_EQ(readyEvents(), std::vector<std::string>{"xadbarready"});
  EXPECT_EQ(platform::Files::readPath(victim), "the player's own");
  for (const std::string& name : {std::string("xadbar.jsn"), Xadbar::pictureName(img(1))}) {
    // Both checks are needed: is_regular_file follows links, so a link to the victim would pass
    // it.
    EXPECT_FALSE(fs::is_symlink(caches / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(caches / name)) << name;
  }
  EXPECT_EQ(platform::files().read(Xadbar::pictureName(img(1)), Folder::Caches), picture);
  const fs::path own = platform::files().folder(Folder::Temporary);
  EXPECT_EQ(own.parent_path(), base);
  EXPECT_NE(own, planted);
  struct stat info {};
  // lstat describes the path itself, so a link standing in for the folder would be noticed, not
  // followed.
  ASSERT_EQ(::lstat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, ::geteuid());
  // The mask keeps the permission bits and drops the file type; 0700 gives access to the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  for (const char* name : {"xadbar.jsn.1", "xadbar.jsn", "shot.jpg"}) {
    EXPECT_TRUE(fs::is_symlink(planted / name)) << name;  // the planted folder is not touched
  }
  platform::removeTemporaryFolders();  // what the end of the game does
  EXPECT_FALSE(fs::exists(own));
}

}  // namespace
