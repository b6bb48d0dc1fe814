#include "common/mgr_popup.h"

#include <algorithm>

#include "common/log.h"
#include "common/mgr_popup_effects.h"
#include "common/safe_call.h"
#include "platform/display_config.h"
#include "platform/input/key_router.h"
#include "platform/input/touch_event.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/testing/state_dump.h"
#include "platform/tween.h"

namespace {

// Without an effect the notifications come this long after show and hide.
constexpr std::int64_t kNoEffectMs = 50;

platform::TweenValues tweenValues(const popup::ViewState& s) {
  platform::TweenValues v;
  v.x = s.x;
  v.y = s.y;
  v.xScale = s.xScale;
  v.yScale = s.yScale;
  v.rotation = s.rotation;
  v.alpha = s.alpha;
  return v;
}

// The resting values of just the properties an effect moves.
popup::ViewState restFor(const popup::ViewState& moved) {
  const popup::ViewState rest = popup::restingState();
  popup::ViewState out;
  if (moved.x) out.x = rest.x;
  if (moved.y) out.y = rest.y;
  if (moved.xScale) out.xScale = rest.xScale;
  if (moved.yScale) out.yScale = rest.yScale;
  if (moved.rotation) out.rotation = rest.rotation;
  if (moved.alpha) out.alpha = rest.alpha;
  return out;
}

void applyState(platform::DisplayObject& object, const popup::ViewState& s) {
  if (s.x) object.x = *s.x;
  if (s.y) object.y = *s.y;
  if (s.xScale) object.xScale = *s.xScale;
  if (s.yScale) object.yScale = *s.yScale;
  if (s.rotation) object.rotation = *s.rotation;
  if (s.alpha) object.alpha = *s.alpha;
}

// Runs a popup's or a screen's notification under protection: a fault in one popup never leaves
// the manager half way through a show or hide.
template <typename Fn>
void notify(std::string_view what, Fn&& fn) {
  sptools::safe_call(what, nullptr, std::forward<Fn>(fn));
}

}  // namespace

bool PopupParams::call(std::string_view name, const Json& argument) const {
  auto it = actions.find(name);
  if (it == actions.end() || !it->second) return false;
  it->second(argument);
  return true;
}

DlgScene::DlgScene()
    : bg(std::make_shared<platform::Group>()), view(std::make_shared<platform::Group>()) {
  insert(bg);
  insert(view);
}

MgrPopup::MgrPopup() : content_(platform::displayConfig().content()) {
  installDumpHook();
  installKeyHook();
}

MgrPopup& mgr_popup() {
  static platform::ProcessInstance<MgrPopup> instance("mgr_popup", platform::Layer::Common);
  return *instance;
}

void MgrPopup::installDumpHook() {
  // By name, not by this: the process reset assigns a fresh manager built elsewhere.
  platform::stateDump().setPopupNames([] {
    Json names = Json::array();
    for (const auto& name : mgr_popup().openPopups()) names.push_back(name);
    return names;
  });
}

void MgrPopup::installKeyHook() {
  // By name, as the dump hook: the process reset assigns a fresh manager.
  platform::keys().overlay = [](const platform::KeyPress& key) {
    return mgr_popup().keyPressed(key);
  };
}

bool MgrPopup::keyPressed(const platform::KeyPress& key) {
  if (loaded_.empty()) return false;
  auto top = loaded_.back();  // the popup may hide itself while it handles the key
  if (operateStatus == 2 || hiding_.lock() == top) return true;
  notify("mgr_popup.keyPressed", [&] { top->keyPressed(key); });
  return true;
}

void MgrPopup::registerPopup(std::string name, Factory factory) {
  factories_.insert_or_assign(std::move(name), std::move(factory));
}

std::shared_ptr<DlgScene> MgrPopup::newDlgScene() {
  return std::make_shared<DlgScene>();
}

std::vector<std::string> MgrPopup::openPopups() const {
  std::vector<std::string> names;
  for (const auto& scene : loaded_) names.push_back(scene->sceneName);
  return names;
}

std::shared_ptr<DlgScene> MgrPopup::find(std::string_view name) const {
  for (const auto& scene : loaded_) {
    if (scene->sceneName == name) return scene;
  }
  return nullptr;
}

std::shared_ptr<DlgScene> MgrPopup::loadScene(std::string_view name, const PopupParams& params) {
  if (auto loaded = find(name)) return loaded;
  auto factory = factories_.find(name);
  std::shared_ptr<DlgScene> scene;
  if (factory != factories_.end()) {
    scene = sptools::safe_call("mgr_popup.loadScene", nullptr, factory->second).value_or(nullptr);
  }
  if (!scene) {
    LOG_ERROR("Failed to load scene '" + std::string(name) +
                  "' - Please check if the file exists and it is correct.",
              factory == factories_.end() ? "no popup is registered under this name"
                                          : "the popup could not be made");
    return nullptr;
  }
  scene->sceneName = std::string(name);
  scene->params = params;
  platform::stage().insert(scene);  // above everything shown before it
  loaded_.push_back(scene);
  notify("mgr_popup.create", [&] { scene->create(params); });
  return scene;
}

