/*
 * Builds the ad banner and the full-screen ad page out of display objects and keeps them matched
 * to the ad service. sync compares the service's state with the groups it holds and the page and
 * hint state it remembers, and where they differ it builds a new group instead of editing the old
 * one. The helpers only build and place objects; sync puts them in the native layer and clear
 * takes them out. Control goes back the other way through the close button, which calls closePage
 * on the service.
 */
#include "platform/services/ads_view.h"

#include <string>

#include "platform/display/font_library.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/display_config.h"
#include "platform/input/touch_event.h"
#include "platform/native/native_layer.h"

namespace platform {

namespace {
constexpr Color kBannerColor{0.16, 0.2, 0.3, 1};
constexpr Color kPageColor{0.08, 0.1, 0.16, 1};
constexpr Color kAccent{1.0, 0.74, 0.2, 1};
constexpr Color kWhite{1, 1, 1, 1};

std::shared_ptr<Text> label(const std::string& text, std::string_view font, double size,
                            Color color, double width) {
  return Text::centred(text, std::string(font), size, color, width);
}

// Takes every touch and tap that lands on it, so nothing below can be used.
void swallowInput(DisplayObject& object) {
  object.isHitTestable = true;
  object.onTouch = [](const TouchEvent&) { return true; };
  object.onTap = [](const TapEvent&) { return true; };
}

std::shared_ptr<Group> makeBanner(bool top) {
  const Size content = displayConfig().content();
  auto banner = std::make_shared<Group>();
  banner->id = "ad_banner";
  auto strip = banner->add<Rect>(content.width, AdService::kBannerHeight);
  strip->fill = kBannerColor;
  swallowInput(*strip);
  banner->insert(label("Advertisement", kSystemFontBold, 30, kAccent, content.width));
  banner->x = content.width / 2;
  // y is the strip's centre, half its height in from the edge: a strip 100 high on content 1000
  // high would sit at 50 for the top or 950 for the bottom.
  banner->y = top ? AdService::kBannerHeight / 2 : content.height - AdService::kBannerHeight / 2;
  return banner;
}

// The close button answers a touch that ends on it, as a phone's button does.
std::shared_ptr<Group> makeCloseButton() {
  auto button = std::make_shared<Group>();
  button->id = "ad_close";
  auto area = button->add<Rect>(180, 72);
  area->fill = {1, 1, 1, 0.18};
  area->strokeColor = kWhite;
  area->strokeWidth = 2;
  button->insert(label("Close", kSystemFontBold, 30, kWhite, 180));
  std::weak_ptr<Rect> weakArea = area;
  button->onTouch = [weakArea](const TouchEvent& e) {
    auto pressArea = weakArea.lock();
    if (pressArea && e.phase == TouchPhase::Ended &&
        pressArea->contentBounds().contains({e.x, e.y})) {
      ads().closePage();
    }
    return true;
  };
  button->onTap = [](const TapEvent&) { return true; };
  return button;
}

// How to close the page from a keyboard; lit once a key was ignored, so that a player typing
// at a page that covers the game sees why nothing happens.
std::shared_ptr<Text> makeKeyHint(const AdService& service) {
  const Size content = displayConfig().content();
  const bool video = service.page() == AdPage::Video;
  const bool lit = service.keyHintLit();
  auto hint = label(video ? "Esc closes the video (the reward comes at its end)"
                          : "Esc or Enter closes this page",
                    lit ? kSystemFontBold : kSystemFont, lit ? 30 : 26, lit ? kAccent : kWhite,
                    content.width - 60);
  hint->id = "ad_keyhint";
  hint->alpha = lit ? 1 : 0.7;
  hint->x = content.width / 2;
  hint->y = content.height * 0.85;
  return hint;
}

std::shared_ptr<Group> makePage(const AdService& service) {
  const Size content = displayConfig().content();
  auto page = std::make_shared<Group>();
  page->id = "ad_page";
  auto background = page->add<Rect>(content.width, content.height);
  background->fill = kPageColor;
  background->x = content.width / 2;
  background->y = content.height / 2;
  swallowInput(*background);

  std::string title = "Advertisement";
  std::string body = "A full-screen ad would play here.";
  // A page that is neither of these two keeps the general texts set above.
  if (service.page() == AdPage::MoreApps) {
    title = "More Games";
    body = "Other games from the studio would be listed here.";
  } else if (service.page() == AdPage::Video) {
    title = "Rewarded video";
    body = "Watch to the end to earn your reward.";
  }
  auto heading = page->add<Text>(title, std::string(kSystemFontBold), 48);
  heading->color = kAccent;
  heading->x = content.width / 2;
  heading->y = content.height * 0.3;
  auto text = label(body, kSystemFont, 30, kWhite, content.width - 120);
  text->x = content.width / 2;
  text->y = content.height * 0.4;
  page->insert(text);

  if (service.page() == AdPage::Video) {
    // The number shows the seconds still to go: 30 in total with 12 watched gives 18. It is fixed
    // text, so it moves on only when sync rebuilds the page.
    const int left = service.videoSecondsTotal() - service.videoSecondsWatched();
    auto countdown = page->add<Text>(std::to_string(left), std::string(kSystemFontBold), 120);
    countdown->id = "ad_countdown";
    countdown->color = kWhite;
    countdown->x = content.width / 2;
    countdown->y = content.height * 0.56;
  }
  auto close = makeCloseButton();
  // The button is 180 by 72 around its centre, so its right edge ends 30 short of the content's
  // and it spans 34 to 106 from the top.
  close->x = content.width - 120;
  close->y = 70;
  page->insert(close);
  page->insert(makeKeyHint(service));
  return page;
}
}  // namespace

void AdsView::sync(const AdService& service) {
  const bool wantBanner = service.bannerVisible();
  // The banner's side is not stored but read back from its y: a centre at 50 on content 1000 high
  // lies in the upper half, so it is at the top. A switch of side therefore rebuilds the banner
  // just as a change of visibility does.
  if (wantBanner != static_cast<bool>(banner) ||
      (banner && (banner->y < displayConfig().contentHeight() / 2) != service.bannerAtTop())) {
    if (banner) banner->removeSelf();
    banner.reset();
    if (wantBanner) {
      banner = makeBanner(service.bannerAtTop());
      // Index 0 puts a banner built while a page is up before that page, which matches the index 1
      // the page takes when there is a banner.
      nativeLayer().insert(0, banner);
    }
  }
  // The video page is rebuilt every second for its count-down; the others only when they change.
  if (service.page() != shownPage_ || service.page() == AdPage::Video ||
      service.keyHintLit() != shownHintLit_) {
    if (page) page->removeSelf();
    page.reset();
    shownPage_ = service.page();
    shownHintLit_ = service.keyHintLit();
    if (shownPage_ != AdPage::None) {
      page = makePage(service);
      nativeLayer().insert(banner ? 1 : 0, page);
    }
  }
}

// Resetting the remembered page matters as much as dropping the groups: were it still MoreApps, a
// later sync with that page open would see no change and show nothing.
void AdsView::clear() {
  if (banner) banner->removeSelf();
  if (page) page->removeSelf();
  banner.reset();
  page.reset();
  shownPage_ = AdPage::None;
  shownHintLit_ = false;
}

}  // namespace platform
