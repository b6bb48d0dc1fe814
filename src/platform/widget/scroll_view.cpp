/*
 * Moves a content group inside a fixed box by changing the group's x and y, which are the scroll
 * offset itself. Offsets run from minimumOffset() up to 0, and scrolling, dragging and the bar all
 * take their limits from there. A drag starts in handleTouch, or in takeTouch when a child gives
 * its touch up; both record the offset and finger position that later moves are measured from.
 * Lifting the finger past an edge starts a tween back to the nearest allowed offset.
 */
#include "platform/widget/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/display/canvas.h"
#include "platform/input/input.h"

namespace platform::widget {

namespace {
// The clip mask is an opaque box at one pixel per unit (stretched only for views larger than
// this), so the content's edges stay sharp.
constexpr double kMaxClipSide = 2048;
constexpr double kPullResistance = 0.4;  // how far the content follows the finger past an edge
constexpr std::int64_t kSpringBackMs = 300;
}  // namespace

ScrollView::ScrollView(const ScrollViewOptions& options)
    : options_(options),
      width_(std::max(0.0, options.width)),
      height_(std::max(0.0, options.height)) {}

std::shared_ptr<ScrollView> ScrollView::create(const ScrollViewOptions& options) {
  auto view = std::make_shared<ScrollView>(options);
  if (!options.hideBackground) {
    view->background_ = std::make_shared<Rect>(view->width_, view->height_);
    view->background_->anchorX = 0;
    view->background_->anchorY = 0;
    view->background_->fill = options.backgroundColor;
    view->insert(view->background_);
  }
  view->content_ = std::make_shared<Group>();
  view->insert(view->content_);
  if (!options.hideScrollBar) {
    view->bar_ = std::make_shared<Rect>(4, 10);
    view->bar_->anchorX = 1;
    view->bar_->anchorY = 0;
    view->bar_->fill = {0.3, 0.3, 0.3, 0.5};
    view->insert(view->bar_);
    view->updateBar();
  }
  // At least one pixel a side, so a view of zero size still asks for a valid bitmap.
  const int clipW = static_cast<int>(std::clamp(std::ceil(view->width_), 1.0, kMaxClipSide));
  const int clipH = static_cast<int>(std::clamp(std::ceil(view->height_), 1.0, kMaxClipSide));
  if (auto clip = Bitmap::blank(clipW, clipH)) {
    SDL_FillRect(clip->surface(), nullptr, 0xFFFFFFFFu);
    clip->updateOpacity();
    view->clip_ = clip;
  }
  // The view owns this handler, so a strong pointer here would keep the view alive for good.
  std::weak_ptr<DisplayObject> weakView = view->weak();
  view->onTouch = [weakView](const TouchEvent& touch) {
    auto self = std::static_pointer_cast<ScrollView>(weakView.lock());
    return self && self->handleTouch(touch);
  };
  return view;
}

Bounds ScrollView::localBounds() const {
  // The view is its box, whatever its content's size.
  return {0, 0, width_, height_, true};
}

void ScrollView::draw(Canvas& canvas, const Affine& toContent, double inherited) const {
  if (!clip_) {
    Group::draw(canvas, toContent, inherited);
    return;
  }
  // The mask is stretched to the box: a view 3000 wide has a mask of 2048, scaled by about 1.46.
  const MaskLayer clipLayer{
      clip_, toContent * Affine::scale(width_ / clip_->width(), height_ / clip_->height())};
  canvas.drawMasked(clipLayer, [&](Canvas& target) { Group::draw(target, toContent, inherited); });
}

void ScrollView::setScrollArea(Size area) {
  options_.scrollWidth = area.width;
  options_.scrollHeight = area.height;
  updateBar();
}

// A view 100 wide over an area of 300 gives -200; content smaller than the box gives 0. Only the
// content's right and bottom edges count, so what lies at negative coordinates adds no room.
Point ScrollView::minimumOffset() const {
  // The scroll area, extended to take in everything in the content group.
  double areaW = std::max(options_.scrollWidth, width_);
  double areaH = std::max(options_.scrollHeight, height_);
  const Bounds content = content_->localBounds();
  if (content.valid) {
    areaW = std::max(areaW, content.xMax);
    areaH = std::max(areaH, content.yMax);
  }
  return {std::min(0.0, width_ - areaW), std::min(0.0, height_ - areaH)};
}

Point ScrollView::clamp(Point offset) const {
  const Point least = minimumOffset();
  return {std::clamp(offset.x, least.x, 0.0), std::clamp(offset.y, least.y, 0.0)};
}

void ScrollView::scrollTo(Point offset) {
  const Point kept = clamp(offset);
  content_->x = options_.horizontalScrollDisabled ? 0 : kept.x;
  content_->y = options_.verticalScrollDisabled ? 0 : kept.y;
  updateBar();
}

// The bar's share of the box is the box's share of the area. With a height of 100 and an area of
// 400 it is 25 tall and has 75 to travel, so an offset of -150 out of -300 puts it at 37.5.
void ScrollView::updateBar() {
  if (!bar_) return;
  const Point least = minimumOffset();
  const double areaH = height_ - least.y;
  bar_->visible = least.y < 0;
  bar_->height = std::max(10.0, height_ * height_ / std::max(areaH, 1.0));
  const double travel = height_ - bar_->height;
  bar_->x = width_ - 2;
  bar_->y = least.y < 0 ? travel * (content_->y / least.y) : 0;
}

// The larger axis decides, not the diagonal: a move of 8 across and 8 down is no drag yet. A
// disabled axis counts as no movement.
bool ScrollView::wantsDrag(const TouchEvent& touch) const {
  const double dx = options_.horizontalScrollDisabled ? 0 : std::abs(touch.x - touch.xStart);
  const double dy = options_.verticalScrollDisabled ? 0 : std::abs(touch.y - touch.yStart);
  return std::max(dx, dy) > kTakeOverDistance;
}

// Measuring from the finger's present place keeps the content from jumping by the distance already
// moved. The listener is told of a beginning here, since the touch began on another object.
void ScrollView::takeTouch(const TouchEvent& touch) {
  if (springBack_) tweens().cancel(springBack_);
  dragStartOffset_ = offset();
  dragStartTouch_ = {touch.x, touch.y};
  input().setFocus(touch.touchId, shared_from_this());
  if (options_.listener) options_.listener({TouchPhase::Began, this, offset(), ""});
}

bool ScrollView::handleTouch(const TouchEvent& touch) {
  ScrollEvent event{touch.phase, this, offset(), ""};
  if (touch.phase == TouchPhase::Began) {
    // A spring-back still running would pull the content against the finger.
    if (springBack_) tweens().cancel(springBack_);
    dragStartOffset_ = offset();
    dragStartTouch_ = {touch.x, touch.y};
  } else if (touch.phase == TouchPhase::Moved) {
    Point wanted{dragStartOffset_.x + touch.x - dragStartTouch_.x,
                 dragStartOffset_.y + touch.y - dragStartTouch_.y};
    const Point kept = clamp(wanted);
    if (options_.isBounceEnabled) {
      // Past an edge the content follows the finger only part of the way.
      wanted.x = kept.x + (wanted.x - kept.x) * kPullResistance;
      // With the top edge at 0, a finger asking for 50 moves the content to 20.
      wanted.y = kept.y + (wanted.y - kept.y) * kPullResistance;
    } else {
      wanted = kept;
    }
    if (!options_.horizontalScrollDisabled) content_->x = wanted.x;
    if (!options_.verticalScrollDisabled) content_->y = wanted.y;
    // A later match replaces an earlier one, so a pull past a corner reports "left" or "right".
    const Point least = minimumOffset();
    if (content_->y > 0) event.limit = "top";
    if (content_->y < least.y) event.limit = "bottom";
    if (content_->x > 0) event.limit = "left";
    if (content_->x < least.x) event.limit = "right";
    event.offset = offset();
    updateBar();
  } else {
    // Ended or cancelled: the listener gets the offset where the content will settle, not the
    // pulled one it still has.
    const Point kept = clamp(offset());
    if (kept.x != content_->x || kept.y != content_->y) {
      springBack_ = tweens().to(content_, {.x = kept.x, .y = kept.y}, {.timeMs = kSpringBackMs});
    }
    event.offset = kept;
  }
  if (options_.listener) options_.listener(event);
  return true;
}

}  // namespace platform::widget
