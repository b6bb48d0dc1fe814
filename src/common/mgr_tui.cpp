/*
 * Turns a tree of JSON layout nodes into a tree of display elements, parents before children.
 * loadtui gets the decoded tree from the cache, starts a TuiBuild and gives the root to
 * newTUIObject, which checks the limits and picks a builder by type. assembletObj applies the keys
 * common to all types and goes back to newTUIObject for each child. The one TuiBuild is passed by
 * reference all the way down, so the handler, file names, depth and node count are shared by the
 * whole build. A bad node or value is logged and the rest of the tree goes on.
 */
#include "common/mgr_tui.h"

#include <algorithm>

#include "common/log.h"
#include "common/mgr_res.h"
#include "common/mgr_tui_builders.h"
#include "common/mgr_tui_dump.h"
#include "common/ui_label.h"
#include "platform/display/rect.h"
#include "platform/input/touch_event.h"
#include "platform/process_state.h"
#include "platform/tween.h"

namespace {

// Serves both as the element's id and as the name in error lines. A missing, empty or non-text id
// gives "unknow", so several elements can share that id.
std::string nodeId(const Json& node) {
  if (node.is_object()) {
    auto it = node.find("id");
    if (it != node.end() && it->is_string() && !it->get<std::string>().empty()) {
      return it->get<std::string>();
    }
  }
  return "unknow";
}

// The last name is the innermost layout, the one an error belongs to. The list is empty when a
// build was started without a file.
std::string currentFile(const TuiBuild& build) {
  return build.files.empty() ? std::string("(code)") : build.files.back();
}

// Touches and taps of a touchable element, as the layout's handler sees them.
void makeTouchable(const std::shared_ptr<TuiElement>& element,
                   const std::shared_ptr<const TuiHandler>& handler) {
  // The closures are stored in the element itself; a shared pointer here would make the element
  // own itself and never be freed.
  std::weak_ptr<TuiElement> weak = element;
  element->onTouch = [weak, handler](const platform::TouchEvent& touch) {
    auto self = weak.lock();
    // False leaves the event unclaimed when the element is gone or loadtui was given an empty
    // handler.
    if (!self || !handler || !*handler) return false;
    const TuiEvent event = tuiTouchEvent(touch, platform::touchPhaseName(touch.phase), self.get());
    return (*handler)(event);
  };
  element->onTap = [weak, handler](const platform::TapEvent& tap) {
    auto self = weak.lock();
    if (!self || !handler || !*handler) return false;
    // A tap has a single position, so it fills both coordinate pairs.
    TuiEvent event{"tap", "", self.get(), tap.x, tap.y, tap.x, tap.y, tap.numTaps};
    return (*handler)(event);
  };
}

}  // namespace

void tuiNodeError(const TuiBuild& build, const Json& node, std::string_view problem) {
  LOG_ERROR("mgr_tui", currentFile(build), nodeId(node), std::string(problem));
}

void tuiNodeErrors(const TuiBuild& build, const Json& node, const tui::Problems& problems) {
  for (const auto& problem : problems) tuiNodeError(build, node, problem);
}

MgrTui& mgr_tui() {
  static platform::ProcessInstance<MgrTui> instance("mgr_tui", platform::Layer::Common);
  return *instance;
}

std::shared_ptr<const Json> MgrTui::fetchLayout(std::string_view fileName) {
  auto cached = tuistoredResource.find(fileName);
  if (cached != tuistoredResource.end()) return cached->second;
  // Counted before the read, so a failed attempt counts too. A failure is not cached, and the next
  // call tries the file again.
  ++filesRead_;
  auto decoded = mgr_res().readObjfromFile(fileName, "the layout is not built");
  if (!decoded) return nullptr;
  // The cache and the builds share one const tree, so a builder must not expect to change a node.
  auto tree = std::make_shared<const Json>(std::move(*decoded));
  tuistoredResource.emplace(std::string(fileName), tree);
  return tree;
}

std::shared_ptr<TuiElement> MgrTui::loadtui(std::string_view fileName, TuiHandler handler) {
  tui_dump::ensureDescribers();
  auto tree = fetchLayout(fileName);
  if (!tree) {
    LOG_ERROR("mgr_tui.loadtui cannot read layout", std::string(fileName));
    return nullptr;
  }
  TuiBuild build;
  // The elements' closures share this one handler object, which lives on after the local build is
  // gone.
  build.handler = std::make_shared<const TuiHandler>(std::move(handler));
  build.files.emplace_back(fileName);
  return newTUIObject(*tree, nullptr, build);
}

std::shared_ptr<TuiElement> MgrTui::newTUIObject(const Json& node,
                                                 const platform::DisplayObject* parent,
                                                 TuiBuild& build) {
  if (!node.is_object()) {
    tuiNodeError(build, node, "a layout node must be an object");
    return nullptr;
  }
  // Nodes are counted before their type is looked at, so an unknown type uses up the cap as well.
  // Node 5000 can still be built, node 5001 logs the error, and later ones are dropped silently,
  // which keeps a runaway layout from flooding the log.
  if (++build.nodes > kMaxNodes) {
    if (build.nodes == kMaxNodes + 1) {
      // Names the outermost layout, since the count covers everything it includes.
      const std::string layout = build.files.empty() ? "(code)" : build.files.front();
      LOG_ERROR("mgr_tui " + layout + ": more than " + std::to_string(kMaxNodes) +
                " layout nodes with its included layouts (the cap); the rest is left out");
    }
    return nullptr;
  }
  // depth counts the nodes above this one, so levels 0 to 63 are built and a node with 64 above it
  // is left out with its children. This bounds the recursion.
  if (build.depth >= kMaxNodeDepth) {
    tuiNodeError(build, node, "layout nodes nest too deep; the rest is left out");
    return nullptr;
  }
  auto type = node.find("type");
  // The end test must come first: the iterator may not be read when "type" is missing.
  const TuiBuilder* builder =
      type != node.end() && type->is_string() ? findTuiBuilder(type->get<std::string>()) : nullptr;
  if (!builder) {
    tuiNodeError(build, node, "layout node without a known type is left out");
    return nullptr;
  }
  // Raised only while the builder runs, so siblings see the same depth and only nesting adds to
  // it.
  ++build.depth;
  auto element = (*builder)(node, parent, build);
  --build.depth;
  return element;
}

