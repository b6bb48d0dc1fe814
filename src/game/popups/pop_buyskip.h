// The skip hint popup "pop_buyskip": a video watched to the end earns one skip, and once per
// player a share to Facebook earns a free one ("isSkipShare" then stays 1). An earned skip leads
// straight to the skip confirmation on the guess screen.
#pragma once

#include "game/popups/pop_buy.h"

class PopBuyskip : public PopBuy {
 public:
  PopBuyskip() : PopBuy({"pop_buyskip.tui", "skip", "lbl_skip_title"}) {}

 protected:
  UseEarned useEarned() const override;
  void prepare() override;
  bool pressed(const std::string& button) override;

 private:
  // Presses while a share is under way start no second one.
  void shareForFreeSkip();
};
