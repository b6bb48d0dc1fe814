// The beat figure of the main menu: the share of all players that the player has beaten, from the
// percent table (entry k: the share beaten after completing k rounds).
#pragma once

#include "platform/json.h"
#include "platform/random.h"

// The figure in percent, cut to two decimals, for `completed` of `total` rounds. Between two
// visits it moves at random inside the band between the midpoints around the player's entry. A
// table that is missing, short or holds values outside 0..1 never fails: missing entries repeat
// the nearest one, non-numbers count as 0 and values are held to 0..1.
double beatFigure(const Json& percent, long long completed, long long total,
                  platform::Random& random);
