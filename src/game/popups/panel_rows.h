// Closing up a popup panel around the rows its hidden elements leave empty: an offer the popup
// cannot make (no video network, the free skip used) goes with its texts, and what stood below
// it moves up, so the player sees no hole where the offer was.
#pragma once

#include <string_view>

#include "common/mgr_tui_element.h"

namespace panel_rows {

// Every element of the panel below a run of hidden ones moves up to where the run began, and the
// panel's nine-slice background (the child `backgroundId`) grows shorter by as much, keeping its
// top edge; the panel then moves down by half of it, so that it stays centred where it stood.
// A row that is only partly hidden (a hidden element beside a shown one) keeps its place. Gives
// how far, in content units, the elements at the bottom moved up.
double closeUp(TuiElement& panel, std::string_view backgroundId);

}  // namespace panel_rows
