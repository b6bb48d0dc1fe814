// The registry: the one place that names every screen and popup class of the game. Screens and
// popups never include each other; they meet by scene and popup name through the scene manager
// and the popup manager, and this file is what makes those names known.
#pragma once

// Defines every screen with the scene manager and registers every popup with the popup manager.
// Safe to call again (a later definition replaces the earlier one).
void registerScreensAndPopups();
