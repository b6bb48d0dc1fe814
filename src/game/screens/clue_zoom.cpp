/*
 * Lays the photograph and its detail in one group and moves and scales that group, so that the
 * detail square fills the picture area. prepare records the positions and the height the
 * completion panel will change, reset puts the positions back, and show places the pictures for a
 * round. The panel works on the same elements, so its tweens are stopped before reset or stop
 * changes them.
 */
#include "game/screens/clue_zoom.h"

#include "common/cfg.h"
#include "common/log.h"
#include "game/build_language.h"
#include "platform/device.h"

std::optional<ZoomClue::Square> ZoomClue::squareOf(const Json& roundObj) {
  const auto round = roundObj.value("round", Json()).dump();
  const auto s = platform::numberAt(roundObj, "s");
  // The negated test also turns away a NaN. The size has no default because show divides by it; a
  // missing x or y counts as 0.
  if (!s || !(*s > 0)) {
    LOG_ERROR("scn_guess zoom-in round has no detail size s", round);
    return std::nullopt;
  }
  return Square{platform::numberAt(roundObj, "x").value_or(0),
                platform::numberAt(roundObj, "y").value_or(0), *s};
}

void ZoomClue::prepare(TuiElement& layout) {
  ui_ = ZoomElements::find(layout, guess_);
  if (ui_.imagearea) areaY_ = ui_.imagearea->y;
  if (ui_.grids) gridsY_ = ui_.grids->y;
  // Read here, before the completion panel gives bg_next another height.
  if (ui_.next) nextHeight_ = ui_.next->logicalSize().height;
  if (ui_.imagecontent && ui_.imagearea) {
    if (ui_.imagecontent->setMask(kMask)) {
      const platform::Size area = ui_.imagearea->logicalSize();
      ui_.imagecontent->maskX = area.width / 2;
      ui_.imagecontent->maskY = area.height / 2;
    } else {
      LOG_ERROR("scn_guess cannot load the mask", kMask);
    }
  }
}

void ZoomClue::reset() {
  panel_.stopCompleteAnimation();
  if (ui_.answerBanner) ui_.answerBanner->visible = false;
  if (ui_.answer) ui_.answer->visible = false;
  if (ui_.eattouch) ui_.eattouch->visible = false;
  if (ui_.back) ui_.back->visible = true;
  if (ui_.imagearea) {
    ui_.imagearea->xScale = ui_.imagearea->yScale = 1;
    ui_.imagearea->y = areaY_;
  }
  if (ui_.frame) ui_.frame->alpha = 1;
  if (ui_.next) ui_.next->visible = false;
  if (ui_.keys) {
    ui_.keys->visible = true;
    ui_.keys->alpha = 1;
  }
  if (ui_.grids) ui_.grids->y = gridsY_;
  // The share and skip buttons stay away on the store that has no sharing.
  const bool amazon = platform::device().storeTarget() == "amazon";
  for (const auto& tool : {guess_.btnFacebook, guess_.btnReveal, guess_.btnRemove}) {
    if (tool) tool->visible = true;
  }
  for (const auto& tool : {guess_.btnShare, guess_.btnSkip}) {
    if (tool) tool->visible = !amazon;
  }
}

void ZoomClue::show(const Json& roundObj) {
  clue::drop(guess_image);
  clue::drop(guess_image_z);
  if (!ui_.image) return;
  const auto square = squareOf(roundObj);
  double photoWidth = 0;
  double photoHeight = 0;
  if (auto photo = clue::loadPicture(roundObj, "imageFileZoom")) {
    photoWidth = photo->width;
    photoHeight = photo->height;
    // Top-left corner at the origin of grp_image, which is moved and scaled as a whole.
    photo->x = photoWidth / 2;
    photo->y = photoHeight / 2;
    ui_.image->insert(photo);
    guess_image = std::move(photo);
    // The panel later reads this width to work out the scale that shows the whole photograph.
    ui_.image->setLogicalSize(platform::Size{photoWidth, photoHeight});
  }
  if (!square) {
    showWhole(photoWidth);
    return;
  }
  if (photoWidth > 0 && (square->x < 0 || square->y < 0 || square->x + square->s > photoWidth ||
                         square->y + square->s > photoHeight)) {
    LOG_ERROR("scn_guess zoom-in detail lies outside the photograph",
              roundObj.value("round", Json()).dump());
  }
  if (auto detail = clue::loadPicture(roundObj, "imageFile"); detail && detail->width > 0) {
    // A detail file 400 pixels wide for a square of side 100 is scaled by 0.25 and so covers just
    // its own place in the photograph; inserted last, it lies on top.
    detail->xScale = detail->yScale = square->s / detail->width;
    detail->x = square->x + square->s / 2;
    detail->y = square->y + square->s / 2;
    ui_.image->insert(detail);
    guess_image_z = std::move(detail);
  }
  const double areaWidth = ui_.imagearea ? ui_.imagearea->logicalSize().width : square->s;
  // With an area 400 wide and a square at x = 50 of side 100, z is 4 and the group's x is -200:
  // photograph column 50 lands at 0 and column 150 at 400.
  const double z = areaWidth / square->s;
  ui_.image->xScale = ui_.image->yScale = z;
  ui_.image->x = -square->x * z;
  ui_.image->y = -square->y * z;
}

void ZoomClue::showWhole(double photoWidth) {
  // Without a detail square the round is played on the whole photograph.
  const double areaWidth = ui_.imagearea ? ui_.imagearea->logicalSize().width : photoWidth;
  // A photograph 800 wide in an area 400 wide gets 0.5; without a photograph the scale stays 1
  // instead of dividing by zero.
  const double scale = photoWidth > 0 ? areaWidth / photoWidth : 1;
  ui_.image->xScale = ui_.image->yScale = scale;
  ui_.image->x = 0;
  ui_.image->y = 0;
}

void ZoomClue::openCompletionPanel(const Json& roundObj) {
  panel_.start(ui_, roundObj, isArabicBuild(), nextHeight_);
}

void ZoomClue::stop() {
  panel_.stopCompleteAnimation();
  clue::drop(guess_image);
  clue::drop(guess_image_z);
  ui_ = {};
  // Only the constructor fills guess_, so a stopped clue cannot be prepared again with its
  // buttons.
  guess_ = {};
}
