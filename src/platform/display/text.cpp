#include "platform/display/text.h"

#include <cmath>

#include "platform/display/canvas.h"

namespace platform {

Text::Text(std::string t, std::string f, double size)
    : text(std::move(t)), font(std::move(f)), fontSize(size) {}

std::shared_ptr<Text> Text::centred(std::string text, std::string font, double fontSize,
                                    Color color, double width) {
  auto label = std::make_shared<Text>(std::move(text), std::move(font), fontSize);
  label->width = width;
  label->align = TextAlign::Center;
  label->color = color;
  return label;
}

TextStyle Text::style() const {
  return {font, fontSize, width, height, align, color};
}

const TextLayout& Text::layout() const {
  TextStyle wanted = style();
  wanted.color = {};  // the colour does not move any line
  if (!laidOutStyle_ || *laidOutStyle_ != wanted || laidOutText_ != text) {
    layout_ = layoutText(text, wanted);
    laidOutStyle_ = wanted;
    laidOutText_ = text;
    bitmapValid_ = false;
  }
  return layout_;
}

Size Text::contentSize() const {
  return layout().size;
}

void Text::draw(Canvas& canvas, const Affine& toContent, double opacity) const {
  const TextLayout& lines = layout();
  // Quarter steps keep a window being resized from rendering the text on every frame; rounding
  // up means the text is only ever scaled down a little, which keeps it sharp.
  const double scale = std::max(0.25, std::ceil(canvas.pixelsPerUnit() * 4 - 1e-9) / 4);
  const TextStyle wanted = style();
  if (!bitmapValid_ || bitmapScale_ != scale || bitmapStyle_ != wanted) {
    bitmap_ = renderText(lines, wanted, scale);
    bitmapStyle_ = wanted;
    bitmapScale_ = scale;
    bitmapValid_ = true;
    ++renders_;
  }
  if (!bitmap_) return;
  canvas.drawBitmap(bitmap_, {0, 0, bitmap_->width(), bitmap_->height()}, localBounds(), toContent,
                    opacity, blendMode);
}

}  // namespace platform
