// Texts drawn in bitmap fonts (BMFont text format, see bmfont_format.h). A font is registered once
// under a name from its descriptor file in the resource folder; its page pictures lie beside the
// descriptor. A text is a group of glyph images centred on its origin.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bmfont_format.h"
#include "platform/display/group.h"
#include "platform/display/image_sheet.h"

namespace platform {

struct LoadedBmFont {
  BmFont font;
  std::map<int, std::shared_ptr<const ImageSheet>> pages;  // page id -> its glyph frames
  std::map<std::uint32_t, std::size_t> frameOf;            // glyph id -> frame on its page
};

class BitmapText : public Group {
 public:
  BitmapText(std::shared_ptr<const LoadedBmFont> font, std::string text);
  std::string_view typeName() const override { return "bmtext"; }

  // Lays the glyphs out again for a new text.
  void setText(std::string text);
  const std::string& text() const { return text_; }
  // The laid-out size (widest line by the lines' height).
  Size textSize() const { return {layoutWidth_, layoutHeight_}; }

 private:
  void build();
  std::shared_ptr<const LoadedBmFont> font_;
  std::string text_;
  double layoutWidth_ = 0;
  double layoutHeight_ = 0;
};

class BitmapFonts {
 public:
  // Loads the descriptor at `path` (resource folder) and its pages under `name`. A name that is
  // registered already is kept as it is. False, with the reason in `problem`, when the file is
  // missing, is not a BMFont text descriptor, or a page picture cannot be loaded.
  bool registerFont(std::string_view name, std::string_view path, std::string* problem = nullptr);
  bool registered(std::string_view name) const { return fonts_.count(name) > 0; }
  // The text in the registered font, centred on its origin; nothing for an unknown font.
  std::shared_ptr<BitmapText> newText(std::string_view text, std::string_view fontName) const;
  // Forgets every font (a fresh run).
  void clear() { fonts_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const LoadedBmFont>, std::less<>> fonts_;
};

// The process-wide bitmap fonts.
BitmapFonts& bitmapFonts();

}  // namespace platform
