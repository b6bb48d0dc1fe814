/*
 * Keeps an opening counter and a first-start time in the settings and adds figures from both to
 * events before they go to the log or the service. init has to run first, because days() subtracts
 * the time it stored from the current clock. Suspends and resumes reach onSystemCall through the
 * listener, and a long absence raises the same counter that logEvent reads.
 */
#include "common/mgr_analytics.h"

#include <cmath>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "platform/device.h"
#include "platform/process_state.h"
#include "platform/services/analytics.h"

namespace {
std::int64_t now() {
  return platform::loop().clock().wallSeconds();
}

// A settings value as a number: numbers as they are, numeric texts read, anything else 0.
double asNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    try {
      // stod reads a leading number, so "12abc" gives 12, while a text such as "abc" throws and
      // ends as 0.
      return std::stod(value.get<std::string>());
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

bool sending() {
  return !cfg().flag("debug") && cfg().flag("enabledAnalytics") &&
         !platform::device().isSimulator();
}
}  // namespace

void MgrAnalytics::init() {
  const Json first = mgr_settings().get("firsttime");
  // Written only when there is no usable value; overwriting it on a later start would set days()
  // back to 0.
  if (first.is_null() || first.is_object()) mgr_settings().set("firsttime", now());
  incOpenTime();
  if (!sending()) return;
  platform::analytics().start(cfg().text("flurryAnalyticsId"));
  // With two listeners after a second init, one long absence would be counted twice.
  if (systemListener_) platform::loop().removeListener(systemListener_);
  systemListener_ = platform::loop().onSystem([this](platform::SystemEvent event) {
    sptools::safe_call("mgr_analytics.onSystemResume", nullptr,
                       [this, event] { onSystemCall(event); });
  });
}

void MgrAnalytics::incOpenTime() {
  const Json current = mgr_settings().get("opentimes");
  const double count = current.is_object() ? 0 : asNumber(current);
  mgr_settings().set("opentimes", static_cast<std::int64_t>(std::floor(count)) + 1);
}

std::int64_t MgrAnalytics::days() const {
  const double first = asNumber(mgr_settings().get("firsttime"));
  // For example, 90000 seconds after the first start is 1.04 days, which gives 1.
  return static_cast<std::int64_t>(std::floor((now() - first) / 3600.0 / 24.0));
}

void MgrAnalytics::logEvent(std::string_view name, Json& fields) {
  if (!fields.is_object()) fields = Json::object();
  fields["days"] = days();
  const double opened = asNumber(mgr_settings().get("opentimes"));
  // A whole count is sent as the integer 3, not as 3.0.
  fields["opentimes"] =
      opened == std::floor(opened) ? Json(static_cast<std::int64_t>(opened)) : Json(opened);
  if (cfg().flag("debug")) {
    LOG_DEBUG("analytics.logEvent", name, fields);
    return;
  }
  if (!cfg().flag("enabledAnalytics") || platform::device().isSimulator()) return;
  platform::analytics().logEvent(name, fields);
}

void MgrAnalytics::logEvent(std::string_view name, Json&& fields) {
  logEvent(name, fields);
}

void MgrAnalytics::onSystemCall(platform::SystemEvent event) {
  if (event == platform::SystemEvent::Suspend) {
    suspendedAt_ = now();
  } else if (event == platform::SystemEvent::Resume) {
    // Exactly 3600 seconds away adds nothing, 3601 does; without a remembered suspend nothing is
    // counted.
    if (suspendedAt_ && now() - *suspendedAt_ > kNewOpeningAfterSeconds) incOpenTime();
  }
}

MgrAnalytics& mgr_analytics() {
  static platform::ProcessInstance<MgrAnalytics> instance("mgr_analytics", platform::Layer::Common);
  return *instance;
}