void MgrPopup::unloadScene(std::string_view name) {
  auto scene = find(name);
  if (!scene) return;
  notify("mgr_popup.destroy", [&] { scene->destroy(); });
  scene->removeSelf();
  platform::tweens().cancelAll(*scene->view);
  platform::tweens().cancelAll(*scene->bg);
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), scene), loaded_.end());
}

void MgrPopup::show(std::string_view name, PopupShowOptions options) {
  if (operateStatus != 0) {
    LOG_ERROR("mgr_popup is busy.");
    return;
  }
  operateStatus = 1;
  // A popup that is already open is the same popup shown again: counting it twice would leave
  // the count above 0 for good after its one hide.
  const bool alreadyOpen = find(name) != nullptr;
  auto scene = loadScene(name, options.params);
  if (!scene) {
    operateStatus = 0;
    return;
  }
  // An open popup shown again hears this showing's params, not those it was loaded with.
  scene->params = options.params;
  const PopupParams& params = scene->params;
  if (options.isModal) {
    auto modal = std::make_shared<platform::Rect>(content_.width, content_.height);
    modal->anchorX = 0;
    modal->anchorY = 0;
    modal->fill = {0, 0, 0, 1};
    modal->alpha = options.isHidebg ? 0.01 : std::clamp(options.bgalpha, 0.0, 1.0);
    // Nearly or wholly transparent, it still takes every touch and tap.
    modal->isHitTestable = true;
    modal->onTouch = [](const platform::TouchEvent&) { return true; };
    modal->onTap = [](const platform::TapEvent&) { return true; };
    scene->bg->insert(modal);
  }
  notify("mgr_popup.willEnter", [&] { scene->willEnter(params); });
  const std::string popupName = scene->sceneName;
  if (auto* screen = platform::scenes().current()) {
    notify("mgr_popup.overlayBegan", [&] { screen->overlayBegan(popupName); });
  }
  std::weak_ptr<DlgScene> weak = scene;
  // A popup hidden before its entry ended gets no enter: it has already been sent exit, or it is
  // gone (a popup holding itself would otherwise hear enter after destroy).
  auto sendEnter = [this, weak] {
    auto shown = weak.lock();
    if (!shown || find(shown->sceneName) != shown || hiding_.lock() == shown) return;
    notify("mgr_popup.enter", [&] { shown->enter(shown->params); });
  };
  const auto effect = popup::findEffect(options.effect, content_);
  if (effect) {
    applyState(*scene->view, effect->entryFrom);
    platform::TweenOptions tween;
    tween.timeMs = options.time;
    tween.easing = options.transition;
    platform::tweens().to(scene->view, tweenValues(restFor(effect->entryFrom)), tween);
    scene->bg->alpha = 0.01;
    platform::TweenValues fadeIn;
    fadeIn.alpha = 1;
    platform::tweens().to(scene->bg, fadeIn, tween);
    // The notice follows the clock, not the tween, so it comes even if the view is taken away.
    platform::loop().timers().after(std::max<std::int64_t>(options.time, 0), sendEnter);
  } else {
    platform::loop().timers().after(kNoEffectMs, sendEnter);
  }
  operateStatus = 0;
  if (!alreadyOpen) ++popupCount;
}

void MgrPopup::hide(DlgScene& scene, PopupHideOptions options) {
  if (operateStatus != 0) {
    LOG_ERROR("mgr_popup is busy.");
    return;
  }
  if (scene.sceneName.empty() || find(scene.sceneName).get() != &scene) return;
  operateStatus = 2;
  auto shared = std::static_pointer_cast<DlgScene>(scene.shared_from_this());
  hiding_ = shared;
  notify("mgr_popup.exit", [&] { scene.exit(); });
  std::weak_ptr<DlgScene> weak = shared;
  const auto effect = popup::findEffect(options.effect, content_);
  std::int64_t wait = kNoEffectMs;
  if (effect) {
    platform::TweenOptions tween;
    tween.timeMs = options.time;
    tween.easing = options.transition;
    platform::tweens().to(scene.view, tweenValues(effect->exitTo), tween);
    platform::TweenValues fadeOut;
    fadeOut.alpha = 0.01;
    platform::tweens().to(scene.bg, fadeOut, tween);
    wait = std::max<std::int64_t>(options.time, 0);
  }
  platform::loop().timers().after(wait, [this, weak] { finishHide(weak); });
}

void MgrPopup::finishHide(std::weak_ptr<DlgScene> weak) {
  --popupCount;
  operateStatus = 0;
  hiding_.reset();
  auto scene = weak.lock();
  if (!scene) return;
  const std::string name = scene->sceneName;
  notify("mgr_popup.didExit", [&] { scene->didExit(); });
  if (auto* screen = platform::scenes().current()) {
    notify("mgr_popup.overlayEnded", [&] { screen->overlayEnded(name); });
  }
  // The did-exit or overlay-ended handling may already have shown this popup again; unload only
  // the scene that was hidden.
  if (find(name) == scene) unloadScene(name);
}

void MgrPopup::reset() {
  for (const auto& scene : loaded_) scene->removeSelf();
  loaded_.clear();
  operateStatus = 0;
  popupCount = 0;
  hiding_.reset();
  content_ = platform::displayConfig().content();
}
