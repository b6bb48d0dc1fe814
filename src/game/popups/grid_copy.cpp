/*
 * Lays out a picture of the answer grid inside a popup's layout and animates it. layOut hides what
 * the layout holds, shows and places what the round needs, and returns the placed objects as
 * cells. The caller keeps that list and hands it to wave at each firing, which stores the rest
 * heights in it, and to stop when the movement must end. The objects are found by numbered names
 * that start at 1, while the lists here start at 0.
 */
#include "game/popups/grid_copy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ui_label.h"
#include "game/grid_layout.h"
#include "platform/tween.h"
#include "platform/utf8.h"
#include "platform/widget/button.h"

namespace grid_copy {

namespace {

std::string numbered(const char* prefix, int c) {
  return prefix + std::to_string(c);
}

// A tile of the copy is a picture only: it must not look pressed or react.
void disableTile(platform::DisplayObject& tile) {
  if (auto* group = dynamic_cast<platform::Group*>(&tile)) {
    for (const auto& child : group->children()) {
      if (dynamic_cast<platform::widget::Button*>(child.get())) child->onTouch = nullptr;
    }
  }
}

void clearCells(TuiElement& layout) {
  for (int c = 1; c <= kCells; ++c) {
    auto tile = layout.tui_all(numbered("btn_grid", c));
    auto letter = layout.tui_all_as<LabelElement>(numbered("lbl_grid", c));
    if (tile && letter) {
      tile->visible = false;
      letter->visible = false;
      letter->setText(" ");
      letter->setTextColor(255, 255, 255, 255);
      disableTile(*tile);
    }
    if (auto answer = layout.tui_all(numbered("lbl_answer", c))) answer->visible = false;
  }
  for (const char* dash : {"lbl_griddash", "lbl_answerdash"}) {
    if (auto found = layout.tui_all(dash)) found->visible = false;
  }
}

void place(const std::shared_ptr<platform::DisplayObject>& obj, double x, double y) {
  if (!obj) return;
  obj->x = x;
  obj->y = y;
  obj->visible = true;
}

void showSolution(TuiElement& layout, const Json& roundObj) {
  const auto letters =
      platform::utf8::chars(platform::textAt(roundObj, "answernospace").value_or(""));
  // Letters beyond the last cell are dropped, as the layout has no labels for them.
  const int count = std::min<int>(static_cast<int>(letters.size()), kCells);
  for (int c = 1; c <= count; ++c) {
    // Both label families get the text whichever one was placed; the text alone does not make a
    // hidden label visible.
    for (const char* prefix : {"lbl_grid", "lbl_answer"}) {
      if (auto label = layout.tui_all_as<LabelElement>(numbered(prefix, c))) {
        label->setText(letters[c - 1]);
      }
    }
  }
}

// Queues both halves of the movement at once, the fall delayed until the rise has ended. With a
// delay of 33 the object rises from 33 to 133 ms and is back at rest at 233 ms.
void bob(const std::shared_ptr<platform::DisplayObject>& obj, double restY, std::int64_t delayMs) {
  if (!obj) return;
  platform::TweenValues up;
  up.y = restY - kRise;
  platform::TweenOptions rise;
  rise.timeMs = kRiseMs;
  rise.delayMs = delayMs;
  platform::tweens().to(obj, up, rise);
  platform::TweenValues back;
  back.y = restY;
  platform::TweenOptions fall = rise;
  fall.delayMs = delayMs + kRiseMs;
  platform::tweens().to(obj, back, fall);
}

}  // namespace

std::vector<Cell> layOut(TuiElement& layout, const Json& roundObj) {
  clearCells(layout);
  auto dash = layout.tui_all("lbl_griddash");
  if (!dash) dash = layout.tui_all("lbl_answerdash");

  // Left to right in every build, at the popup's own row height.
  GridLayoutRules rules;
  rules.cellY = kRowHeight;
  const Json rows = roundObj.is_object() ? roundObj.value("answerLayout", Json()) : Json();
  const GridLayout grid = layoutGrid(rows, rules, kCells);
  if (grid.dash) place(dash, grid.dash->x, grid.dash->y);

  std::vector<Cell> cells;
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    Cell cell;
    cell.tile = layout.tui_all(numbered("btn_grid", c));
    cell.letter = layout.tui_all(numbered("lbl_grid", c));
    // The answer label stands in only where the layout has no grid letter for this cell, so one
    // letter per cell is shown.
    if (!cell.letter) cell.letter = layout.tui_all(numbered("lbl_answer", c));
    place(cell.tile, grid.cells[i].x, grid.cells[i].y);
    place(cell.letter, grid.cells[i].x, grid.cells[i].y);
    // A cell with neither object is left out, so the wave's delays follow the position in this
    // list and not the number in the name.
    if (cell.tile || cell.letter) cells.push_back(std::move(cell));
  }
  showSolution(layout, roundObj);
  return cells;
}

void wave(std::vector<Cell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& cell = cells[i];
    // The rest height is read once only. A later firing can find the cell still in motion: the
    // second cell lands at 233 ms but the next firing comes at 200, and taking its height then
    // would make the grid drift.
    if (cell.tile && !cell.tileY) cell.tileY = cell.tile->y;
    if (cell.letter && !cell.letterY) cell.letterY = cell.letter->y;
    // The division is done in floating point and then rounded, giving delays of 0, 33, 67 and 100
    // ms for the first four cells.
    const auto delay = static_cast<std::int64_t>(std::llround(kRiseMs / 3.0 * i));
    if (cell.tile) bob(cell.tile, *cell.tileY, delay);
    if (cell.letter) bob(cell.letter, *cell.letterY, delay);
  }
}

void stop(const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) {
    if (cell.tile) platform::tweens().cancelAll(*cell.tile);
    if (cell.letter) platform::tweens().cancelAll(*cell.letter);
  }
}

}  // namespace grid_copy
