// A save is done only once its write lasts. Where the documents folder is copied to lasting
// storage after the write (the browser's IndexedDB), the save is pending until a copy holding it
// commits; a copy that fails is told as a failed write is (one line, one alert a run), and the
// next save, a suspend or the end writes again; a copy that commits later mends it. A folder
// kept in memory only is said once by the page, never by every save. On the desktop every write
// lasts as it is renamed into place.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "platform/durability.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/services/service_log.h"

namespace {

using platform::Durability;
using Status = MgrSettings::SaveStatus;

const Durability::Failure kQuotaFull{std::make_error_code(std::errc::no_space_on_device),
                                     "QuotaExceededError: the quota is used up"};
const Durability::Failure kStorageGone{std::make_error_code(std::errc::io_error),
                                       "InvalidStateError: the database connection is closing"};

// The storage's marks, as the page counts the folder's changes.
struct FakeStorage {
  Durability::Mark changes = 0;
  Durability::Mark copyStarted = 0;  // the mark the copy under way holds

  void connect() {
    // A save has closed its temporary file and renamed it over the old one when it asks.
    platform::durability().lastLater([this] { return changes += 2; });
  }
  // Another file of the folder changed (the analytics log, a file kept aside).
  void otherChange() { ++changes; }
  void startCopy() { copyStarted = changes; }
  void commit() const { platform::durability().lasted(copyStarted); }
  void fail(const Durability::Failure& failure) const {
    platform::durability().failed(copyStarted, failure);
  }
};

class SettingsDurability : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    configure({{"errorprint", true}});
    writeRes("dat/defsettings.jsn", R"({"round":1})");
    Json texts = Json::object();
    for (const char* key :
         {"saveerror_title", "saveerror_button", "saveerror_full", "saveerror_other"}) {
      texts[key] = std::string("text of ") + key;
    }
    writeRes("lang/lang.jsn", platform::dumpJson(texts));
    mgr_lang().init();
    storage.connect();
    mgr_settings().load();
  }

  static bool set(const std::string& key, Json value) {
    return mgr_settings().set(key, std::move(value));
  }
  static Status status() { return mgr_settings().saveStatus(); }
  platform::ServiceLog::Entries alertsShown() {
    platform::loop().tick();
    return platform::serviceLog().entries("alerts");
  }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  FakeStorage storage;
};

TEST_F(SettingsDurability, ASaveIsPendingUntilACopyThatHoldsItCommits) {
  EXPECT_EQ(status(), Status::Saved) << "nothing written yet";
  ASSERT_TRUE(set("round", 2));
  EXPECT_EQ(status(), Status::Pending);
  EXPECT_EQ(mgr_settings().saveStatusAsJson(),
            Json::parse(R"({"status":"pending","problem":null})"));

  storage.startCopy();
  ASSERT_TRUE(set("round", 3));  // during the copy: that copy does not hold it
  storage.commit();
  EXPECT_EQ(status(), Status::Pending) << "the copy began before the second save";

  storage.startCopy();  // the follow-up copy
  storage.otherChange();
  storage.commit();
  EXPECT_EQ(status(), Status::Saved);
  EXPECT_EQ(mgr_settings().saveStatusAsJson(), Json::parse(R"({"status":"saved","problem":null})"));
  EXPECT_TRUE(alertsShown().empty());
}

TEST_F(SettingsDurability, AFailedCopyIsToldOnceAndTheNextSaveTriesAgainUntilACopyCommits) {
  ASSERT_TRUE(set("round", 2));
  storage.startCopy();
  testing::internal::CaptureStderr();
  storage.fail(kQuotaFull);
  const std::string failing = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status(), Status::Failed);
  EXPECT_EQ(mgr_settings().saveStatusAsJson(),
            Json::parse(R"({"status":"failed","problem":"the disk is full"})"));
  EXPECT_EQ(count(failing, "settings.jsn cannot be saved: the disk is full (QuotaExceededError"), 1)
      << failing;
  const auto alerts = alertsShown();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["message"], "text of saveerror_full");
  platform::alerts().answer(1);

  // The next save writes again even when nothing changed (the hint state is stored unchanged on
  // every key press), and stays failed while its copy fails too: nothing more is said.
  testing::internal::CaptureStderr();
  const auto changesBefore = storage.changes;
  ASSERT_TRUE(set("round", 2));
  EXPECT_GT(storage.changes, changesBefore);
  storage.startCopy();
  storage.fail(kQuotaFull);
  EXPECT_EQ(status(), Status::Failed);
  EXPECT_EQ(mgr_settings().get("round"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // A suspend writes again too; its copy commits: saved, said once.
  testing::internal::CaptureStderr();
  const auto beforeSuspend = storage.changes;
  EXPECT_TRUE(mgr_settings().saveIfUnsaved());
  ASSERT_GT(storage.changes, beforeSuspend);
  EXPECT_EQ(status(), Status::Failed) << "written, not yet copied";
  storage.startCopy();
  storage.commit();
  const std::string mended = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status(), Status::Saved);
  EXPECT_EQ(count(mended, "settings.jsn saved again"), 1) << mended;
  EXPECT_EQ(alertsShown().size(), 1u) << "the player is told once a run";
}

// The page copies again when the tab is hidden, whether or not the game saves: such a copy
// mends a failed one.
TEST_F(SettingsDurability, ACopyOfTheSameFileThatCommitsAfterAFailedOneMendsIt) {
  ASSERT_TRUE(set("round", 2));
  storage.startCopy();
  storage.fail(kStorageGone);
  EXPECT_EQ(mgr_settings().saveStatusAsJson(),
            Json::parse(R"({"status":"failed","problem":"the file cannot be written"})"));
  EXPECT_EQ(alertsShown().at(0)["message"], "text of saveerror_other");

  storage.startCopy();
  storage.commit();
  EXPECT_EQ(status(), Status::Saved);
}

TEST_F(SettingsDurability, OnlyACopyThatHoldsTheLatestSaveSpeaksForIt) {
  ASSERT_TRUE(set("round", 2));
  storage.startCopy();
  ASSERT_TRUE(set("round", 3));
  storage.fail(kQuotaFull);  // held round 2 only: the copy that follows holds round 3
  EXPECT_EQ(status(), Status::Pending);
  EXPECT_TRUE(alertsShown().empty());

  // A save that replaces a waiting one takes over the wait: the older one's word is not heard.
  storage.startCopy();
  storage.commit();
  ASSERT_TRUE(set("round", 4));
  storage.fail(kQuotaFull);  // the same, older copy's mark
  EXPECT_EQ(status(), Status::Pending);
  EXPECT_TRUE(alertsShown().empty());
}

TEST_F(SettingsDurability, AFolderKeptInMemoryOnlyIsNeverAFailedSave) {
  platform::durability().keepInMemoryOnly();
  EXPECT_EQ(status(), Status::MemoryOnly);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(set("round", 2));
  ASSERT_TRUE(set("round", 3));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(mgr_settings().saveStatusAsJson(),
            Json::parse(R"({"status":"memory","problem":null})"));
  EXPECT_TRUE(alertsShown().empty());
}

// The desktop: a save is done as its file is renamed into place; nothing waits.
TEST(DesktopDurability, EveryWriteLastsAtOnce) {
  auto& durability = platform::durability();
  durability = Durability();
  bool told = false;
  EXPECT_EQ(durability.wrote({.lasted = [&] { told = true; }}), Durability::State::Lasting);
  durability.lasted(1000);
  durability.failed(1000, kQuotaFull);
  EXPECT_EQ(durability.state(), Durability::State::Lasting);
  EXPECT_FALSE(told);
}

}  // namespace
