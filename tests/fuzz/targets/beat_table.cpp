// The beat table (dat/percent.jsn) through the game model's start-up on the sample catalogue,
// then the beat figure of the main menu at the first, a middle and past the last round.
#include <cmath>

#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "fuzz/fuzz_target.h"
#include "game/model/mgr_game.h"

WORDPIC_FUZZ_TARGET(beat_table) {
  ws.writeRes(MgrGame::kPercentFile, bytes);
  mgr_settings().init();
  mgr_lang().init();
  MgrGame& game = mgr_game();
  fuzz::require(game.init(), "a broken beat table never stops start-up");
  const long long total = game.getTotalRound();
  for (long long round : {1LL, total / 2 + 1, total + 1}) {
    mgr_settings().set("round", round);
    for (int visit = 0; visit < 2; ++visit) {
      const double beat = game.getBeat();
      fuzz::require(std::isfinite(beat) && beat >= 0 && beat <= 100, "the beat figure is a share");
    }
  }
}
