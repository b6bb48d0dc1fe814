// The clue of a round on the guess screen. Each game type shows its clue through a view with the
// same four hooks: the screen's creation, the start of every round shown, the clue step of
// showing a round, and the screen's destruction; the zoom-in game's completion panel opens
// through the view as well. The single picture (every game type without a view of its own) is
// here, with what the views share: loading a clue picture and placing by content coordinates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/mgr_tui_element.h"
#include "game/screens/guess_elements.h"
#include "platform/display/image.h"
#include "platform/json.h"

class ClueView {
 public:
  virtual ~ClueView() = default;
  // The screen has been built.
  virtual void prepare(TuiElement& /*layout*/) {}
  // A round is about to be shown: stop what the last one started and put the view back.
  virtual void reset() {}
  // Shows the round's clue.
  virtual void show(const Json& roundObj) = 0;
  // The zoom-in game's solved round: the completion panel.
  virtual void openCompletionPanel(const Json& /*roundObj*/) {}
  // The screen is being destroyed: cancel everything, drop the pictures.
  virtual void stop() {}
};

// The round's picture `imageFile`, centred in "grp_image". A picture that cannot be loaded leaves
// the area empty.
class SinglePictureClue : public ClueView {
 public:
  explicit SinglePictureClue(std::shared_ptr<TuiElement> area) : area_(std::move(area)) {}
  void show(const Json& roundObj) override;
  void stop() override;
  const std::shared_ptr<platform::Image>& guess_image() const { return guess_image_; }

 private:
  void removeImage();

  std::shared_ptr<TuiElement> area_;
  std::shared_ptr<platform::Image> guess_image_;
};

// The view for the configured game type.
std::unique_ptr<ClueView> makeClueView(const std::string& gametype, const GuessElements& elements);

namespace clue {

// The picture that the round field `field` names, or null: a round without the field, or a
// picture that cannot be loaded, gives one error line.
std::shared_ptr<platform::Image> loadPicture(const Json& roundObj, std::string_view field);
// Takes the picture off the display and forgets it.
void drop(std::shared_ptr<platform::Image>& picture);
// Puts the picture's centre at the centre of the element's logical box.
void centreIn(platform::Image& picture, const TuiElement& box);
// The y in the object's parent that lies at content y `contentY`, straight above or below the
// object; its own y when the parent cannot be mapped back (scaled to nothing).
double parentYAt(const platform::DisplayObject& obj, double contentY);
// The element with that id in the layout, or null.
template <typename T = TuiElement>
std::shared_ptr<T> find(TuiElement& layout, std::string_view id) {
  return layout.tui_all_as<T>(id);
}

}  // namespace clue
