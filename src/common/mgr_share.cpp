/*
 * Hands a record's picture, link and texts to one of four services and turns the service's answer
 * into a call of one closure. share has endingsFor build a success and a failure closure, and the
 * branch for the target passes them on or schedules them. Both closures take the overlay down
 * before the caller's callback runs. Email, Instagram and Twitter endings go through later, while
 * Facebook is given the closures themselves. Between calls the class keeps just the overlay
 * pointer, which also tells whether a sheet is up.
 */
#include "common/mgr_share.h"

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_analytics.h"
#include "common/mgr_facebook.h"
#include "common/safe_call.h"
#include "common/sptools_platform.h"
#include "common/sptools_text.h"
#include "platform/device.h"
#include "platform/display/group.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/touch_event.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/random.h"
#include "platform/services/composers.h"
#include "platform/services/instagram.h"

namespace {

using platform::Folder;

// getImageRes puts this prefix on and resourceFileOf takes it off again, so both must use the same
// text.
constexpr std::string_view kResPrefix = "/res/";
constexpr double kOverlayAlpha = 0.1;

// A field that gives no text reads as empty, so a share record may leave fields out.
std::string textOf(const Json& record, const char* field) {
  return platform::textAt(record, field).value_or("");
}

// Calling an empty std::function would throw, so a caller that wants no report can pass nullptr as
// the callback.
void runProtected(const char* label, const MgrShare::Callback& fn) {
  if (fn) sptools::safe_call(label, nullptr, fn);
}

// On Android the mail program cannot read inside the application package: the picture's plain
// copy ("res/" + image + ".txt") is copied into the documents folder and named like the picture.
std::filesystem::path androidAttachment(const std::string& image) {
  // Drops the first six characters, the folder part of a path such as "image/a.png", which leaves
  // "a.png". A path of six characters or fewer leaves no name, and then nothing is copied.
  const std::string name = image.size() > 6 ? image.substr(6) : std::string();
  auto& files = platform::files();
  if (const auto copy = files.read(image + ".txt", Folder::Resource); copy && !name.empty()) {
    // The rename is tried only after the write worked. If either fails, one error is logged and
    // the mail is still composed.
    if (!files.write(name + ".txt", Folder::Documents, *copy) ||
        !files.rename(name + ".txt", name, Folder::Documents)) {
      LOG_ERROR("mgr_share cannot copy the attachment", image);
    }
  }
  return files.path(name, Folder::Documents).value_or(files.folder(Folder::Documents) / name);
}

}  // namespace

std::filesystem::path resourceFileOf(const std::string& imageRes) {
  // The view points into the argument, so cutting the prefix copies nothing: "/res/a.png" is
  // looked up as "a.png", and a path without the prefix as it stands.
  std::string_view name = imageRes;
  if (name.starts_with(kResPrefix)) name.remove_prefix(kResPrefix.size());
  auto& files = platform::files();
  return files.path(name, Folder::Resource).value_or(files.folder(Folder::Resource));
}

// share does not ask this itself; a caller that wants to hide a target must check first.
bool MgrShare::canShare(const std::string& target) const {
  if (target == "facebook") return true;
  if (target == "twitter") {
    if (sptools::isAndroid()) return false;
    return sptools::dotVertoNumber(platform::device().profile().platformVersion) >= 5;
  }
  if (target == "instagram") {
    return !sptools::isAndroid() && cfg().flag("enabledInstagram");
  }
  return false;
}

std::string MgrShare::getImageRes(const std::string& target, const std::string& image) const {
  if (target == "facebook") {
    // Facebook loads the picture from the game's own web server; without one it has none.
    if (!cfg().isSet("shareImageUrl")) return {};
    // The random number follows the version directly: version "1.2" and a drawn 14 end the address
    // in "?1.214". Two shares of one picture can therefore have different addresses.
    return cfg().text("shareImageUrl") + image + "?" + cfg().text("ver") +
           std::to_string(platform::random().range(10, 20));
  }
  return std::string(kResPrefix) + image;
}

void MgrShare::beginShare() {
  // A second call keeps the sheet that is already up. Adding another would lose the pointer to the
  // first, and endShare could no longer remove it.
  if (bgRect) return;
  const auto content = platform::displayConfig().content();
  bgRect = platform::stage().add<platform::Rect>(content.width, content.height);
  bgRect->id = "share_overlay";
  // The sheet is placed by its middle: for a content area of 320 by 480 that is 160, 240.
  bgRect->x = content.width / 2;
  bgRect->y = content.height / 2;
  bgRect->fill = {0, 0, 0, 1};
  bgRect->alpha = kOverlayAlpha;
  bgRect->isHitTestable = true;
  // Returning true claims the event, so it goes no further. Taps arrive separately from touches
  // and need their own handler.
  bgRect->onTouch = [](const platform::TouchEvent&) { return true; };
  bgRect->onTap = [](const platform::TapEvent&) { return true; };
}

