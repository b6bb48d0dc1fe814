/*
 * Carries the hints of an older round record over into the current one, on condition that both
 * belong to the same round. The entry function checks the older record's shape and round first,
 * then splits the answer without its blanks into letters, and both helpers work from that list.
 * Revealed cells are copied one by one, while removed keys are chosen anew from the round's keys,
 * since only their number is taken over.
 */
#include "game/model/round_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/model/key_pad.h"
#include "platform/utf8.h"

namespace {

std::string keyAt(const Json& keys, int slot) {
  return platform::textAt(keys, std::to_string(slot)).value_or("");
}

void migrateRevealed(Json& record, const Json& olderCells, std::size_t letters) {
  for (const auto& cell : olderCells) {
    if (!cell.is_number()) continue;
    const double value = cell.get<double>();
    // Cells outside the grid would make a screen index past its cells.
    if (value >= 1 && value <= static_cast<double>(letters) && value == std::floor(value)) {
      record["grid_reveal"].push_back(cell);
    }
  }
}

void migrateRemoved(Json& record, std::size_t olderCount, const Json& roundObj,
                    const std::vector<std::string>& letters) {
  const Json keys = roundObj.contains("keys") ? roundObj["keys"] : Json::object();
  std::array<bool, kKeyCount + 1> marked{};
  for (const auto& letter : letters) {
    for (int slot = 1; slot <= kKeyCount; ++slot) {
      // A slot already marked is passed over, so a letter that occurs twice claims two slots. With
      // keys A, B, A and the answer "AA", slots 1 and 3 are marked and slot 2 is the first to be
      // removed.
      if (!marked[slot] && keyAt(keys, slot) == letter) {
        marked[slot] = true;
        break;
      }
    }
  }
  // The size is compared first because this unsigned subtraction would wrap round to a huge count
  // for an answer longer than the key pad.
  const auto decoys = letters.size() >= kKeyCount ? 0 : kKeyCount - letters.size();
  auto remaining = std::min(olderCount, decoys);
  for (int slot = 1; slot <= kKeyCount && remaining > 0; ++slot) {
    if (marked[slot]) continue;
    marked[slot] = true;
    record["keys_remove"].push_back(slot);
    --remaining;
  }
}

}  // namespace

void migrateOlderRoundData(Json& record, const Json& older, long long round, const Json& roundObj) {
  if (!older.is_object() || !roundObj.is_object()) return;
  const auto olderRound = platform::numberAt(older, "round");
  const auto removed = older.find("keys_remove");
  const auto revealed = older.find("grid_reveal");
  if (!olderRound || *olderRound != static_cast<double>(round)) return;
  if (removed == older.end() || !removed->is_array()) return;
  if (revealed == older.end() || !revealed->is_array()) return;
  const auto answer = platform::textAt(roundObj, "answer").value_or("");
  const auto letters = platform::utf8::chars(platform::utf8::without(answer, " "));
  migrateRevealed(record, *revealed, letters.size());
  if (!removed->empty()) migrateRemoved(record, removed->size(), roundObj, letters);
}
