#include "game/popups/pop_buyskip.h"
#include "game/layout_elements.h"

#include "common/mgr_audio.h"
#include "common/mgr_facebook.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "game/guess_view.h"
#include "game/hint_counters.h"
#include "game/mgr_appshare.h"
#include "game/popups/popup_layout.h"

namespace {

void useEarnedSkip() {
  if (auto* guess = GuessView::find()) guess->buyskipComplete();
}

// The free skip is offered while "isSkipShare" holds 0, and never again once it was earned.
bool freeSkipOffered() {
  // A missing setting counts as no offer, so the 0 must have been stored beforehand.
  const auto shared = mgr_settings().getNumber("isSkipShare");
  return shared && *shared == 0;
}

// A Facebook post is under way until the module is idle again, whichever way it ended: some
// endings (a cancelled login) call neither callback.
bool facebookBusy() {
  return !mgr_facebook().cmd.empty();
}

}  // namespace

PopBuy::UseEarned PopBuyskip::useEarned() const {
  return useEarnedSkip;
}

void PopBuyskip::prepare() {
  if (isArabicBuild()) {
    layout_elements::setLabel(layout_.get(), "lbl_free",
                              mgr_lang().getString("lbl_skip_share_facebook_price"));
    layout_elements::setLabel(layout_.get(), "lbl_shareto",
                              mgr_lang().getString("lbl_skip_share_facebook_desc"));
  }
  if (!freeSkipOffered()) hideOffer({"btn_facebook", "lbl_shareto", "spr_free", "lbl_free"});
}

bool PopBuyskip::pressed(const std::string& button) {
  if (button != "btn_facebook") return false;
  if (!facebookBusy() && freeSkipOffered()) shareForFreeSkip();
  return true;
}

void PopBuyskip::shareForFreeSkip() {
  mgr_audio().playSound("click");
  const double held = hint_counters::value("skip").value_or(0);
  const platform::Watch popup = life_.watch();
  auto granted = [this, popup, held] {
    // Two answers for one offer (or a second popup's share) grant it once.
    if (!freeSkipOffered()) return;
    mgr_settings().set("isSkipShare", 1);
    hint_counters::store("skip", held + 1);
    if (!popup.expired()) close(false);
    useEarnedSkip();
  };
  // A failed share changes nothing: the player may try again.
  mgr_appshare().share("facebook", "skip", nullptr, granted, {});
}
