// Sharing to one target: "facebook" (through mgr_facebook), "email", "instagram" and "twitter",
// each through the platform's service for it. A share ends in exactly one of two endings:
// success (the analytics event "share" with the target as "platform", then onComplete) or
// failure (onError); every ending takes the share overlay down. A target outside the four does
// nothing and calls neither callback.
//
// The share overlay (bgRect) is a faint black sheet over the whole content area that swallows
// every touch while the Instagram or Twitter service is open; at most one exists.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/rect.h"
#include "platform/json.h"
#include "platform/timer.h"

class MgrShare {
 public:
  using Callback = std::function<void()>;
  static constexpr std::int64_t kReportDelayMs = 50;

  // Shares the record (link, image, title, message) to the target; `analytics` is the record
  // logged with the event "share" on success (null: no event).
  void share(const std::string& target, const Json& shareRecord, Json analytics,
             Callback onComplete, Callback onError);
  // True when the target can be used on this device.
  bool canShare(const std::string& target) const;
  // The picture's address for Facebook (empty when shareImageUrl names no server), or its
  // resource path ("/res/" + image) for the others.
  std::string getImageRes(const std::string& target, const std::string& image) const;
  // Puts up / takes down the share overlay.
  void beginShare();
  void endShare();
  // Loads the Instagram service once, on iOS devices only.
  void loadInstagram();

  std::shared_ptr<platform::Rect> bgRect;

 private:
  struct Endings {
    std::function<void()> success;
    std::function<void()> failure;
  };
  Endings endingsFor(const std::string& target, Json analytics, Callback onComplete,
                     Callback onError);
  void shareEmail(const Json& shareRecord, const Endings& endings);
  void shareInstagram(const Json& shareRecord, const Endings& endings);
  void shareTwitter(const Json& shareRecord, const Endings& endings);
  void later(std::function<void()> fn);
};

// The resource file of a path that getImageRes gives for a target other than Facebook.
std::filesystem::path resourceFileOf(const std::string& imageRes);

// The process-wide sharing module.
MgrShare& mgr_share();
