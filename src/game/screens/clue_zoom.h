// The zoom-in game's clue: a small square detail of a photograph, enlarged to fill the picture
// area, which a mask clips. The round record gives the detail picture `imageFile` (the square,
// stored as its own sharper file), the whole photograph `imageFileZoom`, and the square in pixels
// of the photograph: top-left corner (x, y) and side s. Solving the round opens the completion
// panel (clue_zoom_panel.h); the next round puts everything back.
#pragma once

#include <memory>
#include <optional>

#include "game/screens/clue_zoom_panel.h"
#include "game/screens/guess_clue.h"

class ZoomClue : public ClueView {
 public:
  static constexpr const char* kMask = "guessimage_mask.png";

  // The detail square of a round; nothing (and one error line) when s is missing, zero or
  // negative. A square that reaches out of the photograph is kept, with an error line.
  struct Square {
    double x = 0;
    double y = 0;
    double s = 0;
  };
  static std::optional<Square> squareOf(const Json& roundObj);

  explicit ZoomClue(const GuessElements& elements) : guess_(elements) {}
  void prepare(TuiElement& layout) override;
  void reset() override;
  void show(const Json& roundObj) override;
  void openCompletionPanel(const Json& roundObj) override;
  void stop() override;

  const std::shared_ptr<platform::Image>& photograph() const { return guess_image; }
  const std::shared_ptr<platform::Image>& detail() const { return guess_image_z; }

 private:
  void showWhole(double photoWidth);

  GuessElements guess_;
  ZoomElements ui_;
  ZoomCompletionPanel panel_;
  std::shared_ptr<platform::Image> guess_image;    // the whole photograph
  std::shared_ptr<platform::Image> guess_image_z;  // the detail
  double areaY_ = 0;
  double gridsY_ = 0;
  double nextHeight_ = 0;
};
