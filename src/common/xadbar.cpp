/*
 * Fetches a feed of pictures into the caches folder, draws them as a strip in a group and scrolls
 * them. Showing starts from the cache: if it is complete the strip is built and a refresh is
 * considered, otherwise a forced download begins and the caller gets false. A download stores the
 * feed first, then its missing pictures in parallel, and ends by sending the ready event. The busy
 * flag spans that whole attempt, while two counters let late callbacks recognise that their
 * configuration or attempt is over. init must run first, since it supplies the address and
 * campaign id.
 */
#include "common/xadbar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_analytics.h"
#include "common/mgr_settings.h"
#include "common/safe_call.h"
#include "platform/digest.h"
#include "platform/display/bitmap.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/input/touch_event.h"
#include "platform/loop.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/services/open_url.h"

namespace {

using platform::Folder;

std::int64_t now() {
  return platform::loop().clock().wallSeconds();
}

// A PNG or JPEG within the picture limits that decodes (the header is checked before decoding).
bool isUsablePicture(std::string_view bytes) {
  std::string why;
  if (platform::Bitmap::decode(bytes, &why)) return true;
  LOG_ERROR("xadbar refuses a picture:", why);
  return false;
}

bool pictureCached(const std::string& address) {
  return platform::files().read(Xadbar::pictureName(address), Folder::Caches).has_value();
}

bool onTouchEndedInside(const platform::TouchEvent& event, const platform::DisplayObject& obj) {
  return event.ended() && obj.contentBounds().contains({event.x, event.y});
}

}  // namespace

std::string Xadbar::pictureName(const std::string& address) {
  return platform::md5Hex(address);
}

bool Xadbar::feedIsUsable(const Json& feed) {
  if (!feed.is_object()) return false;
  // One unusable entry refuses the whole feed, so later code reads "img" without checking again.
  // An empty list passes.
  const auto ads = feed.find("ads");
  if (ads == feed.end() || !ads->is_array()) return false;
  for (const Json& entry : *ads) {
    if (!entry.is_object() || !platform::textAt(entry, "img")) return false;
    if (entry.contains("url") && !entry["url"].is_string()) return false;
  }
  return true;
}

void Xadbar::init() {
  // Callbacks from before this point return without calling onDone or onError, so nothing else
  // would clear the busy flag for them; it is reset below.
  ++generation_;
  ++attempt_;
  attemptAds_ = nullptr;
  fetching_.clear();
  xadbar_busy = false;
  xadbar_info = nullptr;
  url = cfg().text("xadbarUrl");
  cid.reset();
  const auto number = cfg().number("xadbar_cid");
  // 12.0 is taken as 12 and 12.5 is refused. The finite test is needed because infinity equals its
  // own floor.
  if (number && std::isfinite(*number) && *number == std::floor(*number)) {
    cid = static_cast<std::int64_t>(*number);
  } else {
    LOG_ERROR("xadbar the campaign id is not a number", cfg().get("xadbar_cid"));
  }
  xadinfofn = platform::files().path(kFeedFile, Folder::Caches).value_or("");
}

platform::TransferId Xadbar::downloadFiletoCache(const std::string& address, std::string name,
                                                 OnDone onDone, OnError onError, Accept accept,
                                                 std::size_t maxBytes) {
  if (name.empty()) name = pictureName(address);
  const std::uint64_t generation = generation_;
  platform::HttpRequest request{"GET", address};
  request.maxBytes = maxBytes;
  // Each download has a temporary file of its own: two downloads of one address (a feed that
  // lists a picture twice, a refresh while the last one's pictures still arrive) must not take
  // each other's file away.
  const std::string temporary = name + "." + std::to_string(++downloads_);
  return platform::net().download(
      std::move(request), temporary,
      [this, generation, name, temporary, onDone = std::move(onDone), onError = std::move(onError),
       accept = std::move(accept)](const platform::HttpResponse& event) {
        // Tested before any file is touched, so an outdated answer changes neither the cache nor
        // the state.
        if (generation != generation_) return;
        auto& files = platform::files();
        const auto fail = [&] {
          LOG_DEBUG("xadbar.downloadFiletoCache failed", event.url, event.errorText);
          if (onError) sptools::safe_call("xadbar.onError", nullptr, onError);
        };
        if (event.isError) return fail();
        const auto bytes = files.read(temporary, Folder::Temporary);
        // The temporary file goes as soon as its bytes are in memory, so the refusals below leave
        // none behind. They also come before the write, which keeps the previously cached file in
        // place.
        files.remove(temporary, Folder::Temporary);
        if (!bytes || (accept && !accept(*bytes))) return fail();
        if (!files.writeAtomic(name, Folder::Caches, *bytes)) return fail();
        const auto target = files.path(name, Folder::Caches);
        if (onDone && target) sptools::safe_call("xadbar.onDone", nullptr, onDone, *target);
      });
}

bool Xadbar::feedAddressed() const {
  if (!url.empty()) return true;
  LOG_DEBUG("xadbar no feed is asked for: the configuration names no feed address (xadbarUrl)");
  return false;
}

