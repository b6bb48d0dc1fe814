/*
 * Checks the text the log builds and the files it writes. The LogText tests call the static
 * formatters directly and need no fixture. The LogFiles tests go through the LOG_ERROR and
 * LOG_DEBUG macros or log() itself, then read debug.log and error.log back from the documents
 * folder. They flip configuration flags in the middle of a test, and the next log call is expected
 * to follow the new value.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/log.h"
#include "platform/device.h"
#include "platform/files.h"

namespace {

// The span points into the array behind the initializer list, which lives until the caller's full
// expression ends, so the list must not be kept beyond this call.
std::string params(std::initializer_list<LogValue> values) {
  return Log::_paramstostring(std::span<const LogValue>(values.begin(), values.size()));
}

// A tab follows each value, the last one included. A nothing between values is written as nil, and
// an empty list gives a single nil. Numbers are cut to 14 significant digits, and a whole double
// such as 3.0 loses its fraction.
TEST(LogText, ParameterText) {
  EXPECT_EQ(params({"init begin"}), "init begin\t");
  EXPECT_EQ(params({"a", nullptr, "b"}), "a\tnil\tb\t");
  EXPECT_EQ(params({}), "nil\t");
  EXPECT_EQ(params({"a", nullptr, std::nullopt}), "a\t");  // trailing nothings are dropped
  EXPECT_EQ(params({45.5, 3.0, 7, true, false}), "45.5\t3\t7\ttrue\tfalse\t");
  EXPECT_EQ(params({1.0 / 3.0}), "0.33333333333333\t");
  EXPECT_EQ(params({std::optional<int>(4), std::optional<int>()}), "4\t");
}

// Both '/' and '\' count as folder separators, whatever the platform running the test; a path with
// neither is kept whole.
TEST(LogText, LineNamesOnlyTheFileAndItsLine) {
  const LogValue values[] = {"x"};
  EXPECT_EQ(Log::formatLine("/work/src/common/mgr_lang.cpp", 42, values), "mgr_lang.cpp:42 x\t");
  EXPECT_EQ(Log::formatLine("C:\\game\\main.lua", 7, values), "main.lua:7 x\t");
  EXPECT_EQ(Log::formatLine("plain.cpp", 1, values), "plain.cpp:1 x\t");
}

// A separator at the end yields one more, empty piece: "a,,b," has three commas and so four
// pieces.
TEST(LogText, SplitKeepsEmptyPieces) {
  EXPECT_EQ(Log::Split("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(Log::Split("abc", ","), (std::vector<std::string>{"abc"}));
}

// Table text with the identities (addresses) replaced, so the layout itself can be compared.
std::string tableText(const Json& value, int limit) {
  return std::regex_replace(Log::_table2str(value, limit), std::regex("table: 0x[0-9a-f]+"), "T");
}

TEST(LogText, TableTextListsMembersWithIndentAndQuotes) {
  // The members are expected in the order written here, not sorted, and array elements are
  // numbered from 1. Nested members are indented to the column of their table plus 2: for "list"
  // that is 2 + 10 for "[list] => ", so the brace closes at column 12 and the members start at 14.
  const Json value = Json::parse(R"({"name":"ab","n":3,"list":[true,"x"]})");
  EXPECT_EQ(tableText(value, 0),
            "T {\n"
            "  [name] => \"ab\"\n"
            "  [n] => 3\n"
            "  [list] => T {\n"
            "              [1] => true\n"
            "              [2] => \"x\"\n"
            "            }\n"
            "}\n\n");
  EXPECT_EQ(tableText(Json("plain"), 3), "plain\n\n");
  // Members line up under a key by its characters, also when a character takes several bytes.
  EXPECT_EQ(tableText(Json::parse(R"({"\u00e9t\u00e9":{"x":1}})"), 0),
            "T {\n"
            "  [\u00e9t\u00e9] => T {\n"
            "             [x] => 1\n"
            "           }\n"
            "}\n\n");
}

// With limit 3, the tables under the root, "a" and "b" are opened, and the notice stands where
// "[c]" would be. A limit of 0 lists everything.
TEST(LogText, TablesDeeperThanTheLimitAreNotListed) {
  const Json value = Json::parse(R"({"a":{"b":{"c":{"d":1}}}})");
  const std::string text = tableText(value, 3);
  EXPECT_NE(text.find("[b] => T {"), std::string::npos) << text;
  EXPECT_NE(text.find("more than 3 level"), std::string::npos) << text;
  EXPECT_EQ(text.find("[c]"), std::string::npos) << text;
  // These are the raw texts with the identities left in, so both calls must be given the same
  // object.
  EXPECT_EQ(Log::_tostring(value), Log::_table2str(value, 3));
  EXPECT_NE(tableText(value, 0).find("[d] => 1"), std::string::npos);
}

class LogFiles : public CommonEnv {
 protected:
  // A missing file reads as empty text, which lets a test check that nothing was written without
  // asking whether the file exists.
  std::string debugLog() const { return readDoc("debug.log").value_or(""); }
  std::string errorLog() const { return readDoc("error.log").value_or(""); }
};

// Counts how often a log argument is really built, which shows whether the macro skips its
// arguments when debug mode is off.
int evaluations = 0;
std::string counted() {
  ++evaluations;
  return "built";
}

TEST_F(LogFiles, DebugLinesNeedDebugModeAndBuildNothingWithout) {
  configure({{"debug", false}, {"debuglog", true}, {"debugprint", false}});
  evaluations = 0;
  LOG_DEBUG(counted());
  EXPECT_EQ(evaluations, 0);
  EXPECT_EQ(debugLog(), "");
  cfg().set("debug", true);
  // The expected line number is computed as __LINE__ - 2 further down, so nothing may be inserted
  // between this call and that statement.
  LOG_DEBUG(counted(), 2);
  EXPECT_EQ(evaluations, 1);
  const int line = __LINE__ - 2;
  const std::string expected = "log_test.cpp:" + std::to_string(line) + " built\t2\t\r\n";
  EXPECT_TRUE(debugLog().ends_with(expected)) << debugLog();
  EXPECT_EQ(debugLog(), Log::dateText() + expected);  // the date, immediately followed by the line
}

// Debug mode is off throughout, so the two lines depend on "errorlog" alone. Two line feeds in the
// raw text show that the second call appended to the first instead of replacing it.
TEST_F(LogFiles, ErrorLinesIgnoreDebugModeAndAppendWithCrLf) {
  configure({{"debug", false}, {"errorlog", true}});
  LOG_ERROR("first");
  LOG_ERROR("second", 2);
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with(" first\t"));
  EXPECT_TRUE(lines[1].ends_with(" second\t2\t"));
  const std::string text = errorLog();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  cfg().set("errorlog", false);
  LOG_ERROR("nowhere");
  EXPECT_EQ(errorLines().size(), 2u);
}

TEST_F(LogFiles, LineEndsInsideLoggedValuesAreCrLfToo) {
  configure({{"errorlog", true}});
  LOG_ERROR(Json::parse(R"({"a":1})"), "two\nlines", "kept\r\nas is");
  const std::string text = errorLog();
  // Equal counts mean that a bare "\n" gained its "\r" and that an existing "\r\n" was not given a
  // second one.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'))
      << text;
  EXPECT_NE(text.find("[a] => 1\r\n}\r\n\r\n\ttwo\r\nlines\tkept\r\nas is\t\r\n"),
            std::string::npos)
      << text;
}

// The old debug log survives while "debug" is off, even with "debuglog" on; both are needed before
// initInFileEnd starts the file anew.
TEST_F(LogFiles, FreshDebugLogOnlyWhenDebugLoggingIsOn) {
  writeDoc("debug.log", "old run\r\n");
  writeDoc("error.log", "old error\r\n");
  configure({{"debug", false}, {"debuglog", true}, {"errorlog", true}});
  log().initInFileEnd();
  EXPECT_EQ(debugLog(), "old run\r\n");
  cfg().set("debug", true);
  log().initInFileEnd();
  EXPECT_TRUE(debugLog().starts_with("logstart:")) << debugLog();
  EXPECT_TRUE(debugLog().ends_with("\r\n"));
  EXPECT_EQ(errorLog(), "old error\r\n");  // the error log grows from run to run
}

// Only the paths are asked for and nothing is logged, so the test needs no /sdcard on the machine
// that runs it.
TEST_F(LogFiles, AndroidLogsGoToTheDownloadFolderUnderTheGamesName) {
  configure({{"appName", "Wordpic"}});
  EXPECT_EQ(log()._getDebugLogFile(), docs / "debug.log");
  EXPECT_EQ(log()._getErrorLogFile(), docs / "error.log");
  platform::device().use(*platform::findProfile("android"));
  EXPECT_EQ(log()._getDebugLogFile(), "/sdcard/Download/Wordpic.debug.log");
  EXPECT_EQ(log()._getErrorLogFile(), "/sdcard/Download/Wordpic.error.log");
}

// Two failures are tried: the log's own name is taken by a folder, and the parent folder does not
// exist. Both calls have to return normally.
TEST_F(LogFiles, UnwritableLogFileLosesTheLineAndMakesNoFolder) {
  configure({{"errorlog", true}});
  std::filesystem::create_directories(docs / "error.log");  // a folder where the file should be
  LOG_ERROR("lost");
  log()._writeLogFile(root / "missing-folder/x.log", "lost too");
  EXPECT_FALSE(std::filesystem::exists(root / "missing-folder"));
}

// A log file that is a FIFO (which an open for appending would wait on for ever), a folder or a
// link loop takes no line; that is said once on stderr, never again for that file, and the game
// goes on. A link to nothing is followed and makes the file.
TEST_F(LogFiles, ALogThatIsNoFileIsSaidOnceAndNeverWaitedOn) {
  namespace fs = std::filesystem;
  // Each row plants one kind of obstacle at the log's path. The link targets are relative and so
  // resolve inside the documents folder: a link to its own file name is a loop, and "made.log" is
  // a file that does not exist yet. An ASSERT in plant leaves just the lambda, not the test.
  struct Case {
    const char* form;
    std::function<void(const fs::path&)> plant;
    const char* says;  // "" for none
  } cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
      {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "cannot be written: Too many levels of symbolic links"},
      {"link to nothing", [](const fs::path& p) { fs::create_symlink("made.log", p); }, ""},
  };
  configure({{"errorlog", true}, {"errorprint", false}, {"debug", true}, {"debuglog", true}});
  for (const auto& c : cases) {
    for (const char* file : {"error.log", "debug.log"}) {
      // A new Log forgets which files it has already complained about; without it, later rows
      // using the same file name would stay silent.
      log() = Log();
      // Removing a link leaves its target alone, so made.log has to be removed separately.
      fs::remove_all(docs / file);
      fs::remove(docs / "made.log");
      c.plant(docs / file);
      // The planted error.log is met twice, by "one" and "three", yet one message is expected. The
      // log that is not planted is an ordinary file, and "errorprint" is off, so stderr holds
      // nothing but the complaint.
      testing::internal::CaptureStderr();
      LOG_ERROR("one");
      LOG_DEBUG("two");
      LOG_ERROR("three");
      const std::string said = testing::internal::GetCapturedStderr();
      const std::string line =
          "log: " + (docs / file).string() + " " + c.says + "; its lines are dropped\n";
      if (*c.says == '\0') {
        EXPECT_EQ(said, "") << c.form << " " << file;
        // "three" is the last error line and "two" the debug line, so the text looked for depends
        // on which log was linked.
        EXPECT_NE(platform::Files::readPath(docs / "made.log")
                      .value_or("")
                      .find(std::string(file) == "error.log" ? "three" : "two"),
                  std::string::npos)
            << c.form << " " << file;
      } else {
        EXPECT_EQ(said, line) << c.form << " " << file;
      }
      // Left in place, a planted error.log would be reported again during the debug.log pass,
      // where log() starts afresh, and the captured text would no longer match.
      fs::remove_all(docs / file);
    }
  }
}

}  // namespace
