/*
 * Turns the values of a log call into one line of text and sends it to stderr, a log file or both,
 * as the configuration flags say at that moment. debug and error build the line once through
 * formatLine; only the file copy gets the date in front. Both files go through writeLine, which
 * converts line ends and reports a file that refuses its lines on stderr, once per path.
 */
#include "common/log.h"

#include <ctime>
#include <iostream>
#include <sstream>
#include <system_error>

#include "common/cfg.h"
#include "common/sptools_text.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "platform/open_file.h"
#include "platform/process_state.h"
#include "platform/utf8.h"

namespace {

std::string identity(const Json& table) {
  std::ostringstream out;
  out << "table: " << static_cast<const void*>(&table);
  return out.str();
}

// The member key as the game counts it: names as they are, list positions from 1.
std::string memberKey(const Json& table, std::size_t index, const std::string& name) {
  return table.is_array() ? std::to_string(index + 1) : name;
}

// Recurses into nested tables, raising level on entry. _table2str starts it at 1, so with limit 3
// the outer table and the tables directly inside it are listed, and anything deeper becomes "more
// than 3 level".
void appendBody(std::string& out, const Json& value, const std::string& indent, int level,
                int limit) {
  ++level;
  // Only a direct _table2str call on a plain value gets here; the recursion below passes tables
  // only.
  if (!value.is_structured()) {
    out += indent + Log::_tostring(value) + "\n";
    return;
  }
  std::size_t index = 0;
  for (const auto& [name, member] : value.items()) {
    const std::string key = memberKey(value, index++, name);
    // Measured with the UTF-8 length, not the byte count, so that keys with multi-byte characters
    // do not push the nested lines too far right.
    const std::size_t keyWidth = platform::utf8::length(key);
    out += indent + "[" + key + "] => ";
    if (member.is_structured()) {
      out += identity(value) + " {\n";
      if (limit == 0 || level < limit) {
        // "[" + key + "] => " takes keyWidth + 6 columns, where the closing brace goes; members
        // sit two further in. For the key "coins" that is 11 and 13.
        appendBody(out, member, indent + std::string(keyWidth + 8, ' '), level, limit);
      } else {
        out += indent + "more than " + std::to_string(limit) + " level\n";
      }
      out += indent + std::string(keyWidth + 6, ' ') + "}\n";
    } else if (member.is_string()) {
      // Quotes inside a table tell the text "5" from the number 5; _tostring gives a text without
      // them.
      out += '"';
      out += member.get_ref<const std::string&>();
      out += "\"\n";
    } else {
      out += Log::_tostring(member) + "\n";
    }
  }
}

void printLine(const std::string& line) {
  std::cerr << line << "\n";
}

}  // namespace

bool Log::debugOn() const {
  return cfg().flag("debug") && (cfg().flag("debugprint") || cfg().flag("debuglog"));
}

// Error lines do not depend on the "debug" flag, unlike debug lines.
bool Log::errorOn() const {
  return cfg().flag("errorprint") || cfg().flag("errorlog");
}

void Log::debug(std::string_view file, int line, std::initializer_list<LogValue> values) {
  if (!debugOn()) return;
  const std::string text = formatLine(file, line, values);
  if (cfg().flag("debugprint")) printLine(text);
  if (cfg().flag("debuglog")) _writeLogFile(_getDebugLogFile(), dateText() + text);
}

void Log::error(std::string_view file, int line, std::initializer_list<LogValue> values) {
  if (!errorOn()) return;
  const std::string text = formatLine(file, line, values);
  if (cfg().flag("errorprint")) printLine(text);
  if (cfg().flag("errorlog")) _writeLogFile(_getErrorLogFile(), dateText() + text);
}

// Has to run before any debug line that should be kept, since it replaces the file's contents.
void Log::initInFileEnd() {
  if (!debugOn()) return;
  _resetLogFile(_getDebugLogFile(), "logstart:" + dateText());
}

std::vector<std::string> Log::Split(std::string_view text, std::string_view separator) {
  return sptools::splitString(text, separator);
}

