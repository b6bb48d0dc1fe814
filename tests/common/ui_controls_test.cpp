// Labels, text fields (device and simulator) and the text input popup.
#include <gtest/gtest.h>

#include "common/common_env.h"
#include "common/mgr_popup.h"
#include "common/mgr_tui.h"
#include "common/pop_input.h"
#include "common/ui_label.h"
#include "common/ui_text.h"
#include "common/ui_text_keyboard.h"
#include "platform/backend/engine.h"
#include "platform/device.h"
#include "platform/display/rect.h"
#include "platform/files.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/loop.h"
#include "platform/native/native_layer.h"
#include "platform/scene.h"

namespace {

// Text drawn in a font of fixed size: the test resource folder has no font files, so measured
// sizes come from a text object we size ourselves.
platform::Bounds textBox(const LabelElement& label) {
  // Changes the label it measures: with the width at 0 the text reports its own extent instead of
  // the wrapping width. Its x and y are taken as the middle, so a text 40 wide at x 180 spans 160
  // to 200.
  auto text = label.label_obj;
  text->width = 0;
  const platform::Size s = text->contentSize();
  return {text->x - s.width / 2, text->y - s.height / 2, text->x + s.width / 2,
          text->y + s.height / 2, true};
}

// Fixture with real fonts and a registered input popup. Its helpers turn taps into touches at a
// point, at the middle of an object or on a key found by its id.
class ControlsTest : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    // Real fonts, so that texts have a size.
    platform::files().setResourceFolders({res, std::filesystem::path(WORDPIC_SOURCE_DIR) / "res"});
    mgr_popup().registerPopup(std::string(PopInput::kName),
                              [] { return std::make_shared<PopInput>(); });
  }
  // Sets the profile before starting the engine again. With the manual clock, slides and fades
  // move on when a test advances the loop, not with real time.
  static void useProfile(std::string_view name) {
    platform::device().use(*platform::findProfile(name));
    platform::startEngine(std::make_unique<platform::ManualClock>());
  }
  // No loop time passes between the two touches, so a tap during an animation meets it exactly
  // where it stood.
  static void tapAt(platform::Point p) {
    platform::input().touch(platform::TouchPhase::Began, p);
    platform::input().touch(platform::TouchPhase::Ended, p);
  }
  static void tapObject(const platform::DisplayObject& object) {
    const platform::Bounds b = object.contentBounds();
    tapAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
  }
  // A failed ASSERT leaves this helper but not the test that called it, so a missing key is
  // reported and the test carries on.
  static void tapKey(std::string_view id) {
    auto key = platform::nativeLayer().findById(id);
    ASSERT_TRUE(key) << id;
    tapObject(*key);
  }
};

TEST_F(ControlsTest, LabelAlignsItsTextInTheBox) {
  // Alignments may be words or numbers: 0 means left or top, 2 means right or bottom.
  struct Case {
    Json halign, valign;
    double left, top, right, bottom;  // NAN: not checked
  } cases[] = {
      {"right", "center", NAN, NAN, 200, NAN}, {2, 2, NAN, NAN, 200, 50},
      {"left", "top", 0, 0, NAN, NAN},         {0, 0, 0, 0, NAN, NAN},
      {"middle", 7, NAN, NAN, NAN, NAN},  // anything else centres
  };
  for (const auto& c : cases) {
    auto label = ui_label::newLabel(
        {{"text", "Score"}, {"boxsize", {200, 50}}, {"halign", c.halign}, {"valign", c.valign}});
    const platform::Bounds box = textBox(*label);
    // Without this, a text with no width, as when a font is missing, could still meet the edge
    // checks.
    ASSERT_GT(box.width(), 10);
    if (!std::isnan(c.left)) {
      EXPECT_NEAR(box.xMin, c.left, 1e-9);
    }
    if (!std::isnan(c.top)) {
      EXPECT_NEAR(box.yMin, c.top, 1e-9);
    }
    if (!std::isnan(c.right)) {
      EXPECT_NEAR(box.xMax, c.right, 1e-9);
    }
    if (!std::isnan(c.bottom)) {
      EXPECT_NEAR(box.yMax, c.bottom, 1e-9);
    }
    // Holds for the last row alone, which has no edge to compare; the text's middle must then lie
    // at half of 200.
    if (std::isnan(c.left) && std::isnan(c.right)) {
      EXPECT_NEAR(label->label_obj->x, 100, 1e-9) << c.halign;
    }
  }
  auto centred = ui_label::newLabel({{"text", "x"}, {"boxsize", {200, 50}}});
  EXPECT_DOUBLE_EQ(centred->label_obj->x, 100);
  EXPECT_DOUBLE_EQ(centred->label_obj->y, 25);
  EXPECT_EQ(centred->logicalSize(), (platform::Size{200, 50}));
}

