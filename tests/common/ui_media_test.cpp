// Images from specifications and sheets, bitmap-font texts and the scroll view widget.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "common/cfg.h"
#include "common/common_env.h"
#include "common/mgr_res_image.h"
#include "common/mgr_tui.h"
#include "platform/bmfont_text.h"
#include "platform/display/bitmap.h"
#include "platform/display/image.h"
#include "platform/files.h"
#include "platform/input/input.h"
#include "platform/loop.h"
#include "platform/render/renderer.h"
#include "platform/widget/scroll_view.h"

namespace {

// Fixture that writes its own pictures and sheets into the test's resource folder. Debug and error
// logs are switched on because several tests look there for what the loader reported.
class MediaTest : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    configure({{"debug", true}, {"debuglog", true}, {"errorlog", true}});
  }
  // Writes a picture of one colour, opaque white unless told otherwise. The folders are made
  // first, since saving a PNG does not create them.
  void writePicture(std::string_view name, int w, int h, std::uint32_t argb = 0xFFFFFFFFu) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::filesystem::create_directories((res / name).parent_path());
    ASSERT_EQ(IMG_SavePNG(s, (res / name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  std::string debugLog() const { return readDoc("debug.log").value_or(""); }
  void writeSheet() {
    writePicture("ui/icons.png", 200, 100);
    // Names refer to frames counted from 1, so "small" is the second frame, 60 x 40.
    writeRes("ui/icons.jsn", R"({"options": {"frames": [
        {"x": 0, "y": 0, "width": 100, "height": 100},
        {"x": 100, "y": 0, "width": 60, "height": 40}]},
      "names": {"big": 1, "small": 2}})");
  }
};

TEST_F(MediaTest, NewImageFromFilesAndSheetFrames) {
  writeSheet();
  writePicture("ui/plain.png", 30, 20);
  // An image is given as a path or as a pair. In a pair, an empty or null first part makes the
  // second a plain picture path; otherwise the first names the sheet's descriptor and the second a
  // frame in it. No size means that no image may come back.
  struct Case {
    Json imageSpec;
    std::optional<platform::Size> size;
  } cases[] = {
      {"ui/plain.png", platform::Size{30, 20}},
      {Json::array({"", "ui/plain.png"}), platform::Size{30, 20}},
      {Json::array({nullptr, "ui/plain.png"}), platform::Size{30, 20}},
      {Json::array({"ui/icons.jsn", "small"}), platform::Size{60, 40}},
      {Json::array({"ui/icons.jsn", "big"}), platform::Size{100, 100}},
      {Json::array({"ui/icons.jsn", "huge"}), std::nullopt},
      {Json::array({"ui/nothere.jsn", "big"}), std::nullopt},
      {"ui/nothere.png", std::nullopt},
      {42, std::nullopt},
  };
  for (const auto& c : cases) {
    auto image = newImage(c.imageSpec);
    if (!c.size) {
      EXPECT_FALSE(image) << c.imageSpec.dump();
      continue;
    }
    ASSERT_TRUE(image) << c.imageSpec.dump();
    EXPECT_EQ((platform::Size{image->width, image->height}), *c.size) << c.imageSpec.dump();
  }
  // A frame name missing from a readable sheet goes to the debug log, not the error log.
  EXPECT_NE(debugLog().find("mgr_res.newImage error  Frame huge not found"), std::string::npos);
  // A sheet whose descriptor cannot be read is said so.
  bool named = false;
  for (const auto& line : errorLines()) named |= line.find("ui/nothere.jsn") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(res_image::sheetPicturePath("ui/sheet.jsn"), "ui/sheet.png");
}

