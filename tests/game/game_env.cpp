/*
 * Fills the fresh test folders with a small fixed game and starts the managers on it. SetUp writes
 * default settings, a ten-entry beat table, a language file and a catalogue, so a test can
 * overwrite any of them before it calls start.
 */
#include "game/game_env.h"

#include "common/enc.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "game/model/mgr_game.h"

void GameEnv::SetUp() {
  CommonEnv::SetUp();
  logErrorsToFile();
  writeRes("dat/defsettings.jsn", R"({"round": 1, "remove": 3, "reveal": 2, "skip": 1})");
  writeRes("dat/percent.jsn", "[0.1, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99]");
  writeRes("lang/lang.jsn", R"({"round_text": "{1}|{2}|{3}",
                                "guessNotification": "Starts with {1}",
                                "answerNotification": "It was {1}"})");
  writeLevelSizes({3, 4, 3});
}

Json GameEnv::levelOf(int level, int rounds) {
  Json entries = Json::array();
  for (int i = 0; i < rounds; ++i) {
    std::string answer = "L";
    answer += std::to_string(level);
    // Distinct letters only up to 26 rounds: the suffix counts on from 'A' and runs past 'Z' after
    // that.
    answer += static_cast<char>('A' + i);
    entries.push_back({{"answer", answer}, {"ftype", ".jpg"}});
  }
  return entries;
}

void GameEnv::writeLevels(const Json& levels) const {
  writeRes("dat/levels.jsn", platform::dumpJson(levels));
}

void GameEnv::writeLevelSizes(const std::vector<int>& sizes) const {
  Json levels = Json::object();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Sizes {3, 4, 3} become levels "1" to "3", holding rounds 1-3, 4-7 and 8-10.
    levels[std::to_string(i + 1)] = levelOf(static_cast<int>(i + 1), sizes[i]);
  }
  writeLevels(levels);
}

bool GameEnv::start(const Json& config) {
  configure(config);
  logErrorsToFile();
  mgr_settings().init();
  mgr_lang().init();
  return mgr_game().init();
}

Json GameEnv::savedSettings() const {
  const auto bytes = readDoc("settings.jsn");
  // No settings file yet reads as an empty object.
  if (!bytes) return Json::object();
  return Json::parse(enc().fromZzz(*bytes));
}
