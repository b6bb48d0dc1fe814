// The cross-promotion bar: a strip of small pictures advertising other applications, each opening
// its page when tapped. The feed ("xadbar.jsn") and every picture (named by the MD5 digest of its
// address) are kept in the caches folder, so the strip is drawn at once from the cache and
// refreshed in the background at most every 30 minutes. With more than two pictures the strip
// scrolls one picture to the left every four and a half seconds, round and round.
//
// The feed and the pictures are outside input: a feed that is not a list of pictures, or a file
// that is not a PNG or JPEG within the picture limits, is never stored in the cache, so the cache
// only ever holds what the strip can draw. The advertising module forwards its operations here;
// the strip works whether or not ads are enabled.
//
// A feed may list thousands of pictures. The strip uses only as many as it can show: the
// pictures of a strip have one width w, so a bar of width W shows ceil(W / w) of them and the
// carousel needs one more on its way in (the first picture tells w). Those are fetched at most
// kParallelDownloads at a time, in feed order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/json.h"
#include "platform/net.h"
#include "platform/tween.h"

// A picture of the strip: its slot in the carousel, its running tween and the address it opens.
class XadbarImage : public platform::Image {
 public:
  using platform::Image::Image;
  int cur = 0;
  platform::TweenId tween;
  std::string act_url;
};

class Xadbar {
 public:
  static constexpr std::int64_t kRefreshSeconds = 1800;
  static constexpr std::int64_t kSlideMs = 500;
  static constexpr std::int64_t kPauseMs = 4000;
  static constexpr std::string_view kFeedFile = "xadbar.jsn";
  // The scene event that tells the current screen the strip can be shown.
  static constexpr std::string_view kReadyEvent = "xadbarready";
  static constexpr std::string_view kUpdateTimeKey = "xadbarupdatetime";
  // Four at a time hide most of each request's round trip while the strip's handful of pictures
  // arrive, without a burst of connections to one promotion server.
  static constexpr int kParallelDownloads = 4;

  using OnDone = std::function<void(const std::filesystem::path& target)>;
  using OnError = std::function<void()>;
  // Whether downloaded bytes may enter the cache.
  using Accept = std::function<bool(std::string_view bytes)>;

  // Reads the campaign id (xadbar_cid, a whole number; anything else leaves cid empty and the
  // strip is never drawn), the feed address (xadbarUrl: the promotion server is a studio's own,
  // so there is none unless configured, and without one no feed is asked for and the strip is
  // never drawn) and the feed file's path. Drops downloads under way.
  void init();

  // Downloads an address into the caches folder under name (empty: the MD5 digest of the
  // address); onDone receives the cached file's full path. Bytes that accept refuses, or more
  // than maxBytes (0: the network's cap for downloads), are not stored and end in onError.
  platform::TransferId downloadFiletoCache(const std::string& address, std::string name,
                                           OnDone onDone, OnError onError, Accept accept = {},
                                           std::size_t maxBytes = 0);
  // Refreshes the feed and its missing pictures; unless forced, only when 1800 seconds have
  // passed since the last complete download. Does nothing while a download is under way.
  void xadbarDownload(bool force = false);
  // True when the feed file and the pictures the strip uses are in the cache (keeps the feed,
  // cut to those pictures, in xadbar_info).
  bool xadbarCheck();
  // Sends kReadyEvent ("xadbarready") to the current scene.
  void xadbarReady();
  // Builds the strip in the group from the cache: true when built; false (after starting a
  // forced download) when the cache is not complete; nothing after an error.
  std::optional<bool> xadbarShow(const std::shared_ptr<platform::Group>& group);

  // The cache file name of a picture address.
  static std::string pictureName(const std::string& address);
  // How many of the feed's pictures the strip uses: as many as the bar shows, and one more for
  // the carousel; nothing while the first picture (which tells their width) is not cached.
  std::optional<std::size_t> shownCount(const Json& ads) const;
  // The width of the bar the strip stands in: the content area's unless set.
  double barWidth = 0;
  // True for a feed the strip can use: an object whose "ads" is a list of records with a text
  // "img" (and a text "url", if any).
  static bool feedIsUsable(const Json& feed);

  std::string url;
  std::optional<std::int64_t> cid;
  std::filesystem::path xadinfofn;
  bool xadbar_busy = false;
  Json xadbar_info;

 private:
  // True when the configuration names a feed address; otherwise a debug line says there is none.
  bool feedAddressed() const;
  void onFeedCached();
  // Starts downloads of missing pictures the strip uses, up to kParallelDownloads at once.
  void pumpDownloads(std::uint64_t attempt);
  void completionTest();
  void carouselStep(const std::weak_ptr<platform::Group>& group);
  std::optional<Json> readFeed() const;

  std::uint64_t generation_ = 0;  // answers of downloads from before an init are ignored
  std::uint64_t downloads_ = 0;   // numbers the temporary files of downloads under way
  // The picture downloads of the attempt under way: the feed's entries, what is being fetched.
  std::uint64_t attempt_ = 0;
  Json attemptAds_;
  std::set<std::string> fetching_;
};

// The process-wide cross-promotion bar.
Xadbar& xadbar();