void Xadbar::xadbarDownload(bool force) {
  if (!force) {
    // With no time stored this is 0, so a first run passes. The time is written only when an
    // attempt completes, so a failed one does not hold back the next.
    const auto last = mgr_settings().getNumber(kUpdateTimeKey).value_or(0);
    if (static_cast<double>(now()) - last < kRefreshSeconds) return;
  }
  if (!feedAddressed() || xadbar_busy || !cid) return;
  const std::string address = url + "?cid=" + std::to_string(*cid);
  // Set before the request starts, because the callbacks below are what release it: at once on a
  // failed feed, or after the pictures on success.
  xadbar_busy = true;
  ++attempt_;  // what an earlier attempt still receives starts nothing more
  downloadFiletoCache(
      address, std::string(kFeedFile), [this](const std::filesystem::path&) { onFeedCached(); },
      [this] { xadbar_busy = false; },
      [](std::string_view bytes) {
        const auto feed = platform::parseJson(bytes);
        return feed && feedIsUsable(*feed);
      },
      platform::Net::kMaxRequestBytes);  // the feed is a JSON answer, capped as those are
}

// An empty result means the width is not known yet, which differs from 0 for a feed without
// pictures; callers treat the two differently.
std::optional<std::size_t> Xadbar::shownCount(const Json& ads) const {
  if (ads.empty()) return 0;
  const auto bytes =
      platform::files().read(pictureName(ads[0]["img"].get<std::string>()), Folder::Caches);
  const auto size = bytes ? platform::pictureSize(*bytes) : std::nullopt;
  if (!size) return std::nullopt;
  const double bar = barWidth > 0 ? barWidth : platform::displayConfig().contentWidth();
  // A bar of 320 with pictures 100 wide gives ceil(3.2) = 4, and one more makes 5; a feed of three
  // entries still gives 3. The cap by the feed's size keeps the callers' indexing and erasing in
  // range.
  const double shown = size->first > 0 ? std::ceil(bar / size->first) : 1;
  return std::min(ads.size(), static_cast<std::size_t>(std::max(shown, 1.0)) + 1);
}

void Xadbar::onFeedCached() {
  auto feed = readFeed();
  if (!feed) {
    xadbar_busy = false;
    return;
  }
  const std::uint64_t attempt = attempt_;
  attemptAds_ = std::move((*feed)["ads"]);
  // Addresses may remain from an earlier attempt, whose callbacks no longer erase them; left here
  // they would take up download slots and block their own refetch.
  fetching_.clear();
  pumpDownloads(attempt);
  // When the pictures are already cached, no download starts and no callback would follow, so
  // completion has to be tested here as well.
  completionTest();
}

void Xadbar::pumpDownloads(std::uint64_t attempt) {
  // A failed picture clears the busy flag, which stops further starts here. Downloads already
  // running may still store their files, and the next attempt finds them cached.
  if (attempt != attempt_ || !xadbar_busy) return;  // the attempt has ended
  // Until the first picture tells the width, fetch as many as may well be needed.
  const std::size_t wanted =
      shownCount(attemptAds_)
          .value_or(std::min(attemptAds_.size(), static_cast<std::size_t>(kParallelDownloads)));
  for (std::size_t i = 0; i < wanted; ++i) {
    if (fetching_.size() >= static_cast<std::size_t>(kParallelDownloads)) return;
    const std::string img = attemptAds_[i]["img"].get<std::string>();
    // An address listed twice is fetched once and takes one slot.
    if (fetching_.contains(img) || pictureCached(img)) continue;
    fetching_.insert(img);
    downloadFiletoCache(
        img, "",
        [this, attempt, img](const std::filesystem::path&) {
          if (attempt != attempt_) return;
          // Frees the slot before pumping again. The count is worked out anew each time, so once
          // the first picture is cached it can move from the provisional 4 to, say, 5.
          fetching_.erase(img);
          pumpDownloads(attempt);
          completionTest();
        },
        [this, attempt] {
          if (attempt == attempt_) xadbar_busy = false;
        },
        isUsablePicture);
  }
}

void Xadbar::completionTest() {
  // The busy flag makes an attempt complete at most once, even if several picture callbacks arrive
  // after the cache is full.
  if (xadbar_busy && xadbarCheck()) {
    xadbar_busy = false;
    xadbarReady();
    mgr_settings().set(kUpdateTimeKey, now());
  }
}

std::optional<Json> Xadbar::readFeed() const {
  std::string why;
  const auto bytes =
      platform::files().read(kFeedFile, Folder::Caches, platform::kMaxJsonBytes, &why);
  platform::JsonProblem problem;
  auto feed = bytes ? platform::parseJson(*bytes, {}, &problem) : std::nullopt;
  // A feed file that is merely missing is normal before the first download and is not logged;
  // other read failures and exceeded limits are.
  if (problem.overLimit || (!bytes && why != "missing")) {
    LOG_ERROR("xadbar " + std::string(kFeedFile) + " " + (bytes ? problem.what : why) +
              "; no promotion is shown");
  }
  if (!feed || !feedIsUsable(*feed)) return std::nullopt;
  return feed;
}

