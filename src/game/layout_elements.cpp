/*
 * Finds elements of a built layout by id and changes their text, visibility or place, doing
 * nothing when the layout or the element is absent. Most of the work is in showInRow, which
 * measures a row in content coordinates and moves its members in the parent's coordinates. It
 * derives each position anew from tui_pos, so repeated calls do not add up.
 */
#include "game/layout_elements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace layout_elements {

std::shared_ptr<LabelElement> label(TuiElement* layout, std::string_view id) {
  return layout ? layout->tui_all_as<LabelElement>(id) : nullptr;
}

void setLabel(TuiElement* layout, std::string_view id, std::string_view text) {
  if (auto found = label(layout, id)) found->setText(text);
}

void setVisible(TuiElement* layout, std::string_view id, bool visible) {
  if (!layout) return;
  if (auto found = layout->tui_all(id)) found->visible = visible;
}

namespace {

// Where the layout places the element, in its parent's coordinates.
platform::Point layoutPlace(const TuiElement& element) {
  // Computed from tui_pos and the parent's size, not from the current x and y, which showInRow
  // overwrites.
  return tui::calcPosition(element.tui_pos, tui_contentSize(element.parent()));
}

// Starts inverted (left above right), so the first add sets both edges and an empty span can be
// told by left > right.
struct Span {
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  void add(double from, double to) {
    left = std::min(left, from);
    right = std::max(right, to);
  }
  double centre() const { return (left + right) / 2; }
};

}  // namespace

void showInRow(TuiElement* layout, std::string_view id, bool visible) {
  auto element = layout ? layout->tui_all_as<TuiElement>(id) : nullptr;
  if (!element) return;
  element->visible = visible;
  const platform::Group* parent = element->parent();
  if (!parent) return;
  const double rowY = layoutPlace(*element).y;
  std::vector<std::shared_ptr<TuiElement>> row;
  for (const auto& child : parent->children()) {
    auto member = std::dynamic_pointer_cast<TuiElement>(child);
    if (member && std::fabs(layoutPlace(*member).y - rowY) < 0.5) row.push_back(member);
  }
  // Content units per unit of the parent's coordinates, across.
  const double scale = parent->localToContent({1, 0}).x - parent->localToContent({0, 0}).x;
  // Guards the division by scale below; the visibility has already been set, only the centring is
  // skipped.
  if (scale <= 0) return;
  Span whole;  // the row with the element shown
  Span shown;  // what shows of it now
  for (const auto& member : row) {
    // The element counts towards the whole row even while being hidden; siblings that are already
    // hidden count in neither span.
    if (!member->visible && member != element) continue;
    const platform::Bounds box = member->contentBounds();
    if (!box.valid) continue;
    // The bounds are measured where the member stands now, perhaps shifted by an earlier call, so
    // that shift is taken out first.
    const double back = (layoutPlace(*member).x - member->x) * scale;  // to the layout's place
    whole.add(box.xMin + back, box.xMax + back);
    if (member->visible) shown.add(box.xMin + back, box.xMax + back);
  }
  // At scale 1, three buttons covering 0..100, 100..200 and 200..300 centre on 150; with the last
  // hidden the rest centre on 100, so they shift by 50. With nothing shown the shift is 0.
  const double shift = shown.left <= shown.right ? (whole.centre() - shown.centre()) / scale : 0;
  for (const auto& member : row) {
    member->x = layoutPlace(*member).x + (member == element ? 0 : shift);
  }
}

const char* firstVisible(TuiElement* layout, std::initializer_list<const char*> ids) {
  if (!layout) return nullptr;
  for (const char* id : ids) {
    if (auto found = layout->tui_all(id); found && found->visibleInTree()) return id;
  }
  return nullptr;
}

}  // namespace layout_elements
