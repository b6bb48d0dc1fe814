// The documents folder's disk fills up during play and is freed again: the game tells the player
// once, plays on from memory, keeps the last good file whole, and writes the last state as soon
// as there is room again: at the next save, at a suspend, or when the game ends.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/game_script_commands.h"
#include "common/enc.h"
#include "common/mgr_settings.h"
#include "game/screens/screen_env.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/service_log.h"
#include "support/small_disk.h"

namespace {

struct AfterFreeing {
  const char* name;
  std::function<void(platform::Driver&)> act;
};

class SaveFailurePlay : public ScreenEnv, public testing::WithParamInterface<AfterFreeing> {
 protected:
  void SetUp() override {
    ScreenEnv::SetUp();
    disk.emplace(root / "disk", 512 * 1024);
    if (!disk->mounted()) GTEST_SKIP() << disk->problem();
    docs = disk->folder();
    platform::files().setFolder(platform::Folder::Documents, docs);
  }
  void TearDown() override {
    disk.reset();  // before the test's folders go
    ScreenEnv::TearDown();
  }

  // Solves the round on screen and closes the round-complete popup, answering the alert of a
  // failed save on the way (it covers the popup).
  void playRound() {
    const auto solved = app::solve(driver);
    ASSERT_TRUE(solved.ok()) << solved.error;
    wait(1500);
    if (platform::alerts().open()) {
      alertsSeen.push_back(platform::alerts().topAsJson());
      driver.answerAlert(1);
      wait(300);
    }
    tap("btn_continue");
    wait(2500);
    if (platform::Driver::findVisible("ad_close")) tap("ad_close");  // a level interstitial
    wait(300);
  }

  Json fileState() const {
    const auto bytes = readDoc("settings.jsn");
    if (!bytes) return nullptr;
    return platform::parseJson(enc().fromZzz(*bytes)).value_or(Json());
  }

  std::optional<SmallDisk> disk;
  std::vector<Json> alertsSeen;
};

TEST_P(SaveFailurePlay, ProgressMadeOnAFullDiskLandsOnceThereIsRoomAndThePlayerIsToldOnce) {
  ASSERT_TRUE(startGame());
  tap("btn_start");
  wait(2500);
  playRound();
  ASSERT_EQ(fileState().value("round", 0), 2);
  const auto goodFile = readDoc("settings.jsn");

  testing::internal::CaptureStderr();
  ASSERT_TRUE(disk->fill());
  playRound();
  playRound();
  const std::string lines = testing::internal::GetCapturedStderr();
  // Memory goes on; the file keeps the last state it could take, whole.
  EXPECT_EQ(mgr_settings().getInt("round"), 4);
  EXPECT_EQ(readDoc("settings.jsn"), goodFile);
  ASSERT_EQ(alertsSeen.size(), 1u);
  EXPECT_EQ(alertsSeen[0]["message"], "Your progress cannot be saved: the disk is full");
  EXPECT_EQ(platform::serviceLog().entries("alerts").size(), 1u);
  std::size_t told = 0;
  for (std::size_t at = lines.find("cannot be saved"); at != std::string::npos;
       at = lines.find("cannot be saved", at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, 1u) << lines;
  EXPECT_NE(lines.find("settings.jsn cannot be saved: the disk is full"), std::string::npos)
      << lines;

  disk->free();
  GetParam().act(driver);
  EXPECT_EQ(fileState(), mgr_settings().settings());
  EXPECT_EQ(fileState().value("round", 0), 4);
  EXPECT_EQ(platform::serviceLog().entries("alerts").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Retries, SaveFailurePlay,
    testing::Values(AfterFreeing{"AKeyPress",
                                 [](platform::Driver& driver) {
                                   ASSERT_TRUE(driver.tap("btn_key1").ok());
                                   driver.wait(300);
                                 }},
                    // Only the suspend: a resume may save for reasons of its own.
                    AfterFreeing{"ASuspend",
                                 [](platform::Driver&) {
                                   platform::loop().emitSystem(platform::SystemEvent::Suspend);
                                 }},
                    AfterFreeing{"TheEndOfTheGame",
                                 [](platform::Driver&) {
                                   platform::loop().emitSystem(platform::SystemEvent::Exit);
                                 }}),
    [](const testing::TestParamInfo<AfterFreeing>& row) { return std::string(row.param.name); });

}  // namespace