// Nothings between values stay, only those at the end go: 1, nothing, 2, nothing gives
// "1\tnil\t2\t".
std::string Log::_paramstostring(std::span<const LogValue> values) {
  std::size_t count = values.size();
  while (count > 0 && values[count - 1].value.is_null()) --count;
  if (count == 0) return "nil\t";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += _tostring(values[i].value) + "\t";
  return out;
}

std::string Log::_tostring(const Json& value) {
  if (value.is_null()) return "nil";
  if (value.is_structured()) return _table2str(value, 3);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // Must come before the general number test, which is also true for integers; dump keeps all
  // their digits, while a conversion to double could lose some.
  if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
  if (value.is_number()) return platform::numberToText(value.get<double>());
  return value.dump();
}

// A table text ends with an empty line: {"a": 1} gives the head line, "  [a] => 1", "}" and a
// blank line.
std::string Log::_table2str(const Json& value, int depthLimit) {
  std::string out;
  if (value.is_structured()) {
    out += identity(value) + " {\n";
    appendBody(out, value, "  ", 1, depthLimit);
    out += "}\n";
  } else {
    appendBody(out, value, "", 1, depthLimit);
  }
  return out + "\n";
}

std::string Log::formatLine(std::string_view file, int line, std::span<const LogValue> values) {
  // A path with any "/" is cut at its last one; "\" counts only when there is none. Without
  // either, the whole text is the name.
  const auto slash = file.find('/') != std::string_view::npos ? file.rfind('/') : file.rfind('\\');
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  return std::string(name) + ":" + std::to_string(line) + " " + _paramstostring(values);
}

std::filesystem::path Log::logFile(std::string_view suffix) const {
  if (platform::device().platformName() == "Android") {
    return "/sdcard/Download/" + cfg().text("appName") + "." + std::string(suffix);
  }
  return platform::files().folder(platform::Folder::Documents) / suffix;
}

std::filesystem::path Log::_getDebugLogFile() const {
  return logFile("debug.log");
}

std::filesystem::path Log::_getErrorLogFile() const {
  return logFile("error.log");
}

namespace {
// The log files are CR LF text throughout: the line ends inside a value (a table's text, a
// multi-line message) become CR LF as well, not only the one after the line.
std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Adds a CR only where none precedes the LF, so "a\nb\r\nc" becomes "a\r\nb\r\nc" and existing
    // CR LF pairs are not doubled.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

void Log::writeLine(const std::filesystem::path& path, std::string_view text, bool fresh) {
  // The documents folder may not exist before the first save; the Android download folder is
  // the device's and is never created by us.
  if (path.parent_path() == platform::files().folder(platform::Folder::Documents)) {
    // A failure here is not handled on its own: the open below then fails and gives the reason.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  std::string why;
  const auto file =
      platform::OpenFile::open(path, fresh ? platform::OpenFor::Replace : platform::OpenFor::Append,
                               platform::Links::Follow, &why);
  // A failed write is treated like a failed open. A "missing" file drops the line silently and is
  // not remembered; for other reasons, inserting into refused_ succeeds only the first time for a
  // path, which limits the message to one.
  if (file && file->writeAll(withCrLf(text) + "\r\n", &why)) return;
  // Not to the log itself: this is the log that cannot be written.
  if (why != "missing" && refused_.insert(path).second) {
    printLine("log: " + path.string() + " " + why + "; its lines are dropped");
  }
}

void Log::_resetLogFile(const std::filesystem::path& path, std::string_view text) {
  writeLine(path, text, true);
}

void Log::_writeLogFile(const std::filesystem::path& path, std::string_view text) {
  writeLine(path, text, false);
}

std::string Log::dateText() {
  // Takes the time from the loop's clock, not the system's directly, so log dates follow the clock
  // the game runs on.
  std::time_t now = static_cast<std::time_t>(platform::loop().clock().wallSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[128];
  std::strftime(buffer, sizeof buffer, "%c", &local);
  return buffer;
}

Log& log() {
  static platform::ProcessInstance<Log> instance("log", platform::Layer::Common);
  return *instance;
}
