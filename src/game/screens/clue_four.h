// The four-picture game's clue: the combined picture (four pictures in a 2 x 2 arrangement) in
// "grp_image", and the four single pictures in the groups "image1" ... "image4", hidden until
// tapped. A tap on one of the four squares enlarges its picture over the whole area; a tap on the
// enlarged picture shrinks it back, and for the 300 ms that takes nothing reacts.
//
//   armed (grp_image takes one tap) -> enlarged (only the picture does) -> shrinking -> armed
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/screens/guess_clue.h"
#include "platform/display/geometry.h"
#include "platform/lifetime.h"
#include "platform/timer.h"
#include "platform/tween.h"

class FourPicturesClue : public ClueView {
 public:
  static constexpr int kPictures = 4;
  // The combined picture: two 200-unit squares a row, 11-unit margins and gap.
  static constexpr double kMargin = 11;
  static constexpr double kSquare = 200;
  static constexpr std::int64_t kMoveMs = 300;
  static constexpr double kShrunkScale = 0.5;

  // Which picture (1..4) a point of "grp_image" (its own coordinates, its size) lies on; nothing
  // in the gaps and margins.
  static std::optional<int> pictureAt(platform::Point at, platform::Size area);

  void prepare(TuiElement& layout) override;
  void reset() override;
  void show(const Json& roundObj) override;
  void stop() override;

  // Makes "grp_image" react to one tap.
  void viewEvent();
  // Makes the enlarged picture (1..4) react to one tap, which shrinks it.
  void retoreEvent(int picture);

 private:
  struct Single {
    std::shared_ptr<TuiElement> group;  // "image" + i
    std::shared_ptr<platform::Image> picture;
    platform::Point home;  // where the layout put it
    double homeXScale = kShrunkScale;
    double homeYScale = kShrunkScale;
    platform::Point before;  // where it was when it was enlarged
  };
  void enlarge(int picture);
  void shrink(int picture);
  void cancelMoves();

  std::shared_ptr<TuiElement> area_;  // "grp_image"
  std::shared_ptr<platform::Image> guess_image;
  std::array<Single, kPictures> singles_;
  platform::TweenId move_;
  platform::TimerId rearm_;
  platform::LifetimeToken life_;
};
