// The reveal hint popup "pop_buyreveal": a video watched to the end earns one reveal, used at
// once.
#pragma once

#include "game/guess_view.h"
#include "game/popups/pop_buy.h"

class PopBuyreveal : public PopBuy {
 public:
  PopBuyreveal() : PopBuy({"pop_buyreveal.tui", "reveal", "lbl_reveal_title"}) {}

 protected:
  UseEarned useEarned() const override {
    return [] {
      if (auto* guess = GuessView::find()) guess->buyrevealComplete();
    };
  }
};
