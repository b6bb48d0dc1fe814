// Debug and error lines. Each line is the calling file's name, ":", the line number, a blank and
// the values, each followed by a TAB. Configuration values switch the console and the log files
// for each level and are read at every call, so switching them at run time takes effect at once.
//
//   LOG_DEBUG("init begin", round);   // nothing at all is built while debug mode is off
//   LOG_ERROR("mgr_res cannot read", path);
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json.h"

// One value of a log line (or of a text placeholder): a text, number, boolean, JSON value, or
// nothing (nullptr, std::nullopt, an empty optional, a null JSON value), which reads as "nil".
struct LogValue {
  Json value;
  LogValue(std::nullptr_t) {}
  LogValue(std::nullopt_t) {}
  template <typename T>
  LogValue(const std::optional<T>& optional) {
    if (optional) value = Json(*optional);
  }
  template <typename T>
  requires std::is_constructible_v<Json, const T&> LogValue(const T& any) : value(any) {}
};

class Log {
 public:
  // True when a debug line would go anywhere: debug mode on and debugprint or debuglog on.
  bool debugOn() const;
  // True when an error line would go anywhere: errorprint or errorlog on.
  bool errorOn() const;

  // One debug line from file:line (use LOG_DEBUG, which skips building the values when off).
  void debug(std::string_view file, int line, std::initializer_list<LogValue> values);
  // One error line from file:line (use LOG_ERROR).
  void error(std::string_view file, int line, std::initializer_list<LogValue> values);

  // Once at creation: starts a fresh debug log ("logstart:" and the date) when debug logging is on.
  void initInFileEnd();

  // The pieces of text between the separators, empty pieces included.
  static std::vector<std::string> Split(std::string_view text, std::string_view separator);
  // The values as text, each followed by a TAB; trailing nothings dropped; none gives "nil\t".
  static std::string _paramstostring(std::span<const LogValue> values);
  // One value as text: "nil", the table text (depth limit 3), or numbers with 14 digits.
  static std::string _tostring(const Json& value);
  // The table text of a value, listing nested tables down to depthLimit levels (0: no limit).
  static std::string _table2str(const Json& value, int depthLimit = 0);
  // "file:line " and the parameter text, with only the last component of the file's path.
  static std::string formatLine(std::string_view file, int line, std::span<const LogValue> values);

  // The log files: "debug.log" and "error.log" in the documents folder; on Android
  // "/sdcard/Download/" + appName + ".debug.log" / ".error.log".
  std::filesystem::path _getDebugLogFile() const;
  std::filesystem::path _getErrorLogFile() const;
  // Empties the file and writes the text and CR LF; a file that does not open is ignored.
  void _resetLogFile(const std::filesystem::path& path, std::string_view text);
  // Appends the text and CR LF; a file that does not open drops the line. A file that is there
  // but cannot take it (a FIFO, a folder, no permission) is said once on stderr.
  void _writeLogFile(const std::filesystem::path& path, std::string_view text);

  // The platform's default date-and-time text ("%c") of the clock's wall time.
  static std::string dateText();

 private:
  std::filesystem::path logFile(std::string_view suffix) const;
  void writeLine(const std::filesystem::path& path, std::string_view text, bool fresh);

  std::set<std::filesystem::path> refused_;  // log files already said to refuse their lines
};

// The process-wide logger (the math function log(double) is a different overload).
Log& log();

#define LOG_DEBUG(...)                                                       \
  do {                                                                       \
    if (::log().debugOn()) ::log().debug(__FILE__, __LINE__, {__VA_ARGS__}); \
  } while (false)
#define LOG_ERROR(...) ::log().error(__FILE__, __LINE__, {__VA_ARGS__})