TEST_F(ControlsTest, LabelTextsDefaultsAndColours) {
  auto label = ui_label::newLabel(Json::object());
  // A label without a text holds one space, whereas an empty text set later stays empty.
  EXPECT_EQ(label->getText(), " ");
  EXPECT_EQ(label->label_obj->fontSize, 20);
  EXPECT_EQ(label->label_obj->color, (platform::Color{1, 1, 1, 1}));
  // A box of 0 x 0 centres the text on the label's origin.
  EXPECT_DOUBLE_EQ(label->label_obj->x, 0);
  label->setText("");
  EXPECT_EQ(label->getText(), "");
  // Numbers are accepted as texts, and a whole number is written without decimals.
  label->setText(12.5);
  EXPECT_EQ(label->getText(), "12.5");
  label->setText(3);
  EXPECT_EQ(label->getText(), "3");
  // Channels are given from 0 to 255 and kept from 0 to 1. Blue is left out here and ends as 1.
  label->setTextColor(255, 0);
  EXPECT_EQ(label->label_obj->color, (platform::Color{1, 0, 1, 1}));
  // A font size that is not a number gives the default of 20 rather than an error.
  auto sized = ui_label::newLabel({{"fontsize", "big"}, {"color", {0, 0, 0}}, {"text", 7}});
  EXPECT_EQ(sized->label_obj->fontSize, 20);
  EXPECT_EQ(sized->getText(), "7");
  EXPECT_EQ(sized->label_obj->color, (platform::Color{0, 0, 0, 1}));
  // Wrapped labels align their lines by halign and centre them without it.
  auto wrapped = ui_label::newLabel({{"text", "a b"}, {"boxsize", {100, 50}}, {"wrap", true}});
  EXPECT_EQ(wrapped->label_obj->align, platform::TextAlign::Center);
  EXPECT_DOUBLE_EQ(wrapped->label_obj->width, 100);
  auto left = ui_label::newLabel({{"boxsize", {100, 50}}, {"wrap", true}, {"halign", 0}});
  EXPECT_EQ(left->label_obj->align, platform::TextAlign::Left);
}

TEST_F(ControlsTest, NativeFieldSizesAndBackgrounds) {
  // With the second argument false, 40 comes out as 20 at a third argument of 1 but stays 40 at
  // 0.4. With it true, 0.4 gives 20 as well.
  EXPECT_EQ(ui_text::nativeFontSize(40, false, 1), 20);
  EXPECT_EQ(ui_text::nativeFontSize(40, false, 0.4), 40);
  EXPECT_EQ(ui_text::nativeFontSize(40, true, 0.4), 20);
  EXPECT_EQ(ui_text::nativeFontSize(std::nullopt, false, 1), 20);
  EXPECT_TRUE(ui_text::nativeBackground("iPhone OS", "10.3"));
  EXPECT_FALSE(ui_text::nativeBackground("iPhone OS", "4.2"));
  // The version limit belongs to iPhone OS: Android 4 passes although 4.2 fails there.
  EXPECT_TRUE(ui_text::nativeBackground("Android", "4"));
}

TEST_F(ControlsTest, DeviceFieldTypesAndReportsItsEvents) {
  std::vector<std::string> events;
  ui_text::TextFieldParams params;
  params.width = 300;
  params.height = 60;
  params.onInputEvent = [&](const ui_text::TextInputEvent& e) {
    // The suffix records whether the keyboard still had focus inside the callback, so the list
    // also checks when focus is lost relative to the events.
    events.push_back(e.phase + ":" + e.text + ":" + e.newCharacters +
                     (platform::keyboard().hasFocus() ? ":focus" : ""));
  };
  params.size = 40;
  auto field = ui_text::newText(params);
  EXPECT_EQ(field->getText(), "");
  EXPECT_EQ(field->nativeFontSize, 20);
  platform::stage().insert(field);
  tapAt({150, 30});
  EXPECT_TRUE(platform::keyboard().type("h\xC3\xA9"));
  // One Backspace removes the whole accented letter, both of its bytes, and leaves "h".
  platform::keyboard().press(platform::EditKey::Backspace);
  platform::keyboard().type("y");
  platform::keyboard().press(platform::EditKey::Enter);
  // Enter gives up focus before "submitted" is reported, so the last two entries lack the suffix.
  // "ended" carries no text, yet the field keeps "hy".
  EXPECT_EQ(events, (std::vector<std::string>{"began:::focus", "editing:h\xC3\xA9:h\xC3\xA9:focus",
                                              "editing:h::focus", "editing:hy:y:focus",
                                              "submitted:hy:", "ended::"}));
  EXPECT_EQ(field->getText(), "hy");
  EXPECT_FALSE(platform::keyboard().type("z"));
}