void MgrTui::assembletObj(const std::shared_ptr<TuiElement>& element, const Json& node,
                          const platform::DisplayObject* parent, TuiBuild& build) {
  if (!element) return;
  tui::Problems problems;
  element->id = nodeId(node);
  // A missing id is no problem, one of the wrong type is. contains must come first, because
  // reading a missing key of a const Json with [] is undefined.
  if (node.contains("id") && !node["id"].is_string())
    problems.push_back("layout key 'id' is not a text");
  // Position, anchor and size are put on the element before the layout step that follows them; a
  // value that cannot be read falls back to its default.
  element->tui_pos = tui::readPosTriple(node, "pos", problems).value_or(tui::PosTriple{});
  element->tui_anchor = tui::readAnchor(node, "anchor", problems).value_or(tui::Anchor{});
  element->tui_size = tui::readNodeSize(node, problems);
  element->tui_updateLayout(parent);

  if (auto scale = tui::readNumbers(node, "scale", 2, 2, problems)) {
    // Multiplies rather than assigns, so a scale the element already has is kept: 0.5 with a
    // layout scale of 2 gives 1.
    element->xScale *= (*scale)[0];
    element->yScale *= (*scale)[1];
  }
  if (auto rotation = tui::readNumber(node, "rotation", problems)) element->rotation = *rotation;
  if (node.contains("flip")) {
    const Json& flip = node["flip"];
    if (flip.is_array() && flip.size() == 2) {
      // Flipping negates the scale, so it must come after the scale is applied to keep its size: 2
      // becomes -2. An entry that is not a flag counts as false without an error.
      if (flip[0].is_boolean() && flip[0].get<bool>()) element->xScale = -element->xScale;
      if (flip[1].is_boolean() && flip[1].get<bool>()) element->yScale = -element->yScale;
    } else {
      problems.push_back("layout key 'flip' is not a list of two flags");
    }
  }
  if (auto alpha = tui::readNumber(node, "alpha", problems)) {
    // Values outside the range are pulled in without an error line: 1.5 becomes 1.
    element->alpha = std::clamp(*alpha, 0.0, 1.0);
  }
  if (auto blend = tui::readText(node, "blendmode", problems)) {
    if (auto mode = platform::blendModeFromName(*blend)) {
      element->blendMode = *mode;
    } else {
      problems.push_back("unknown blend mode '" + *blend + "'");
    }
  }
  if (tui::readFlag(node, "touchable", problems).value_or(false)) {
    makeTouchable(element, build.handler);
  }
  // Logged before the children are built, so a node's own errors come ahead of those of its
  // children.
  tuiNodeErrors(build, node, problems);

  // For other types a "children" key is ignored without an error line.
  const bool holdsChildren = element->tui_type == "group" || element->tui_type == "spritegroup" ||
                             element->tui_type == "button";
  auto children = node.find("children");
  if (!holdsChildren || children == node.end()) return;
  if (!children->is_array()) {
    tuiNodeError(build, node, "layout key 'children' is not a list; no children are built");
    return;
  }
  for (const Json& child : *children) {
    // The child is built against this element before it is inserted, so the element's own layout
    // must be finished by now. Children go in by list order, and one that gives nothing is skipped
    // without stopping its siblings.
    if (auto built = newTUIObject(child, element.get(), build)) element->insert(built);
  }
}

std::optional<platform::Size> MgrTui::_calcContentSize(
    const tui::SizeTriple& size, const platform::DisplayObject* parent) const {
  return tui::calcSize(size, tui_contentSize(parent));
}

std::shared_ptr<platform::Group> MgrTui::showTip(std::string_view text) {
  const platform::Size content = tui_contentSize(nullptr);
  auto tip = std::make_shared<platform::Group>();
  auto box = std::make_shared<platform::RoundedRect>(300, 300, 12);
  box->fill = {0, 0, 0, 1};
  box->alpha = 0.8;
  tip->insert(box);
  // Box and label both sit at the group's origin, so placing the group in the middle centres them
  // together.
  auto label = ui_label::newLabel(Json{{"text", std::string(text)}, {"fontsize", 40}});
  tip->insert(label);
  tip->x = content.width / 2;
  tip->y = content.height / 2;
  platform::stage().insert(tip);
  // The tween's callback must not keep the tip alive; if the tip is already gone when the fade
  // ends, nothing happens.
  std::weak_ptr<platform::Group> weak = tip;
  platform::TweenOptions fade;
  fade.timeMs = 1500;
  fade.onComplete = [weak] {
    if (auto shown = weak.lock()) shown->removeSelf();
  };
  platform::TweenValues to;
  // The group's alpha is faded, so the box and the text vanish together while the box keeps its
  // own 0.8.
  to.alpha = 0;
  platform::tweens().to(tip, to, std::move(fade));
  return tip;
}
