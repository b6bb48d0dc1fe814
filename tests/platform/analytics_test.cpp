/*
 * Checks that analytics events go both to a file of JSON lines and to the service log. Each test
 * gets an empty Documents folder of its own, calls start() and logEvent(), then reads both places
 * back. An event counts only after start() has been given a key, and the fixture puts the former
 * Documents folder back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/files.h"
#include "platform/loop.h"
#include "platform/services/analytics.h"
#include "platform/services/service_log.h"

namespace {

class AnalyticsService : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::loop().reset(std::make_unique<platform::ManualClock>());
    savedDocs = platform::files().folder(platform::Folder::Documents);
    // Process id and test name keep test processes that run side by side out of each other's
    // folder.
    docs = std::filesystem::temp_directory_path() /
           ("wordpic-analytics-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(docs);
    platform::files().setFolder(platform::Folder::Documents, docs);
    platform::analytics().reset();
    platform::serviceLog().clear();
  }
  void TearDown() override {
    platform::files().setFolder(platform::Folder::Documents, savedDocs);
    std::filesystem::remove_all(docs);
  }
  // A file that was never written reads as no lines. A line that is not valid JSON makes
  // Json::parse throw, which fails the test.
  std::vector<Json> fileLines() const {
    std::vector<Json> lines;
    std::istringstream in(platform::files()
                              .read(platform::Analytics::kEventsFile, platform::Folder::Documents)
                              .value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  std::filesystem::path docs, savedDocs;
};

TEST_F(AnalyticsService, NothingIsSentBeforeStartOrWithoutAName) {
  EXPECT_FALSE(platform::analytics().logEvent("Complete"));
  EXPECT_FALSE(platform::analytics().start(""));
  EXPECT_TRUE(platform::analytics().start("KEY1"));
  EXPECT_FALSE(platform::analytics().logEvent(""));
  EXPECT_TRUE(fileLines().empty());
  EXPECT_TRUE(platform::serviceLog().entries("events").empty());
}

TEST_F(AnalyticsService, EachEventIsOneFlatJsonLineAndOneRecord) {
  platform::analytics().start("KEY1");
  // One field of each kind: the null one is dropped, the object and the list become their JSON
  // text, and number, string and boolean stay as they are.
  const Json fields = {{"level", 2},           {"answer", "RED CAR"}, {"gone", nullptr},
                       {"nested", {{"a", 1}}}, {"list", {1, 2}},      {"ok", true}};
  EXPECT_TRUE(platform::analytics().logEvent("Complete", fields));
  EXPECT_TRUE(platform::analytics().logEvent("moreapps"));

  const Json flat = {{"level", 2},
                     {"answer", "RED CAR"},
                     {"nested", "{\"a\":1}"},
                     {"list", "[1,2]"},
                     {"ok", true}};
  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Complete");
  EXPECT_EQ(lines[0]["fields"], flat);
  // Nothing advances the manual clock in this test, so the time can be compared exactly.
  EXPECT_EQ(lines[0]["time"], platform::loop().clock().wallSeconds());
  EXPECT_EQ(lines[1]["fields"], Json::object());
  const auto& events = platform::serviceLog().entries("events");
  ASSERT_EQ(events.size(), 2u);
  // The record in the log holds name and fields but, unlike the line in the file, no time.
  EXPECT_EQ(events[0], (Json{{"name", "Complete"}, {"fields", flat}}));
}

}  // namespace
