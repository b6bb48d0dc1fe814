/*
 * Tests the layout loader from the outside: a test writes JSON layouts and pictures into the
 * resource folder, loads one as a tree of elements, finds elements by id and compares their sizes,
 * boxes and events. Numbers in the checks follow from a 640 x 960 screen with the origin at the
 * top left and y growing downwards. The loaded layouts, the pictures, the screen setup and the
 * stage are shared by the whole process, so the fixture resets them around each test. A tree has
 * to be inserted into the stage before touches are sent to it or the state dump is taken.
 */
#include "common/mgr_tui.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "common/common_env.h"
#include "common/ui_label.h"
#include "platform/display/bitmap.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display_config.h"
#include "platform/input/input.h"
#include "platform/testing/state_dump.h"
#include "platform/widget/scroll_view.h"

namespace {

// The fixture is built anew for each test, but the managers it talks to live on, which is why both
// ends of a test clean up.
class TuiTest : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // Nearly every test writes its layout under the same name, t.tui. As a file is read once and
    // then served from memory, a leftover entry would give a test the layout of an earlier one.
    mgr_tui().tuistoredResource.clear();
    platform::bitmaps().clear();  // pictures are cached by name across tests
    platform::displayConfig().configureForScreen(640, 960);
    logErrorsToFile();
  }
  void TearDown() override {
    // The stage is emptied while the environment is still up. Trees on it carry a handler that
    // points back to this fixture, so they must not stay there after the test.
    platform::stage().removeAll();
    platform::displayConfig().configureForScreen(640, 1136);
    CommonEnv::TearDown();
  }

  // A plain picture of one colour.
  void writePicture(std::string_view name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3080C0u);
    // Names may contain a folder, as in "ui/btn.png", and saving the picture does not create it.
    std::filesystem::create_directories((res / name).parent_path());
    ASSERT_EQ(IMG_SavePNG(s, (res / name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  void writeLayout(std::string_view name, const Json& tree) { writeRes(name, tree.dump()); }

  // Each event is recorded as name, phase and target id joined by colons, in the order of arrival.
  // An empty phase leaves two colons side by side, as in "tap::pad". The handler captures the
  // fixture, so the tree may report events only while the test lives.
  std::shared_ptr<TuiElement> load(std::string_view name) {
    return mgr_tui().loadtui(name, [this](const TuiEvent& e) {
      events.push_back(e.name + ":" + e.phase + ":" + (e.target ? e.target->id : ""));
      return true;
    });
  }

  std::vector<std::string> events;
};

// The box is in content coordinates, not in those of the parent, so elements at different depths
// can be compared with the same screen numbers.
platform::Bounds boxOf(const std::shared_ptr<platform::DisplayObject>& o) {
  return o->contentBounds();
}

// The third number of "boxsize" and "pos" selects how the first two are read. For sizes, 0 takes
// them as they are, 2 subtracts them from the parent (640 - 20 by 960 - 10 gives 620 x 950), and 3
// takes the width as a percentage and the height as it is (50% of 640 by 100 gives 320 x 100).
TEST_F(TuiTest, PlacesElementsByModeAnchorAndSize) {
  writeLayout("t.tui", Json::parse(R"({"type": "group", "id": "root", "children": [
    {"type": "group", "id": "inset", "boxsize": [20, 10, 2], "children": [
      {"type": "rect", "id": "corner", "color": [255, 0, 0], "boxsize": [30, 20, 0],
       "pos": [0, 0, 1], "anchor": [0, 1]}]},
    {"type": "group", "id": "half", "boxsize": [50, 100, 3]},
    {"type": "rect", "id": "low", "color": [0, 0, 255], "boxsize": [100, 50, 0]},
    {"type": "rect", "id": "mid", "color": [0, 255, 0], "boxsize": [100, 50, 0],
     "pos": [50, 50, 4], "anchor": [0.5, 0.5]},
    {"type": "group", "id": "nosize", "boxsize": [10, 10, 7], "children": [
      {"type": "rect", "color": [1, 2, 3], "boxsize": [40, 30, 0], "pos": [0, 0, 1],
       "anchor": [0, 1]}]}
  ]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->logicalSize(), (platform::Size{640, 960}));  // the content area
  auto inset = tree->tui_all_as<TuiElement>("inset");
  ASSERT_TRUE(inset);
  EXPECT_EQ(inset->logicalSize(), (platform::Size{620, 950}));
  EXPECT_EQ(tree->tui_all_as<TuiElement>("half")->logicalSize(), (platform::Size{320, 100}));
  // inset's anchor (0, 0) is its bottom-left corner on the root's bottom-left: top at y 10.
  auto corner = boxOf(tree->tui_all("corner"));
  EXPECT_DOUBLE_EQ(corner.xMin, 0);
  EXPECT_DOUBLE_EQ(corner.yMin, 10);
  EXPECT_DOUBLE_EQ(corner.xMax, 30);
  // This element has no "pos" and no "anchor", so it shows the defaults: its bottom-left corner
  // sits on the parent's, and its lower edge is at 960.
  auto low = boxOf(tree->tui_all("low"));
  EXPECT_DOUBLE_EQ(low.xMin, 0);
  EXPECT_DOUBLE_EQ(low.yMax, 960);
  // Position mode 4 is a percentage of the parent: 50, 50 is the point (320, 480). The anchor puts
  // the middle of the 100 x 50 box there, so it starts at 320 - 50 = 270 and 480 - 25 = 455.
  auto mid = boxOf(tree->tui_all("mid"));
  EXPECT_DOUBLE_EQ(mid.xMin, 270);
  EXPECT_DOUBLE_EQ(mid.yMin, 455);
  // An unknown size mode measures by the contents.
  EXPECT_EQ(tree->tui_all_as<TuiElement>("nosize")->logicalSize(), (platform::Size{40, 30}));
  // An element without an id is found under "unknow". The rect inside "nosize" is the one node
  // here that has none.
  EXPECT_EQ(tree->tui_all("unknow")->typeName(), "rect");
}

// The anchor point stays put while the element changes around it. With the anchor in the middle,
// doubling 100 x 40 adds 50 on the left and right and 20 above and below; with the anchor at the
// left edge, a horizontal flip swings the whole width to the other side.
TEST_F(TuiTest, ScaleRotationAndFlipTurnAboutTheAnchorPoint) {
  writeLayout("t.tui", Json::parse(R"({"type": "group", "children": [
    {"type": "group", "id": "g", "boxsize": [100, 40, 0], "pos": [200, 300, 1],
     "anchor": [0.5, 0.5], "scale": [2, 2], "children": [
       {"type": "rect", "color": [9, 9, 9], "boxsize": [100, 40, 0], "pos": [0, 0, 1],
        "anchor": [0, 1]}]},
    {"type": "rect", "id": "r", "color": [9, 9, 9], "boxsize": [100, 40, 0],
     "pos": [200, 600, 1], "anchor": [0, 1], "flip": [true, false], "alpha": 0.5}
  ]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  auto g = boxOf(tree->tui_all("g"));  // 200 x 80 around (200, 300)
  EXPECT_DOUBLE_EQ(g.xMin, 100);
  EXPECT_DOUBLE_EQ(g.yMin, 260);
  EXPECT_DOUBLE_EQ(g.xMax, 300);
  auto r = tree->tui_all("r");
  auto rb = boxOf(r);  // mirrored about its top-left corner: it now extends to the left
  EXPECT_DOUBLE_EQ(rb.xMin, 100);
  EXPECT_DOUBLE_EQ(rb.xMax, 200);
  EXPECT_DOUBLE_EQ(rb.yMin, 600);
  EXPECT_DOUBLE_EQ(r->alpha, 0.5);
}

TEST_F(TuiTest, LoadsEachFileOnceAndBuildsIndependentTrees) {
  writeLayout("t.tui", Json::parse(R"({"type": "group", "id": "root"})"));
  // The counter runs on across loads, so only the difference is compared.
  const std::size_t before = mgr_tui().filesRead();
  auto first = load("t.tui");
  auto second = load("t.tui");
  ASSERT_TRUE(first && second);
  // The parsed layout is shared between loads, the elements are not: changing one tree must not
  // show in the other.
  EXPECT_NE(first, second);
  EXPECT_EQ(mgr_tui().filesRead() - before, 1u);
  // A file that cannot be read is not cached and is tried again.
  EXPECT_FALSE(load("missing.tui"));
  writeLayout("missing.tui", Json::parse(R"({"type": "group"})"));
  EXPECT_TRUE(load("missing.tui"));
  // The text ends in the middle of a record, so it does not parse, and the load gives no tree.
  writeRes("broken.tui", "{\"type\": ");
  EXPECT_FALSE(load("broken.tui"));
}

TEST_F(TuiTest, LookupIsPreOrderAndFindsTheScrollViewFirst) {
  writeLayout("inner.tui", Json::parse(R"({"type": "group", "id": "inner", "children": [
    {"type": "rect", "id": "deep", "color": [1, 1, 1], "boxsize": [10, 10, 0]}]})"));
  writeLayout("t.tui", Json::parse(R"({"type": "group", "id": "root", "children": [
    {"type": "group", "id": "a", "children": [{"type": "group", "id": "twice", "alpha": 0.3}]},
    {"type": "group", "id": "twice", "alpha": 0.7},
    {"type": "scrollview", "id": "list", "tui": "inner.tui", "boxsize": [200, 100, 0],
     "direction": 1},
    {"type": "tui", "id": "included", "tui": "inner.tui"}
  ]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->tui_all("root"), tree);
  // Two elements share this id: one nested in "a" with alpha 0.3, and a later child of the root
  // with alpha 0.7. A search that goes down into each child before moving to the next meets the
  // nested one first; a search level by level would return 0.7.
  EXPECT_DOUBLE_EQ(tree->tui_all("twice")->alpha, 0.3);
  auto list = tree->tui_all_as<TuiElement>("list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->tui_type, "scrollview");
  EXPECT_EQ(list->logicalSize(), (platform::Size{200, 100}));
  // The lookup passes through the scroll view into the layout file that it shows.
  EXPECT_TRUE(list->tui_all("deep"));
  // The scroll view holds an "inner" of its own, so the search starts at "included" to prove that
  // the include was filled as well.
  EXPECT_TRUE(tree->tui_all_as<TuiElement>("included")->tui_all("inner"));
  EXPECT_FALSE(tree->tui_all("nobody"));
}

TEST_F(TuiTest, RemoveSelfTakesTheWholeTreeAway) {
  writeLayout("inner.tui", Json::parse(R"({"type": "group", "id": "inner"})"));
  writeLayout("t.tui", Json::parse(R"({"type": "group", "id": "root", "children": [
    {"type": "label", "id": "lbl", "text": "hi", "boxsize": [100, 30]},
    {"type": "scrollview", "id": "list", "tui": "inner.tui", "boxsize": [200, 100, 0]},
    {"type": "tui", "id": "inc", "tui": "inner.tui"}]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  platform::stage().insert(tree);
  // Weak pointers watch the elements without keeping them alive, so they can show later whether
  // something else still holds them.
  std::weak_ptr<platform::DisplayObject> label = tree->tui_all("lbl");
  std::weak_ptr<platform::DisplayObject> inner =
      tree->tui_all_as<TuiElement>("inc")->tui_all("inner");
  tree->tui_removeSelf();
  EXPECT_EQ(platform::stage().numChildren(), 0u);
  // The tree is not merely taken off the stage, it has let go of its own children too.
  EXPECT_EQ(tree->numChildren(), 0u);
  // This drops the test's own reference to the root. If the stage, the scroll view or a handler
  // still held part of the tree, the weak pointers below would not have expired.
  tree.reset();
  EXPECT_TRUE(label.expired());
  EXPECT_TRUE(inner.expired());
}

TEST_F(TuiTest, BadNodesAreLeftOutOrDefaultedWithAnErrorLine) {
  writeLayout("self.tui", Json::parse(R"({"type": "group", "id": "self", "children": [
    {"type": "tui", "id": "again", "tui": "self.tui"}]})"));
  writeLayout("t.tui", Json::parse(R"({"type": "group", "id": "root", "children": [
    {"type": "rect", "id": "badpos", "color": [1, 2, 3], "boxsize": [10, 10, 0], "pos": "top"},
    {"type": "rect", "id": "twocolour", "color": [1, 2], "boxsize": [10, 10, 0]},
    {"type": "rect", "id": "negative", "color": [1, 2, 3], "boxsize": [-5, 10, 0]},
    {"type": "group", "id": "huge", "boxsize": [1e7, 10, 0]},
    {"type": "whatever", "id": "unlisted"},
    {"id": "notype"},
    "not a node",
    {"type": "group", "id": "kids", "children": {"type": "rect"}},
    {"type": "sprite", "id": "spritekids", "image": "ui/dot.png", "children": {"type": "rect"}},
    {"type": "label", "id": "lbl", "children": [{"type": "group", "id": "under_label"}]},
    {"type": "label", "id": "lblbox", "boxsize": "wide"},
    {"type": "rect", "id": "rect", "color": [1, 2, 3], "children": [{"type": "group", "id": "under_rect"}]},
    {"type": "tui", "id": "selfinc", "tui": "self.tui"},
    {"type": "sprite", "id": "nopic", "image": "nowhere.png"},
    {"type": "group", "id": "last"}
  ]})"));
  // The picture has to exist before the load: a sprite without its picture is left out, and
  // "spritekids" is meant to fail only on its "children".
  writePicture("ui/dot.png", 8, 8);
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  // Left out: a colour of two numbers, a negative or huge size, unlisted or missing types, a
  // sprite whose picture is missing. Defaulted: a pos that is not a list.
  for (const char* gone : {"twocolour", "negative", "huge", "unlisted", "notype", "nopic",
                           "under_label", "under_rect"}) {
    EXPECT_FALSE(tree->tui_all(gone)) << gone;
  }
  EXPECT_EQ(tree->tui_all_as<TuiElement>("spritekids")->tui_type, "sprite");
  for (const char* kept : {"badpos", "kids", "lbl", "lblbox", "rect", "selfinc", "self", "last"}) {
    EXPECT_TRUE(tree->tui_all(kept)) << kept;
  }
  // A "children" value that is no list costs the group its children, not its place in the tree.
  EXPECT_EQ(tree->tui_all_as<TuiElement>("kids")->numChildren(), 0u);
  // The layout that includes itself stops at the first repetition.
  EXPECT_FALSE(tree->tui_all_as<TuiElement>("self")->tui_all("again")->parent() == nullptr);
  // The include node itself stays in the tree but is empty. The chain is "selfinc", then "self"
  // built once, then "again" with nothing in it.
  EXPECT_EQ(tree->tui_all_as<TuiElement>("again")->numChildren(), 0u);
  auto badpos = boxOf(tree->tui_all("badpos"));
  EXPECT_DOUBLE_EQ(badpos.yMax, 960);  // default [0, 0, 0]: bottom-left
  const auto lines = errorLines();
  // Counts lines, not occurrences, so the exact numbers below also show that a bad node is
  // reported once and not repeatedly.
  auto mentions = [&](std::string_view what) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(mentions("'pos'"), 1);
  EXPECT_EQ(mentions("'color'"), 1);
  EXPECT_EQ(mentions("negative or huge"), 1);  // the computed -5 x 10
  EXPECT_EQ(mentions("'boxsize'"), 2);         // 1e7, refused as it is read, and the label's "wide"
  EXPECT_EQ(mentions("'children' is not a list"), 2);  // the group's and the sprite's
  EXPECT_EQ(mentions("includes itself"), 1);
}

// Eight small files, each including the next ten times, would build 10^8 nodes: the build stops
// at the cap, with one line naming the outermost layout.
TEST_F(TuiTest, AnIncludeBombStopsAtTheNodeCap) {
  for (int level = 1; level <= 8; ++level) {
    Json children = Json::array();
    for (int i = 0; i < 10; ++i) {
      children.push_back({{"type", "tui"}, {"tui", "bomb" + std::to_string(level + 1) + ".tui"}});
    }
    Json layout = {{"type", "group"}};
    // The eighth layout is a plain group without children, so the chain ends there and no layout
    // names bomb9.tui, which is never written.
    if (level < 8) layout["children"] = children;
    writeLayout("bomb" + std::to_string(level) + ".tui", layout);
  }
  auto tree = load("bomb1.tui");
  ASSERT_TRUE(tree);
  // A std::function is used because the lambda has to call itself by name. It counts the object it
  // is given and everything below it.
  std::function<std::size_t(const platform::DisplayObject&)> count =
      [&](const platform::DisplayObject& object) {
        std::size_t n = 1;
        if (auto group = dynamic_cast<const platform::Group*>(&object)) {
          for (const auto& child : group->children()) n += count(*child);
        }
        return n;
      };
  EXPECT_LE(count(*tree), MgrTui::kMaxNodes);
  // The lower bound rules out a loader that throws the whole tree away once the cap is reached.
  EXPECT_GT(count(*tree), MgrTui::kMaxNodes / 2);  // what fits is built
  const auto lines = errorLines();
  // A great many nodes are dropped, yet the log gets a single line in all.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("mgr_tui bomb1.tui: more than 5000 layout nodes"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[0].find("(the cap); the rest is left out"), std::string::npos) << lines[0];
}

TEST_F(TuiTest, TouchableElementsAndButtonsReportToTheHandler) {
  writePicture("ui/btn.png", 100, 40);
  writeLayout("t.tui", Json::parse(R"({"type": "group", "children": [
    {"type": "rect", "id": "pad", "color": [1, 2, 3], "boxsize": [100, 100, 0],
     "pos": [0, 0, 1], "anchor": [0, 1], "touchable": true},
    {"type": "button", "id": "btn_go", "imagedefault": ["", "ui/btn.png"],
     "pos": [300, 500, 1], "anchor": [0.5, 0.5], "children": [
       {"type": "label", "id": "btn_label", "text": "Go", "boxsize": [100, 40],
        "pos": [0, 0, 1], "anchor": [0, 1]}]}]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  platform::stage().insert(tree);
  auto& input = platform::input();
  input.reset();
  // The pad covers 0 to 100 both ways, so (50, 50) hits it. The button is 100 x 40 around (300,
  // 500), which makes (300, 500) its middle and puts (600, 900) well outside.
  input.touch(platform::TouchPhase::Began, {50, 50});
  input.touch(platform::TouchPhase::Ended, {50, 50});
  input.touch(platform::TouchPhase::Began, {300, 500});
  input.touch(platform::TouchPhase::Ended, {300, 500});
  // A press released off the button does not count as "ended".
  input.touch(platform::TouchPhase::Began, {300, 500});
  input.touch(platform::TouchPhase::Ended, {600, 900});
  // The rect adds a "tap" after its "ended", while the button reports only touch phases. The last
  // press ends in "cancelled" because the finger was lifted elsewhere.
  EXPECT_EQ(events, (std::vector<std::string>{"touch:began:pad", "touch:ended:pad", "tap::pad",
                                              "touch:began:btn_go", "touch:ended:btn_go",
                                              "touch:began:btn_go", "touch:cancelled:btn_go"}));
  // The button's box is its picture, its label lies inside it.
  auto button = tree->tui_all_as<TuiElement>("btn_go");
  EXPECT_EQ(button->logicalSize(), (platform::Size{100, 40}));
  // The label's top-left corner is pinned to that of the button, which lies at 300 - 50 = 250 and
  // 500 - 20 = 480.
  const auto labelCorner = tree->tui_all("btn_label")->localToContent({0, 0});
  EXPECT_DOUBLE_EQ(labelCorner.x, 250);
  EXPECT_DOUBLE_EQ(labelCorner.y, 480);
}

// With all insets 0 the 90 x 60 picture is cut into thirds, so a corner piece is 30 x 20. Corners
// keep their size and the middle takes the rest of the 300 x 100 box: 300 - 2 * 30 = 240 by 100 -
// 2 * 20 = 60.
TEST_F(TuiTest, NineSlicePiecesAreShownAtTheirSizes) {
  writePicture("ui/panel.png", 90, 60);
  writeLayout("t.tui", Json::parse(R"({"type": "group", "children": [
    {"type": "scale9sprite", "id": "panel", "image": ["", "ui/panel.png"], "imagesize": [90, 60],
     "insetleft": 0, "insettop": 0, "insetright": 0, "insetbottom": 0,
     "boxsize": [300, 100, 0], "pos": [50, 50, 4], "anchor": [0.5, 0.5]}]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  auto panel = tree->tui_all_as<TuiElement>("panel");
  ASSERT_TRUE(panel);
  auto cc = std::dynamic_pointer_cast<platform::Image>(panel->parts.at("obj_cc"));
  auto tl = std::dynamic_pointer_cast<platform::Image>(panel->parts.at("obj_tl"));
  ASSERT_TRUE(cc && tl);
  EXPECT_EQ((platform::Size{cc->width, cc->height}), (platform::Size{240, 60}));
  EXPECT_EQ((platform::Size{tl->width, tl->height}), (platform::Size{30, 20}));
  auto box = boxOf(panel);
  // The box is centred on (320, 480), so it starts at 320 - 150 = 170 and 480 - 50 = 430.
  EXPECT_DOUBLE_EQ(box.xMin, 170);
  EXPECT_DOUBLE_EQ(box.yMin, 430);
  EXPECT_DOUBLE_EQ(box.width(), 300);
  EXPECT_EQ(panel->parts.size(), 9u);
}

TEST_F(TuiTest, ChildrenLayoutFollowsAChangedParentSize) {
  writeLayout("t.tui", Json::parse(R"({"type": "group", "children": [
    {"type": "group", "id": "box", "boxsize": [200, 200, 0], "pos": [0, 0, 1], "anchor": [0, 1],
     "children": [{"type": "group", "id": "half", "boxsize": [50, 50, 1], "pos": [100, 0, 2],
                   "anchor": [1, 1]}]}]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  auto box = tree->tui_all_as<TuiElement>("box");
  auto half = tree->tui_all_as<TuiElement>("half");
  EXPECT_EQ(half->logicalSize(), (platform::Size{100, 100}));
  // Setting the size triple is only the first step. The box is then laid out before its children,
  // because their percentages are taken of its size: 50% of 400 x 100 gives 200 x 50.
  box->tui_size = tui::SizeTriple{400, 100, 0};
  box->tui_updateLayout();
  box->tui_updateChildrenLayout();
  EXPECT_EQ(half->logicalSize(), (platform::Size{200, 50}));
  // Its top-right corner lies 100 from the box's right edge.
  EXPECT_DOUBLE_EQ(half->localToContent({200, 0}).x, 300);
}

}  // namespace

namespace {

TEST_F(TuiTest, DumpListsLabelTextsAtTheirAnchorPoints) {
  writeLayout("t.tui", Json::parse(R"({"type": "group", "id": "root", "children": [
    {"type": "label", "id": "lbl_score", "text": "Score 7", "boxsize": [200, 50],
     "color": [255, 0, 0], "pos": [50, 50, 4], "anchor": [0.5, 0.5]}]})"));
  auto tree = load("t.tui");
  ASSERT_TRUE(tree);
  platform::stage().insert(tree);
  const Json dump = platform::stateDump().dump();
  // Points into the dump above, which has to outlive it. It stays null when no element has the id,
  // and the check after the loop catches that.
  const Json* label = nullptr;
  for (const auto& element : dump["elements"]) {
    if (element["id"] == "lbl_score") label = &element;
  }
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["type"], "label");
  EXPECT_EQ((*label)["text"], "Score 7");
  EXPECT_EQ((*label)["color"], "#ff0000");
  // The position is the anchor point, 50% of 640 and of 960. The top-left corner of the 200 x 50
  // label would be (220, 455) instead.
  EXPECT_DOUBLE_EQ((*label)["x"].get<double>(), 320);
  EXPECT_DOUBLE_EQ((*label)["y"].get<double>(), 480);
}

}  // namespace
