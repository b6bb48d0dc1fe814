// The round-complete popup's copy of the answer grid: its cells laid out from the round's answer
// rows (left to right in every build), showing the solution, and the travelling wave that makes
// the letters bob one cell after the other.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/mgr_tui_element.h"
#include "platform/json.h"

namespace grid_copy {

// The copy's row height (the rows stand at 60 and 120), and its cells.
inline constexpr double kRowHeight = 60;
inline constexpr int kCells = 14;

// The wave: each cell rises this far in kRiseMs and comes back in as long again, cell i starting
// (kRiseMs / 3) * (i - 1) after the wave's firing, which repeats every kPeriodMs.
inline constexpr double kRise = 10;
inline constexpr std::int64_t kRiseMs = 100;
inline constexpr std::int64_t kPeriodMs = 200;

// One shown cell of the copy: its tile (null for a letter-only layout) and its letter, with the
// rest heights the wave takes on its first firing.
struct Cell {
  std::shared_ptr<platform::DisplayObject> tile;
  std::shared_ptr<platform::DisplayObject> letter;
  std::optional<double> tileY;
  std::optional<double> letterY;
};

// Clears every cell of the layout, places the round's cells and hyphen, and fills in the
// solution; gives the placed cells in cell order. A round without rows or letters places none.
std::vector<Cell> layOut(TuiElement& layout, const Json& roundObj);

// One firing of the wave over the cells (remembering their rest heights the first time).
void wave(std::vector<Cell>& cells);

// Stops every wave movement of the cells where it is.
void stop(const std::vector<Cell>& cells);

}  // namespace grid_copy
