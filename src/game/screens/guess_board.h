// The letters of one round on the guess screen, without any display: which key's letter fills
// which answer cell. Cells are 1..n (n letters of the answer without blanks, at most 14), keys
// 1..14. `grid_source` (cell to key) and `key_dest` (key to cell) are kept mutual inverses; the
// value 0 in either means "filled by no key" / "gone from the pad" (a revealed letter with no key
// to back it, or a key a removal hint took out of the grid).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

class GuessBoard {
 public:
  static constexpr int kSlots = 14;

  GuessBoard() = default;
  // The answer letters and the keys of a round object (`answernospace`, `keys` "1".."14"); what
  // is missing or of the wrong type reads as empty.
  explicit GuessBoard(const Json& roundObj);

  // Number of cells: the letters of the answer, at most 14.
  int cellCount() const { return static_cast<int>(answer_.size()); }
  // Letter c of the answer (1-based), or "" outside 1..n.
  const std::string& answerLetter(int cell) const;
  // The letter key k shows, or "" outside 1..14.
  const std::string& keyLetter(int key) const;

  // Empties both maps, then fills the revealed cells, in their order, each with the lowest key
  // that carries its letter and is not in use yet (removed keys count), or with 0 when none is.
  void rebuild(const std::vector<int>& revealedCells);
  // The lowest cell without a key, or nothing when the grid is full.
  std::optional<int> firstGap() const;
  // Puts key k's letter into cell c.
  void fill(int cell, int key);
  // Empties cell c (1..n); gives the key that filled it, if any (0 included).
  std::optional<int> clear(int cell);
  // The key filling cell c (0: a letter without a key), or nothing when the cell is empty.
  std::optional<int> keyIn(int cell) const;
  // Whether key k has gone somewhere (into a cell, or 0: out of play).
  bool keyUsed(int key) const { return key_dest.count(key) > 0; }

  // The letters of the keys filling cells 1..n in cell order; cells without a key add nothing.
  std::string getInputText() const;
  // Every cell holds a key.
  bool full() const;
  // Every cell holds a key and the letters spell something other than the answer.
  bool wrong() const;
  // The letters spell the answer.
  bool solved() const;

  std::map<int, int> grid_source;
  std::map<int, int> key_dest;

 private:
  int lettersTyped() const;

  std::vector<std::string> answer_;
  std::array<std::string, kSlots> keys_;
};

// Whole numbers from a JSON list (other entries are left out).
std::vector<int> intList(const Json& list);
