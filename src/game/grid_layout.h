// Where the answer grid's cells stand: the two rows of a round's `answerLayout` laid out on the
// layout's design width, centred for at most 9 slots, mirrored in right-to-left builds. Pure
// geometry, in the coordinates of the grid background "bg_grids". The guess screen's grid and the
// round-complete popup's copy of it share these rules.
#pragma once

#include <optional>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/json.h"

struct GridLayoutRules {
  static constexpr double kDesignWidth = 640;
  static constexpr double kSlotPitch = 70;
  static constexpr int kMaxCentredSlots = 9;
  static constexpr double kDefaultCellY = 65;

  bool rightToLeft = false;
  double cellY = kDefaultCellY;  // vertical pitch of the rows: row r stands at cellY * r
};

struct GridLayout {
  std::vector<platform::Point> cells;   // cell c at cells[c - 1], in answer order
  std::optional<platform::Point> dash;  // the hyphen of a word broken over two rows
  int usedRows = 0;                     // rows with any character
};

// The centre of slot j (from 1) of a row centred for `slots` slots.
double gridSlotX(int slots, int j, bool rightToLeft);
// Lays out the rows (a list of up to two texts; anything else counts as empty). Cells beyond
// `maxCells` are left out.
GridLayout layoutGrid(const Json& answerLayout, const GridLayoutRules& rules, int maxCells);
