#include "game/popups/pop_levelup.h"
#include "game/layout_elements.h"

#include <algorithm>

#include "common/cfg.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/mgr_share.h"
#include "game/guess_view.h"
#include "game/mgr_appshare.h"
#include "game/model/mgr_game.h"
#include "game/names.h"
#include "game/popups/popup_layout.h"
#include "game/screen_layout.h"
#include "platform/display_config.h"
#include "platform/loop.h"
#include "platform/scene.h"

using layout_elements::hide;
using layout_elements::label;
using layout_elements::setLabel;

namespace {

long long settingsRound() {
  return mgr_settings().getInt("round").value_or(1);
}

int levelOfCurrentRound() {
  return mgr_game().getLevelandRound(settingsRound()).first;
}

// The reward count of a kind: the settings value, or 1 when it holds none (a negative count would
// take hints away, so it counts as none too).
std::int64_t rewardCount(std::string_view key) {
  const auto count = mgr_settings().getInt(key);
  return count && *count >= 0 ? *count : 1;
}

// In these game types the guess screen shows no hint button to fly to.
bool rewardFlies() {
  const std::string type = cfg().text("gametype");
  return type != "zoomin" && type != "riddle" && type != "emoji";
}

void refreshCounter(const std::string& kind) {
  auto* guess = GuessView::find();
  if (guess == nullptr) return;
  if (kind == "reveal") guess->updateReveal();
  if (kind == "remove") guess->updateRemove();
}

// The x in the object's parent that lies at content x `contentX` on the object's height.
std::optional<double> parentXAt(const platform::DisplayObject& obj, double contentX) {
  if (obj.parent() == nullptr) return contentX;
  const auto here = obj.parent()->localToContent({obj.x, obj.y});
  const auto there = obj.parent()->contentToLocal({contentX, here.y});
  if (!there) return std::nullopt;
  return there->x;
}

}  // namespace

void PopLevelup::create(const PopupParams& /*shownWith*/) {
  mgr_audio().playSound("levelup");
  layout_ = screen_layout::load(popup_names::kLevelup, kLayout, life_, *view,
                                [this](const TuiEvent& event) { return onTUIEvent(event); });
  if (!layout_ || !layout_->tui_all("btn_continue")) {
    popup_layout::closeOnAnyRelease(*this, [this] { continueGame(); });
  }

  if (isArabicBuild()) {
    setLabel(layout_.get(), "lbl_title", mgr_lang().getString("lbl_levelup_title"));
    setLabel(layout_.get(), "lbl_desc", mgr_lang().getString("lbl_levelup_desc"));
  }
  if (cfg().targetappstore() == "amazon") hide(layout_.get(), "btn_share");
  if (!mgr_share().canShare("twitter")) hide(layout_.get(), "btn_twitter");

  // After the last round this is the level after the last one, and it is announced as such.
  const int level = levelOfCurrentRound();
  // The reward and the level it was given for are saved together: never one without the other.
  MgrSettings::Batch batch(mgr_settings());
  const auto reached = mgr_settings().getInt("maxlevel").value_or(1);
  setLabel(layout_.get(), "lbl_excellent", mgr_lang().getString("lbl_excellent"));
  const std::string kind = reached < level ? grantReward(level) : "";
  if (kind.empty()) {
    for (const char* part : {"spr_add_remove", "spr_add_reveal", "spr_add_remove_move",
                             "spr_add_reveal_move", "bg_add", "lbl_add"}) {
      hide(layout_.get(), part);
    }
  }
  startLevelAnimation(level, kind);
  mgr_settings().set("maxlevel", std::max<std::int64_t>(reached, level));
}

// Grants the reward of a level reached for the first time, at once; gives its kind.
std::string PopLevelup::grantReward(int level) {
  const bool odd = level % 2 != 0;
  const std::string kind = odd ? "remove" : "reveal";
  const std::string other = odd ? "reveal" : "remove";
  hide(layout_.get(), "spr_add_" + other);
  hide(layout_.get(), "spr_add_" + other + "_move");
  const auto count = rewardCount(odd ? "removeRewardsNum" : "revealRewardsNum");
  std::string badge = "+";
  badge += std::to_string(count);
  setLabel(layout_.get(), "lbl_add", badge);
  const auto held = mgr_settings().getInt(kind).value_or(0);
  mgr_settings().set(kind, held + count);
  hide(layout_.get(), "lbl_excellent");
  return kind;
}

void PopLevelup::startLevelAnimation(int level, const std::string& kind) {
  stopLevelAnimation();
  showLevels(level);

  rewardTarget_.reset();
  rewardIcon_.reset();
  if (!kind.empty()) {
    if (auto* guess = GuessView::find()) {
      const auto tools = guess->getToolPos();
      rewardTarget_ = kind == "reveal" ? platform::Point{tools[0], tools[1]}
                                       : platform::Point{tools[2], tools[3]};
    }
    if (layout_) rewardIcon_ = layout_->tui_all("spr_add_" + kind + "_move");
  }

  levelTimer = platform::loop().timers().after(
      kLevelDelayMs,
      [this, kind] {
        levelTimer = {};
        animateLevels();
        if (!kind.empty()) deliverReward(kind);
      },
      lifetime_.watch());
}

