#include "game/popups/pop_buy.h"
#include "game/layout_elements.h"

#include "common/mgr_ads.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "game/hint_counters.h"
#include "game/popups/panel_rows.h"
#include "game/popups/popup_layout.h"
#include "game/screen_layout.h"

void PopBuy::create(const PopupParams& /*shownWith*/) {
  layout_ = screen_layout::load(sceneName, hint_.layout, life_, *view,
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  if (!layout_) {
    // Without its buttons the popup could not be closed: a release anywhere closes it.
    popup_layout::closeOnAnyRelease(*this, [this] { close(true); });
    return;
  }
  if (isArabicBuild()) {
    layout_elements::setLabel(layout_.get(), "lbl_title", mgr_lang().getString(hint_.titleKey));
  }
  // Without an ad network no video can ever play: the popup offers none.
  if (!mgr_ads().videoAvailable()) hideOffer({"btn_watch", "lbl_watch"});
  prepare();
  // An offer taken away leaves no hole: what stood below it moves up.
  if (auto panel = layout_->tui_all_as<TuiElement>("grp_panel")) {
    panel_rows::closeUp(*panel, "spr_panel");
  }
}

void PopBuy::hideOffer(std::initializer_list<const char*> elements) {
  for (const char* element : elements) layout_elements::hide(layout_.get(), element);
}

void PopBuy::destroy() {
  life_.expire();
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
}

bool PopBuy::onTUIEvent(const TuiEvent& event) {
  if (event.name != "touch" || event.phase != "ended" || event.target == nullptr) return true;
  onRelease(event.target->id);
  return true;
}

void PopBuy::keyPressed(const platform::KeyPress& key) {
  // Escape closes the popup as its close (or cancel) button does, while one shows.
  if (key.kind != platform::KeyKind::Escape) return;
  if (const char* closer =
          layout_elements::firstVisible(layout_.get(), {"btn_close", "btn_cancel"})) {
    onRelease(closer);
  }
}

void PopBuy::onRelease(const std::string& button) {
  if (button == "btn_cancel" || button == "btn_close") {
    mgr_audio().playSound("click");
    close(true);
  } else if (button == "btn_watch") {
    watchVideo();
  } else {
    pressed(button);
  }
}

void PopBuy::watchVideo() {
  // The end action runs long after this popup has gone: it carries only what it needs.
  const std::string counter = hint_.counter;
  const UseEarned use = useEarned();
  mgr_ads().showVungleAd({}, {}, [counter, use] {
    hint_counters::add(counter, 1);
    use();
  });
  close(false);
}

void PopBuy::close(bool withEffect) {
  PopupHideOptions options;
  if (withEffect) options.effect = kEffect;
  mgr_popup().hide(*this, options);
}
