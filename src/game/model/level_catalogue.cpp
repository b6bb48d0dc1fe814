#include "game/model/level_catalogue.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/utf8.h"

namespace {

bool hasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

LevelCatalogue::LevelCatalogue(Json levels) {
  if (!levels.is_object()) return;
  levels_ = std::move(levels);
  // Where each member sits, found in one pass: a catalogue of thousands of levels is looked up
  // once per round, and a search by name would go through them all each time.
  const auto& members = levels_.get_ref<const Json::object_t&>();
  std::unordered_map<std::string_view, std::size_t> slotOf;
  for (std::size_t i = 0; i < members.size(); ++i) slotOf.emplace(members.begin()[i].first, i);
  const int count = static_cast<int>(members.size());
  slot_.reserve(members.size());
  playable_.reserve(members.size());
  roundsBefore_.reserve(members.size() + 1);
  roundsBefore_.push_back(0);
  for (int level = 1; level <= count; ++level) {
    const auto it = slotOf.find(std::to_string(level));
    slot_.push_back(it == slotOf.end() ? kNoSlot : it->second);
    addLevel(level, it == slotOf.end() ? nullptr : &members.begin()[it->second].second);
    roundsBefore_.push_back(roundsBefore_.back() + roundCount(level));
  }
}

std::string LevelCatalogue::answerProblem(const Json& entry) {
  if (!entry.is_object()) return "the entry is not an object";
  // Read in place: every entry of the catalogue is looked at once at start-up.
  const auto found = entry.find("answer");
  if (found == entry.end() || !found->is_string()) return "no answer";
  const std::string& answer = found->get_ref<const std::string&>();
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

void LevelCatalogue::addLevel(int level, const Json* entries) {
  auto& positions = playable_.emplace_back();
  const std::string name = "level " + std::to_string(level);
  if (entries == nullptr) {
    problems_.push_back(name + ": missing (levels must be numbered 1 to " +
                        std::to_string(levels_.size()) + ")");
    return;
  }
  if (!entries->is_array()) {
    problems_.push_back(name + ": not a list of rounds");
    return;
  }
  if (entries->empty()) problems_.push_back(name + ": no rounds");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const std::string problem = answerProblem((*entries)[i]);
    const int index = static_cast<int>(i + 1);
    if (problem.empty()) {
      positions.push_back(index);
    } else {
      problems_.push_back(name + ", position " + std::to_string(index) + ": " + problem +
                          " (round left out)");
    }
  }
}

const std::vector<int>& LevelCatalogue::playable(int level) const {
  static const std::vector<int> kNone;
  if (level < 1 || level > levelCount()) return kNone;
  return playable_[static_cast<std::size_t>(level - 1)];
}

const Json& LevelCatalogue::entry(int level, int index) const {
  static const Json kNull;
  if (level < 1 || level > levelCount() || slot_[static_cast<std::size_t>(level - 1)] == kNoSlot) {
    return kNull;
  }
  const auto& members = levels_.get_ref<const Json::object_t&>();
  const Json& entries = members.begin()[slot_[static_cast<std::size_t>(level - 1)]].second;
  if (!entries.is_array() || index < 1 || static_cast<std::size_t>(index) > entries.size()) {
    return kNull;
  }
  return entries[static_cast<std::size_t>(index - 1)];
}

std::pair<int, int> LevelCatalogue::levelAndRound(long long round) const {
  if (round < 1) round = 1;  // progress is counted from 1; nothing lies before the first round
  if (round > totalRounds()) return {levelCount() + 1, 1};
  // The first level whose rounds, with those before it, reach the round.
  const auto reached = std::lower_bound(roundsBefore_.begin() + 1, roundsBefore_.end(), round);
  const auto level = static_cast<int>(reached - roundsBefore_.begin());
  return {level, static_cast<int>(round - roundsBefore_[static_cast<std::size_t>(level - 1)])};
}

long long LevelCatalogue::totalRounds() const {
  return roundsBefore_.empty() ? 0 : roundsBefore_.back();
}
