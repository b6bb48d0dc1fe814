// The names by which the game's screens, popups and scene events meet. Screens and popups never
// include each other: they find each other by these names through the scene manager and the popup
// manager. Layout files, QA scripts (`dump` writes the current scene's name) and the analytics
// records rely on the texts, so each is spelled here once and nowhere else in the game.
#pragma once

#include <string_view>

#include "common/mgr_ads.h"
#include "common/pop_input.h"
#include "common/xadbar.h"

// Scenes of the scene manager.
namespace scene_names {
inline constexpr std::string_view kMainMenu = "scn_mainmenu";
inline constexpr std::string_view kGuess = "scn_guess";
inline constexpr std::string_view kInfo = "scn_info";
}  // namespace scene_names

// Dialog scenes of the popup manager.
namespace popup_names {
inline constexpr std::string_view kComplete = "pop_complete";
inline constexpr std::string_view kLevelup = "pop_levelup";
inline constexpr std::string_view kBuyremove = "pop_buyremove";
inline constexpr std::string_view kBuyreveal = "pop_buyreveal";
inline constexpr std::string_view kBuyskip = "pop_buyskip";
inline constexpr std::string_view kShare = "pop_share";      // the share chooser
inline constexpr std::string_view kInput = PopInput::kName;  // the framework's text input popup
}  // namespace popup_names

// Custom events sent to the current scene.
namespace event_names {
// The share chooser closed on a "guess" share: the guess screen restarts its attention animation.
inline constexpr std::string_view kStartBtnAnimation = "startBtnAnimation";
// The cross-promotion feed and its pictures have arrived (sent by the framework's xadbar).
inline constexpr std::string_view kXadbarReady = Xadbar::kReadyEvent;
// An ad provider came or went (sent by the framework's mgr_ads): more-apps buttons follow it.
inline constexpr std::string_view kAdsAvailability = MgrAds::kAvailabilityEvent;
}  // namespace event_names
