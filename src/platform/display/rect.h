// Filled rectangles, optionally with rounded corners and an outline. The outline is centred on
// the edge (half inside, half outside); a stroke width of 0 draws none.
#pragma once

#include "platform/display/display_object.h"

namespace platform {

class Rect : public DisplayObject {
 public:
  Rect(double w, double h) : width(w), height(h) {}

  std::string_view typeName() const override { return "rect"; }
  Size contentSize() const override { return {width, height}; }
  void draw(Canvas& canvas, const Affine& toContent, double opacity) const override;

  double width;
  double height;
  Color fill{1, 1, 1, 1};
  Color strokeColor{1, 1, 1, 1};
  double strokeWidth = 0;

 protected:
  void drawRounded(Canvas& canvas, const Affine& toContent, double alpha, double radius) const;
};

class RoundedRect : public Rect {
 public:
  RoundedRect(double w, double h, double radius) : Rect(w, h), cornerRadius(radius) {}

  std::string_view typeName() const override { return "roundedrect"; }
  void draw(Canvas& canvas, const Affine& toContent, double opacity) const override;

  // Limited to half the shorter side when drawn.
  double cornerRadius;
};

}  // namespace platform
