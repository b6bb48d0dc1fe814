/*
 * Holds the key tables, works out where each key lies and applies key presses to the text buffer,
 * without drawing anything. placeKeys() takes the rows of a layout and turns their percentages
 * into boxes inside panelBox(). KeyboardState::press() changes the buffer or the modes and reports
 * what the caller must do next. After a relabel outcome the caller has to place the keys again,
 * since the layout may have changed.
 */
#include "common/ui_text_keyboard_layout.h"

#include <cctype>

#include "platform/utf8.h"

namespace softkbd {

namespace {

std::vector<KeySpec> characters(std::initializer_list<std::string_view> values, double percent) {
  std::vector<KeySpec> keys;
  for (std::string_view v : values) keys.push_back({KeyKind::Character, std::string(v), percent});
  return keys;
}

std::vector<KeySpec> joined(std::vector<std::vector<KeySpec>> parts) {
  std::vector<KeySpec> row;
  for (auto& part : parts) row.insert(row.end(), part.begin(), part.end());
  return row;
}

// Works byte by byte. The cast is needed because toupper() is undefined for negative values, and
// in the default C locale the bytes of the arrow captions pass through unchanged.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid. The percentages of a row add up to 100 at most (the second letter row has
// 90); a larger sum would push keys past the panel's margin.
const std::vector<std::vector<KeySpec>>& rows(Layout layout) {
  static const std::vector<std::vector<KeySpec>> letters = {
      characters({"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}, 10),
      characters({"a", "s", "d", "f", "g", "h", "j", "k", "l"}, 10),
      joined({{{KeyKind::Shift, "\xE2\x86\x91", 15}},
              characters({"z", "x", "c", "v", "b", "n", "m"}, 10),
              {{KeyKind::Backspace, "\xE2\x86\x90", 15}}}),
      {{KeyKind::Switch, ".?123", 24},
       {KeyKind::Space, "space", 52},
       {KeyKind::Enter, "enter", 24}},
  };
  static const std::vector<std::vector<KeySpec>> symbols = {
      characters({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, 10),
      characters({"-", "/", ":", ";", "(", ")", "$", "&", "@", "\""}, 10),
      joined({characters({"#", ".", ",", "?", "!", "'"}, 14),
              {{KeyKind::Backspace, "\xE2\x86\x90", 16}}}),
      {{KeyKind::Switch, "ABC", 24}, {KeyKind::Space, "space", 52}, {KeyKind::Enter, "enter", 24}},
  };
  return layout == Layout::Letters ? letters : symbols;
}

std::string keyLabel(const KeySpec& key) {
  if (key.value == ".?123" || key.value == "space" || key.value == "enter") return key.value;
  return upper(key.value);
}

double keyFontSize(const KeySpec& key) {
  const bool small =
      key.value == ".?123" || key.value == "ABC" || key.value == "space" || key.value == "enter";
  return small && key.kind != KeyKind::Character ? 12 : 15;
}

platform::Bounds panelBox(platform::Size content) {
  return {0, 3 * (content.height / 5) - 10, content.width, content.height, true};
}

// For a content area of 320 x 480 the panel starts at y = 278, the inner area is 310 x 192, and a
// row takes 48 with keys 38 high. A key of 10 percent is 31 - 10 = 21 wide.
std::vector<PlacedKey> placeKeys(Layout layout, platform::Size content) {
  const platform::Bounds panel = panelBox(content);
  const double innerLeft = panel.xMin + 5, innerTop = panel.yMin + 5;
  const double innerW = panel.width() - 10, innerH = panel.height() - 10;
  const double rowHeight = innerH / 4, keyHeight = rowHeight - 10;
  std::vector<PlacedKey> placed;
  const auto& layoutRows = rows(layout);
  for (std::size_t r = 0; r < layoutRows.size(); ++r) {
    const auto& row = layoutRows[r];
    // Starts with the gaps between keys, so a row must hold at least one key. Ten keys of 21 give
    // 90 + 210 = 300, which centres the row from x = 10 to 310.
    double rowWidth = 10.0 * static_cast<double>(row.size() - 1);
    for (const auto& key : row) rowWidth += key.percent * innerW / 100 - 10;
    double left = innerLeft + (innerW - rowWidth) / 2;
    const double top = innerTop + static_cast<double>(r) * rowHeight + 5;
    for (const auto& key : row) {
      const double width = key.percent * innerW / 100 - 10;
      placed.push_back({key, {left, top, left + width, top + keyHeight, true}});
      left += width + 10;
    }
  }
  return placed;
}

void KeyboardState::open(std::string text) {
  buffer_ = std::move(text);
}

PressOutcome KeyboardState::press(const KeySpec& key) {
  switch (key.kind) {
    case KeyKind::Character:
      // Shift works as a lock: it stays on after a character, and across a layout switch, until it
      // is pressed again.
      buffer_ += shift_ ? upper(key.value) : key.value;
      return {.writeBuffer = true};
    case KeyKind::Space:
      buffer_ += ' ';
      return {.writeBuffer = true};
    // The range runs from the first character to the last but one, so "abc" becomes "ab". An empty
    // buffer stays empty and is still written to the field.
    case KeyKind::Backspace:
      // Whole characters go, so a text typed elsewhere in another script stays valid UTF-8.
      if (!buffer_.empty()) buffer_ = platform::utf8::sub(buffer_, 1, -2);
      return {.writeBuffer = true};
    case KeyKind::Shift:
      shift_ = !shift_;
      return {.relabel = true};
    case KeyKind::Switch:
      layout_ = layout_ == Layout::Letters ? Layout::Symbols : Layout::Letters;
      return {.relabel = true};
    case KeyKind::Enter:
      return {.writeBuffer = true, .close = true};
  }
  return {};
}

}  // namespace softkbd
