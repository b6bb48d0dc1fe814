// The rules of the remove and reveal hints, without any display: which keys a removal takes and
// which cell a reveal fills with which key. They read a board and the round's hint state and
// give a plan; the screen carries it out, so a plan that finds nothing changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/screens/guess_board.h"

// How many keys a removal takes: half the decoys the first time in a round, all that are left
// after that, and never none.
int removalQuota(int letters, int keysRemoved);

// What a removal does to one key.
struct KeyRemoval {
  int key = 0;
  std::optional<int> fromCell;  // the key sat wrongly in that cell and leaves it
};

// The keys a removal takes, in the order they go: free decoys on the pad first, then keys sitting
// in a cell whose letter they do not carry and that no other cell needs. Keys that fill a cell
// rightly or are reserved for a cell still missing its letter are never taken.
std::vector<KeyRemoval> planRemoval(const GuessBoard& board, const std::vector<int>& keysRemoved,
                                    int quota);

// What a reveal does: the cell it fills, the key that goes there, and the cells it empties first.
struct RevealPlan {
  int cell = 0;
  int key = 0;
  std::optional<int> keySentBack;  // the wrong key that sat in the chosen cell
  std::optional<int> cellEmptied;  // where the picked key sat wrongly before
};

// The cells a reveal may fill: not revealed yet, and empty or showing a wrong letter.
std::vector<int> revealCandidates(const GuessBoard& board, const std::vector<int>& revealed);

// Chooses a candidate with `pick` (given the count, it gives 1..count) and the key for its
// letter: the lowest one on the pad, else the highest one sitting in a cell that wants another
// letter. Nothing when no cell is a candidate or no key carries the letter.
std::optional<RevealPlan> planReveal(const GuessBoard& board, const std::vector<int>& keysRemoved,
                                     const std::vector<int>& revealed,
                                     const std::function<int(int count)>& pick);
