// A cached cross-promotion feed (xadbar.jsn in the caches folder) through the strip's cache check
// and, when the check passes, the strip itself, built and run through a few carousel steps. One
// picture address has its picture in the cache; any other address leaves the cache incomplete.
#include "common/mgr_settings.h"
#include "common/xadbar.h"
#include "fuzz/fuzz_target.h"
#include "platform/display/group.h"
#include "platform/files.h"
#include "platform/loop.h"

WORDPIC_FUZZ_TARGET(promotion_feed) {
  static const std::string picture =
      platform::Files::readPath(fuzz::Workspace::sampleGame() / "ui/star_small.png").value_or("");
  fuzz::Workspace::configure({{"xadbar_cid", "7"}});
  mgr_settings().load();
  ws.writeCache(Xadbar::kFeedFile, bytes);
  ws.writeCache(Xadbar::pictureName("http://127.0.0.1:9/a.png"), picture);
  Xadbar& bar = xadbar();
  bar.init();
  if (bar.xadbarCheck()) {
    fuzz::require(Xadbar::feedIsUsable(bar.xadbar_info), "only a usable feed passes the check");
    auto group = platform::stage().add<platform::Group>();
    const auto shown = bar.xadbarShow(group);
    fuzz::require(shown.value_or(false), "a complete cache is drawn");
    platform::loop().advance(10000);  // two carousel steps
  }
  platform::net().cancelAll();
  platform::stage().removeAll();
}
