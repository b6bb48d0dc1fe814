// The base of the three hint popups ("pop_buyremove", "pop_buyreveal", "pop_buyskip"): the offer
// to earn one more hint by watching a rewarded video to the end. Each is built from its layout
// whenever it opens; the video outlives the popup, and its end action raises the popup's counter
// and hands the earned hint to the guess screen, found by name.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "common/mgr_popup.h"
#include "common/mgr_tui_element.h"
#include "platform/lifetime.h"

class PopBuy : public DlgScene {
 public:
  static constexpr const char* kEffect = "fromRight";

  void create(const PopupParams& shownWith) override;
  void destroy() override;
  void keyPressed(const platform::KeyPress& key) override;

 protected:
  // What tells one hint popup from another.
  struct Hint {
    const char* layout;    // "pop_buyremove.tui"
    const char* counter;   // the settings key the video raises: "remove"
    const char* titleKey;  // the Arabic build's title: "lbl_remove_title"
  };
  explicit PopBuy(Hint hint) : hint_(hint) {}

  // Hands the earned hint to the guess screen (buyremoveComplete, ...); runs after the popup has
  // gone, so it may use nothing of it.
  using UseEarned = void (*)();
  virtual UseEarned useEarned() const = 0;
  // The skip popup's own elements and buttons; true when the button was one of them.
  virtual void prepare() {}
  virtual bool pressed(const std::string& /*button*/) { return false; }

  // Closes with the slide out to the right (close and cancel) or at once (a hint was earned).
  void close(bool withEffect);
  // An offer the popup cannot make goes with every element that speaks of it, so that no text
  // promises what no button gives.
  void hideOffer(std::initializer_list<const char*> elements);

  std::shared_ptr<TuiElement> layout_;
  // Expires on destruction: a late share answer finds nothing of the popup to touch.
  platform::LifetimeToken life_;

 private:
  bool onTUIEvent(const TuiEvent& event);
  void onRelease(const std::string& button);
  void watchVideo();

  Hint hint_;
};
