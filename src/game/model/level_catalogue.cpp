#include "game/model/level_catalogue.h"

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
  const int count = static_cast<int>(levels_.size());
  for (int level = 1; level <= count; ++level) {
    const auto it = levels_.find(std::to_string(level));
    addLevel(level, it == levels_.end() ? nullptr : &*it);
  }
}

std::string LevelCatalogue::answerProblem(const Json& entry) {
  if (!entry.is_object()) return "the entry is not an object";
  const auto answer = platform::textAt(entry, "answer");
  if (!answer) return "no answer";
  const std::size_t letters = platform::utf8::length(platform::utf8::without(*answer, " "));
  if (letters == 0) return "the answer has no letters";
  if (letters > kMaxAnswerLetters) {
    return "the answer has " + std::to_string(letters) + " letters, more than 14";
  }
  if (answer->find('-') != std::string::npos) return "the answer holds \"-\", which no cell shows";
  if (hasControlCharacter(*answer)) return "the answer holds a control character";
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
  const auto it = levels_.find(std::to_string(level));
  if (it == levels_.end() || !it->is_array() || index < 1 ||
      static_cast<std::size_t>(index) > it->size()) {
    return kNull;
  }
  return (*it)[static_cast<std::size_t>(index - 1)];
}

std::pair<int, int> LevelCatalogue::levelAndRound(long long round) const {
  if (round < 1) round = 1;  // progress is counted from 1; nothing lies before the first round
  for (int level = 1; level <= levelCount(); ++level) {
    const long long n = roundCount(level);
    if (round <= n) return {level, static_cast<int>(round)};
    round -= n;
  }
  return {levelCount() + 1, 1};
}

long long LevelCatalogue::totalRounds() const {
  long long total = 0;
  for (int level = 1; level <= levelCount(); ++level) total += roundCount(level);
  return total;
}