TEST_F(ControlsTest, SimulatorKeyboardTypesAShiftBBackspace) {
  // The profile has to be set before newText, which then builds a drawn field with a key panel
  // instead of the device's field.
  useProfile("simulator");
  ui_text::TextFieldParams params;
  params.left = 40;
  params.top = 100;
  params.width = 400;
  params.height = 60;
  params.text = "ignored";
  auto field = ui_text::newText(params);
  platform::stage().insert(field);
  EXPECT_EQ(field->getText(), "");  // the drawn field starts empty
  auto* keyboard = field->keyboard();
  ASSERT_TRUE(keyboard);
  EXPECT_FALSE(keyboard->isOpen());
  tapObject(*field->background());
  EXPECT_TRUE(keyboard->isOpen());
  platform::loop().advance(300);  // the panel slides in
  EXPECT_DOUBLE_EQ(keyboard->y, 0);
  tapKey("softkey_a");
  // Shift is tapped before the letter, not held, and turns the following b into B.
  tapKey("softkey_shift");
  tapKey("softkey_b");
  EXPECT_EQ(field->getText(), "aB");
  tapKey("softkey_backspace");
  EXPECT_EQ(field->getText(), "a");
  // A physical keyboard (or a script's `type`) types into the same buffer while it is open.
  EXPECT_TRUE(platform::keyboard().type("cd"));
  EXPECT_EQ(field->getText(), "acd");
  platform::keyboard().press(platform::EditKey::Backspace);
  EXPECT_EQ(field->getText(), "ac");
  // Enter stops the typing at once, but the panel needs time to slide out. That is why isOpen is
  // checked before the loop advances and visible after it.
  tapKey("softkey_enter");
  EXPECT_FALSE(keyboard->isOpen());
  EXPECT_FALSE(platform::keyboard().type("x"));
  platform::loop().advance(300);
  EXPECT_FALSE(keyboard->visible);
  // A field removed while its keyboard is open takes the keyboard down.
  field->setFocus(true);
  EXPECT_TRUE(keyboard->isOpen());
  // Looked up while the panel is open, so that the test still holds a key to tap once the field is
  // gone.
  auto shared = platform::nativeLayer().findById("softkey_a");
  field->tui_removeSelf();
  field.reset();
  EXPECT_FALSE(keyboard->isOpen());
  tapObject(*shared);  // typing into nothing is harmless
}

TEST_F(ControlsTest, InputPopupReportsAfterItClosed) {
  // The last row presses cancel without a handler: the popup must still close, and no callback
  // runs.
  struct Case {
    std::string button;
    bool withCancel;
    std::string typed;
    std::vector<std::string> expected;
  } cases[] = {
      {"btn_ok", true, "", {"ok:"}},
      {"btn_ok", false, "bonus 3", {"ok:bonus 3"}},
      {"btn_cancel", true, "x", {"cancel"}},
      {"btn_cancel", false, "x", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button + " " + c.typed);
    std::vector<std::string> calls;
    PopupShowOptions options;
    options.isModal = true;
    options.bgalpha = 0;
    options.params.data = {{"title", "Console"}, {"msg", "Command"}};
    options.params.actions["onOk"] = [&](const Json& text) {
      calls.push_back("ok:" + text.get<std::string>());
    };
    if (c.withCancel)
      options.params.actions["onCancle"] = [&](const Json&) { calls.push_back("cancel"); };
    mgr_popup().show(PopInput::kName, options);
    auto popup = std::dynamic_pointer_cast<PopInput>(mgr_popup().find(PopInput::kName));
    ASSERT_TRUE(popup);
    platform::loop().advance(100);
    // A weak pointer does not keep the field alive, so its expiry after the tap proves that the
    // popup let go of it.
    std::weak_ptr<TextFieldElement> field = popup->inputText;
    ASSERT_FALSE(field.expired());
    // Typed without a tap on the field first, so the popup itself must have given it the focus
    // while opening.
    if (!c.typed.empty()) platform::keyboard().type(c.typed);
    tapObject(*popup->alertGroup->findById(c.button));
    // The field goes at once; the callbacks only after the 10 ms fade.
    EXPECT_TRUE(field.expired());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(popup->exitByButtonName, c.button);
    platform::loop().advance(100);
    EXPECT_EQ(calls, c.expected);
    EXPECT_FALSE(mgr_popup().find(PopInput::kName));
  }
}

