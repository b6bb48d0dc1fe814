// The popup manager. A popup is a dialog scene (a group with a `bg` layer for the modal layer and
// a `view` layer for its content) made afresh for every showing: popups are C++ classes registered
// under their popup names ("pop_complete", "common.pop_input"), and loading one constructs a new
// object. The manager animates the view in with one of twenty effects, optionally blocks the
// screen below with a modal layer, animates it out, unloads it, and tells the current screen when
// a popup began and when it has ended.
//
// Notifications, in order: create, willEnter, (screen) overlayBegan, enter — then on hide: exit,
// didExit, (screen) overlayEnded, destroy. One rule serialises the manager: nothing is shown or
// hidden while a popup runs its exit effect ("mgr_popup is busy.").
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/input/key_press.h"
#include "platform/json.h"
#include "platform/tween_easing.h"

// What a popup is shown with: data handed on unchanged, and the caller's functions by name (the
// text input popup's "onOk" and "onCancle").
struct PopupParams {
  Json data;
  std::map<std::string, std::function<void(const Json&)>, std::less<>> actions;

  // Calls the action of that name when the caller gave one; false when there is none.
  bool call(std::string_view name, const Json& argument = nullptr) const;
  bool has(std::string_view name) const { return actions.count(name) > 0; }
};

struct PopupShowOptions {
  PopupParams params;
  std::string effect;       // "" or an unlisted name: no animation
  std::int64_t time = 400;  // ms
  platform::Easing transition = platform::easing::linear;
  bool isModal = false;
  double bgalpha = 0.5;
  bool isHidebg = false;  // the modal layer at opacity 0.01, still blocking touches
};

struct PopupHideOptions {
  std::string effect;
  std::int64_t time = 400;
  platform::Easing transition = platform::easing::linear;
};

// A popup. Subclasses build their content into `view` in create and take it down in destroy.
class DlgScene : public platform::Group {
 public:
  DlgScene();
  std::string_view typeName() const override { return "dlgscene"; }

  virtual void create(const PopupParams& /*shownWith*/) {}
  virtual void willEnter(const PopupParams& /*shownWith*/) {}
  virtual void enter(const PopupParams& /*shownWith*/) {}
  virtual void exit() {}
  virtual void didExit() {}
  virtual void destroy() {}
  // A key from the physical keyboard while this popup is on top (and no alert or text field took
  // it). What it does is the popup's to say; by default nothing.
  virtual void keyPressed(const platform::KeyPress& /*key*/) {}

  std::shared_ptr<platform::Group> bg;
  std::shared_ptr<platform::Group> view;
  std::string sceneName;  // set by the manager when it loads the popup
  PopupParams params;     // what the popup was shown with
};

class MgrPopup {
 public:
  using Factory = std::function<std::shared_ptr<DlgScene>()>;

  MgrPopup();

  // Makes a popup known under its name; a second registration replaces the first.
  void registerPopup(std::string name, Factory factory);
  bool registered(std::string_view name) const { return factories_.count(name) > 0; }

  // A new dialog scene: a group with the `bg` and `view` layers.
  static std::shared_ptr<DlgScene> newDlgScene();
  // Shows a popup (nothing when busy or when it cannot be loaded; the caller learns nothing).
  void show(std::string_view name, PopupShowOptions options = {});
  // Hides a popup the manager loaded; nothing when busy or for a scene it never loaded.
  void hide(DlgScene& scene, PopupHideOptions options = {});
  // The popup's dialog scene, loaded (constructed, inserted on top, create sent) when it is not
  // loaded yet; null when no popup of that name is registered or its construction failed.
  std::shared_ptr<DlgScene> loadScene(std::string_view name, const PopupParams& params);
  // Sends destroy, removes the dialog scene from the display and forgets it.
  void unloadScene(std::string_view name);

  // 0 idle, 1 a show is in progress, 2 a hide is in progress until its exit effect has ended.
  int operateStatus = 0;
  // Popups shown and not yet completely hidden.
  int popupCount = 0;

  // The loaded popups' names, bottom to top.
  std::vector<std::string> openPopups() const;
  std::shared_ptr<DlgScene> find(std::string_view name) const;
  // The manager's part of the state dump (the popup names).
  void installDumpHook();
  // Makes the top popup the receiver of the keyboard's keys, before the screen below it.
  void installKeyHook();
  // Gives a key to the top popup; false when no popup is open. A popup running its exit effect
  // takes the key and does nothing with it (it is on its way out, and the screen below is not
  // in front yet).
  bool keyPressed(const platform::KeyPress& key);
  // Unloads every popup without notifications and forgets the state (a fresh run); registrations
  // stay.
  void reset();

 private:
  void finishHide(std::weak_ptr<DlgScene> scene);
  std::map<std::string, Factory, std::less<>> factories_;
  std::vector<std::shared_ptr<DlgScene>> loaded_;  // bottom to top
  std::weak_ptr<DlgScene> hiding_;                 // the popup running its exit, if any
  platform::Size content_;
};

// The process-wide popup manager.
MgrPopup& mgr_popup();
