#include "common/mgr_ads.h"

#include <cmath>

#include "common/ads_chartboost.h"
#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "common/xadbar.h"
#include "platform/compat.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/native/activity_indicator.h"
#include "platform/native/alert.h"
#include "platform/process_state.h"
#include "platform/scene.h"

namespace {
constexpr double kBottom = 10000;  // below any screen: the ad service puts the banner at the bottom

// Whole numbers stay whole in the settings file and in texts.
Json numberJson(double value) {
  // 3.0 is stored as 3 while 2.5 stays a double. The bound lies just below 2^53, up to which a
  // double holds every whole number exactly, and it keeps infinity away from the cast.
  if (value == std::floor(value) && std::fabs(value) < 9e15) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

// A settings value as a number. The update check may deliver periods as numeric texts ("3"),
// which count as the number they spell; anything else counts as no value.
std::optional<double> settingNumber(std::string_view key) {
  if (auto number = mgr_settings().getNumber(key)) return number;
  const auto text = mgr_settings().getText(key);
  if (!text || text->empty()) return std::nullopt;
  const auto value = platform::parseNumber(*text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// A caller may pass no callback; calling an empty std::function would throw.
void runProtected(const char* label, const MgrAds::Callback& fn) {
  if (fn) sptools::safe_call(label, nullptr, fn);
}

std::int64_t now() {
  return platform::loop().clock().wallSeconds();
}
}  // namespace

// Ads can be had when the build enables them and an ad provider serves the run; without one the
// game behaves as with ads disabled.
bool MgrAds::adsEnabled() const {
  return cfg().flag("enableAds") && platform::ads().available();
}

bool MgrAds::videoAvailable() const {
  return adsEnabled() && platform::ads().initialized("vungle");
}

bool MgrAds::moreAppsAvailable() const {
  return adsEnabled() && ads_chartboost().initialized();
}

bool MgrAds::onSimulator() const {
  return platform::device().isSimulator();
}

// The delayed steps of this class are all set here, because their callbacks capture this: the
// watch on lifetime_ ties each timer to the object.
platform::TimerId MgrAds::later(std::int64_t ms, std::function<void()> fn) {
  return platform::loop().timers().after(ms, std::move(fn), lifetime_.watch());
}

void MgrAds::init() {
  xadbar().init();
  // A studio's QA build plays with the stand-in ads; a script may switch them on or off later.
  if (cfg().flag(kStandInFlag)) platform::ads().useStandIn(true);
  platform::ads().onAvailabilityChange([this] {
    sptools::safe_call("mgr_ads.onAvailabilityChange", nullptr, [this] { onAvailabilityChange(); });
  });
  startNetworks();
}

void MgrAds::onAvailabilityChange() {
  if (platform::ads().available()) {
    startNetworks();
  } else if (bVungleLoading) {
    failFinally();  // the provider went: a video under way will never report again
  } else {
    hideVungleAdMask();
  }
  platform::scenes().sendEvent(kAvailabilityEvent);
}

void MgrAds::startNetworks() {
  if (!adsEnabled()) return;
  ads_chartboost().init(
      "", cfg().text("ChartBoost_AppId") + "|" + cfg().text("ChartBoost_AppSignature"),
      [this](const Json& event) { onChartboostEvent(event); });  // protected by the wrapper
  if (onSimulator()) return;
  auto& ads = platform::ads();
  ads.init("admob", cfg().text("Admob_AppId"), [this](const platform::AdEvent& event) {
    sptools::safe_call("mgr_ads.onAdmobEvent", nullptr, [this, &event] { onAdmobEvent(event); });
  });
  ads.init("vungle", cfg().text("Vungle_AppId"), [this](const platform::AdEvent& event) {
    sptools::safe_call("mgr_ads.onVungleEvent", nullptr, [this, &event] { onVungleEvent(event); });
  });
  if (systemListener_) platform::loop().removeListener(systemListener_);
  systemListener_ = platform::loop().onSystem([this](platform::SystemEvent event) {
    sptools::safe_call("mgr_ads.onSystemCall", nullptr, [this, event] { onSystemCall(event); });
  });
}

// --- Interstitials, more-apps page and banner

bool MgrAds::calcShoworNot(std::string_view placement) {
  const std::string timesKey = std::string(placement) + "_times";
  const double period = settingNumber(placement).value_or(1);
  const double times = settingNumber(timesKey).value_or(1);
  // With period 3 and no count yet, the asks see 1, 2 and 3, and only the third gives remainder 0
  // and shows. The count is raised even when the answer is no or the period is 0, so a period
  // changed later applies to the running count.
  const bool show = period != 0 && std::fmod(times, period) == 0;
  mgr_settings().set(timesKey, numberJson(times + 1));
  return show;
}

bool MgrAds::showChartboost(std::string_view placement) {
  // The rule comes before the check for enabled ads, so asks are counted while ads are disabled
  // too.
  if (!calcShoworNot(placement)) return false;
  if (!adsEnabled()) return true;
  ads_chartboost().show("fullscreen");
  return true;
}

void MgrAds::showMoreAppsPages() {
  if (!adsEnabled() || !ads_chartboost().initialized()) return;
  ads_chartboost().show("moreapps");
}

void MgrAds::banner_show(std::string_view placement, std::optional<std::string> pos) {
  bBannnerShowType = std::string(placement);
  position = std::move(pos);
  if (!calcShoworNot(placement)) return;
  // Set only once the rule agrees: a refused ask leaves the flag and a banner already on screen as
  // they were. It is set with ads disabled as well.
  bBannnerShow = true;
  if (!adsEnabled() || onSimulator()) return;
  auto& ads = platform::ads();
  ads.setCurrentProvider("admob");
  ads.show("banner", {0, position == "top" ? 0 : kBottom});
}

void MgrAds::banner_hide() {
  bBannnerShow = false;
  if (!adsEnabled() || onSimulator()) return;
  // hide names no network and acts on the current provider, which loadVungleAd switches to
  // "vungle", so "admob" is selected again first.
  platform::ads().setCurrentProvider("admob");
  platform::ads().hide();
}

// A full-screen page hides the banner for as long as it is up; bBannnerShow stays set so the
// banner comes back (under its placement's rule) when the page goes.
void MgrAds::onChartboostEvent(const Json& event) {
  const std::string type = platform::textAt(event, "type").value_or("");
  LOG_DEBUG("mgr_ads.onChartboostEvent", type);
  if (type == "didShowMoreApps" || type == "didShowInterstitial") {
    if (bBannnerShow) {
      platform::ads().setCurrentProvider("admob");
      platform::ads().hide();
    }
  } else if (type == "didCloseMoreApps" || type == "didCloseInterstitial" ||
             type == "didFailToLoadMoreApps") {
    if (bBannnerShow) banner_show(bBannnerShowType, position);
  }
}

void MgrAds::onAdmobEvent(const platform::AdEvent& event) {
  if (event.isError) {
    LOG_DEBUG("Message received from the ads library: ", event.response);
  }
}

// --- Cross-promotion bar

std::optional<bool> MgrAds::xadbarShow(const std::shared_ptr<platform::Group>& group) {
  return xadbar().xadbarShow(group);
}

void MgrAds::xadbarDownload(bool force) {
  xadbar().xadbarDownload(force);
}

bool MgrAds::xadbarCheck() {
  return xadbar().xadbarCheck();
}

void MgrAds::xadbarReady() {
  xadbar().xadbarReady();
}

platform::TransferId MgrAds::downloadFiletoCache(
    const std::string& address, std::string name,
    std::function<void(const std::filesystem::path&)> onDone, std::function<void()> onError) {
  return xadbar().downloadFiletoCache(address, std::move(name), std::move(onDone),
                                      std::move(onError));
}

// --- Rewarded video

void MgrAds::showVungleAd(Callback onBegin, Callback onError, Callback onEnd) {
  if (bVungleLoading) return;
  const double mins = settingNumber("u_vungle_mins").value_or(0);
  if (mins != 0) {
    const auto last = settingNumber(vungleLastPlayTimeKey);
    // With 5 minutes and a last end at second 1000, requests are refused up to 1299 and accepted
    // from 1300. If the clock was set back the difference is negative and the refusal lasts
    // longer. A refused request runs none of the three callbacks.
    if (last && *last != 0 && now() - *last < mins * 60) {
      const auto wait =
          platform::alerts().show(mgr_lang().getString("adswait_title"),
                                  mgr_lang().getString("adswait_message", numberJson(mins)),
                                  {mgr_lang().getString("adswait_button")});
      platform::alerts().setCancelButton(wait, 1);  // its one button only closes it
      return;
    }
  }
  showVungleAdMask();
  platform::activityIndicator().show();
  onVunglePlayBegin = std::move(onBegin);
  onVunglePlayError = std::move(onError);
  onVunglePlayEnd = std::move(onEnd);
  bVungleLoading = true;
  vungleDownNum = 0;
  vungleTotalAdSeconds = 0;
  vungleSecondsWatched = 0;
  // Comes last because a failed start goes straight to onStartFailed, which needs the retry count
  // already at 0 and the new callbacks in place.
  loadVungleAd();
}

void MgrAds::loadVungleAd() {
  auto& ads = platform::ads();
  if (!videoAvailable()) {
    // No video network was started (ads disabled, no ad provider, or the simulator): retrying
    // cannot help, so the request ends at once the way a final failure does, and the mask comes
    // down.
    LOG_DEBUG("mgr_ads.loadVungleAd: no video network");
    later(kReportDelayMs, [this] { failFinally(); });
    return;
  }
  ads.setCurrentProvider("vungle");
  if (!ads.show("interstitial", {0, 0, true})) onStartFailed();
}

void MgrAds::onVungleEvent(const platform::AdEvent& event) {
  LOG_DEBUG("mgr_ads.onVungleEvent", event.type, event.isError);
  if (event.type == "adStart") {
    if (event.isError) {
      onStartFailed();
      return;
    }
    platform::activityIndicator().hide();
    runProtected("onVungleBegin callback", onVunglePlayBegin);
    // From here on a resume may take the mask down (see onSystemCall), and showVungleAd accepts
    // requests again.
    bVungleLoading = false;
  } else if (event.type == "adView") {
    if (event.isError) return;
    vungleTotalAdSeconds = event.totalAdSeconds;
    vungleSecondsWatched = event.secondsWatched;
  } else if (event.type == "adEnd") {
    onVideoEnd();
  }
}

void MgrAds::onStartFailed() {
  // The count goes from 0 to 20, so the first attempt is followed by 20 retries a second apart; a
  // video that cannot be fetched is reported after 20 seconds or more.
  if (vungleDownNum < kVideoRetries) {
    ++vungleDownNum;
    later(kRetryMs, [this] { loadVungleAd(); });
    return;
  }
  later(kReportDelayMs, [this] { failFinally(); });
}

void MgrAds::failFinally() {
  platform::activityIndicator().hide();
  const auto error = platform::alerts().show(mgr_lang().getString("adserror_title"),
                                             mgr_lang().getString("adserror_message"),
                                             {mgr_lang().getString("adserror_button")});
  platform::alerts().setCancelButton(error, 1);  // its one button only closes it
  runProtected("onVunglePlayError callback", onVunglePlayError);
  hideVungleAdMask();
  // Cleared after the callback, so a showVungleAd called from within onError is ignored and does
  // not lose its mask and flag to the lines here.
  bVungleLoading = false;
}

// Only a video whose last view report gave a length that is not 0 and all of it watched earns
// the reward; the wait of "u_vungle_mins" runs from every end.
void MgrAds::onVideoEnd() {
  mgr_settings().set(vungleLastPlayTimeKey, now());
  // The seconds are read when the timer fires, so a view report that arrives shortly after the end
  // event still counts.
  later(kReportDelayMs, [this] {
    platform::activityIndicator().hide();
    // 30 of 30 seconds earns the reward; 12 of 30, or 0 of 0 when no report came, leads to
    // onError.
    const bool watched = vungleTotalAdSeconds != 0 && vungleTotalAdSeconds == vungleSecondsWatched;
    if (onVunglePlayEnd && watched) {
      runProtected("onVungleEnded callback", onVunglePlayEnd);
      later(kMaskAfterRewardMs, [this] { hideVungleAdMask(); });
    } else {
      runProtected("onVunglePlayError callback", onVunglePlayError);
      hideVungleAdMask();
    }
    bVungleLoading = false;
  });
}

void MgrAds::showVungleAdMask() {
  // maskall4Vungle can hold one mask only; an older one left on the stage could no longer be
  // removed through it.
  hideVungleAdMask();
  const auto content = platform::displayConfig().content();
  auto mask = std::make_shared<platform::Rect>(content.width, content.height);
  mask->id = "maskall4Vungle";
  mask->x = content.width / 2;
  mask->y = content.height / 2;
  mask->fill = {0, 0, 0, 1};
  mask->alpha = 0.01;
  mask->isHitTestable = true;
  mask->onTouch = [](const platform::TouchEvent&) { return true; };
  mask->onTap = [](const platform::TapEvent&) { return true; };
  platform::stage().insert(mask);
  maskall4Vungle = std::move(mask);
}

void MgrAds::hideVungleAdMask() {
  if (!maskall4Vungle) return;
  maskall4Vungle->removeSelf();
  maskall4Vungle.reset();
}

void MgrAds::onSystemCall(platform::SystemEvent event) {
  if (event == platform::SystemEvent::Resume && !bVungleLoading && maskall4Vungle) {
    hideVungleAdMask();
  }
}

void MgrAds::reset() {
  hideVungleAdMask();
  // The mask and the listener must go first, as the assignment below discards the handles needed
  // to remove them.
  if (systemListener_) platform::loop().removeListener(systemListener_);
  *this = MgrAds();
}

MgrAds& mgr_ads() {
  static platform::ProcessInstance<MgrAds> instance("mgr_ads", platform::Layer::Common);
  return *instance;
}
