// One paragraph as the typesetter sets it: its bidirectional levels, resolved once, and the font
// every character is drawn with. Any line of it (a range of its characters) can then be cut into
// the pieces the shaper draws, from left to right.
#pragma once

#include <string_view>
#include <vector>

#include "platform/display/bidi.h"
#include "platform/display/font_library.h"
#include "platform/display/typesetter.h"

namespace platform {

class TextParagraph {
 public:
  // Text without paragraph breaks, in a font name of the font library. A character that no font
  // has is reported once (font_library.h) and drawn as the box of the font it would have used.
  TextParagraph(std::u32string text, std::string_view fontName);

  const std::u32string& text() const { return bidi_.text(); }
  bidi::Direction direction() const { return bidi_.direction(); }

  // The pieces of the line made of characters [start, end), from left to right. Controls and
  // bidirectional marks are left out: they have done their work once the line is ordered.
  std::vector<TextPiece> pieces(std::size_t start, std::size_t end) const;

 private:
  bidi::Paragraph bidi_;
  std::vector<Script> scripts_;  // the font of each character
};

}  // namespace platform
