/*
 * Works out which keys a removal hint may take and which cell and key a reveal hint uses, without
 * changing the board. For a removal, markKeys sorts the keys into rightly placed, wrongly placed,
 * reserved and free, and planRemoval then takes free ones before wrongly placed ones until the
 * quota is full. A reveal draws one cell from revealCandidates and looks for a key with its
 * letter, on the pad first and then in the grid. Keys and cells count from 1, so 0 can stand for
 * no key.
 */
#include "game/screens/guess_hints.h"

#include <algorithm>
#include <array>

namespace {

// A removed key can be None too, so code that looks for free keys must test keysRemoved as well.
enum class Mark { None, PlacedRight, PlacedWrong, Needed };

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The key filling a cell, when it is a real key (0 stands for a revealed letter without one).
std::optional<int> realKeyIn(const GuessBoard& board, int cell) {
  const auto key = board.keyIn(cell);
  if (!key || *key < 1 || *key > GuessBoard::kSlots) return std::nullopt;
  return key;
}

using Marks = std::array<Mark, GuessBoard::kSlots + 1>;  // by key number; [0] unused

Marks markKeys(const GuessBoard& board, const std::vector<int>& keysRemoved) {
  Marks marks{};
  const int n = board.cellCount();
  std::array<bool, GuessBoard::kSlots + 1> rightCell{};  // by cell number
  for (int c = 1; c <= n; ++c) {
    if (board.keyIn(c) == 0) rightCell[c] = true;  // revealed without a key: nothing to reserve
    const auto key = realKeyIn(board, c);
    if (!key) continue;
    const bool right = board.keyLetter(*key) == board.answerLetter(c);
    marks[*key] = right ? Mark::PlacedRight : Mark::PlacedWrong;
    rightCell[c] = right;
  }
  auto lowest = [&](const std::string& letter, Mark wanted) -> std::optional<int> {
    for (int k = 1; k <= GuessBoard::kSlots; ++k) {
      if (marks[k] == wanted && board.keyLetter(k) == letter && !contains(keysRemoved, k)) {
        return k;
      }
    }
    return std::nullopt;
  };
  // Each unsolved cell reserves one key if it can. With E wanted in cells 1 and 2 and free E keys
  // 3 and 7, cell 1 turns key 3 into Needed, so the search for cell 2 passes it over and takes 7.
  for (int c = 1; c <= n; ++c) {
    if (rightCell[c]) continue;
    const std::string& letter = board.answerLetter(c);
    auto key = lowest(letter, Mark::None);
    if (!key) key = lowest(letter, Mark::PlacedWrong);
    if (key) marks[*key] = Mark::Needed;
  }
  return marks;
}

}  // namespace

int removalQuota(int letters, int keysRemoved) {
  // With 7 decoys the first removal takes 7 / 2 = 3 and the next 7 - 3 = 4. A single decoy gives 1
  // / 2 = 0, which is raised to 1.
  const int decoys = GuessBoard::kSlots - letters;
  const int quota = keysRemoved == 0 ? decoys / 2 : decoys - keysRemoved;
  return quota == 0 ? 1 : quota;
}

std::vector<KeyRemoval> planRemoval(const GuessBoard& board, const std::vector<int>& keysRemoved,
                                    int quota) {
  const Marks marks = markKeys(board, keysRemoved);
  std::vector<KeyRemoval> taken;
  auto pass = [&](Mark wanted) {
    for (int k = 1; k <= GuessBoard::kSlots; ++k) {
      // Both passes fill the same list, so the quota covers them together.
      if (static_cast<int>(taken.size()) >= quota) return;
      if (marks[k] != wanted || contains(keysRemoved, k)) continue;
      KeyRemoval removal{k, std::nullopt};
      if (wanted == Mark::PlacedWrong) {
        for (int c = 1; c <= board.cellCount(); ++c) {
          if (realKeyIn(board, c) == k) removal.fromCell = c;
        }
      }
      taken.push_back(removal);
    }
  };
  pass(Mark::None);
  pass(Mark::PlacedWrong);
  return taken;
}

std::vector<int> revealCandidates(const GuessBoard& board, const std::vector<int>& revealed) {
  std::vector<int> cells;
  for (int c = 1; c <= board.cellCount(); ++c) {
    if (contains(revealed, c)) continue;
    const auto key = board.keyIn(c);
    if (!key || board.keyLetter(*key) != board.answerLetter(c)) cells.push_back(c);
  }
  return cells;
}

std::optional<RevealPlan> planReveal(const GuessBoard& board, const std::vector<int>& keysRemoved,
                                     const std::vector<int>& revealed,
                                     const std::function<int(int count)>& pick) {
  const std::vector<int> candidates = revealCandidates(board, revealed);
  if (candidates.empty()) return std::nullopt;
  // The clamp keeps the index inside the list even if pick answers out of range. The empty test
  // has to come first, because clamp needs a low bound no greater than the high one.
  const int chosen =
      std::clamp(pick(static_cast<int>(candidates.size())), 1, static_cast<int>(candidates.size()));
  RevealPlan plan;
  plan.cell = candidates[chosen - 1];
  plan.keySentBack = realKeyIn(board, plan.cell);
  const std::string& letter = board.answerLetter(plan.cell);
  auto usable = [&](int k) { return board.keyLetter(k) == letter && !contains(keysRemoved, k); };
  // The chosen cell's own key goes back to the pad first, but it carries another letter.
  for (int k = 1; k <= GuessBoard::kSlots && plan.key == 0; ++k) {
    if (usable(k) && !board.keyUsed(k)) plan.key = k;
  }
  if (plan.key != 0) return plan;
  // No free key has the letter, so one is taken out of the grid, and only from a cell that wants
  // another letter; a rightly filled cell is left alone.
  for (int k = GuessBoard::kSlots; k >= 1 && plan.key == 0; --k) {
    if (!usable(k)) continue;
    for (int c = 1; c <= board.cellCount(); ++c) {
      if (realKeyIn(board, c) == k && board.answerLetter(c) != letter) {
        plan.key = k;
        plan.cellEmptied = c;
      }
    }
  }
  if (plan.key == 0) return std::nullopt;
  return plan;
}
