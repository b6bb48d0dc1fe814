/*
 * Holds one round as two maps, from cell to key and from key to cell, over the fixed answer and
 * key letters. The constructor reads the round, rebuild() sets the maps from the revealed cells,
 * and fill() and clear() then change one pair at a time. The text and the full, wrong and solved
 * tests are worked out afresh from the maps at each call, so there is no cached state to keep in
 * step.
 */
#include "game/screens/guess_board.h"

#include <cmath>

#include "platform/utf8.h"

namespace {

// The letter getters return references, so their empty result must outlive the call.
const std::string kNone;

}  // namespace

GuessBoard::GuessBoard(const Json& roundObj) {
  if (!roundObj.is_object()) return;
  const Json answer = roundObj.value("answernospace", Json());
  if (answer.is_string()) {
    answer_ = platform::utf8::chars(answer.get<std::string>());
    // The grid has 14 cells; letters beyond them have no place.
    if (answer_.size() > kSlots) answer_.resize(kSlots);
  }
  const Json keys = roundObj.value("keys", Json());
  if (!keys.is_object()) return;
  for (int k = 1; k <= kSlots; ++k) {
    // The round names its keys "1" to "14", the array counts from 0: key "1" lands in keys_[0].
    const auto it = keys.find(std::to_string(k));
    if (it != keys.end() && it->is_string()) keys_[k - 1] = it->get<std::string>();
  }
}

const std::string& GuessBoard::answerLetter(int cell) const {
  return cell >= 1 && cell <= cellCount() ? answer_[cell - 1] : kNone;
}

const std::string& GuessBoard::keyLetter(int key) const {
  return key >= 1 && key <= kSlots ? keys_[key - 1] : kNone;
}

void GuessBoard::rebuild(const std::vector<int>& revealedCells) {
  grid_source.clear();
  key_dest.clear();
  for (int cell : revealedCells) {
    if (cell < 1 || cell > cellCount()) continue;
    int backing = 0;
    // Takes the lowest free key with the letter. With A on keys 2 and 5 and cells 3 and 1 both A,
    // revealing 3 then 1 gives key 2 to cell 3 and key 5 to cell 1.
    for (int k = 1; k <= kSlots; ++k) {
      if (!keyUsed(k) && keys_[k - 1] == answer_[cell - 1]) {
        backing = k;
        break;
      }
    }
    key_dest[backing] = cell;
    grid_source[cell] = backing;
  }
}

std::optional<int> GuessBoard::firstGap() const {
  for (int c = 1; c <= cellCount(); ++c) {
    if (!grid_source.count(c)) return c;
  }
  return std::nullopt;
}

// Checks no range and removes no older entry: the caller must pass an empty cell and an unused
// key, or the maps stop being inverses.
void GuessBoard::fill(int cell, int key) {
  grid_source[cell] = key;
  key_dest[key] = cell;
}

std::optional<int> GuessBoard::clear(int cell) {
  if (cell < 1 || cell > cellCount()) return std::nullopt;
  const auto it = grid_source.find(cell);
  if (it == grid_source.end()) return std::nullopt;
  const int key = it->second;
  grid_source.erase(it);
  // Key 0 may stand for several letters without a key: only forget it when it points here.
  if (const auto dest = key_dest.find(key); dest != key_dest.end() && dest->second == cell) {
    key_dest.erase(dest);
  }
  return key;
}

std::optional<int> GuessBoard::keyIn(int cell) const {
  const auto it = grid_source.find(cell);
  if (it == grid_source.end()) return std::nullopt;
  return it->second;
}

std::string GuessBoard::getInputText() const {
  std::string text;
  for (int c = 1; c <= cellCount(); ++c) {
    const auto key = keyIn(c);
    if (key && *key != 0) text += keyLetter(*key);
  }
  return text;
}

// A cell filled by key 0 does not count, so full() can be false although firstGap() finds nothing.
int GuessBoard::lettersTyped() const {
  int count = 0;
  for (int c = 1; c <= cellCount(); ++c) {
    const auto key = keyIn(c);
    if (key && *key != 0 && !keyLetter(*key).empty()) ++count;
  }
  return count;
}

bool GuessBoard::full() const {
  return cellCount() > 0 && lettersTyped() == cellCount();
}

bool GuessBoard::wrong() const {
  return full() && !solved();
}

bool GuessBoard::solved() const {
  if (!full()) return false;
  std::string answer;
  for (const auto& letter : answer_) answer += letter;
  return getInputText() == answer;
}

std::vector<int> intList(const Json& list) {
  std::vector<int> numbers;
  if (!list.is_array()) return numbers;
  for (const auto& entry : list) {
    if (!entry.is_number()) continue;
    const double value = entry.get<double>();
    // The bound keeps the cast defined, as a double outside int's range must not be converted.
    // Fractions are cut towards zero: 3.7 gives 3.
    if (std::isfinite(value) && std::abs(value) < 1e6) numbers.push_back(static_cast<int>(value));
  }
  return numbers;
}
