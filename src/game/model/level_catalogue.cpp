/*
 * Turns the catalogue's JSON text into a small index and answers lookups from it. `read` parses
 * the text member by member; `readLevel` reduces each numbered one to an offset range and its
 * playable positions, and `finish` then builds the running round totals and the problem list.
 * Round arithmetic uses that index alone, while `level` and `entry` decode a level's slice of
 * `text_` again and keep the last one in `decoded_`. Numbers are 1-based at the interface and
 * 0-based in the vectors.
 */
#include "game/model/level_catalogue.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "platform/utf8.h"

namespace {

bool hasControlCharacter(const std::string& text) {
  for (const char c : text) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // for control characters without the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// The level a member's name numbers: "1", "2", ... (no sign, no leading zero).
std::optional<int> levelNumber(std::string_view name) {
  // Refusing a leading zero keeps "01" from claiming the same level as "1".
  if (name.empty() || name.front() == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // "2x" fails on `end`, a number too large for int on `error`, and "-3", which from_chars
  // accepts, on the range.
  if (error != std::errc() || end != name.data() + name.size() || number < 1) return std::nullopt;
  return number;
}

}  // namespace

std::optional<LevelCatalogue> LevelCatalogue::read(std::string text,
                                                   platform::JsonProblem* problem) {
  LevelCatalogue catalogue;
  catalogue.text_ = std::move(text);
  // Levels by number as their members are read; other members only count.
  std::unordered_map<int, Level> read;
  const auto keys = platform::parseJsonMembers(
      catalogue.text_,
      [&](platform::JsonMember&& member) {
        if (const auto number = levelNumber(member.key)) {
          read[*number] = readLevel(*number, member, catalogue.text_.data());
        }
      },
      {}, problem);
  if (!keys) return std::nullopt;
  // `finish` has not run here, so `roundsBefore_` stays empty; `totalRounds` allows for that.
  if (!keys->is_object()) return catalogue;
  catalogue.isObject_ = true;
  // Every member counts, numbered or not: with "1" and "3" there are two levels, so 3 is dropped
  // and 2 is reported missing.
  catalogue.levels_.resize(keys->size());
  for (auto& [number, level] : read) {
    if (static_cast<std::size_t>(number) <= catalogue.levels_.size()) {
      catalogue.levels_[static_cast<std::size_t>(number - 1)] = std::move(level);
    }
  }
  catalogue.finish();
  return catalogue;
}

std::string LevelCatalogue::answerProblem(const Json& entry) {
  if (!entry.is_object()) return "the entry is not an object";
  // Read in place: every entry of the catalogue is looked at once at start-up.
  const auto found = entry.find("answer");
  if (found == entry.end() || !found->is_string()) return "no answer";
  const std::string& answer = found->get_ref<const std::string&>();
  // Letters are counted as UTF-8 characters without blanks, so "AB CD" has 4; the copy is made
  // only when there is a blank to remove.
  const std::size_t letters = answer.find(' ') == std::string::npos
                                  ? platform::utf8::length(answer)
                                  : platform::utf8::length(platform::utf8::without(answer, " "));
  if (letters == 0) return "the answer has no letters";
  if (letters > kMaxAnswerLetters) {
    return "the answer has " + std::to_string(letters) + " letters, more than 14";
  }
  if (answer.find('-') != std::string::npos) return "the answer holds \"-\", which no cell shows";
  if (hasControlCharacter(answer)) return "the answer holds a control character";
  return {};
}

LevelCatalogue::Level LevelCatalogue::readLevel(int number, const platform::JsonMember& member,
                                                const char* text) {
  Level level;
  level.present = true;
  const std::string name = "level " + std::to_string(number);
  if (!member.value.is_array()) {
    level.problems.push_back(name + ": not a list of rounds");
    return level;
  }
  level.isList = true;
  // An offset stays right when the catalogue is moved, whereas a view could be left pointing at
  // the old string's buffer.
  level.begin = static_cast<std::size_t>(member.text.data() - text);
  level.size = member.text.size();
  const Json& entries = member.value;
  if (entries.empty()) level.problems.push_back(name + ": no rounds");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string problem = answerProblem(entries[i]);
    // Broken entries use up an index too: a good, a broken and a good entry give {1, 3}. The list
    // therefore rises, which the binary search in `MgrGame::orderFitsLevel` relies on.
    const int index = static_cast<int>(i + 1);
    if (problem.empty()) {
      level.playable.push_back(index);
    } else {
      level.problems.push_back(name + ", position " + std::to_string(index) + ": " + problem +
                               " (round left out)");
    }
  }
  return level;
}

void LevelCatalogue::finish() {
  // The leading 0 stands for "before level 1"; levels with 3, 0 and 2 playable rounds give {0, 3,
  // 3, 5}.
  roundsBefore_.assign(1, 0);
  roundsBefore_.reserve(levels_.size() + 1);
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    Level& level = levels_[i];
    if (!level.present) {
      problems_.push_back("level " + std::to_string(i + 1) +
                          ": missing (levels must be numbered 1 to " +
                          std::to_string(levels_.size()) + ")");
    }
    for (auto& line : level.problems) problems_.push_back(std::move(line));
    level.problems = {};
    roundsBefore_.push_back(roundsBefore_.back() + static_cast<long long>(level.playable.size()));
  }
}

const std::vector<int>& LevelCatalogue::playable(int level) const {
  static const std::vector<int> kNone;
  if (level < 1 || level > levelCount()) return kNone;
  return levels_[static_cast<std::size_t>(level - 1)].playable;
}

const Json& LevelCatalogue::level(int number) const {
  static const Json kNull;
  if (number < 1 || number > levelCount()) return kNull;
  const Level& level = levels_[static_cast<std::size_t>(number - 1)];
  if (!level.isList) return kNull;
  // Replacing `decoded_` ends the life of references handed out for the previous level, even
  // though this method is const.
  if (!decoded_ || decoded_->first != number) {
    // The text decoded once already, when it was read.
    auto entries = platform::parseJson(std::string_view(text_).substr(level.begin, level.size));
    // A failed decode is kept as null, so it is not tried again while the same level is asked for.
    decoded_.emplace(number, entries ? std::move(*entries) : Json());
  }
  return decoded_->second;
}

// `index` is a catalogue position, not a place in the play order, and entries left out as
// unplayable can be fetched as well.
const Json& LevelCatalogue::entry(int level, int index) const {
  static const Json kNull;
  const Json& entries = this->level(level);
  if (!entries.is_array() || index < 1 || static_cast<std::size_t>(index) > entries.size()) {
    return kNull;
  }
  return entries[static_cast<std::size_t>(index - 1)];
}

std::pair<int, int> LevelCatalogue::levelAndRound(long long round) const {
  if (round < 1) round = 1;  // progress is counted from 1; nothing lies before the first round
  // This also covers a catalogue without rounds, so the search below always has a total to find.
  if (round > totalRounds()) return {levelCount() + 1, 1};
  // The first level whose rounds, with those before it, reach the round.
  const auto reached = std::lower_bound(roundsBefore_.begin() + 1, roundsBefore_.end(), round);
  // With {0, 3, 3, 5}, round 4 first fits under 5, giving level 3, position 4 - 3 = 1. Round 3
  // stops at the first 3, so the empty level 2 is never chosen.
  const auto level = static_cast<int>(reached - roundsBefore_.begin());
  return {level, static_cast<int>(round - roundsBefore_[static_cast<std::size_t>(level - 1)])};
}

long long LevelCatalogue::totalRounds() const {
  return roundsBefore_.empty() ? 0 : roundsBefore_.back();
}
