#include "game/popups/panel_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/image.h"

namespace panel_rows {

namespace {

struct Row {
  std::shared_ptr<platform::DisplayObject> object;
  double top = 0;  // content units
  double bottom = 0;
  bool shown = false;
};

// Content units per unit of the object's own coordinates, vertically.
double verticalScale(const platform::DisplayObject& object) {
  const double scale = object.localToContent({0, 1}).y - object.localToContent({0, 0}).y;
  return scale > 0 ? scale : 1;
}

std::vector<Row> rowsOf(TuiElement& panel, const platform::DisplayObject* background) {
  std::vector<Row> rows;
  for (const auto& child : panel.children()) {
    if (child.get() == background) continue;
    const platform::Bounds box = child->contentBounds();
    if (!box.valid) continue;
    rows.push_back({child, box.yMin, box.yMax, child->visible});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.top < b.top; });
  return rows;
}

// A nine-slice drawn `by` units shorter with its top edge in place: the middle row of pieces
// shrinks, the bottom row moves up.
void shrinkNineSlice(TuiElement& slice, double by) {
  for (const char* field : {"obj_cl", "obj_cc", "obj_cr"}) {
    auto it = slice.parts.find(field);
    auto* piece = it == slice.parts.end() ? nullptr : dynamic_cast<platform::Image*>(&*it->second);
    if (!piece) continue;
    const double shrink = std::min(by, piece->height);
    piece->height -= shrink;
    piece->y -= shrink / 2;
  }
  for (const char* field : {"obj_bl", "obj_bc", "obj_br"}) {
    if (auto it = slice.parts.find(field); it != slice.parts.end()) it->second->y -= by;
  }
}

}  // namespace

double closeUp(TuiElement& panel, std::string_view backgroundId) {
  auto background = std::dynamic_pointer_cast<TuiElement>(panel.tui_all(backgroundId));
  const double scale = verticalScale(panel);
  double moved = 0;  // content units, for every shown row from here on
  std::optional<double> runTop;
  double runBottom = 0;
  double shownBottom = std::numeric_limits<double>::lowest();
  for (const Row& row : rowsOf(panel, background.get())) {
    if (!row.shown) {
      if (!runTop) {
        runTop = std::max(row.top, shownBottom);
        runBottom = row.bottom;
      } else {
        runBottom = std::max(runBottom, row.bottom);
      }
      continue;
    }
    // A run ends at the next shown row; it closes up only when nothing shown stands beside it.
    // Whole units keep the background's pieces on whole pixels, so no seam shows between them.
    if (runTop && runBottom > *runTop && row.top >= runBottom) {
      moved += std::round(row.top - *runTop);
    }
    runTop.reset();
    row.object->y -= moved / scale;
    shownBottom = std::max(shownBottom, row.bottom);
  }
  if (moved <= 0) return 0;
  if (background) shrinkNineSlice(*background, moved / verticalScale(*background));
  if (const auto* parent = panel.parent())
    panel.y += std::round(moved / 2) / verticalScale(*parent);
  return moved;
}

}  // namespace panel_rows
