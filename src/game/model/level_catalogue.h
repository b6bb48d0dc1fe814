// The level catalogue ("dat/levels.jsn"): levels "1".."n", each a list of round entries. Entries
// the game cannot play are left out of the play order of their level (and so out of the round
// count), so one broken entry never stops a studio's game; each is described in `problems`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

// Letters an answer may have: one grid cell and one key each.
inline constexpr std::size_t kMaxAnswerLetters = 14;

class LevelCatalogue {
 public:
  LevelCatalogue() = default;
  // Takes the decoded catalogue; anything but an object gives a catalogue without levels.
  explicit LevelCatalogue(Json levels);

  // Number of levels (`gamelevelcount`): the members of the catalogue.
  int levelCount() const { return static_cast<int>(playable_.size()); }
  // Catalogue positions (from 1) of the playable entries of a level, in catalogue order.
  const std::vector<int>& playable(int level) const;
  // Playable rounds of a level (0 for a level that does not exist).
  int roundCount(int level) const { return static_cast<int>(playable(level).size()); }
  // The entry at a catalogue position of a level (null when there is none).
  const Json& entry(int level, int index) const;
  // The decoded catalogue as it was given, unplayable entries included.
  const Json& levels() const { return levels_; }

  // The level and the position within it of a global round number; past the last round, the
  // level after the last one and position 1.
  std::pair<int, int> levelAndRound(long long round) const;
  // Playable rounds over every level.
  long long totalRounds() const;

  // One line per entry or level that cannot be played: "level 2, position 5: no answer".
  const std::vector<std::string>& problems() const { return problems_; }

  // Why an answer cannot be played, or the empty text when it can.
  static std::string answerProblem(const Json& entry);

 private:
  void addLevel(int level, const Json* entries);

  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  Json levels_ = Json::object();
  std::vector<std::size_t> slot_;        // by level: its member's place in levels_, or kNoSlot
  std::vector<long long> roundsBefore_;  // [k]: playable rounds of levels 1 … k
  std::vector<std::vector<int>> playable_;
  std::vector<std::string> problems_;
};
