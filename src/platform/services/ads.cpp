/*
 * Runs the pretend ads as a small state machine: a request sets loading_, a timer turns that into
 * a page_, and endPage takes it back to None. Together loading_ and page_ admit one full-screen ad
 * at a time, whichever provider asked; the banner flags are independent of them. show needs
 * useStandIn(true) and then init, while presentPage needs only the first. Results of show go
 * through report, which posts them to the loop instead of calling the listener inside the call.
 */
#include "platform/services/ads.h"

#include <array>

#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/services/ads_view.h"
#include "platform/services/service_log.h"

namespace platform {

namespace {
constexpr std::array<std::string_view, 3> kProviders = {"admob", "vungle", "chartboost"};

bool knownProvider(std::string_view provider) {
  for (auto known : kProviders) {
    if (known == provider) return true;
  }
  return false;
}

std::string_view pageName(AdPage page) {
  switch (page) {
    case AdPage::None:
      return "none";
    case AdPage::Interstitial:
      return "interstitial";
    case AdPage::MoreApps:
      return "moreapps";
    case AdPage::Video:
      return "video";
  }
  return "none";
}

// Runs fn on a later tick unless the service was reset meanwhile.
void later(const LifetimeToken& lifetime, std::function<void()> fn) {
  // The watch is taken when the call is posted, so replacing the service's token before the tick
  // turns the call into nothing.
  loop().post([watch = lifetime.watch(), fn = std::move(fn)] {
    if (!watch.expired() && fn) fn();
  });
}
}  // namespace

AdService::AdService() = default;
AdService::~AdService() = default;

void AdService::refreshView() {
  // The view is built on first use. sync gets the service itself, so callers change the state
  // first and refresh afterwards.
  if (!view_) view_ = std::make_unique<AdsView>();
  view_->sync(*this);
}

void AdService::useStandIn(bool on) {
  if (on == standIn_) return;
  standIn_ = on;
  if (!on) {
    // The cancels come before clearShown, which drops the timer ids. The script and the
    // availability listener survive the switch, unlike in reset.
    loop().timers().cancel(pageTimer_);
    loop().timers().cancel(closeTimer_);
    clearShown();
    listeners_.clear();
    current_.clear();
  }
  if (availabilityListener_) availabilityListener_();
}

void AdService::onAvailabilityChange(std::function<void()> listener) {
  availabilityListener_ = std::move(listener);
}

bool AdService::init(std::string_view provider, std::string_view /*appId*/, AdListener listener) {
  // The app id is not recorded: on some paths it carries the network's app signature.
  serviceLog().record("ads", {{"call", "init"}, {"provider", provider}});
  if (!standIn_ || !knownProvider(provider)) return false;
  listeners_[std::string(provider)] = std::move(listener);
  // The first provider to start becomes the current one; later ones need setCurrentProvider. A
  // second init of the same provider only replaces its listener.
  if (current_.empty()) current_ = std::string(provider);
  return true;
}

bool AdService::initialized(std::string_view provider) const {
  return listeners_.contains(provider);
}

void AdService::setCurrentProvider(std::string_view provider) {
  current_ = std::string(provider);
}

void AdService::report(AdEvent event) {
  auto it = listeners_.find(event.provider);
  if (it == listeners_.end() || !it->second) return;
  // The listener is copied into the posted call, so a later init that replaces it does not affect
  // reports already on their way.
  later(lifetime_, [listener = it->second, event = std::move(event)] { listener(event); });
}

bool AdService::show(std::string_view adType, const AdShowOptions& options) {
  serviceLog().record("ads", {{"call", "show"},
                              {"provider", current_},
                              {"type", adType},
                              {"x", options.x},
                              {"y", options.y}});
  // True from here on means the request was accepted, not that an ad is up: a video or page can
  // still fail once its load time is over.
  if (!initialized(current_)) return false;
  const std::string provider = current_;
  if (provider == "admob") {
    if (adType != "banner") return false;
    bannerVisible_ = true;
    // The default y of 0 puts the banner at the top, and 10000 puts it at the bottom.
    bannerTop_ = options.y <= 0;
    refreshView();
    report({provider, "banner"});
    return true;
  }
  if (provider == "vungle") {
    if (adType != "interstitial" || page_ != AdPage::None || loading_) return false;
    loading_ = true;
    pageTimer_ = loop().timers().after(
        script_.loadMs, [this] { startVideo(); }, lifetime_.watch());
    return true;
  }
  const bool moreApps = adType == "moreapps";
  if (!moreApps && adType != "fullscreen" && adType != "interstitial") return false;
  const std::string suffix = moreApps ? "MoreApps" : "Interstitial";
  const std::string location = options.location;
  // Joins the outcome and the kind of page into the event type: "didShow" and "MoreApps" give
  // "didShowMoreApps". Only interstitials carry a location.
  auto event = [provider, suffix, location](std::string prefix) {
    return AdEvent{provider, prefix + suffix, false, {}, suffix == "MoreApps" ? "" : location};
  };
  return presentPage(moreApps ? AdPage::MoreApps : AdPage::Interstitial,
                     {[this, event] { report(event("didShow")); },
                      [this, event](std::string why) {
                        AdEvent failed = event("didFailToLoad");
                        failed.isError = true;
                        failed.response = std::move(why);
                        report(failed);
                      },
                      [this, event] { report(event("didClose")); }});
}

void AdService::hide() {
  serviceLog().record("ads", {{"call", "hide"}, {"provider", current_}});
  if (current_ == "admob") bannerVisible_ = false;
  refreshView();
}

bool AdService::takeScriptedFailure() {
  if (script_.failNextStarts <= 0) return false;
  --script_.failNextStarts;
  return true;
}

bool AdService::presentPage(AdPage page, PageCallbacks callbacks) {
  // Video is refused here because it has its own start, with ticks and a reward report. A page
  // still loading blocks a second one just as a visible one does.
  if (!standIn_ || page == AdPage::None || page == AdPage::Video || page_ != AdPage::None ||
      loading_) {
    return false;
  }
  loading_ = true;
  pageTimer_ = loop().timers().after(
      script_.loadMs,
      [this, page, callbacks = std::move(callbacks)]() mutable {
        // Cleared before the failure check, so that a failed load leaves the service free for the
        // next request.
        loading_ = false;
        if (takeScriptedFailure()) {
          if (callbacks.onFailed) callbacks.onFailed("no ad available");
          return;
        }
        page_ = page;
        // Kept until endPage, which needs onClosed; onFailed can no longer apply once the page is
        // up.
        pageCallbacks_ = std::move(callbacks);
        if (pageCallbacks_.onShown) pageCallbacks_.onShown();
        refreshView();
        armAutoClose();
      },
      lifetime_.watch());
  return true;
}

void AdService::startVideo() {
  loading_ = false;
  // The scripted count is used up when a load ends, not when it is asked for. With failNextStarts
  // at 2, the next two loads fail, be they videos or pages, and the third succeeds.
  if (takeScriptedFailure()) {
    report({"vungle", "adStart", true, "no video available"});
    return;
  }
  page_ = AdPage::Video;
  watched_ = 0;
  // The length is copied, so a script change during a video affects only the next one.
  videoTotal_ = script_.videoSeconds;
  report({"vungle", "adStart"});
  refreshView();
  // pageTimer_ served the load and now holds the one-second tick, which repeats until endPage
  // cancels it.
  pageTimer_ = loop().timers().every(
      1000, [this](int) { tickVideo(); }, Timers::kForever, lifetime_.watch());
  armAutoClose();
}

void AdService::tickVideo() {
  // With a length of 5, ticks one to four refresh the countdown and the fifth ends the video with
  // 5 of 5 seconds watched.
  if (watched_ < videoTotal_) ++watched_;
  if (watched_ >= videoTotal_) {
    endPage();
  } else {
    refreshView();
  }
}

void AdService::armAutoClose() {
  if (!script_.closeAfterSeconds) return;
  // An unset value means no automatic close, whereas 0 closes after 0 ms. Fractions count: 2.5
  // seconds become 2500 ms, by which time a video has two full seconds watched.
  const auto ms = static_cast<std::int64_t>(*script_.closeAfterSeconds * 1000.0);
  closeTimer_ = loop().timers().after(
      ms, [this] { closePage(); }, lifetime_.watch());
}

bool AdService::closePage() {
  if (page_ == AdPage::None) return false;
  serviceLog().record("ads", {{"call", "close"}, {"page", pageName(page_)}});
  endPage();
  return true;
}

bool AdService::takeKey(const KeyPress& key) {
  if (page_ == AdPage::None) return false;
  // Enter on a video does not close it but lights the hint, like other keys. Whatever the key, it
  // counts as taken while a page is up.
  const bool closes =
      key.kind == KeyKind::Escape || (key.kind == KeyKind::Enter && page_ != AdPage::Video);
  if (closes) {
    closePage();
  } else if (!keyHintLit_) {
    keyHintLit_ = true;
    refreshView();
  }
  return true;
}

void AdService::endPage() {
  loop().timers().cancel(pageTimer_);
  // Without this, an automatic close armed for this page could close the next one.
  loop().timers().cancel(closeTimer_);
  const AdPage ended = page_;
  // The page is gone before the view refreshes and before anyone is told, so a listener can ask
  // for the next ad at once.
  page_ = AdPage::None;
  keyHintLit_ = false;
  refreshView();
  if (ended == AdPage::Video) {
    // adView is posted before adEnd and carries the seconds reached, so an early close shows as
    // fewer watched than total, such as 2 of 5.
    report({"vungle", "adView", false, {}, {}, videoTotal_, watched_});
    report({"vungle", "adEnd"});
    return;
  }
  auto onClosed = std::move(pageCallbacks_.onClosed);
  pageCallbacks_ = {};
  if (onClosed) later(lifetime_, std::move(onClosed));
}

Json AdService::stateAsJson() const {
  Json state = {{"page", pageName(page_)},
                {"loading", loading_},
                {"banner", bannerVisible_ ? (bannerTop_ ? "top" : "bottom") : "hidden"}};
  if (page_ != AdPage::None) state["keyHintLit"] = keyHintLit_;
  if (page_ == AdPage::Video) {
    state["videoSeconds"] = videoTotal_;
    state["secondsWatched"] = watched_;
  }
  return state;
}

// Takes down what is up or under way; no report follows, since the provider is gone.
void AdService::clearShown() {
  if (view_) view_->clear();
  // A new token expires the watches handed out so far, which drops reports and callbacks still
  // waiting in later.
  lifetime_ = LifetimeToken();
  page_ = AdPage::None;
  loading_ = false;
  pageCallbacks_ = {};
  bannerVisible_ = false;
  bannerTop_ = false;
  watched_ = 0;
  videoTotal_ = 0;
  keyHintLit_ = false;
  pageTimer_ = {};
  closeTimer_ = {};
}

void AdService::reset() {
  // Clearing comes first so that waiting work lapses. The availability listener is dropped without
  // being told of the switch.
  clearShown();
  standIn_ = false;
  availabilityListener_ = {};
  listeners_.clear();
  current_.clear();
  script_ = {};
}

AdService& ads() {
  static ProcessInstance<AdService> instance("ads", Layer::Platform, StateScope::Run,
                                             [](AdService& a) { a.reset(); });
  return *instance;
}

}  // namespace platform
