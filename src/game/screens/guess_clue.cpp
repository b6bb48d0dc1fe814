#include "game/screens/guess_clue.h"

#include "common/log.h"
#include "common/mgr_res_image.h"
#include "common/safe_call.h"

void SinglePictureClue::show(const Json& roundObj) {
  removeImage();
  if (!area_) return;
  const auto file = platform::textAt(roundObj, "imageFile");
  if (!file) return;
  auto image = sptools::safe_call("scn_guess.loadPicture", nullptr, [&] {
                 return newImage(Json(*file));
               }).value_or(nullptr);
  if (!image) {
    LOG_ERROR("scn_guess cannot show the picture", *file);
    return;
  }
  const platform::Size box = area_->logicalSize();
  image->x = box.width / 2;
  image->y = box.height / 2;
  area_->insert(image);
  guess_image_ = std::move(image);
}

void SinglePictureClue::stop() {
  removeImage();
  area_.reset();
}

void SinglePictureClue::removeImage() {
  if (guess_image_) guess_image_->removeSelf();
  guess_image_.reset();
}

std::unique_ptr<ClueView> makeClueView(const std::string& /*gametype*/,
                                       const GuessElements& elements) {
  // The zoom-in, four-picture and riddle views come with their own clue views; until then every
  // game type shows the single picture.
  return std::make_unique<SinglePictureClue>(elements.grpImage);
}