void MgrShare::endShare() {
  // Email and Facebook endings come here without having put up a sheet, so a missing one is
  // normal. Clearing the pointer lets the next beginShare make a new sheet.
  if (!bgRect) return;
  bgRect->removeSelf();
  bgRect.reset();
}

void MgrShare::loadInstagram() {
  if (sptools::isRealiOS() && !platform::instagram().loaded()) platform::instagram().load();
}

// The function runs from the loop's timer, after the service's callback or share itself has
// returned. The timer is not kept, so a scheduled ending cannot be called off.
void MgrShare::later(std::function<void()> fn) {
  platform::loop().timers().after(kReportDelayMs, std::move(fn));
}

MgrShare::Endings MgrShare::endingsFor(const std::string& target, Json analytics,
                                       Callback onComplete, Callback onError) {
  Endings endings;
  // The closures run after share has returned, so they hold copies of the target, record and
  // callbacks. They hold this as a plain pointer, so the module must outlive a running share.
  endings.success = [this, target, analytics, onComplete] {
    endShare();
    if (analytics.is_object()) {
      // Captured values are const in this closure, so the target goes into a copy, replacing a
      // "platform" field the caller may have set.
      Json fields = analytics;
      fields["platform"] = target;
      mgr_analytics().logEvent("share", fields);
    }
    runProtected("mgr_share.onComplete", onComplete);
  };
  endings.failure = [this, onError] {
    endShare();
    runProtected("mgr_share.onError", onError);
  };
  return endings;
}

void MgrShare::share(const std::string& target, const Json& shareRecord, Json analytics,
                     Callback onComplete, Callback onError) {
  LOG_DEBUG("mgr_share.share", target, shareRecord);
  if (target != "facebook" && target != "email" && target != "instagram" && target != "twitter") {
    return;
  }
  // The record and callbacks are moved into the closures here; the branches below must use
  // endings, not the parameters.
  const Endings endings =
      endingsFor(target, std::move(analytics), std::move(onComplete), std::move(onError));
  if (target == "facebook") {
    mgr_facebook().postToWallDialog(textOf(shareRecord, "link"),
                                    getImageRes("facebook", textOf(shareRecord, "image")),
                                    textOf(shareRecord, "title"), textOf(shareRecord, "message"),
                                    " ", endings.success, endings.failure);
  } else if (target == "email") {
    shareEmail(shareRecord, endings);
  } else if (target == "instagram") {
    shareInstagram(shareRecord, endings);
  } else {
    shareTwitter(shareRecord, endings);
  }
}

void MgrShare::shareEmail(const Json& shareRecord, const Endings& endings) {
  const std::string image = textOf(shareRecord, "image");
  platform::Mail mail;
  mail.subject = textOf(shareRecord, "title");
  const std::string link = textOf(shareRecord, "link");
  // The link gets its own line, and an empty link adds no trailing line break.
  mail.body = textOf(shareRecord, "message") + (link.empty() ? "" : "\n" + link);
  // Android takes the bare image name because androidAttachment builds its own resource name from
  // it; the "/res/" form would upset the six-character cut.
  mail.attachments.push_back({sptools::isAndroid() ? androidAttachment(image)
                                                   : resourceFileOf(getImageRes("email", image)),
                              "image"});
  platform::mailComposer().show(mail);
  // The composer does not tell whether the mail went out: an opened composer counts as shared.
  later(endings.success);
}

void MgrShare::shareInstagram(const Json& shareRecord, const Endings& endings) {
  loadInstagram();
  // The sheet goes up before the check below, so a service that is not loaded shows it for about
  // 50 ms until the failure closure removes it.
  beginShare();
  if (!platform::instagram().loaded()) {
    later(endings.failure);
    return;
  }
  platform::instagram().share(
      resourceFileOf(getImageRes("instagram", textOf(shareRecord, "image"))),
      textOf(shareRecord, "link"), textOf(shareRecord, "message"),
      [this, endings](bool shared) { later(shared ? endings.success : endings.failure); });
}

void MgrShare::shareTwitter(const Json& shareRecord, const Endings& endings) {
  if (!sptools::isSimulator()) beginShare();
  platform::Tweet tweet;
  tweet.message = textOf(shareRecord, "message");
  tweet.image = resourceFileOf(getImageRes("twitter", textOf(shareRecord, "image")));
  tweet.url = textOf(shareRecord, "link");
  platform::twitterComposer().show(tweet, [this, endings](platform::ComposerReport report) {
    switch (report) {
      case platform::ComposerReport::Sent:
        later(endings.success);
        break;
      case platform::ComposerReport::Cancelled:
        // A player who backs out counts as a failure, so onError runs and no event is logged.
        later(endings.failure);
        break;
      default:
        endShare();  // neither sent nor cancelled: no callback, but the overlay comes down
        break;
    }
  });
}

MgrShare& mgr_share() {
  static platform::ProcessInstance<MgrShare> instance("mgr_share", platform::Layer::Common);
  return *instance;
}