TEST_F(MediaTest, BrokenSheetDescriptorsGiveNothing) {
  // The picture itself is fine, so a missing image can be due to the descriptor alone. Being 50
  // wide, it cannot hold the frame of 90 below.
  writePicture("ui/s.png", 50, 50);
  // The first two rows have no usable list of frames, and the last gives x as a text, which is not
  // converted to a number.
  struct Case {
    std::string descriptor;
  } cases[] = {
      {R"({"names": {"a": 1}})"},
      {R"({"options": {"frames": "all"}, "names": {"a": 1}})"},
      {R"({"options": {"frames": [{"x": 0, "y": 0, "width": 90, "height": 10}]},
           "names": {"a": 1}})"},  // outside the picture
      {R"({"options": {"frames": [{"x": 0, "y": 0, "width": 10, "height": 10}]},
           "names": {"a": 5}})"},  // no frame 5
      {R"({"options": {"frames": [{"x": "0", "y": 0, "width": 10, "height": 10}]},
           "names": {"a": 1}})"},
  };
  for (const auto& c : cases) {
    writeRes("ui/s.jsn", c.descriptor);
    EXPECT_FALSE(newImage(Json::array({"ui/s.jsn", "a"}))) << c.descriptor;
  }
}

TEST_F(MediaTest, BitmapFontTextsAreCentredAndBrokenFontsAreLeftOut) {
  writePicture("fonts/t_0.png", 64, 32);
  writeRes("fonts/t.fnt",
           "info face=\"T\" size=20\ncommon lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
           "page id=0 file=\"t_0.png\"\n"
           "char id=65 x=0 y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0\n"
           "char id=66 x=12 y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0\n");
  writeRes("fonts/bad.fnt", "this is no font");
  writeRes("t.tui", R"({"type": "group", "children": [
    {"type": "labelbmf", "id": "good", "font": "fonts/t.fnt", "text": "ABBA",
     "pos": [50, 50, 4], "anchor": [0.5, 0.5]},
    {"type": "labelbmf", "id": "again", "font": "fonts/t.fnt", "text": "B"},
    {"type": "labelbmf", "id": "broken", "font": "fonts/bad.fnt", "text": "A"},
    {"type": "labelbmf", "id": "missing", "font": "fonts/none.fnt", "text": "A"}]})");
  auto tree = mgr_tui().loadtui("t.tui", [](const TuiEvent&) { return true; });
  ASSERT_TRUE(tree);
  auto good = tree->tui_all_as<TuiElement>("good");
  ASSERT_TRUE(good);
  EXPECT_TRUE(tree->tui_all("again"));
  // A label whose font fails is dropped by itself; the tree and the labels around it are still
  // built.
  EXPECT_FALSE(tree->tui_all("broken"));
  EXPECT_FALSE(tree->tui_all("missing"));
  auto text = std::dynamic_pointer_cast<platform::BitmapText>(good->children().front());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->numChildren(), 4u);  // one image per glyph
  // Four glyphs that each advance by 12 make 48, and the font's line height gives 20.
  EXPECT_EQ(text->textSize(), (platform::Size{48, 20}));
  // Centred on the element's position, the middle of the content area.
  const platform::Bounds box = good->contentBounds();
  const platform::Size content = tui_contentSize(nullptr);
  // The last glyph starts at 36 and is 10 wide, so the drawn part ends at 46 while the text
  // measures 48. Its middle is 23 instead of 24, hence the 1.
  EXPECT_DOUBLE_EQ((box.xMin + box.xMax) / 2, content.width / 2 - 1);  // last glyph ends 2 early
  int lines = 0;
  for (const auto& line : errorLines()) {
    lines += line.find("bitmap font") != std::string::npos;
  }
  // One line for the malformed font and one for the missing font; the good font, used twice, adds
  // none.
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(platform::bitmapFonts().registered("fonts/t.fnt"));
}

