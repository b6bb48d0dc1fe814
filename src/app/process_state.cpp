#include "app/process_state.h"

#include "app/fps.h"
#include "app/lifecycle.h"
#include "app/startup.h"
#include "common/ads_chartboost.h"
#include "common/cfg.h"
#include "common/enc.h"
#include "common/log.h"
#include "common/mgr_ads.h"
#include "common/mgr_analytics.h"
#include "common/mgr_audio.h"
#include "common/mgr_facebook.h"
#include "common/mgr_lang.h"
#include "common/mgr_popup.h"
#include "common/mgr_remindercheck.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "common/mgr_tui.h"
#include "common/mgr_update.h"
#include "common/xadbar.h"
#include "game/mgr_appshare.h"
#include "game/model/mgr_game.h"
#include "platform/backend/engine.h"

namespace app {

void resetProcessState() {
  // The platform first: ending the run destroys the scenes, whose destroy steps still find the
  // managers they talk to; the fresh managers then meet fresh folders, device and state dump.
  platform::resetPlatform();
  // In the order of creation, so that a manager built here sees the ones it reads.
  enc() = Enc();
  cfg() = Cfg();
  log() = Log();
  fps() = FrameRateOverlay();
  mgr_settings() = MgrSettings();
  mgr_audio() = MgrAudio();
  mgr_lang() = MgrLang();
  mgr_res() = MgrRes();
  mgr_tui() = MgrTui();
  mgr_popup() = MgrPopup();
  mgr_update() = MgrUpdate();
  mgr_remindercheck() = MgrRemindercheck();
  mgr_facebook() = MgrFacebook();
  mgr_game() = MgrGame();
  mgr_analytics() = MgrAnalytics();
  mgr_ads() = MgrAds();
  xadbar() = Xadbar();
  ads_chartboost() = AdsChartboost();
  mgr_share() = MgrShare();
  mgr_appshare() = MgrAppshare();
  startup() = Startup();
  systemEventHandler() = SystemEventHandler();
}

}  // namespace app
