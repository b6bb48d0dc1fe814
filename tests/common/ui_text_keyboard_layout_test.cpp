/*
 * Exercises the on-screen keyboard without drawing it: how key presses change KeyboardState, where
 * placeKeys puts the keys, and which label and font size a key gets. Keys are looked up in the
 * layout tables by value and handed to press(), whose PressOutcome tells the caller whether to
 * write the buffer, relabel the keys or close.
 */
#include "common/ui_text_keyboard_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace softkbd;

// Matches on the key's value, not its label, so the key shown as "Q" is found as "q". The result
// refers into what rows() returns, so that table has to outlive the call. A missing key throws,
// which fails the test.
const KeySpec& findKey(Layout layout, std::string_view value) {
  for (const auto& row : rows(layout)) {
    for (const auto& key : row) {
      if (key.value == value) return key;
    }
  }
  throw std::runtime_error("no key " + std::string(value));
}

TEST(SoftKeyboard, TypingAShiftBBackspaceLeavesA) {
  KeyboardState state;
  state.open("");
  EXPECT_TRUE(state.press(findKey(Layout::Letters, "a")).writeBuffer);
  EXPECT_TRUE(state.press(findKey(Layout::Letters, "\xE2\x86\x91")).relabel);
  EXPECT_TRUE(state.shift());
  // With shift on, the key whose value is "b" adds "B".
  state.press(findKey(Layout::Letters, "b"));
  EXPECT_EQ(state.buffer(), "aB");
  state.press(findKey(Layout::Letters, "\xE2\x86\x90"));
  EXPECT_EQ(state.buffer(), "a");
}

TEST(SoftKeyboard, KeysEditTheBufferAndEnterCloses) {
  KeyboardState state;
  state.open("caf\xC3\xA9");  // typed elsewhere, ends in a two-byte letter
  state.press(findKey(Layout::Letters, "\xE2\x86\x90"));
  // One backspace has to drop both bytes of the last letter; dropping one would leave broken
  // UTF-8.
  EXPECT_EQ(state.buffer(), "caf");
  state.press(findKey(Layout::Letters, "space"));
  EXPECT_TRUE(state.press(findKey(Layout::Letters, ".?123")).relabel);
  EXPECT_EQ(state.layout(), Layout::Symbols);
  state.press(findKey(Layout::Symbols, "7"));
  state.press(findKey(Layout::Symbols, "@"));
  const PressOutcome enter = state.press(findKey(Layout::Symbols, "enter"));
  EXPECT_TRUE(enter.close && enter.writeBuffer);
  EXPECT_EQ(state.buffer(), "caf 7@");
  state.press(findKey(Layout::Symbols, "ABC"));
  EXPECT_EQ(state.layout(), Layout::Letters);
  KeyboardState empty;
  // Backspace on an empty buffer changes nothing, here in a state that was never opened.
  empty.press(findKey(Layout::Letters, "\xE2\x86\x90"));
  EXPECT_EQ(empty.buffer(), "");
}

TEST(SoftKeyboard, KeysLieInCentredRowsOnThePanel) {
  const platform::Size content{640, 1136};
  const platform::Bounds panel = panelBox(content);
  EXPECT_DOUBLE_EQ(panel.yMin, 3 * 1136.0 / 5 - 10);
  EXPECT_DOUBLE_EQ(panel.yMax, 1136);
  // Inner area: 630 wide from x 5, (1136 - 671.6 - 10) high from y 676.6.
  const double innerW = 630, innerH = panel.height() - 10, innerTop = panel.yMin + 5;
  const auto keys = placeKeys(Layout::Letters, content);
  // Keys come row by row, so index 10 opens the second row and 28 to 30 form the last, with the
  // space bar at 29.
  ASSERT_EQ(keys.size(), 10u + 9u + 9u + 3u);
  const auto& q = keys[0].box;
  // Ten keys share 630, which gives a pitch of 63, of which 10 is the gap.
  EXPECT_DOUBLE_EQ(q.width(), 63 - 10);
  EXPECT_DOUBLE_EQ(q.height(), innerH / 4 - 10);
  EXPECT_DOUBLE_EQ(q.xMin, 5 + 5);  // a full row is 10 short of the inner width, centred
  EXPECT_DOUBLE_EQ(q.yMin, innerTop + 5);
  EXPECT_DOUBLE_EQ(keys[1].box.xMin - q.xMax, 10);
  // Nine keys of the second row: centred, so they start half a key further in.
  EXPECT_DOUBLE_EQ(keys[10].box.xMin, 5 + (innerW - (9 * 53 + 80)) / 2);
  EXPECT_DOUBLE_EQ(keys[10].box.yMin, innerTop + innerH / 4 + 5);
  // The space bar is 52 % of the inner width less 10, in the middle of the last row.
  const auto& space = keys[29];
  EXPECT_EQ(space.key.kind, KeyKind::Space);
  EXPECT_DOUBLE_EQ(space.box.width(), 0.52 * innerW - 10);
  EXPECT_DOUBLE_EQ((space.box.xMin + space.box.xMax) / 2, 320);
  const auto symbols = placeKeys(Layout::Symbols, content);
  EXPECT_EQ(symbols.size(), 10u + 10u + 7u + 3u);
}

TEST(SoftKeyboard, LabelsAndTheirSizes) {
  // The last value and "ABC" are both three bytes long yet get sizes 15 and 12, so the size cannot
  // follow from the byte length.
  struct Case {
    Layout layout;
    std::string_view value, label;
    double size;
  } cases[] = {
      {Layout::Letters, "q", "Q", 15},
      {Layout::Letters, ".?123", ".?123", 12},
      {Layout::Letters, "space", "space", 12},
      {Layout::Letters, "enter", "enter", 12},
      {Layout::Symbols, "ABC", "ABC", 12},
      {Layout::Symbols, "$", "$", 15},
      {Layout::Letters, "\xE2\x86\x91", "\xE2\x86\x91", 15},
  };
  for (const auto& c : cases) {
    const KeySpec& key = findKey(c.layout, c.value);
    EXPECT_EQ(keyLabel(key), c.label);
    EXPECT_EQ(keyFontSize(key), c.size) << c.value;
  }
}

}  // namespace
