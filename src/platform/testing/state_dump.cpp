/*
 * Builds a JSON picture of the running game, from the scene and its elements to the alert, the
 * settings and the service log. forEachElement decides which objects are looked at, describe gives
 * the position and size of one, and the registered describers then add fields of their own. Parts
 * known only outside come through callbacks; one that is unset leaves an empty or null value, so
 * its key is there either way. Text and colours appear only once reset has registered the
 * platform's describer.
 */
#include "platform/testing/state_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/input/focus_ring.h"
#include "platform/native/alert.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/services/ads.h"
#include "platform/services/service_log.h"

namespace platform {

namespace {
// The service kinds a dump always lists, even when nothing was asked of them.
constexpr const char* kServiceKinds[] = {"events",        "sounds", "urls",
                                         "notifications", "shares", "ads"};

void walk(DisplayObject& obj, const std::function<void(DisplayObject&)>& fn) {
  fn(obj);
  if (auto* group = dynamic_cast<Group*>(&obj)) {
    group->forEachDescendant([&](DisplayObject& child) {
      fn(child);
      return true;
    });
  }
}
}  // namespace

// A known name keeps its place and only its describer is swapped. The place matters: describers
// run in list order, and a later one can overwrite a field set by an earlier one.
void StateDump::setDescriber(std::string_view name, Describer describer) {
  for (auto& [known, existing] : describers_) {
    if (known == name) {
      existing = std::move(describer);
      return;
    }
  }
  describers_.emplace_back(std::string(name), std::move(describer));
}

void StateDump::forEachElement(const std::function<void(DisplayObject&)>& fn) {
  const Group* sceneLayer = scenes().existingLayer();
  const auto children = stage().children();  // a copy: fn may change the stage
  for (const auto& child : children) {
    // The scene layer is not walked as a whole: only the current scene's view is, so anything else
    // in that layer is left out. Without a current scene or a view, the layer adds nothing.
    if (child.get() != sceneLayer) {
      walk(*child, fn);
    } else if (Scene* current = scenes().current(); current && current->view()) {
      walk(*current->view(), fn);
    }
  }
}

Json StateDump::describe(const DisplayObject& obj) const {
  const Bounds box = obj.contentBounds();
  const Point anchor = obj.localToContent(obj.pivot);  // the point that x, y place
  // An object with nothing to draw has no box: it is the point at its anchor.
  const Point topLeft = box.valid ? Point{box.xMin, box.yMin} : anchor;
  Json element{{"id", obj.id},
               {"type", std::string(obj.typeName())},
               {"visible", obj.visibleInTree()},
               {"x", anchor.x},
               {"y", anchor.y},
               {"left", topLeft.x},
               {"top", topLeft.y},
               {"width", box.width()},
               {"height", box.height()},
               {"alpha", obj.alpha}};
  // Runs after the standard fields are set, so a describer can replace these as well as add to
  // them.
  for (const auto& [name, describer] : describers_) describer(obj, element);
  return element;
}

Json StateDump::dump() const {
  Json state = Json::object();
  state["scene"] = scenes().currentName();
  state["popups"] = popupNames_ ? popupNames_() : Json::array();
  state["window"] = window_ ? window_() : Json();
  state["alert"] = alerts().topAsJson();
  // The focus ring's element while it shows, else null.
  if (const std::string focused = focusRing().focusedId(); !focused.empty()) {
    state["focus"] = focused;
  } else {
    state["focus"] = nullptr;
  }
  state["adState"] = ads().stateAsJson();  // what the ad stand-ins show over the game
  // Has to follow the assignment of state["alert"] above, which would otherwise wipe out these two
  // fields.
  if (const Alert* alert = alerts().top()) {
    state["alert"]["defaultButton"] = alert->defaultButton;
    state["alert"]["cancelButton"] = alert->cancelButton;
  }
  Json elements = Json::array();
  forEachElement([&](DisplayObject& obj) {
    // Objects without an id are left out, as no step could name them.
    if (!obj.id.empty()) elements.push_back(describe(obj));
  });
  state["elements"] = std::move(elements);
  state["settings"] = settings_ ? settings_() : Json::object();
  state["save"] = saveStatus_ ? saveStatus_() : Json();
  // The empty lists go in first and the log's entries then replace them: a kind without entries
  // still shows as [], and a logged kind that is not in the list appears too.
  for (const char* kind : kServiceKinds) state[kind] = Json::array();
  const Json services = serviceLog().toJson();
  for (const auto& [kind, entries] : services.items()) state[kind] = entries;
  return state;
}

// Channels are clamped to 0..1 and rounded to a byte: 0.5 * 255 = 127.5 becomes 128, or "80". So
// (1, 0.5, 0) gives "#ff8000" when opaque and "#ff800080" with an alpha of 0.5. Opacity is judged
// after rounding, so 0.999 counts as opaque.
std::string colorText(double r, double g, double b, double a) {
  auto byte = [](double v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  // Room for "#", eight digits and the closing null.
  char text[10];
  if (byte(a) == 255) {
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  } else {
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  }
  return text;
}

namespace {
// The fields of the platform's own display kinds.
void describeDisplayKinds(const DisplayObject& obj, Json& element) {
  if (const auto* text = dynamic_cast<const Text*>(&obj)) {
    element["text"] = text->text;
    element["color"] = colorText(text->color.r, text->color.g, text->color.b, text->color.a);
  } else if (const auto* rect = dynamic_cast<const Rect*>(&obj)) {
    element["color"] = colorText(rect->fill.r, rect->fill.g, rect->fill.b, rect->fill.a);
  }
}
}  // namespace

void StateDump::reset() {
  *this = StateDump();
  // The assignment has dropped all describers and callbacks, so the platform's own is registered
  // anew; others must be set again after a reset.
  setDescriber("platform", describeDisplayKinds);
}

StateDump& stateDump() {
  static ProcessInstance<StateDump> instance("stateDump", Layer::Platform, StateScope::Process,
                                             [](StateDump& dump) { dump.reset(); });
  return *instance;
}

}  // namespace platform
