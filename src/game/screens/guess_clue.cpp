/*
 * Chooses the clue view for a game type and implements the plain one, which owns at most one
 * picture at a time. Its show() drops the old picture, loads the new one, centres it and inserts
 * it into the area; stop() drops picture and area together. The helpers in the clue namespace
 * report failure as null, so callers need only test the pointer.
 */
#include "game/screens/guess_clue.h"

#include "common/log.h"
#include "common/mgr_res_image.h"
#include "common/safe_call.h"
#include "game/screens/clue_four.h"
#include "game/screens/clue_riddle.h"
#include "game/screens/clue_zoom.h"

// ---- What the views share ------------------------------------------------------------------

namespace clue {

std::shared_ptr<platform::Image> loadPicture(const Json& roundObj, std::string_view field) {
  const auto file = platform::textAt(roundObj, std::string(field));
  if (!file) {
    LOG_ERROR("scn_guess round has no picture", field);
    return nullptr;
  }
  // A call that yields no value and a load that yields null both end as null, and so share the
  // error line below.
  auto image = sptools::safe_call("scn_guess.loadPicture", nullptr, [&] {
                 return newImage(Json(*file));
               }).value_or(nullptr);
  if (!image) LOG_ERROR("scn_guess cannot show the picture", *file);
  return image;
}

void drop(std::shared_ptr<platform::Image>& picture) {
  if (picture) picture->removeSelf();
  picture.reset();
}

void centreIn(platform::Image& picture, const TuiElement& box) {
  const platform::Size size = box.logicalSize();
  picture.x = size.width / 2;
  picture.y = size.height / 2;
}

double parentYAt(const platform::DisplayObject& obj, double contentY) {
  if (obj.parent() == nullptr) return contentY;
  // Goes through content coordinates and back, keeping the content x, so that a rotated parent is
  // handled too. With an unrotated parent at content y 100 and scale 2, content y 300 gives (300 -
  // 100) / 2 = 100.
  const auto here = obj.parent()->localToContent({obj.x, obj.y});
  const auto there = obj.parent()->contentToLocal({here.x, contentY});
  return there ? there->y : obj.y;
}

}  // namespace clue

// ---- The single picture --------------------------------------------------------------------

void SinglePictureClue::show(const Json& roundObj) {
  // Comes before the early returns, so a failed load cannot leave the last round's picture on
  // show.
  removeImage();
  if (!area_) return;
  auto image = clue::loadPicture(roundObj, "imageFile");
  if (!image) return;
  clue::centreIn(*image, *area_);
  area_->insert(image);
  guess_image_ = std::move(image);
}

void SinglePictureClue::stop() {
  removeImage();
  // Without an area, a later show() does nothing.
  area_.reset();
}

void SinglePictureClue::removeImage() {
  clue::drop(guess_image_);
}

std::unique_ptr<ClueView> makeClueView(const std::string& gametype, const GuessElements& elements) {
  if (gametype == "zoomin") return std::make_unique<ZoomClue>(elements);
  if (gametype == "4pic") return std::make_unique<FourPicturesClue>();
  if (gametype == "riddle") return std::make_unique<RiddleClue>();
  // The single picture of the default and the emoji games, and of any other game type.
  return std::make_unique<SinglePictureClue>(elements.grpImage);
}
