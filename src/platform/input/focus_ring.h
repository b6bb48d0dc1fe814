// The focus ring: keyboard play of every button. Tab and Shift+Tab step through the enabled,
// visible buttons that a tap could reach now (those of the top screen, popup or alert) in
// reading order; the arrow keys move spatially; Enter or Space presses the focused button with a
// tap at its middle, so it runs exactly what a finger would. The ring shows from the first
// navigation key until a mouse or finger is used. When what it focused is gone, focus goes to the
// nearest button of the same group (a used key: its neighbour on the pad), else (a popup opened
// or closed, a new screen) to the start: the alert's default button, else what `chooseStart`
// picks, else the first button.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.h"
#include "platform/input/focus_order.h"

namespace platform {

class FocusRing {
 public:
  FocusRing();

  // Tab (forwards) and Shift+Tab: shows the ring, or steps it when it shows.
  void step(bool backwards);
  // An arrow key: shows the ring, or moves it when it shows.
  void move(FocusDirection direction);
  // Enter or Space: presses the focused button when the ring shows. False when it does not
  // (the key goes on as before: the default button, a screen's own use of it).
  bool press();
  // A mouse or a finger was used: the ring hides until the next navigation key.
  void hide() { shown_ = false; }
  // Shows the ring where it is (or at the start) without moving it.
  void show();
  // Presses the target with that id, when it is one now, and puts the ring there. False when no
  // target has it.
  bool pressId(const std::string& id);
  // Steps the ring through the targets that `among` picks only (the key pad's letters), from
  // where it is or, from elsewhere, onto the first (the last going back).
  void stepAmong(const std::function<bool(const std::string& id)>& among, bool backwards);
  bool shown() const { return shown_; }

  // The focused element's id while the ring shows ("" otherwise).
  std::string focusedId();
  // The buttons the ring can visit now, in reading order.
  std::vector<FocusTarget> targets() const;
  // Places the ring on the focused button; what the frame draws above everything.
  const Group& layer();

  // Mirrors the reading order (a right-to-left build).
  bool rightToLeft = false;
  // Picks where focus starts among the targets (in reading order); nothing for the first.
  std::function<std::optional<std::string>(const std::vector<FocusTarget>& targets)> chooseStart;

  // The touch id the presses use, apart from any finger's.
  static constexpr int kTouchId = 9001;

 private:
  // Keeps the focus on a target that is still there, else moves it to the start. Gives the
  // targets and the focused one's index (nothing when there are none).
  std::optional<std::size_t> settle(const std::vector<FocusTarget>& targets);
  // Shows the ring; true when it already showed on a target that is still there (a navigation
  // key then moves it), false when it lands where focus starts.
  bool landOnStart(const std::vector<FocusTarget>& targets);
  std::optional<std::size_t> nearestInGroup(const std::vector<FocusTarget>& targets) const;
  std::size_t startIndex(const std::vector<FocusTarget>& targets) const;

  bool shown_ = false;
  std::string focused_;
  Bounds focusedBox_;
  std::weak_ptr<const DisplayObject> group_;
  std::shared_ptr<Group> layer_;
};

// The process-wide focus ring.
FocusRing& focusRing();

}  // namespace platform
