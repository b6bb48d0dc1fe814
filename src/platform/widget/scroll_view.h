// The scroll view widget: a box of a fixed size that shows part of a larger content group and
// moves it with the finger. Its origin is the top-left corner of its box; the content is clipped
// to the box. Scrolling stops at the content's edges, or, with bounce on, lets the content be
// pulled past them and springs it back when the finger is lifted.
//
// The listener receives every touch on the view as a ScrollEvent: "began", "moved", "ended"
// (and "cancelled"), with the content's offset after the move and a limit reached, if any.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/bitmap.h"
#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/input/touch_event.h"
#include "platform/tween.h"

namespace platform::widget {

class ScrollView;

struct ScrollEvent {
  TouchPhase phase = TouchPhase::Began;
  ScrollView* target = nullptr;
  Point offset;       // the content's position in the view (0, 0 at rest at the top-left)
  std::string limit;  // "top", "bottom", "left", "right" when pulled past that edge; else ""
};
using ScrollListener = std::function<bool(const ScrollEvent&)>;

struct ScrollViewOptions {
  double width = 100;
  double height = 100;
  double scrollWidth = 0;  // the scroll area, at least the box; the content's size extends it
  double scrollHeight = 0;
  bool hideBackground = false;
  Color backgroundColor{1, 1, 1, 1};
  bool hideScrollBar = false;
  bool horizontalScrollDisabled = false;
  bool verticalScrollDisabled = false;
  bool isBounceEnabled = true;
  ScrollListener listener;
};

class ScrollView : public Group {
 public:
  explicit ScrollView(const ScrollViewOptions& options);
  static std::shared_ptr<ScrollView> create(const ScrollViewOptions& options);

  std::string_view typeName() const override { return "scrollview"; }
  Bounds localBounds() const override;
  void draw(Canvas& canvas, const Affine& toContent, double alpha) const override;

  // What scrolls: insert the scrolled objects here.
  Group& content() { return *content_; }

  // Sets the scroll area (never less than the box; the content's own size still extends it).
  void setScrollArea(Size area);
  // Moves the content to an offset, kept within the scroll limits.
  void scrollTo(Point offset);
  Point offset() const { return {content_->x, content_->y}; }
  // The farthest the content can move left and up (negative or 0).
  Point minimumOffset() const;

  const ScrollViewOptions& options() const { return options_; }

  // Whether a finger that moved this far from where it began means scrolling (a button inside
  // the view then hands its touch over).
  static constexpr double kTakeOverDistance = 10;
  bool wantsDrag(const TouchEvent& touch) const;
  // Takes over a touch that began on something inside the view: every later phase comes here and
  // the content follows the finger from where it is now.
  void takeTouch(const TouchEvent& touch);

 private:
  bool handleTouch(const TouchEvent& touch);
  Point clamp(Point offset) const;
  void updateBar();

  ScrollViewOptions options_;
  double width_;
  double height_;
  std::shared_ptr<Rect> background_;
  std::shared_ptr<Group> content_;
  std::shared_ptr<Rect> bar_;
  std::shared_ptr<Bitmap> clip_;  // an opaque box: the mask that clips the content
  Point dragStartOffset_;
  Point dragStartTouch_;
  TweenId springBack_;
};

}  // namespace platform::widget