TEST_F(ControlsTest, InputPopupPressedWhileAnotherPopupLeavesStaysUsable) {
  mgr_popup().registerPopup("pop_under", [] { return MgrPopup::newDlgScene(); });
  mgr_popup().show("pop_under");
  std::vector<std::string> typed;
  PopupShowOptions options;
  options.params.actions["onOk"] = [&](const Json& text) {
    typed.push_back(text.get<std::string>());
  };
  mgr_popup().show(PopInput::kName, options);
  auto popup = std::dynamic_pointer_cast<PopInput>(mgr_popup().find(PopInput::kName));
  ASSERT_TRUE(popup);
  platform::loop().advance(100);
  PopupHideOptions slow;
  slow.effect = "fade";
  // No loop time passes before the tap on "Ok", so the fade of the lower popup is still running
  // then.
  mgr_popup().hide(*mgr_popup().find("pop_under"), slow);
  // "Ok" while the popup below runs its exit: refused, and the box keeps its field.
  tapObject(*popup->alertGroup->findById("btn_ok"));
  ASSERT_TRUE(popup->inputText);
  EXPECT_TRUE(popup->inputText->parent());
  // Long enough for the lower popup to leave, after which the same box accepts typing and closes
  // normally.
  platform::loop().advance(500);
  platform::keyboard().type("go");
  tapObject(*popup->alertGroup->findById("btn_ok"));
  platform::loop().advance(100);
  // A single entry shows that the refused press reported nothing; otherwise an empty text would
  // come before "go".
  EXPECT_EQ(typed, (std::vector<std::string>{"go"}));
}

TEST_F(ControlsTest, InputPopupWithoutBackgroundStillBlocksTheScreen) {
  bool screenTouched = false;
  // Lies below the popup because it is inserted first. With its anchor at 0 it spans the area from
  // the origin to 640 x 1136, so a touch that gets through the popup at (20, 1100) would reach it.
  auto floor = std::make_shared<platform::Rect>(640, 1136);
  floor->anchorX = floor->anchorY = 0;
  floor->onTouch = [&](const platform::TouchEvent&) { return screenTouched = true; };
  platform::stage().insert(floor);
  PopupShowOptions options;
  options.isModal = true;
  options.bgalpha = 0;
  mgr_popup().show(PopInput::kName, options);
  platform::loop().advance(100);
  tapAt({20, 1100});
  EXPECT_FALSE(screenTouched);
  auto popup = mgr_popup().find(PopInput::kName);
  // The background's first child is fully transparent, so blocking touches must not depend on its
  // being seen.
  EXPECT_DOUBLE_EQ(popup->bg->children()[0]->alpha, 0);
}

}  // namespace

namespace {

TEST_F(ControlsTest, TipBoxFadesOutAndGoes) {
  auto tip = mgr_tui().showTip("Saved");
  ASSERT_TRUE(tip);
  const platform::Size content = tui_contentSize(nullptr);
  EXPECT_EQ(tip->parent(), &platform::stage());
  EXPECT_DOUBLE_EQ(tip->x, content.width / 2);
  EXPECT_DOUBLE_EQ(tip->y, content.height / 2);
  // The text is the last child, which puts it above the rest of the tip.
  auto label = std::dynamic_pointer_cast<LabelElement>(tip->children().back());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getText(), "Saved");
  EXPECT_EQ(label->label_obj->fontSize, 40);
  // Halfway through the fade at 750 ms, with some tolerance. At 1550 ms in all the tip has left
  // the stage; the pointer held here keeps it alive so that its parent can still be asked.
  platform::loop().advance(750);
  EXPECT_NEAR(tip->alpha, 0.5, 0.05);
  platform::loop().advance(800);
  EXPECT_EQ(tip->parent(), nullptr);
}

}  // namespace
