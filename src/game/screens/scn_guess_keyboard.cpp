// The guess screen from the physical keyboard. Every key stands for a press the player could
// make with the mouse and goes through the same handler as that press (same sound, same
// settings writes): a letter presses the lowest-numbered visible key showing it, Backspace the
// last filled cell that was not revealed, Escape the back button, Enter the zoom-in game's
// continue button while its completion panel shows.
#include <algorithm>

#include "common/safe_call.h"
#include "game/screens/scn_guess.h"
#include "platform/letter_case.h"

namespace {

bool shown(const std::shared_ptr<platform::DisplayObject>& element) {
  return element && element->visibleInTree();
}

}  // namespace

void ScnGuess::keyPressed(const platform::KeyPress& key) {
  if (!layout_) return;
  sptools::safe_call("scn_guess.keyPressed", nullptr, [this, &key] {
    switch (key.kind) {
      case platform::KeyKind::Letter:
        if (auto k = keyShowing(key.letter)) onRelease("btn_key" + std::to_string(*k));
        break;
      case platform::KeyKind::Backspace:
        if (auto c = lastClearableCell()) onRelease("btn_grid" + std::to_string(*c));
        break;
      case platform::KeyKind::Escape:
        if (shown(ui_.btnBack)) onRelease("btn_back");
        break;
      case platform::KeyKind::Enter:
        if (shown(layout_->tui_all("btn_guesscontinue"))) {
          onRelease("btn_guesscontinue");
        }
        break;
    }
  });
}

std::optional<int> ScnGuess::keyShowing(const std::string& letter) const {
  const std::string wanted = platform::upperCase(letter);
  for (int k = 1; k <= kGuessSlots; ++k) {
    if (!shown(ui_.keys[k - 1].button)) continue;
    if (platform::upperCase(board_.keyLetter(k)) == wanted) return k;
  }
  return std::nullopt;
}

std::optional<int> ScnGuess::lastClearableCell() const {
  const std::vector<int> revealed = cellsRevealed();
  for (int c = cellCount(); c >= 1; --c) {
    const auto filled = board_.keyIn(c);
    if (!filled || std::find(revealed.begin(), revealed.end(), c) != revealed.end()) continue;
    // A cell that cannot be pressed now (the grid of a solved round) cannot be cleared either.
    return shown(ui_.cells[c - 1].button) ? std::optional<int>(c) : std::nullopt;
  }
  return std::nullopt;
}
