// The 14 letter keys of a round: every letter of the answer on a slot of its own, the remaining
// slots filled with decoys from the decoy alphabet. Letters are UTF-8 characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/random.h"

// Letter keys per round (`key_count`) and cells of the answer grid (`grid_count`).
inline constexpr int kKeyCount = 14;
inline constexpr int kGridCount = 14;

// The decoys drawn when the configuration gives no alphabet.
inline constexpr std::string_view kDefaultLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The decoy alphabet for an answer: `letters`, followed by `choiceLetters` when the answer holds
// any of the choice letters.
std::string decoyAlphabet(std::string_view answer, std::string_view letters,
                          std::string_view choiceLetters);

// The key pad: an object with the members "1" to "14", one character each. The answer's letters
// go to random free slots (the lowest free one after 300 unlucky draws); letters beyond the 14th
// get no key. Every slot then draws a decoy position, and free slots take that decoy. An empty
// alphabet leaves the free slots empty.
Json fillKeyPad(std::string_view answerNoSpace, std::string_view alphabet,
                platform::Random& random);

// True when a stored key pad can be taken back for this answer: members "1" to "14" hold texts
// of at most one character, and there is a key for every letter of the answer (for as many as a
// pad holds), so the round can still be solved with it.
bool keyPadSpells(const Json& keys, std::string_view answerNoSpace);