void PopLevelup::showLevels(int level) {
  auto current = label(layout_.get(), "lbl_level");
  auto old = label(layout_.get(), "lbl_level_old");
  if (!old) {
    if (current) current->setText(level);
    return;
  }
  if (isArabicBuild()) {
    old->setText(level - 1);
    if (current) current->setText(level);
  } else {
    old->setText(mgr_lang().getString("setLevel", level - 1));
    if (current) current->setText(mgr_lang().getString("setLevel", level));
  }
  if (current) current->alpha = 0;
}

void PopLevelup::animateLevels() {
  auto old = label(layout_.get(), "lbl_level_old");
  if (!old) return;
  platform::TweenValues away;
  away.x = parentXAt(*old, platform::displayConfig().contentWidth());
  away.alpha = 0;
  platform::TweenOptions out;
  out.timeMs = kOldLevelOutMs;
  tweens_.push_back(platform::tweens().to(old, away, out));

  auto current = label(layout_.get(), "lbl_level");
  if (!current) return;
  current->alpha = 1;
  platform::TweenValues from;
  from.x = parentXAt(*current, 0);
  from.alpha = 0;
  platform::TweenOptions in;
  in.timeMs = kNewLevelInMs;
  in.delayMs = kNewLevelDelayMs;
  tweens_.push_back(platform::tweens().from(current, from, in));
}

void PopLevelup::deliverReward(const std::string& kind) {
  if (!rewardFlies()) {
    refreshCounter(kind);
    return;
  }
  if (!rewardIcon_ || !rewardTarget_ || rewardIcon_->parent() == nullptr) return;
  const auto target = rewardIcon_->parent()->contentToLocal(*rewardTarget_);
  if (!target) return;
  platform::TweenValues flight;
  flight.x = target->x;
  flight.y = target->y;
  flight.xScale = rewardIcon_->xScale * kFlightScale;
  flight.yScale = rewardIcon_->yScale * kFlightScale;
  flight.alpha = 0;
  platform::TweenOptions options;
  options.timeMs = kFlightMs;
  // The counter shows the new count when the icon arrives; a closed popup no longer cares.
  options.onComplete = [watch = lifetime_.watch(), kind] {
    if (!watch.expired()) refreshCounter(kind);
  };
  rewardTween = platform::tweens().to(rewardIcon_, flight, options);
}

void PopLevelup::stopLevelAnimation() {
  if (levelTimer) platform::loop().timers().cancel(levelTimer);
  levelTimer = {};
}

void PopLevelup::destroy() {
  life_.expire();
  stopLevelAnimation();
  if (rewardTween) platform::tweens().cancel(rewardTween);
  rewardTween = {};
  for (auto tween : tweens_) platform::tweens().cancel(tween);
  tweens_.clear();
  lifetime_.expire();
  rewardIcon_.reset();
  if (layout_) layout_->tui_removeSelf();
  layout_.reset();
}

void PopLevelup::keyPressed(const platform::KeyPress& key) {
  // Enter (or Space) continues, and so does Escape: continuing is the only way out.
  if (key.kind != platform::KeyKind::Enter && key.kind != platform::KeyKind::Escape) return;
  auto button = layout_ ? layout_->tui_all("btn_continue") : nullptr;
  if (!button) {
    continueGame();  // a layout without the button closes on any release, as here
  } else if (button->visibleInTree()) {
    onRelease("btn_continue");
  }
}

bool PopLevelup::onTUIEvent(const TuiEvent& event) {
  if (event.name != "touch" || event.phase != "ended" || event.target == nullptr) return true;
  onRelease(event.target->id);
  return true;
}

void PopLevelup::onRelease(const std::string& pressed) {
  if (pressed == "btn_continue") {
    mgr_audio().playSound("click");
    continueGame();
  } else if (pressed == "btn_share") {
    share("");
  } else if (pressed == "btn_twitter") {
    share("twitter");
  } else if (pressed == "btn_facebook") {
    share("facebook");
  } else if (pressed == "btn_email") {
    share("email");
  }
}

void PopLevelup::share(const std::string& target) {
  mgr_audio().playSound("click");
  Json values = {{"level", levelOfCurrentRound()}};
  if (target == "facebook") values["app_name"] = cfg().text("appName");
  mgr_appshare().share(target, "levelup", values);
}

void PopLevelup::continueGame() {
  // The guess screen needs a current round to be built; with none left the game ends after the
  // popup has gone. A request for the screen already shown changes nothing.
  if (settingsRound() <= mgr_game().getTotalRound()) {
    platform::SceneTransition fade;
    fade.effect = "fade";
    fade.timeMs = kSceneFadeMs;
    platform::scenes().goTo(scene_names::kGuess, fade);
  }
  mgr_popup().hide(*this);
}
