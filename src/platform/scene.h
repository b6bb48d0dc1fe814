// Scenes: the screens of an application, each a named object with a view (a group on the stage)
// and notifications through its life. A scene object is made once, on the first visit, and kept
// for the whole run; its view is built by create and, when views are discarded on scene change,
// thrown away (destroy) whenever another scene becomes current, so the next visit builds it anew.
//
// Going from scene A to scene B sends, in this order:
//   A exit, B create (when B has no view), B willEnter, the transition runs,
//   A didExit, B enter, then A destroy when views are discarded.
// Touches reach no scene while a transition runs. The alerts that belong to A (native/alert.h)
// are answered as their cancel button when A is left.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/group.h"
#include "platform/input/key_press.h"
#include "platform/json.h"
#include "platform/timer.h"
#include "platform/tween.h"

namespace platform {

class Scene {
 public:
  virtual ~Scene() = default;

  const std::string& name() const { return name_; }
  // The scene's display content; null while it has none (before create, after destroy).
  const std::shared_ptr<Group>& view() const { return view_; }

  // Notifications; params are what goTo was given.
  virtual void create(const Json& params) { (void)params; }
  virtual void willEnter(const Json& params) { (void)params; }
  virtual void enter(const Json& params) { (void)params; }
  virtual void exit() {}
  virtual void didExit() {}
  virtual void destroy() {}
  // A popup came over the scene / has gone; each carries the popup's name.
  virtual void overlayBegan(std::string_view popupName) { (void)popupName; }
  virtual void overlayEnded(std::string_view popupName) { (void)popupName; }
  // A key from the physical keyboard while this scene is current and nothing above it took the
  // key (input/key_router.h). What it does is the scene's to say; by default nothing.
  virtual void keyPressed(const KeyPress& key) { (void)key; }
  // A custom event sent to the current scene ("xadbarready", ...).
  virtual void event(std::string_view name, const Json& data) {
    (void)name;
    (void)data;
  }

 private:
  friend class SceneManager;
  std::string name_;
  std::shared_ptr<Group> view_;
};

struct SceneTransition {
  std::string effect;  // "fade", "crossFade" or nothing (any other name: no effect)
  std::int64_t timeMs = 500;
  Json params;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;

  // Makes a scene known by name; its object is made on the first visit.
  void define(std::string name, Factory factory);
  bool defined(std::string_view name) const;

  // Makes `name` the current scene. False (and nothing changes) when no scene has that name. A
  // request for the current scene changes nothing; one made during a transition finishes that
  // transition at once first. A request made by a scene's notification while a change is under
  // way (a screen that sends the player on from its create) runs right after that change.
  bool goTo(std::string_view name, SceneTransition transition = {});

  Scene* current() const { return current_; }
  // The current scene's name, or "" when there is none.
  std::string currentName() const;
  // The scene object of that name once it has been made, or null.
  Scene* find(std::string_view name) const;
  template <typename T>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  bool transitioning() const { return transition_.has_value(); }

  // When set, a scene's view is destroyed whenever another scene becomes current.
  void setDiscardOnChange(bool discard) { discardOnChange_ = discard; }
  bool discardOnChange() const { return discardOnChange_; }
  // Destroys a scene's view now (not the current scene's).
  void discardView(std::string_view name);

  // Sends a custom event to the current scene; false when there is none.
  bool sendEvent(std::string_view name, const Json& data = nullptr);

  // The group on the stage that holds the scenes' views, below everything else on the stage.
  Group& layer();
  // The scene layer when one has been made, without making it.
  const Group* existingLayer() const { return layer_.get(); }

  // Forgets every scene and definition (a fresh run); views are destroyed first.
  void reset();

 private:
  struct Running {
    Scene* from = nullptr;
    Scene* to = nullptr;
    Json params;
    std::vector<TweenId> tweens;
    TimerId timer;
  };
  bool change(std::string_view name, const SceneTransition& transition);
  void runDeferred();
  Scene* obtain(std::string_view name);
  void finishTransition();
  void destroyView(Scene& scene);

  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> scenes_;
  Scene* current_ = nullptr;
  std::optional<Running> transition_;
  std::shared_ptr<Group> layer_;
  bool discardOnChange_ = false;
  bool changing_ = false;
  std::optional<std::pair<std::string, SceneTransition>> deferred_;
};

// The process-wide scene manager.
SceneManager& scenes();

}  // namespace platform