TEST_F(MediaTest, ScrollViewFollowsTheFingerWithinItsLocks) {
  using platform::TouchPhase;
  struct Case {
    bool verticalLocked, horizontalLocked, bounce;
    platform::Point afterDrag, afterRelease;
  } cases[] = {
      {false, true, true, {0, -100}, {0, -100}},   // scrolls up and down only
      {true, false, true, {0, 0}, {0, 0}},         // sideways only; the content is not wider
      {false, true, false, {0, -300}, {0, -300}},  // stops at the end without bounce
      {false, true, true, {0, -300 - 0.4 * 100}, {0, -300}},  // pulled past, springs back
  };
  // The content is 400 tall in a box of 100, so the offset ends at -300. A drag of -500 without
  // bounce stops there. A drag of -400 with bounce goes 100 too far, of which 0.4 counts, giving
  // -340 until the release.
  const double drags[] = {-100, -100, -500, -400};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    platform::widget::ScrollViewOptions options;
    options.width = 200;
    options.height = 100;
    options.verticalScrollDisabled = c.verticalLocked;
    options.horizontalScrollDisabled = c.horizontalLocked;
    options.isBounceEnabled = c.bounce;
    std::vector<std::string> seen;
    options.listener = [&](const platform::widget::ScrollEvent& e) {
      seen.push_back(std::string(platform::touchPhaseName(e.phase)));
      return true;
    };
    auto view = platform::widget::ScrollView::create(options);
    auto tall = std::make_shared<platform::Rect>(200, 400);
    tall->anchorX = tall->anchorY = 0;
    view->content().insert(tall);
    platform::stage().insert(view);
    platform::input().touch(TouchPhase::Began, {100, 90});
    // The longer drags take the finger far outside the box, to y -410 in the third row, and the
    // view must go on following it.
    platform::input().touch(TouchPhase::Moved, {100, 90 + drags[i]});
    EXPECT_NEAR(view->offset().y, c.afterDrag.y, 1e-9) << i;
    EXPECT_EQ(view->offset().x, 0) << i;
    platform::input().touch(TouchPhase::Ended, {100, 90 + drags[i]});
    // Gives the spring back time to finish before the resting offset is read.
    platform::loop().advance(400);
    EXPECT_NEAR(view->offset().y, c.afterRelease.y, 1e-6) << i;
    // Read after the spring back, so that movement must not report phases of its own.
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended"}));
    // Only the box shows: the content below it is clipped and not hit.
    EXPECT_EQ(view->contentBounds().height(), 100);
    // Taken off the stage so that the next round's touches meet the new view alone.
    view->removeSelf();
  }
}

TEST_F(MediaTest, ALayoutOfEveryNodeTypeBuildsWithoutAnError) {
  const auto data = std::filesystem::path(WORDPIC_SOURCE_DIR) / "tests/data/ui";
  // Replaces the fixture's temporary folder by the layout's own data and the program's resources.
  platform::files().setResourceFolders({data, std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
  auto tree = mgr_tui().loadtui("all_node_types.tui", [](const TuiEvent&) { return true; });
  ASSERT_TRUE(tree);
  for (const char* type : {"group", "sprite", "spritegroup", "scale9sprite", "rect", "button",
                           "label", "labelbmf", "inputtext", "tui", "scrollview"}) {
    bool found = false;
    // The walk covers what lies below the root, so the root's own type is compared separately
    // further down.
    tree->forEachDescendant([&](platform::DisplayObject& o) {
      found |= o.typeName() == type;
      return true;
    });
    EXPECT_TRUE(found || tree->tui_type == type) << type;
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errorLines().empty()) << errorLines().front();
  EXPECT_TRUE(tree->tui_all("list_4"));
}

}  // namespace

namespace {

TEST_F(MediaTest, ADragThatBeginsOnAButtonScrollsItsScrollView) {
  writePicture("ui/btn.png", 180, 60);
  writeRes("list.tui", R"({"type": "group", "boxsize": [100, 400, 3], "children": [
    {"type": "button", "id": "btn_row", "imagedefault": ["", "ui/btn.png"], "pos": [10, 10, 1],
     "anchor": [0, 1]}]})");
  writeRes("t.tui", R"({"type": "group", "children": [
    {"type": "scrollview", "id": "sv", "tui": "list.tui", "boxsize": [200, 100, 0],
     "direction": 1, "pos": [0, 0, 1], "anchor": [0, 1]}]})");
  std::vector<std::string> events;
  auto tree = mgr_tui().loadtui("t.tui", [&](const TuiEvent& e) {
    events.push_back(e.name + ":" + e.phase + ":" + e.target->id);
    return true;
  });
  ASSERT_TRUE(tree);
  platform::stage().insert(tree);
  using platform::TouchPhase;
  auto& input = platform::input();
  input.touch(TouchPhase::Began, {50, 40});
  input.touch(TouchPhase::Moved, {50, 20});  // 20 up: scrolling, not pressing
  input.touch(TouchPhase::Moved, {50, -20});
  input.touch(TouchPhase::Ended, {50, -20});
  auto view = std::dynamic_pointer_cast<platform::widget::ScrollView>(
      tree->tui_all_as<TuiElement>("sv")->children().front());
  ASSERT_TRUE(view);
  // The finger moves 60 in all, but its first 20 go into turning the press into a scroll. Only the
  // way from y 20 to -20 moves the content, hence -40.
  EXPECT_DOUBLE_EQ(view->offset().y, -40);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "touch:began:btn_row");
  // The button heard of the press before the scroll began, so it must be told that the press is
  // off; the later release belongs to the scroll view.
  EXPECT_EQ(events[1], "touch:cancelled:btn_row");
  EXPECT_EQ(std::count(events.begin(), events.end(), "touch:ended:btn_row"), 0);
  EXPECT_EQ(events.back(), "scroll:ended:sv");
  // A tap without movement still presses the button.
  events.clear();
  // Scrolled up by 40, the button now spans y -30 to 30, so this tap still hits it.
  input.touch(TouchPhase::Began, {50, 20});
  input.touch(TouchPhase::Ended, {50, 20});
  EXPECT_EQ(events, (std::vector<std::string>{"touch:began:btn_row", "touch:ended:btn_row"}));
}

