// Text in one of the named fonts (font_library.h): one line, or wrapped to `width` with its lines
// aligned left, centred or right. The fields may be changed freely: the text is laid out again
// only when its text, font, size, width, height or alignment changed, and rendered again only
// when the layout, the colour or the output resolution changed. Drawing an unchanged text costs
// no rendering and no texture upload.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/font_library.h"
#include "platform/display/typesetter.h"

namespace platform {

class Text : public DisplayObject {
 public:
  Text(std::string text, std::string font, double fontSize);
  // A text wrapped to `width` with its lines centred: the labels of drawn dialogs and pages.
  static std::shared_ptr<Text> centred(std::string text, std::string font, double fontSize,
                                       Color color, double width);

  std::string_view typeName() const override { return "text"; }
  // The laid-out size: the wrap width (or the widest line) by the height of the lines.
  Size contentSize() const override;
  void draw(Canvas& canvas, const Affine& toContent, double alpha) const override;

  std::string text;
  std::string font;
  double fontSize;
  double width = 0;   // wrap width; 0 keeps each paragraph on one line
  double height = 0;  // 0: as tall as the lines
  TextAlign align = TextAlign::Left;
  Color color{1, 1, 1, 1};

  // The lines as laid out now.
  const TextLayout& layout() const;
  // How often this text was rendered into a bitmap (each rendering is one upload).
  std::size_t renderCount() const { return renders_; }

 private:
  TextStyle style() const;

  mutable std::string laidOutText_;
  mutable std::optional<TextStyle> laidOutStyle_;  // layout-relevant fields of the last layout
  mutable TextLayout layout_;
  mutable std::shared_ptr<const Bitmap> bitmap_;
  mutable TextStyle bitmapStyle_;
  mutable double bitmapScale_ = 0;
  mutable bool bitmapValid_ = false;
  mutable std::size_t renders_ = 0;
};

}  // namespace platform
