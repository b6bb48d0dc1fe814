// The state of a run as one JSON object, for scripts (`dump FILE`) and tests:
//   scene     name of the current scene ("" when none)
//   popups    names of the open popups, bottom to top
//   alert     the open native alert ({title, message, buttons}) or null
//   elements  every element with an id of the current scene and of everything above it on the
//             stage, in tree order: id, type, visible (itself and every ancestor), text, x, y
//             (the anchor point in content coordinates), left, top, width, height (the box in
//             content coordinates), alpha, color
//   settings  the whole settings object
//   save      whether the last save is done: {status: saved, pending (written, not yet where it
//             lasts), failed or memory (kept for the run only), problem: why it failed, or null}
//   window    in a window: its x, y, width, height (desktop units), fullscreen, and the content's
//             box in it (content: left, top, width, height, window units); null headless
//   and what the services were asked, one list per kind (events, sounds, urls, ...).
// The layers above the platform fill in what only they know through the hooks below.
#pragma once

#include <functional>
#include <vector>

#include "platform/json.h"

namespace platform {

class DisplayObject;

class StateDump {
 public:
  // Adds fields of an element that only its kind knows ("text", "color"); every describer is
  // asked about every element, in the order they were added. A describer of a name already given
  // replaces that one, so a module may install its own as often as it likes.
  using Describer = std::function<void(const DisplayObject& obj, Json& element)>;
  void setDescriber(std::string_view name, Describer describer);

  // The names of the open popups, bottom to top (the popup manager sets it).
  void setPopupNames(std::function<Json()> names) { popupNames_ = std::move(names); }
  // The settings object (the settings store sets it).
  void setSettings(std::function<Json()> settings) { settings_ = std::move(settings); }
  // Whether the last save is done (the settings store sets it).
  void setSaveStatus(std::function<Json()> status) { saveStatus_ = std::move(status); }
  // The window's place and the content's box in it (the window backend sets it while it runs).
  void setWindow(std::function<Json()> window) { window_ = std::move(window); }

  // Back to the platform's describers alone, with no popup names and no settings.
  void reset();

  Json dump() const;
  // One element as it appears in "elements".
  Json describe(const DisplayObject& obj) const;
  // Calls fn for every object of the current scene and what lies above it on the stage, in tree
  // order (the objects a script can reach).
  static void forEachElement(const std::function<void(DisplayObject&)>& fn);

 private:
  std::vector<std::pair<std::string, Describer>> describers_;
  std::function<Json()> popupNames_;
  std::function<Json()> settings_;
  std::function<Json()> saveStatus_;
  std::function<Json()> window_;
};

// The process-wide dump, with the describers of the platform's display kinds.
StateDump& stateDump();

// A colour as "#rrggbb", or "#rrggbbaa" when it is not opaque.
std::string colorText(double r, double g, double b, double a);

}  // namespace platform
