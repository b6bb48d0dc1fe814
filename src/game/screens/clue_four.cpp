/*
 * Runs one touch cycle over a combined picture and four hidden groups. prepare records where the
 * layout put the groups, show fills them and arms the area, and then enlarge and shrink hand the
 * touch handler back and forth, so that a tap has one meaning at a time. Both moves share move_,
 * and the timer in rearm_ closes the cycle; reset and stop cancel the two before they touch the
 * elements.
 */
#include "game/screens/clue_four.h"

#include <string>

#include "common/log.h"
#include "common/safe_call.h"
#include "platform/input/touch_event.h"
#include "platform/loop.h"

// In an area 433 units wide the columns are 11 to 211 and 222 to 422, edges excluded. The point
// (300, 50) is column 1, row 0, so picture 1 + 1 + 0 = 2; (50, 300) is picture 3. The second
// column ends a margin before the area's edge, so its width follows the size passed in.
std::optional<int> FourPicturesClue::pictureAt(platform::Point at, platform::Size area) {
  const double near = kMargin;
  const double nearEnd = kMargin + kSquare;
  const double far = 2 * kMargin + kSquare;
  auto column = [&](double v, double size) -> std::optional<int> {
    if (v > near && v < nearEnd) return 0;
    if (v > far && v < size - kMargin) return 1;
    return std::nullopt;
  };
  const auto col = column(at.x, area.width);
  const auto row = column(at.y, area.height);
  if (!col || !row) return std::nullopt;
  return 1 + *col + 2 * *row;
}

void FourPicturesClue::prepare(TuiElement& layout) {
  area_ = clue::find(layout, "grp_image");
  for (int i = 1; i <= kPictures; ++i) {
    Single& single = singles_[i - 1];
    single.group = clue::find(layout, "image" + std::to_string(i));
    if (!single.group) continue;
    single.home = {single.group->x, single.group->y};
    single.homeXScale = single.group->xScale;
    single.homeYScale = single.group->yScale;
  }
}

void FourPicturesClue::reset() {
  // A tween or timer left running would move a group away from home again, or hide it and arm the
  // area in the new round.
  cancelMoves();
  for (Single& single : singles_) {
    if (!single.group) continue;
    single.group->onTouch = nullptr;
    single.group->x = single.home.x;
    single.group->y = single.home.y;
    single.group->xScale = single.homeXScale;
    single.group->yScale = single.homeYScale;
  }
}

void FourPicturesClue::show(const Json& roundObj) {
  clue::drop(guess_image);
  if (area_) {
    if (auto image = clue::loadPicture(roundObj, "imageFile")) {
      clue::centreIn(*image, *area_);
      area_->insert(image);
      guess_image = std::move(image);
    }
  }
  viewEvent();
  for (int i = 1; i <= kPictures; ++i) {
    Single& single = singles_[i - 1];
    if (!single.group) continue;
    clue::drop(single.picture);
    single.group->visible = false;
    auto picture = clue::loadPicture(roundObj, "imageFilePic" + std::to_string(i));
    // A size of zero would make the scales below divide by zero; such a picture is skipped and its
    // square cannot be enlarged.
    if (!picture || picture->width <= 0 || picture->height <= 0) continue;
    // The picture fills the group's box; the group's own scale shows it as its square.
    const platform::Size box = single.group->logicalSize();
    picture->xScale = box.width / picture->width;
    picture->yScale = box.height / picture->height;
    clue::centreIn(*picture, *single.group);
    single.group->insert(picture);
    single.picture = std::move(picture);
  }
}

void FourPicturesClue::viewEvent() {
  if (!area_) return;
  area_->onTouch = [this, watch = life_.watch()](const platform::TouchEvent& touch) {
    if (watch.expired()) return false;
    if (!touch.ended()) return true;  // the touch is ours until it ends
    const auto local = area_->contentToLocal({touch.x, touch.y});
    const auto picture = local ? pictureAt(*local, area_->logicalSize()) : std::nullopt;
    if (picture) {
      sptools::safe_call("scn_guess.enlarge", nullptr, [this, &picture] { enlarge(*picture); });
    }
    return true;
  };
}

void FourPicturesClue::enlarge(int picture) {
  Single& single = singles_[picture - 1];
  // A picture that did not load would be an empty group no tap could shrink again.
  if (!single.group || !single.picture) return;
  const platform::Size box = area_->logicalSize();
  // A group's x and y count in its parent's coordinates, so the area's centre goes through content
  // coordinates to get there. If that fails, nothing has changed yet and the area stays armed.
  const auto centre = area_->localToContent({box.width / 2, box.height / 2});
  const auto target = single.group->parent() ? single.group->parent()->contentToLocal(centre)
                                             : std::optional<platform::Point>(centre);
  if (!target) return;
  single.group->visible = true;
  single.before = {single.group->x, single.group->y};
  area_->onTouch = nullptr;
  platform::TweenValues to;
  to.x = target->x;
  to.y = target->y;
  to.xScale = 1;
  to.yScale = 1;
  platform::TweenOptions options;
  options.timeMs = kMoveMs;
  move_ = platform::tweens().to(single.group, to, options);
  // The picture takes its tap from the start of the growth, so it can be shrunk before it has
  // reached full size.
  retoreEvent(picture);
}

void FourPicturesClue::retoreEvent(int picture) {
  Single& single = singles_[picture - 1];
  if (!single.group) return;
  single.group->visible = true;
  single.group->onTouch = [this, picture,
                           watch = life_.watch()](const platform::TouchEvent& touch) {
    if (watch.expired()) return false;
    if (!touch.ended()) return true;
    sptools::safe_call("scn_guess.shrink", nullptr, [this, picture] { shrink(picture); });
    return true;
  };
}

void FourPicturesClue::shrink(int picture) {
  Single& single = singles_[picture - 1];
  single.group->onTouch = nullptr;
  // The growth may still be running; two tweens on the same group would both set its position and
  // scale.
  if (move_) platform::tweens().cancel(move_);
  platform::TweenValues to;
  to.x = single.before.x;
  to.y = single.before.y;
  to.xScale = kShrunkScale;
  to.yScale = kShrunkScale;
  platform::TweenOptions options;
  options.timeMs = kMoveMs;
  move_ = platform::tweens().to(single.group, to, options);
  if (rearm_) platform::loop().timers().cancel(rearm_);
  // The area is armed again only when the timer fires, as long after the tap as the move takes.
  // The group is hidden then and not earlier, so that the shrinking can be seen.
  rearm_ = platform::loop().timers().after(
      kMoveMs,
      [this, picture] {
        rearm_ = {};
        viewEvent();
        if (auto& group = singles_[picture - 1].group) group->visible = false;
      },
      life_.watch());
}

void FourPicturesClue::cancelMoves() {
  if (move_) platform::tweens().cancel(move_);
  move_ = {};
  if (rearm_) platform::loop().timers().cancel(rearm_);
  rearm_ = {};
}

void FourPicturesClue::stop() {
  cancelMoves();
  if (area_) area_->onTouch = nullptr;
  for (Single& single : singles_) {
    if (single.group) single.group->onTouch = nullptr;
    clue::drop(single.picture);
    single.group.reset();
  }
  clue::drop(guess_image);
  area_.reset();
  life_.expire();
}
