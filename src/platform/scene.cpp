/*
 * Switches between named scenes, building each from its factory on first use and telling it about
 * each step. goTo guards against re-entry and hands over to change, which leaves the old scene,
 * prepares the new one and records a running transition; finishTransition, called at once, by a
 * timer or by the next change, settles the views and sends the closing notifications. Requests
 * made by those notifications wait in a single slot until the change is over.
 */
#include "platform/scene.h"

#include "platform/input/input.h"
#include "platform/loop.h"
#include "platform/native/alert.h"
#include "platform/process_state.h"

namespace platform {

void SceneManager::define(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::defined(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::string SceneManager::currentName() const {
  return current_ ? current_->name() : std::string();
}

Scene* SceneManager::find(std::string_view name) const {
  auto found = scenes_.find(name);
  return found == scenes_.end() ? nullptr : found->second.get();
}

Scene* SceneManager::obtain(std::string_view name) {
  if (Scene* existing = find(name)) return existing;
  auto factory = factories_.find(name);
  if (factory == factories_.end() || !factory->second) return nullptr;
  auto scene = factory->second();
  if (!scene) return nullptr;
  scene->name_ = std::string(name);
  Scene* raw = scene.get();
  scenes_.emplace(std::string(name), std::move(scene));
  return raw;
}

Group& SceneManager::layer() {
  if (!layer_) layer_ = std::make_shared<Group>();
  // Index 0 keeps the scenes beneath the stage's other children; the parent check puts the layer
  // back if it has been taken off the stage.
  if (layer_->parent() != &stage()) stage().insert(0, layer_);
  return *layer_;
}

bool SceneManager::goTo(std::string_view name, SceneTransition transition) {
  // A notification is running further up the stack, so the request is only stored. There is one
  // slot: a second request made during the same change replaces the first.
  if (changing_) {
    if (!find(name) && !defined(name)) return false;
    deferred_.emplace(std::string(name), std::move(transition));
    return true;
  }
  changing_ = true;
  const bool changed = change(name, transition);
  runDeferred();
  changing_ = false;
  return changed;
}

void SceneManager::runDeferred() {
  // The slot is emptied before the change runs, so a request made by that change's own
  // notifications is kept and picked up by the next pass.
  while (deferred_) {
    auto next = std::move(*deferred_);
    deferred_.reset();
    change(next.first, next.second);
  }
}

bool SceneManager::change(std::string_view name, const SceneTransition& transition) {
  // This comes before current_ moves on, so the previous pair gets didExit and enter before the
  // scene now being left gets exit.
  if (transition_) finishTransition();
  Scene* target = obtain(name);
  if (target == nullptr) return false;
  if (target == current_) return true;

  // A press held on the screen being left must not act once it has gone.
  input().cancelAll();
  Scene* from = current_;
  if (from) from->exit();
  // A question the screen asked goes with it, answered as its cancel button.
  if (from) alerts().closeSceneAlerts(from->name());
  if (!target->view_) {
    target->view_ = std::make_shared<Group>();
    layer().insert(target->view_);
    target->create(transition.params);
  } else {
    layer().insert(target->view_);  // on top of the scene layer again
  }
  target->view_->visible = true;
  target->view_->alpha = 1;
  target->willEnter(transition.params);
  // Set only after create and willEnter, so during both of them current() still gives the scene
  // being left.
  current_ = target;

  // An instant change is recorded too, so didExit and enter are sent from finishTransition in
  // either case.
  transition_ = Running{from, target, transition.params, {}, {}};
  const bool fade = transition.effect == "fade";
  const bool crossFade = transition.effect == "crossFade";
  const std::int64_t time = std::max<std::int64_t>(0, transition.timeMs);
  if ((!fade && !crossFade) || time == 0) {
    finishTransition();
    return true;
  }
  // "fade" runs the old view out in the first half and the new one in during the second;
  // "crossFade" does both over the whole time. A timer, not the tweens, ends the transition so
  // that it ends even when a scene takes its view apart meanwhile.
  input().blockStage(true);
  // With 500 ms, "fade" gives 250: the old view fades over 0-250 and the new one waits 250, then
  // fades in until 500. With 501, half is 250 and the delay 251, so it still ends on time.
  // "crossFade" uses the full time and no delay.
  const std::int64_t half = fade ? time / 2 : time;
  if (from && from->view_) {
    transition_->tweens.push_back(tweens().to(from->view_, {.alpha = 0}, {.timeMs = half}));
  }
  transition_->tweens.push_back(tweens().from(target->view_, {.alpha = 0},
                                              {.timeMs = half, .delayMs = fade ? time - half : 0}));
  transition_->timer = loop().timers().after(time, [this] {
    // The timer fires outside goTo, so the guard is raised here as well; a goTo from didExit or
    // enter is then deferred and run below.
    changing_ = true;
    finishTransition();
    runDeferred();
    changing_ = false;
  });
  return true;
}

void SceneManager::finishTransition() {
  if (!transition_) return;
  // Moved out and cleared before any notification, so transitioning() is already false in didExit
  // and enter.
  Running done = std::move(*transition_);
  transition_.reset();
  for (TweenId id : done.tweens) tweens().cancel(id);
  loop().timers().cancel(done.timer);
  input().blockStage(false);

  if (done.to && done.to->view_) done.to->view_->alpha = 1;
  if (done.from && done.from->view_) {
    done.from->view_->visible = false;
    done.from->view_->alpha = 1;
  }
  if (done.from) done.from->didExit();
  if (done.to) done.to->enter(done.params);
  if (done.from && discardOnChange_ && done.from != current_) destroyView(*done.from);
}

void SceneManager::destroyView(Scene& scene) {
  if (!scene.view_) return;
  // The scene hears of it while its view is still in place; clearing view_ afterwards makes the
  // next visit call create again.
  scene.destroy();
  auto view = std::move(scene.view_);
  scene.view_.reset();
  view->removeSelf();
}

void SceneManager::discardView(std::string_view name) {
  Scene* scene = find(name);
  if (scene && scene != current_) destroyView(*scene);
}

bool SceneManager::sendEvent(std::string_view name, const Json& data) {
  if (!current_) return false;
  current_->event(name, data);
  return true;
}

void SceneManager::reset() {
  transition_.reset();
  deferred_.reset();
  changing_ = false;
  current_ = nullptr;
  scenes_.clear();
  factories_.clear();
  if (layer_) {
    layer_->removeSelf();
    layer_->removeAll();
  }
  discardOnChange_ = false;
}

SceneManager& scenes() {
  static ProcessInstance<SceneManager> instance("scenes", Layer::Platform, StateScope::Run,
                                                [](SceneManager& s) { s.reset(); });
  return *instance;
}

}  // namespace platform
