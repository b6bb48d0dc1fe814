// Closing up a panel around its hidden rows, on panels of plain boxes (100 units wide, centred
// on their y) and on the real hint popups.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/mgr_tui_element.h"
#include "game/popups/panel_rows.h"
#include "platform/display/rect.h"

namespace {

struct Box {
  const char* id;
  double x;
  double y;
  double height;
  bool shown;
};

struct Case {
  const char* name;
  std::vector<Box> boxes;
  double moved;                      // how far the bottom rows went up
  std::map<std::string, double> ys;  // where the shown boxes end up
};

class PanelRows : public testing::TestWithParam<Case> {};

TEST_P(PanelRows, ShownRowsBelowAHiddenRunMoveUpToWhereItBegan) {
  const Case& c = GetParam();
  TuiElement panel("group", tui::OriginKind::TopLeft);
  std::map<std::string, std::shared_ptr<platform::Rect>> boxes;
  for (const Box& box : c.boxes) {
    auto rect = panel.add<platform::Rect>(100, box.height);
    rect->id = box.id;
    rect->x = box.x;
    rect->y = box.y;
    rect->visible = box.shown;
    boxes[box.id] = rect;
  }
  EXPECT_DOUBLE_EQ(panel_rows::closeUp(panel, "spr_panel"), c.moved);
  for (const auto& [id, y] : c.ys) EXPECT_DOUBLE_EQ(boxes[id]->y, y) << id;
}

// Boxes: "a" spans 0..20, the others as given (y is the centre).
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelRows,
    testing::Values(
        Case{"nothing hidden",
             {{"a", 50, 10, 20, true}, {"b", 50, 50, 20, true}},
             0,
             {{"a", 10}, {"b", 50}}},
        Case{"a hidden row in the middle",
             {{"a", 50, 10, 20, true},
              {"offer", 50, 50, 20, false},
              {"b", 50, 90, 20, true},
              {"c", 50, 130, 20, true}},
             // The offer began at 40, b at 80: b and c move up by 40, a stays.
             40,
             {{"a", 10}, {"b", 50}, {"c", 90}}},
        Case{"two hidden rows in one run",
             {{"a", 50, 10, 20, true},
              {"offer", 50, 50, 20, false},
              {"text", 50, 75, 10, false},
              {"b", 50, 110, 20, true}},
             60,
             {{"b", 50}}},
        Case{"two runs add up",
             {{"a", 50, 10, 20, true},
              {"video", 50, 50, 20, false},
              {"b", 50, 90, 20, true},
              {"share", 50, 130, 20, false},
              {"c", 50, 170, 20, true}},
             80,
             {{"a", 10}, {"b", 50}, {"c", 90}}},
        Case{"a hidden box beside a shown one keeps its row",
             {{"a", 50, 10, 20, true},
              {"badge", 20, 50, 20, false},
              {"button", 150, 50, 20, true},
              {"b", 50, 90, 20, true}},
             0,
             {{"button", 50}, {"b", 90}}},
        Case{"a hidden run at the bottom leaves the rest alone",
             {{"a", 50, 10, 20, true}, {"b", 50, 50, 20, true}, {"offer", 50, 90, 20, false}},
             0,
             {{"a", 10}, {"b", 50}}},
        Case{"a shown box reaching into the run closes up only what lies below it",
             {{"a", 50, 20, 40, true}, {"offer", 50, 40, 20, false}, {"b", 50, 90, 20, true}},
             // a ends at 40, the offer at 50; b began at 80.
             40,
             {{"a", 20}, {"b", 50}}}),
    [](const testing::TestParamInfo<Case>& row) {
      std::string name = row.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
