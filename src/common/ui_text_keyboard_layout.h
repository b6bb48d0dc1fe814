// The software keyboard of the desktop simulator as data: its two layouts (letters, symbols), where
// every key lies on the panel, how each key is labelled, and what a key press does to the text
// buffer. The drawn keyboard (ui_text_keyboard) shows and animates what this file decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"

namespace softkbd {

enum class KeyKind { Character, Shift, Backspace, Switch, Space, Enter };
enum class Layout { Letters, Symbols };

struct KeySpec {
  KeyKind kind = KeyKind::Character;
  std::string value;    // the character a character key types; the caption of the others
  double percent = 10;  // width as a percentage of the panel's inner width
};

// The four rows of a layout, top to bottom.
const std::vector<std::vector<KeySpec>>& rows(Layout layout);

// The caption drawn on a key: upper-case, except ".?123", "space" and "enter" in lower case.
std::string keyLabel(const KeySpec& key);
// 12 for ".?123", "ABC", "space" and "enter"; 15 for every other key.
double keyFontSize(const KeySpec& key);

// The panel: the lower part of the content area from y = 3 H / 5 - 10 to the bottom.
platform::Bounds panelBox(platform::Size content);

struct PlacedKey {
  KeySpec key;
  platform::Bounds box;  // in content coordinates, y down
};
// Every key of a layout with its box: four rows of equal height in the panel less a 5-unit margin;
// a key is its percentage of the inner width less 10 wide and a quarter of the inner height less
// 10 high, keys 10 apart, each row centred.
std::vector<PlacedKey> placeKeys(Layout layout, platform::Size content);

// What a key press asks of the drawn keyboard.
struct PressOutcome {
  bool writeBuffer = false;  // copy the buffer into the field
  bool close = false;        // slide the keyboard away
  bool relabel = false;      // redraw: the layout or the shift state changed
};

// The buffer and modes of one keyboard.
class KeyboardState {
 public:
  // Opening for a field starts from its text; layout and shift stay as they were.
  void open(std::string text);
  PressOutcome press(const KeySpec& key);
  // Text typed on a physical keyboard while the panel is open: appended as it comes.
  void typeText(std::string_view text) { buffer_ += text; }

  const std::string& buffer() const { return buffer_; }
  bool shift() const { return shift_; }
  Layout layout() const { return layout_; }

 private:
  std::string buffer_;
  bool shift_ = false;
  Layout layout_ = Layout::Letters;
};

}  // namespace softkbd
