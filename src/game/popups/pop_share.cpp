/*
 * Builds a popup from its layout, turns button releases into a share request and closes itself.
 * Opening reads the share type and values from the popup's data first, because the title depends
 * on the type. Touches and the Escape key end in the same release handler, which goes by element
 * id. Choosing a target hands the request over and hides the popup at once, so the outcome reaches
 * the caller through callbacks.
 */
#include "game/popups/pop_share.h"
#include "game/layout_elements.h"

#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_share.h"
#include "common/safe_call.h"
#include "common/ui_label.h"
#include "game/mgr_appshare.h"
#include "game/names.h"
#include "game/screen_layout.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/scene.h"

namespace {

constexpr const char* kEffect = "fromBottom";

// Only ever hides: a button the layout lacks is skipped, and one the layout itself hides stays
// hidden.
void hideWhenUnavailable(TuiElement& layout, const char* id, const char* target) {
  if (auto button = layout.tui_all(id); button && !mgr_share().canShare(target)) {
    button->visible = false;
  }
}

}  // namespace

void PopShare::create(const PopupParams& shownWith) {
  shareType_ = platform::textAt(shownWith.data, "shareType").value_or("");
  shareParams_ = shownWith.data.value("shareParams", Json::object());
  layout_ = screen_layout::load(popup_names::kShare, kLayout, life_, *view,
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  if (!layout_) return;
  // The keys go from specific to general: share type "guess" gives mgr_share_title_guess, then
  // mgr_share_title.
  if (auto label = layout_->tui_all_as<LabelElement>("lbl_shareto")) {
    label->setText(mgr_lang().getString(
        StringKeys({"mgr_share_title_" + shareType_, std::string("mgr_share_title")})));
  }
  hideWhenUnavailable(*layout_, "btn_sharefacebook", "facebook");
  hideWhenUnavailable(*layout_, "btn_sharetwitter", "twitter");
  hideWhenUnavailable(*layout_, "btn_shareinstagram", "instagram");
}

void PopShare::destroy() {
  // Expired before the layout is taken down, so the guarded handler no longer reaches this object.
  life_.expire();
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
}

void PopShare::keyPressed(const platform::KeyPress& key) {
  if (key.kind != platform::KeyKind::Escape) return;
  if (const char* cancel = layout_elements::firstVisible(layout_.get(), {"btn_cancel"})) {
    onRelease(cancel);
  }
}

bool PopShare::onTUIEvent(const TuiEvent& event) {
  if (event.name != "touch" || event.phase != "ended" || event.target == nullptr) return true;
  onRelease(event.target->id);
  return true;
}

void PopShare::onRelease(const std::string& pressed) {
  if (pressed == "btn_cancel") {
    mgr_audio().playSound("click");
    close();
    if (shareType_ == "guess") {
      // The timer captures nothing of the popup, which may be gone a second later. The guess
      // screen is looked up only when the timer fires, so one that has been left by then is
      // skipped.
      platform::loop().timers().after(kAnimationRestartMs, [] {
        if (auto* guess = platform::scenes().find(scene_names::kGuess)) {
          // The guess screen's handler runs from a timer, where nothing else would catch it.
          sptools::safe_call("pop_share.restartAnimation", nullptr,
                             [guess] { guess->event(event_names::kStartBtnAnimation, nullptr); });
        }
      });
    }
  } else if (pressed == "btn_sharefacebook") {
    mgr_audio().playSound("click");
    shareTo("facebook");
  } else if (pressed == "btn_sharetwitter") {
    mgr_audio().playSound("click");
    shareTo("twitter");
  } else if (pressed == "btn_shareinstagram") {
    mgr_audio().playSound("click");
    shareTo("instagram");
  }
}

void PopShare::shareTo(const std::string& target) {
  // The callbacks outlive the popup: they carry copies of what they need, never the popup.
  const PopupParams caller = params;
  auto onComplete = [caller] { caller.call("onComplete"); };
  // Given the callback type instead of auto, since the branch below assigns a different lambda to
  // it.
  MgrAppshare::Callback onError = [caller] { caller.call("onError"); };
  if (target != "facebook") {
    // Twitter and Instagram failures are explained when the language files have both texts.
    onError = [caller, target] {
      auto& lang = mgr_lang();
      const std::string title = lang.getString(
          StringKeys({"shareerror_title_" + target, std::string("shareerror_title")}));
      const std::string message = lang.getString(
          StringKeys({"shareerror_message_" + target, std::string("shareerror_message")}));
      if (!title.empty() && !message.empty()) {
        const auto shown =
            platform::alerts().show(title, message, {lang.getString("shareerror_button")});
        platform::alerts().setCancelButton(shown, 1);  // its one button only closes it
      }
      // Outside the text check, so the caller hears of the failure even when no alert was shown.
      caller.call("onError");
    };
  }
  // Comes before close, while the share type and values still belong to a live popup.
  mgr_appshare().share(target, shareType_, shareParams_, onComplete, onError);
  close();
}

void PopShare::close() {
  PopupHideOptions options;
  options.effect = kEffect;
  mgr_popup().hide(*this, options);
}
