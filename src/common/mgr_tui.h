// The layout loader. Every screen and popup describes its display tree in a layout file (a JSON
// tree of layout nodes below res/, plain or "zzz") and builds it with loadtui; the screens then
// find elements by id (tui_all), fill in texts and remove the whole tree with tui_removeSelf.
// Every button, touchable element and scroll view of a tree, included layouts too, reports to the
// one handler given to loadtui.
//
// Bad input never crashes the loader: a node of the wrong shape is left out, or its value takes
// the default, with one error line; included layouts stop at kMaxIncludeDepth and never include a
// file that is already being built; a build stops making nodes at kMaxNodes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/mgr_tui_element.h"
#include "platform/json.h"

// What one build of a layout carries down the tree.
struct TuiBuild {
  std::shared_ptr<const TuiHandler> handler;  // the handler table's `onTUIEvent`
  std::vector<std::string> files;             // the layout files being built, outermost first
  int depth = 0;                              // nodes above the one being built
  std::size_t nodes = 0;                      // nodes met so far, included layouts too
};

class MgrTui {
 public:
  static constexpr int kMaxIncludeDepth = 8;
  static constexpr int kMaxNodeDepth = 64;
  // A layout, with everything it includes, never builds more nodes than this (the largest screen
  // has a few hundred), so files that include each other many times cannot exhaust memory.
  static constexpr std::size_t kMaxNodes = 5000;

  // Does nothing (the loader needs no set-up).
  void init() {}

  // Reads the layout file (through the cache) and builds its root with no parent. Nothing when
  // the file cannot be read or decoded. The caller inserts the root into its view.
  std::shared_ptr<TuiElement> loadtui(std::string_view fileName, TuiHandler handler);
  // Builds one node against a parent (null: the content area) by its type; nothing for a missing
  // or unlisted type and for a node of the wrong shape. The parent inserts what comes back.
  std::shared_ptr<TuiElement> newTUIObject(const Json& node, const platform::DisplayObject* parent,
                                           TuiBuild& build);
  // The assembly common to every type: id, layout data, layout against the parent, scale,
  // rotation, flip, alpha, blend mode, touch handling, children. Does nothing without an element.
  void assembletObj(const std::shared_ptr<TuiElement>& element, const Json& node,
                    const platform::DisplayObject* parent, TuiBuild& build);
  // Width and height of a size triple against the parent's size (null: the content area);
  // nothing for an unknown size mode.
  std::optional<platform::Size> _calcContentSize(const tui::SizeTriple& size,
                                                 const platform::DisplayObject* parent) const;

  // A one-line message in a dark box in the middle of the screen that fades out over 1.5 s and
  // then removes itself. Gives the box's group at once.
  std::shared_ptr<platform::Group> showTip(std::string_view text);

  // The decoded layout file, read at most once per process; nothing (and not cached) when it
  // cannot be read or decoded.
  std::shared_ptr<const Json> fetchLayout(std::string_view fileName);
  // How often layout files were read from disk (a file is read once while it decodes).
  std::size_t filesRead() const { return filesRead_; }

  // Decoded layout files by name, for the life of the process.
  std::map<std::string, std::shared_ptr<const Json>, std::less<>> tuistoredResource;
  // Button pictures found broken (their buttons are drawn as plain boxes), each named once a run.
  std::set<std::string, std::less<>> brokenButtonPictures;

 private:
  std::size_t filesRead_ = 0;
};

// The process-wide layout loader.
MgrTui& mgr_tui();

// Writes one error line about a node of a layout file.
void tuiNodeError(const TuiBuild& build, const Json& node, std::string_view problem);
// Writes the problems gathered while reading a node, one error line each.
void tuiNodeErrors(const TuiBuild& build, const Json& node, const tui::Problems& problems);
