// The level catalogue ("dat/levels.jsn"): levels "1".."n", each a list of round entries. Entries
// the game cannot play are left out of the play order of their level (and so out of the round
// count), so one broken entry never stops a studio's game; each is described in `problems`.
//
// The catalogue keeps its text and decodes a level only when one of its entries is asked for: a
// studio's catalogue of thousands of levels would take ten times its size held decoded, and
// start-up needs only each level's playable rounds, which are found while the text is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

// Letters an answer may have: one grid cell and one key each.
inline constexpr std::size_t kMaxAnswerLetters = 14;

class LevelCatalogue {
 public:
  LevelCatalogue() = default;

  // Reads catalogue text, which it keeps. Nothing when the text is not JSON or breaks one of the
  // JSON caps (`problem` says why); a document that is not an object gives a catalogue without
  // levels whose isObject() is false.
  static std::optional<LevelCatalogue> read(std::string text,
                                            platform::JsonProblem* problem = nullptr);
  // Whether the text was an object (of levels or not).
  bool isObject() const { return isObject_; }

  // Number of levels (`gamelevelcount`): the members of the catalogue.
  int levelCount() const { return static_cast<int>(levels_.size()); }
  // Catalogue positions (from 1) of the playable entries of a level, in catalogue order.
  const std::vector<int>& playable(int level) const;
  // Playable rounds of a level (0 for a level that does not exist).
  int roundCount(int level) const { return static_cast<int>(playable(level).size()); }
  // The entries of a level, decoded; null for a level that does not exist or is not a list. The
  // reference holds until a different level is asked for (only the last one is kept decoded).
  const Json& level(int level) const;
  // The entry at a catalogue position of a level (null when there is none); it holds as level's.
  const Json& entry(int level, int index) const;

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
  // A level as reading found it: where its list of entries stands in the text, and what of it
  // can be played.
  struct Level {
    bool present = false;
    bool isList = false;
    std::size_t begin = 0, size = 0;  // the list's text
    std::vector<int> playable;
    std::vector<std::string> problems;
  };
  // `text` is where the catalogue's text begins, the member's a view into it.
  static Level readLevel(int number, const platform::JsonMember& member, const char* text);
  // The problems in level order and the round counts, once every level is read.
  void finish();

  std::string text_;
  bool isObject_ = false;
  std::vector<Level> levels_;            // [k]: level k + 1
  std::vector<long long> roundsBefore_;  // [k]: playable rounds of levels 1 … k
  std::vector<std::string> problems_;
  mutable std::optional<std::pair<int, Json>> decoded_;  // the level last asked for
};
