/*
 * Turns up to two rows of text into cell centres: layoutGrid() walks the characters and
 * gridSlotX() gives the x of each position. Blanks and hyphens use up a position without becoming
 * a cell.
 */
#include "game/grid_layout.h"

#include <algorithm>
#include <string>

#include "platform/utf8.h"

double gridSlotX(int slots, int j, bool rightToLeft) {
  using R = GridLayoutRules;
  // Three slots leave a margin of (640 - 210) / 2 = 215, so slot 1 stands at 250, or at 390 when
  // counted from the right.
  const double margin = (R::kDesignWidth - slots * R::kSlotPitch) / 2;
  if (rightToLeft) {
    const double first = R::kDesignWidth - margin - R::kSlotPitch / 2;
    return first - R::kSlotPitch * (j - 1);
  }
  const double first = margin + R::kSlotPitch / 2;
  return first + R::kSlotPitch * (j - 1);
}

GridLayout layoutGrid(const Json& answerLayout, const GridLayoutRules& rules, int maxCells) {
  GridLayout layout;
  if (!answerLayout.is_array()) return layout;
  for (int r = 1; r <= 2 && r <= static_cast<int>(answerLayout.size()); ++r) {
    const Json& row = answerLayout[r - 1];
    if (!row.is_string()) continue;
    const auto characters = platform::utf8::chars(row.get<std::string>());
    if (characters.empty()) continue;
    ++layout.usedRows;
    const int slots =
        std::min(GridLayoutRules::kMaxCentredSlots, static_cast<int>(characters.size()));
    // Uses the row's own number, not usedRows, so a second row stays at 130 by default even when
    // the first is empty.
    const double y = rules.cellY * r;
    for (int j = 1; j <= static_cast<int>(characters.size()); ++j) {
      const platform::Point at{gridSlotX(slots, j, rules.rightToLeft), y};
      const std::string& ch = characters[j - 1];
      if (ch == "-") {
        layout.dash = at;
      } else if (ch != " " && static_cast<int>(layout.cells.size()) < maxCells) {
        layout.cells.push_back(at);
      }
    }
  }
  return layout;
}
