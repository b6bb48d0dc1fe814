// The removal hint popup "pop_buyremove": a video watched to the end earns one removal, used at
// once.
#pragma once

#include "game/guess_view.h"
#include "game/popups/pop_buy.h"

class PopBuyremove : public PopBuy {
 public:
  PopBuyremove() : PopBuy({"pop_buyremove.tui", "remove", "lbl_remove_title"}) {}

 protected:
  UseEarned useEarned() const override {
    return [] {
      if (auto* guess = GuessView::find()) guess->buyremoveComplete();
    };
  }
};
