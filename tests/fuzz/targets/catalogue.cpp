// The level catalogue (dat/levels.jsn) through the game model's start-up, then the rounds a
// player reaches: the first, the last, past the last, with their round objects, hint state,
// share text and play order.
#include <cmath>

#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "fuzz/fuzz_target.h"
#include "game/model/mgr_game.h"

WORDPIC_FUZZ_TARGET(catalogue) {
  ws.writeRes(MgrGame::kLevelsFile, bytes);
  mgr_settings().init();
  mgr_lang().init();
  MgrGame& game = mgr_game();
  if (!game.init()) {
    fuzz::require(!game.problem().empty(), "a refused catalogue names its problem");
    fuzz::require(game.getCurRoundObj() == nullptr, "no round without a catalogue");
    return;
  }
  const long long total = game.getTotalRound();
  for (int level = 1; level <= game.gamelevelcount && level <= 4; ++level) {
    const Json order = game.getSeqofLevel(level);
    fuzz::require(order.size() == static_cast<std::size_t>(game.catalogue().roundCount(level)),
                  "a level's play order holds each of its playable rounds");
  }
  for (long long round : {1LL, 2LL, total, total + 1}) {
    if (round < 1) continue;
    mgr_settings().set("round", round);
    const Json* roundObj = game.getCurRoundObj();
    fuzz::require((roundObj != nullptr) == (round <= total), "every playable round has its object");
    if (roundObj == nullptr) continue;
    const Json copy = *roundObj;
    Json record = game.loadCurRoundData();
    fuzz::require(record.contains("keys_remove") && record.contains("grid_reveal"),
                  "the hint state always holds its lists");
    game.saveCurRoundData(record);
    (void)game.getRoundText(copy);
    const double beat = game.getBeat();
    fuzz::require(std::isfinite(beat) && beat >= 0 && beat <= 100, "the beat figure is a share");
  }
}
