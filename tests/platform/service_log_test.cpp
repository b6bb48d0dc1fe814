// The services' records kept for dumps: in order, per kind, and only the latest of each kind, so
// that a run of thousands of rounds does not grow with them.
#include <gtest/gtest.h>

#include "platform/services/service_log.h"

namespace {

using platform::ServiceLog;

TEST(ServiceLogRecords, EachKindKeepsOnlyItsLatestEntriesInOrder) {
  ServiceLog log;
  const int recorded = static_cast<int>(ServiceLog::kKeptPerKind) + 25;
  for (int i = 1; i <= recorded; ++i) log.record("sounds", i);
  log.record("events", "Complete");

  const auto& sounds = log.entries("sounds");
  ASSERT_EQ(sounds.size(), ServiceLog::kKeptPerKind);
  EXPECT_EQ(sounds.front(), 26);  // the oldest 25 went
  EXPECT_EQ(sounds.back(), recorded);
  for (std::size_t i = 1; i < sounds.size(); ++i)
    ASSERT_EQ(sounds[i], sounds[i - 1].get<int>() + 1);
  EXPECT_EQ(log.entries("events").size(), 1u);  // a busy kind costs the others nothing

  const Json dumped = log.toJson();
  EXPECT_EQ(dumped["sounds"].size(), ServiceLog::kKeptPerKind);
  EXPECT_EQ(dumped["sounds"].back(), recorded);
  EXPECT_EQ(dumped["events"], Json::array({"Complete"}));
  EXPECT_TRUE(log.entries("urls").empty());
}

}  // namespace
