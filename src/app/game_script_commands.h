// The game's own script commands, for QA scripts on the real binary (beside the platform's wait,
// tap, dump ...):
//
//   setting KEY JSON   store a settings value as the game would (saved at once); JSON null removes
//                      the player's value. A missing key or a value that is not JSON fails.
//   solve              on the guess screen, tap through the real buttons what spells the current
//                      answer: first every filled cell whose letter is wrong (the letter goes back
//                      to the pad), then, for each empty cell in order, a visible key with the
//                      letter it needs. Fails, tapping nothing, when the visible keys cannot spell
//                      the answer, and when no guess screen is current.
//   solve wrong        fill the gaps with visible keys so that the full grid is wrong (each gap
//                      takes a key whose letter is not the one it needs, where there is one), to
//                      play the wrong-answer path. Fails when the keys left can spell only the
//                      answer.
#pragma once

#include "platform/testing/script.h"

namespace app {

// The ids solve works with: cells "lbl_grid" + c with their tiles "btn_grid" + c, keys
// "btn_key" + k showing their letters in "lbl_key" + k.
inline constexpr int kPadKeys = 14;

// Adds setting and solve to the table.
void addGameScriptCommands(platform::ScriptCommands& commands);

// The steps themselves.
platform::Outcome setSetting(const platform::ScriptLine& line);
platform::Outcome solve(platform::Driver& driver);
platform::Outcome solveWithKeys(platform::Driver& driver);
platform::Outcome solveWithPad(platform::Driver& driver);
platform::Outcome solveWrong(platform::Driver& driver);

}  // namespace app
