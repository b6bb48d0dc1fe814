// The game model: the level catalogue, the player's progress as the round object every screen
// shows, the hint state of the current round, restarting the game, and the texts derived from a
// round (share text, beat figure, reminders, Arabic numbers).
//
//   // At start-up, after the settings and the strings:
//   if (!mgr_game().init()) fail(mgr_game().problem());
//   const Json* round = mgr_game().getCurRoundObj();  // nullptr once every round is done
//   Json hints = mgr_game().loadCurRoundData();       // {"round", "answer", "keys_remove", ...}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/model/level_catalogue.h"
#include "platform/json.h"

class MgrGame {
 public:
  static constexpr std::string_view kLevelsFile = "dat/levels.jsn";
  static constexpr std::string_view kPercentFile = "dat/percent.jsn";
  static constexpr std::string_view kNotificationSound = "alarm.caf";

  // Constants of the play area.
  int key_count = 14;
  int grid_count = 14;
  int grid_col = 7;

  // ---- Catalogue and round generation --------------------------------------------------------

  // Loads the catalogue and sets the decoy alphabets. False when the catalogue is missing or does
  // not decode; problem() then says so in one line naming the file. Entries that cannot be played
  // are left out and each is written as an error line. The beat table is read when the first
  // beat figure after a finished round is asked for.
  bool init();
  const std::string& problem() const { return problem_; }
  const LevelCatalogue& catalogue() const { return catalogue_; }

  // The level and the position in it of a global round; past the last round the level after
  // the last and position 1.
  std::pair<int, int> getLevelandRound(long long round) const;
  // Rounds in the catalogue.
  long long getTotalRound() const;
  // The level's play order: members "1".."n", each the catalogue position played there. The
  // stored order when it belongs to the level, else a new shuffle, which is stored.
  Json getSeqofLevel(int level);
  // Seeds the random source from the stored seed `rand` (drawn and stored on first need), and
  // back from the clock.
  void beginStaticRand();
  void endStaticRand();
  // A new round object with a freshly filled key pad; nothing past the last round.
  std::optional<Json> newRoundObj(long long round);
  // The round object of the settings key `round`, cached, with the stored key pad when it is the
  // same round; stored as `roundObj`. Nullptr when every round is done. Screens only read it; the
  // pointer holds until a call finds a new round number, or a restart of the game.
  const Json* getCurRoundObj();
  // The decoy alphabet for an answer without blanks.
  std::string getLetters(std::string_view answerNoSpace) const;

  // ---- Hint state and restart ----------------------------------------------------------------

  // The hint state of the current round (as built by getCurRoundObj): the stored record when it
  // belongs to the round's answer, else a fresh one; an older `rounddata` is migrated here.
  // Always holds the lists "keys_remove" and "grid_reveal". The record is a copy: a hint changes
  // it and hands it to saveCurRoundData.
  Json loadCurRoundData();
  // Stores the record as `roundData` (and drops any older `rounddata`).
  void saveCurRoundData(const Json& record);
  // Restarts the game from round 1 with a new shuffle; hint counts and preferences stay.
  void reset();

  // ---- Texts from a round --------------------------------------------------------------------

  // The share text: the riddle of a riddle round, else "round_text" with the blank pattern, the
  // number of letters and the keys.
  std::string getRoundText(const Json& roundObj) const;
  // The mirrored blank pattern of right-to-left builds.
  static std::string utf8gusb(std::string_view text, std::string_view filler);
  // The share of players beaten, in percent with at most two decimals.
  double getBeat();
  // Replaces the pending reminders with two for the current round (unless reminders are off).
  void makeNotification();
  // Arabic words of a number: kind "ordinal" or cardinal; nothing outside the word tables.
  static std::optional<std::string> convertNumsToArabic(double number, std::string_view kind);
  // The number (or text) written with the configured number letters.
  std::string convertNumsToArabicNumber(const Json& value) const;

  // ---- State ---------------------------------------------------------------------------------

  int gamelevelcount = 0;
  std::string letters;
  std::string choice_letters;

 private:
  long long settingsRound() const;
  bool orderFitsLevel(const Json& order, int level) const;
  // getSeqofLevel's order where the settings hold it, uncopied: it holds until they next change.
  const Json& storedSeqofLevel(int level);
  Json shuffledOrder(int level);
  void addPictureNames(Json& roundObj) const;
  // The beat table ("dat/percent.jsn", entry k: the share beaten after k rounds), read when first
  // needed: a studio's table for every round is megabytes of numbers that only the beat figure
  // reads once a round is done; the rounds tool and a new player's first start never need it. One that is missing, broken or short is said
  // once, as it is read, and reads as what it holds (nothing for a broken one).
  const Json& beatTable();

  LevelCatalogue catalogue_;
  std::optional<Json> curRoundObj_;
  std::optional<Json> beatTable_;
  std::string problem_;
};

// The process-wide game model.
MgrGame& mgr_game();
