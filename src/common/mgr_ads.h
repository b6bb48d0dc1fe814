// Advertising: the game's one door to the ad networks. Interstitials and the more-apps page come
// from Chartboost (through ads_chartboost), the banner from AdMob and rewarded videos from Vungle
// (through the platform's ad service). Whether an interstitial or banner request goes through is
// decided per placement by a frequency rule over settings values, which the update check can tune.
//
//   if (mgr_ads().showChartboost("u_cb_start")) { ... }   // the rule's decision
//   mgr_ads().banner_show("u_am_game");
//   mgr_ads().showVungleAd(onBegin, onError, onEnd);       // onEnd: watched to the end
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/json.h"
#include "platform/loop.h"
#include "platform/net.h"
#include "platform/services/ads.h"

class MgrAds {
 public:
  using Callback = std::function<void()>;

  static constexpr int kVideoRetries = 20;  // after the first attempt: 21 in all
  static constexpr std::int64_t kRetryMs = 1000;
  static constexpr std::int64_t kReportDelayMs = 100;
  static constexpr std::int64_t kMaskAfterRewardMs = 2000;

  // The configuration value that has a build play with the platform's stand-in ads (a studio's
  // QA build); without it no ad provider serves a desktop.
  static constexpr const char* kStandInFlag = "standInAds";
  // Sent to the current scene when an ad provider came or went (the stand-in switched), so that
  // a screen can show or hide what depends on one.
  static constexpr std::string_view kAvailabilityEvent = "adsavailability";

  // Once at start-up: starts the networks (none when ads are disabled or no ad provider serves
  // the run; only the interstitial network on the desktop simulator) and follows application
  // resumes. Starts them later when an ad provider comes (the stand-in switched on).
  void init();
  // Whether a rewarded video can ever play in this run: ads enabled, an ad provider, and a video
  // network started (none on the desktop simulator). The hint popups offer videos only then.
  bool videoAvailable() const;
  // Whether the more-apps page can ever open in this run: ads enabled, an ad provider, and the
  // interstitial network started. The more-apps buttons show only then.
  bool moreAppsAvailable() const;

  // The frequency rule of placement P: goes through on every P-th ask (settings value P, no value
  // 1, 0 never), counted in P + "_times", which every ask raises.
  bool calcShoworNot(std::string_view placement);
  // Asks for an interstitial under the rule; gives the rule's decision (also with ads disabled).
  bool showChartboost(std::string_view placement);
  // The network's more-apps page; nothing when the network was never started.
  void showMoreAppsPages();
  // The banner under the rule, at the bottom unless pos is "top".
  void banner_show(std::string_view placement, std::optional<std::string> pos = std::nullopt);
  void banner_hide();

  // A rewarded video: onBegin when it starts, onEnd when it was watched to the end, onError when
  // it could not be fetched after 21 attempts, was closed early, or no network serves videos.
  // Ignored while one loads; refused with an alert within "u_vungle_mins" of the last video's end.
  void showVungleAd(Callback onBegin, Callback onError, Callback onEnd);
  // One attempt to fetch and play a video.
  void loadVungleAd();
  // The touch mask that keeps the screen below from being used while a video loads and plays.
  void showVungleAdMask();
  void hideVungleAdMask();

  // The cross-promotion bar (xadbar.h), which works whether or not ads are enabled.
  std::optional<bool> xadbarShow(const std::shared_ptr<platform::Group>& group);
  void xadbarDownload(bool force = false);
  bool xadbarCheck();
  void xadbarReady();
  platform::TransferId downloadFiletoCache(const std::string& address, std::string name,
                                           std::function<void(const std::filesystem::path&)> onDone,
                                           std::function<void()> onError);

  // The listeners of the networks and of the application's events.
  void onChartboostEvent(const Json& event);
  void onVungleEvent(const platform::AdEvent& event);
  void onAdmobEvent(const platform::AdEvent& event);
  void onSystemCall(platform::SystemEvent event);

  bool bBannnerShow = false;
  std::string bBannnerShowType;
  std::optional<std::string> position;
  bool bVungleLoading = false;
  int vungleDownNum = 0;
  int vungleTotalAdSeconds = 0;
  int vungleSecondsWatched = 0;
  std::string vungleLastPlayTimeKey = "vungleLastPlayTime";
  Callback onVunglePlayBegin;
  Callback onVunglePlayError;
  Callback onVunglePlayEnd;
  std::shared_ptr<platform::Rect> maskall4Vungle;

  // Back to the state before init, mask and timers gone (tests).
  void reset();

 private:
  bool adsEnabled() const;
  bool onSimulator() const;
  void startNetworks();
  void onAvailabilityChange();
  void onStartFailed();
  void failFinally();
  void onVideoEnd();
  platform::TimerId later(std::int64_t ms, std::function<void()> fn);

  platform::ListenerId systemListener_;
  platform::LifetimeToken lifetime_;
};

// The process-wide advertising manager.
MgrAds& mgr_ads();
