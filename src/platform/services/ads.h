// The ad service stand-in, with the providers "admob" (banner), "vungle" (rewarded video) and
// "chartboost" (interstitial and more-apps page). No ad network serves a desktop, so the service
// can serve its own ads: a banner strip at the bottom, a full-screen interstitial and a more-apps
// page with a close button, and a rewarded video that counts down its length and can be closed
// early. What a player sees is drawn by the overlay layer over the stage; this file is the model.
//
// Players never meet these pretend ads: the stand-in is off at start, and then the service has no
// provider at all. Tests, QA scripts ("ads stand-in on") and a studio's QA build switch it on.
//
// Reports go to the listener given to init, on later loop ticks:
// - "vungle": "adStart" (isError when no video could be fetched), "adView" with totalAdSeconds and
//   secondsWatched, "adEnd";
// - "admob": "banner" when the banner shows (isError with a response when it cannot);
// - "chartboost": the network's own names, "didShowInterstitial", "didCloseInterstitial",
//   "didFailToLoadInterstitial", "didShowMoreApps", "didCloseMoreApps", "didFailToLoadMoreApps".
// Every ask is recorded under "ads". Tests and scripts script the answers (AdsScript).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key_press.h"
#include "platform/json.h"
#include "platform/lifetime.h"
#include "platform/timer.h"

namespace platform {

class AdsView;

struct AdEvent {
  std::string provider;
  std::string type;
  bool isError = false;
  std::string response;  // why, when isError
  std::string location;  // interstitial placement (chartboost)
  int totalAdSeconds = 0;
  int secondsWatched = 0;
};
using AdListener = std::function<void(const AdEvent&)>;

struct AdShowOptions {
  double x = 0;
  double y = 0;  // 10000 (anything below the screen) puts a banner at the bottom
  bool isBackButtonEnabled = false;
  std::string location = "Default";  // interstitial placement
};

// Scripted answers for tests and QA scripts.
struct AdsScript {
  int failNextStarts = 0;                   // the next N videos or full-screen pages fail to load
  int loadMs = 300;                         // how long fetching a video or page takes
  int videoSeconds = 5;                     // length of a rewarded video
  std::optional<double> closeAfterSeconds;  // close each video or page by itself after S seconds
};

// What is on screen, for the overlay layer and for dump.
enum class AdPage { None, Interstitial, MoreApps, Video };

class AdService {
 public:
  static constexpr double kBannerHeight = 100;  // content units

  AdService();
  ~AdService();

  // --- The stand-in itself
  // Switches the stand-in ads on or off. Off, the service has no provider: init refuses every
  // one, nothing shows, and what was up (banner, page, video) goes without a report.
  void useStandIn(bool on);
  // True while an ad provider serves this run: only the stand-in, when switched on.
  bool available() const { return standIn_; }
  // Told after every switch of the stand-in (one listener; a new one replaces it).
  void onAvailabilityChange(std::function<void()> listener);

  // Starts a provider with its app id; false for an unknown provider or while no provider is
  // available. The listener receives the provider's reports.
  bool init(std::string_view provider, std::string_view appId, AdListener listener);
  bool initialized(std::string_view provider) const;
  // Selects the provider that show and hide address.
  void setCurrentProvider(std::string_view provider);

  // Shows an ad of the current provider: "banner" (admob), "interstitial" (vungle: a rewarded
  // video), "fullscreen" or "interstitial", and "moreapps" (chartboost). False when the provider
  // is not initialised, does not serve that kind, or a full-screen ad is already up.
  bool show(std::string_view adType, const AdShowOptions& options = {});
  // Hides the current provider's banner.
  void hide();

  // --- Full-screen pages, shared with the interstitial network's client package
  // Fetches (after the scripted load time) and shows a page; onShown or onFailed, then onClosed
  // when the player closes it. False when a page is already up.
  struct PageCallbacks {
    std::function<void()> onShown;
    std::function<void(std::string why)> onFailed;
    std::function<void()> onClosed;
  };
  bool presentPage(AdPage page, PageCallbacks callbacks);

  // --- What the player does
  // The close button of the page or video on screen; false when none is up.
  bool closePage();
  // A key from the physical keyboard while a page or video is on screen; false (not taken) when
  // none is. Escape presses the close button, and so does Enter on a page (not on a video, which
  // would lose its reward). Every other key is ignored, and the page then points out its hint
  // on how to close it.
  bool takeKey(const KeyPress& key);
  // Whether a key was ignored while the page on screen was up (its hint is lit).
  bool keyHintLit() const { return keyHintLit_; }

  // --- State
  AdPage page() const { return page_; }
  bool bannerVisible() const { return bannerVisible_; }
  bool bannerAtTop() const { return bannerTop_; }
  // Seconds the player has watched of the video on screen, and its length.
  int videoSecondsWatched() const { return watched_; }
  int videoSecondsTotal() const { return videoTotal_; }
  Json stateAsJson() const;

  AdsScript& script() { return script_; }
  // Forgets every provider, page and scripted answer, and switches the stand-in off (a fresh run;
  // tests).
  void reset();

 private:
  void report(AdEvent event);
  void startVideo();
  void tickVideo();
  void endPage();
  void armAutoClose();
  bool takeScriptedFailure();

  void refreshView();

  void clearShown();

  bool standIn_ = false;
  std::function<void()> availabilityListener_;
  std::map<std::string, AdListener, std::less<>> listeners_;
  std::string current_;
  AdsScript script_;
  AdPage page_ = AdPage::None;
  bool loading_ = false;
  PageCallbacks pageCallbacks_;
  bool bannerVisible_ = false;
  bool bannerTop_ = false;
  int watched_ = 0;
  int videoTotal_ = 0;
  bool keyHintLit_ = false;
  TimerId pageTimer_;
  TimerId closeTimer_;
  LifetimeToken lifetime_;
  std::unique_ptr<AdsView> view_;
};

// The process-wide ad service.
AdService& ads();

}  // namespace platform
