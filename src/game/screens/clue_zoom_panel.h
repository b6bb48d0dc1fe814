// The zoom-in game's completion panel: when a round is solved the picture area grows to the
// screen's width below a top band, the whole photograph comes into view, the key pad fades out
// and a panel with the answer and the continue and share buttons slides up into the room left
// below the picture. Every move takes a second and all start together; each is kept with the
// element it moves so that stopCompleteAnimation can cancel it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/mgr_tui_element.h"
#include "common/ui_label.h"
#include "game/screens/guess_elements.h"
#include "platform/json.h"
#include "platform/lifetime.h"
#include "platform/tween.h"

// The elements of the zoom-in view and its panel; optional ones may be null.
struct ZoomElements {
  std::shared_ptr<TuiElement> imagearea;       // "grp_imagearea"
  std::shared_ptr<TuiElement> imagecontent;    // "grp_imagecontent", clipped by the mask
  std::shared_ptr<TuiElement> image;           // "grp_image"
  std::shared_ptr<TuiElement> frame;           // "spr_frame"
  std::shared_ptr<TuiElement> eattouch;        // "grp_eattouch"
  std::shared_ptr<TuiElement> next;            // "bg_next"
  std::shared_ptr<TuiElement> continueButton;  // "btn_guesscontinue"
  std::shared_ptr<TuiElement> shareButton;     // "btn_guessshare", optional
  std::shared_ptr<TuiElement> answerBanner;    // "bg_answer", optional
  std::shared_ptr<LabelElement> answer;        // "lbl_answer", optional
  std::shared_ptr<TuiElement> keys;            // "grp_keys"
  std::shared_ptr<TuiElement> grids;           // "bg_grids"
  std::shared_ptr<TuiElement> back;            // "btn_back"
  // The hint and share buttons the panel hides: facebook, share, skip, reveal, remove.
  std::array<std::shared_ptr<TuiElement>, 5> tools;
  std::array<ButtonAndLabel, kGuessSlots> cells;
  std::shared_ptr<LabelElement> griddash;

  static ZoomElements find(TuiElement& layout, const GuessElements& guess);
};

class ZoomCompletionPanel {
 public:
  static constexpr std::int64_t kMoveMs = 1000;
  static constexpr double kTopBand = 86;      // the picture starts below it
  static constexpr double kAreaOverhang = 8;  // the area is this much wider than the screen
  static constexpr double kGridsAbovePanel = 70;
  static constexpr double kBannerAbovePanel = 40;
  static constexpr double kFrameFaded = 0.01;

  // `nextHeight` is the layout height of "bg_next", around whose centre it is placed.
  void start(const ZoomElements& ui, const Json& roundObj, bool arabic, double nextHeight);
  // Cancels every move still running and forgets it.
  void stopCompleteAnimation();

 private:
  void move(const std::shared_ptr<TuiElement>& element, const platform::TweenValues& to,
            std::function<void()> onComplete = {});
  void showGrid(const ZoomElements& ui, const Json& roundObj, bool arabic);

  struct Running {
    std::weak_ptr<platform::DisplayObject> element;
    platform::TweenId tween;
  };
  std::vector<Running> running_;
};