bool Xadbar::xadbarCheck() {
  auto feed = readFeed();
  if (!feed) return false;
  Json& ads = (*feed)["ads"];
  const auto count = shownCount(ads);
  if (!count) return false;
  ads.erase(ads.begin() + static_cast<std::ptrdiff_t>(*count), ads.end());
  for (const Json& entry : ads) {
    if (!pictureCached(entry["img"].get<std::string>())) return false;
  }
  // Replaced only after the checks have passed, so a failed check leaves the earlier feed in
  // place.
  xadbar_info = std::move(*feed);
  return true;
}

void Xadbar::xadbarReady() {
  platform::scenes().sendEvent(kReadyEvent);
}

std::optional<bool> Xadbar::xadbarShow(const std::shared_ptr<platform::Group>& group) {
  return sptools::safe_call("xadbarShow", nullptr, [this, &group]() -> bool {
    // Without a feed address a cache from another configuration is not shown either.
    if (!feedAddressed()) return false;
    if (!xadbarCheck()) {
      xadbarDownload(true);
      return false;
    }
    if (!group) throw std::runtime_error("xadbarShow needs a group");
    while (group->numChildren() > 0) {
      const auto& child = group->children().back();
      if (auto* image = dynamic_cast<XadbarImage*>(child.get()); image && image->tween) {
        // A slide left running could reach its onComplete and step the refilled group, driving a
        // second carousel beside the new one.
        platform::tweens().cancel(image->tween);
      }
      group->remove(*child);
    }
    int i = 0;
    for (const Json& entry : xadbar_info["ads"]) {
      ++i;
      const std::string img = entry["img"].get<std::string>();
      const auto bytes = platform::files().read(pictureName(img), Folder::Caches);
      std::string why;
      auto bitmap = bytes ? platform::Bitmap::decode(*bytes, &why) : nullptr;
      if (!bitmap) throw std::runtime_error("xadbar picture cannot be drawn: " + img + " " + why);
      auto image = std::make_shared<XadbarImage>(bitmap);
      // i counts from 1, so pictures 100 wide stand at x = 50, 150, 250.
      image->x = image->width * (i - 0.5);
      image->y = image->height * 0.5;
      image->act_url = platform::textAt(entry, "url").value_or("");
      // The handler is stored in the image itself; capturing the shared pointer would form a cycle
      // and keep the image alive.
      XadbarImage* raw = image.get();
      image->onTouch = [raw](const platform::TouchEvent& event) {
        if (onTouchEndedInside(event, *raw)) {
          Json fields = {{"url", raw->act_url}};
          // Logged before the address is looked at, so taps on pictures without one are counted
          // too.
          mgr_analytics().logEvent("xadbar", fields);
          if (raw->act_url.empty()) return true;
          if (platform::isNetworkOpenableUrl(raw->act_url)) {
            platform::openUrl(raw->act_url);
          } else {
            LOG_ERROR("xadbar refuses to open an address of the feed:", raw->act_url);
          }
        }
        return true;
      };
      group->insert(image);
    }
    if (group->numChildren() > 2) {
      int slot = 0;
      for (const auto& child : group->children()) {
        // The cast holds because the group was emptied above and has received only XadbarImage
        // objects since.
        static_cast<XadbarImage&>(*child).cur = ++slot;
      }
      carouselStep(group);
    }
    xadbarDownload();
    return true;
  });
}

// Runs one step of the carousel and schedules the next through the last picture's tween. Holding
// the group weakly lets the chain end once the group is gone.
void Xadbar::carouselStep(const std::weak_ptr<platform::Group>& weakGroup) {
  const auto group = weakGroup.lock();
  if (!group) return;
  std::vector<std::shared_ptr<XadbarImage>> images;
  for (const auto& child : group->children()) {
    auto image = std::dynamic_pointer_cast<XadbarImage>(child);
    if (!image || image->width <= 0) return;  // the strip has changed: the carousel ends
    images.push_back(std::move(image));
  }
  const int n = static_cast<int>(images.size());
  for (int i = 0; i < n; ++i) {
    XadbarImage& image = *images[i];
    const double w = image.width;
    // Slot 0 lies left of the bar. With three pictures 100 wide, the first slides to x = -50; on
    // the next step it jumps to 250, just past the last slot, and slides in to 150 while the
    // others move on.
    if (image.cur == 0) {
      image.cur = n;
      image.x = w * (n - 0.5);
    }
    --image.cur;
    platform::TweenOptions options;
    options.timeMs = kSlideMs;
    options.delayMs = kPauseMs;
    // The slides share one delay and duration, so a single completion is enough to start the next
    // step for the whole strip.
    if (i == n - 1) {
      options.onComplete = [this, weakGroup] {
        sptools::safe_call("xadbar.carousel", nullptr,
                           [this, weakGroup] { carouselStep(weakGroup); });
      };
    }
    // The id is kept so that rebuilding the strip can cancel this slide.
    image.tween = platform::tweens().to(images[i], {.x = w * (image.cur - 0.5)}, options);
  }
}

Xadbar& xadbar() {
  static platform::ProcessInstance<Xadbar> instance("xadbar", platform::Layer::Common);
  return *instance;
}