// The pressed picture is decoded on the first press only, and then covers the default box.
TEST_F(MediaTest, AButtonDecodesItsPressedPictureWhenFirstPressed) {
  writePicture("ui/up.png", 80, 40, 0xFF0000FFu);
  writePicture("ui/down.png", 20, 10, 0xFFFF0000u);  // stretched to the default's size
  writeRes("t.tui", R"({"type": "group", "children": [
    {"type": "button", "id": "btn", "imagedefault": ["", "ui/up.png"],
     "imageover": ["", "ui/down.png"], "pos": [0, 0, 1], "anchor": [0, 1]}]})");
  auto tree = mgr_tui().loadtui("t.tui", [](const TuiEvent&) { return true; });
  ASSERT_TRUE(tree);
  platform::stage().insert(tree);
  // Counted after the layout is built, so any growth from here on comes from drawing or pressing.
  const std::size_t decoded = platform::bitmaps().size();
  // Exactly as large as the button, so a pressed picture left at 20 x 10 would let other colours
  // show.
  auto renderer = platform::Renderer::offscreen(80, 40);
  ASSERT_TRUE(renderer);
  // Draws the stage and gives the set of colours found in the frame. A set of one colour means
  // that a single picture covers every pixel.
  auto shown = [&] {
    renderer->drawFrame(platform::stage());
    auto frame = renderer->capture();
    std::set<std::uint32_t> colors;
    for (int y = 0; y < frame->h; ++y) {
      // Rows may be padded, so each one is found by the pitch, which counts bytes, before reading
      // it as 32-bit pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
      colors.insert(row, row + frame->w);
    }
    return colors;
  };
  using Colors = std::set<std::uint32_t>;
  EXPECT_EQ(shown(), Colors{0xFF0000FFu});
  EXPECT_EQ(platform::bitmaps().size(), decoded);
  auto& input = platform::input();
  // The second press must find the picture already decoded: the count stays at one more than
  // before, not two.
  for (int press = 0; press < 2; ++press) {
    input.touch(platform::TouchPhase::Began, {40, 20});
    EXPECT_EQ(shown(), Colors{0xFFFF0000u}) << press;
    input.touch(platform::TouchPhase::Ended, {40, 20});
    EXPECT_EQ(shown(), Colors{0xFF0000FFu}) << press;
    EXPECT_EQ(platform::bitmaps().size(), decoded + 1) << press;
  }
  tree->removeSelf();
}

