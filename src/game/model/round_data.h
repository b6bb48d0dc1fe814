// The hint state of a round (`roundData`): removed key slots and revealed grid cells, and the
// migration of the older form, which was stored as JSON inside a text.
#pragma once

#include "platform/json.h"

// Appends to `record` ("keys_remove" and "grid_reveal", both lists) what an older record says
// for the same round. Revealed cells beyond the answer are dropped; the older removed slots are
// not trusted: as many slots as it removed (at most the decoys there are) are removed anew,
// lowest first, never one that holds a letter of the answer. `older` that is not an object with
// both lists, or belongs to another round, adds nothing.
void migrateOlderRoundData(Json& record, const Json& older, long long round, const Json& roundObj);
