// The activity indicator: a spinner over everything that tells the player to wait. While it is
// shown it takes every touch, as a phone's does.
#pragma once

namespace platform {

class ActivityIndicator {
 public:
  void show() { shown_ = true; }
  void hide() { shown_ = false; }
  void set(bool shown) { shown_ = shown; }
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

// The process-wide indicator.
ActivityIndicator& activityIndicator();

}  // namespace platform