// A pressed picture that cannot be loaded leaves the default one showing.
TEST_F(MediaTest, AButtonWithoutItsPressedPictureStillPresses) {
  writePicture("ui/up.png", 80, 40, 0xFF0000FFu);
  writeRes("t.tui", R"({"type": "group", "children": [
    {"type": "button", "id": "btn", "imagedefault": ["", "ui/up.png"],
     "imageover": ["", "ui/gone.png"], "pos": [0, 0, 1], "anchor": [0, 1]}]})");
  std::vector<std::string> phases;
  auto tree = mgr_tui().loadtui("t.tui", [&](const TuiEvent& e) {
    phases.push_back(e.phase);
    return true;
  });
  ASSERT_TRUE(tree);
  platform::stage().insert(tree);
  auto renderer = platform::Renderer::offscreen(80, 40);
  ASSERT_TRUE(renderer);
  auto& input = platform::input();
  for (int press = 0; press < 2; ++press) {
    input.touch(platform::TouchPhase::Began, {40, 20});
    renderer->drawFrame(platform::stage());
    auto frame = renderer->capture();
    ASSERT_TRUE(frame);
    // The default picture fills the whole frame, so its first pixel is enough to tell that it
    // still shows.
    EXPECT_EQ(static_cast<const std::uint32_t*>(frame->pixels)[0], 0xFF0000FFu) << press;
    input.touch(platform::TouchPhase::Ended, {40, 20});
  }
  // The missing picture must not cost the handler any event, on the first press or the second.
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "began", "ended"}));
  tree->removeSelf();
}

}  // namespace

namespace {

// Every key of every node of the every-type layout, replaced in turn by values of every wrong
// shape: the loader must build something or nothing, never crash or throw.
TEST_F(MediaTest, EveryKeyOfTheWrongShapeIsSurvived) {
  const auto data = std::filesystem::path(WORDPIC_SOURCE_DIR) / "tests/data/ui";
  platform::files().setResourceFolders({data, std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
  cfg().set("errorlog", false);  // thousands of lines otherwise
  const Json original =
      *platform::parseJson(*platform::Files::readPath(data / "all_node_types.tui"));
  // Includes a number far beyond any integer type, a negative one for sizes, and lists that are
  // empty, too short or of mixed types.
  const Json wrongs = Json::parse(R"([null, "x", -1e9, 1e300, [], {}, [1], [1, "a", 3], true])");
  std::vector<Json::json_pointer> places;
  // Records the path of each key, such as /children/0/pos, and then goes down into the nodes under
  // "children". The list itself is recorded too, so it is also replaced as a whole. A
  // std::function is used because the lambda calls itself by name.
  std::function<void(const Json&, const Json::json_pointer&)> collect =
      [&](const Json& node, const Json::json_pointer& at) {
        if (!node.is_object()) return;
        for (const auto& [key, value] : node.items()) {
          places.push_back(at / key);
          if (key == "children" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) collect(value[i], at / key / i);
          }
        }
      };
  collect(original, Json::json_pointer());
  // With few or no paths collected, the loops below would pass without testing much.
  ASSERT_GT(places.size(), 100u);
  auto renderer = platform::Renderer::offscreen(64, 114);
  ASSERT_TRUE(renderer);
  // Maps the full content area onto a frame a tenth of its size, which keeps the many draws cheap.
  renderer->setContentSize({640, 1136});
  std::size_t built = 0;
  for (const auto& place : places) {
    for (const auto& wrong : wrongs) {
      // A new copy for each value, so exactly one key is wrong at a time.
      Json broken = original;
      broken[place] = wrong;
      TuiBuild build;
      // The tree is built from JSON in memory instead of through loadtui, so the handler and file
      // name are supplied by hand.
      build.handler = std::make_shared<const TuiHandler>([](const TuiEvent&) { return true; });
      build.files.emplace_back("all_node_types.tui");
      auto tree = mgr_tui().newTUIObject(broken, nullptr, build);
      if (!tree) continue;
      ++built;
      // Sizes and numbers out of range must draw too.
      if (wrong.is_number()) renderer->drawFrame(*tree);
    }
  }
  // Building nothing is allowed for a single value, but a loader that refused them all must not
  // pass.
  EXPECT_GT(built, 0u);
}

}  // namespace
