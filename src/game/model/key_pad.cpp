/*
 * Fills the letter keys of a round and checks whether a given set of keys can still spell the
 * answer. fillKeyPad places the answer's letters first, at random, then gives the remaining slots
 * decoys from an alphabet such as decoyAlphabet builds. keyPadSpells tests keys of the same form,
 * an object with members "1" to "14".
 */
#include "game/model/key_pad.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/utf8.h"

namespace {

// Bounds the random search, which could otherwise go on without end once the pad is full.
constexpr int kDrawsPerLetter = 300;

using Slots = std::array<std::optional<std::string>, kKeyCount>;

std::optional<int> lowestFreeSlot(const Slots& slots) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (!slots[i]) return i;
  }
  return std::nullopt;
}

// Draws slots until a free one turns up; after 300 misses the lowest free slot is taken. On a full
// pad the letter is dropped, so an answer of 16 letters keeps its first 14.
void placeAnswerLetter(Slots& slots, const std::string& letter, platform::Random& random) {
  for (int draw = 0; draw < kDrawsPerLetter; ++draw) {
    const auto slot = random.upTo(kKeyCount) - 1;
    if (!slots[slot]) {
      slots[slot] = letter;
      return;
    }
  }
  if (auto slot = lowestFreeSlot(slots)) slots[*slot] = letter;
}

// Every character of the text, in order, as a view into it.
std::vector<std::string_view> charViews(std::string_view text) {
  // The views point into `text` and are valid only as long as its storage; fillKeyPad copies the
  // ones it uses.
  std::vector<std::string_view> out;
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t size = platform::utf8::charSize(text, offset);
    out.push_back(text.substr(offset, size));
    offset += size;
  }
  return out;
}

}  // namespace

// The choice letters join the decoys only when the answer itself contains at least one of them.
std::string decoyAlphabet(std::string_view answer, std::string_view letters,
                          std::string_view choiceLetters) {
  std::string alphabet(letters);
  if (choiceLetters.empty()) return alphabet;
  const auto choices = platform::utf8::chars(choiceLetters);
  const auto answerChars = platform::utf8::chars(answer);
  const bool hasChoice = std::any_of(answerChars.begin(), answerChars.end(), [&](auto& c) {
    return std::find(choices.begin(), choices.end(), c) != choices.end();
  });
  if (hasChoice) alphabet += choiceLetters;
  return alphabet;
}

Json fillKeyPad(std::string_view answerNoSpace, std::string_view alphabet,
                platform::Random& random) {
  Slots slots;
  for (const auto& letter : platform::utf8::chars(answerNoSpace)) {
    placeAnswerLetter(slots, letter, random);
  }
  const auto decoys = charViews(alphabet);
  for (auto& slot : slots) {
    if (decoys.empty()) break;
    // A decoy is drawn for filled slots too, so the number of draws in this loop does not depend
    // on how many slots the answer took.
    const auto decoy =
        decoys[static_cast<std::size_t>(random.upTo(static_cast<std::int64_t>(decoys.size())) - 1)];
    if (!slot) slot = std::string(decoy);
  }
  // Keys "1" to "14" in order, appended as they are: no member is looked up.
  Json keys = Json::object();
  auto& members = static_cast<Json::object_t::Container&>(keys.get_ref<Json::object_t&>());
  members.reserve(kKeyCount);
  for (int i = 0; i < kKeyCount; ++i) {
    // A slot left empty, as happens with an empty alphabet, becomes an empty text, which
    // keyPadSpells accepts as a key.
    members.emplace_back(std::to_string(i + 1), std::move(slots[i]).value_or(""));
  }
  return keys;
}

bool keyPadSpells(const Json& keys, std::string_view answerNoSpace) {
  if (!keys.is_object()) return false;
  std::vector<std::string> left;  // keys not yet matched with a letter of the answer
  for (int slot = 1; slot <= kKeyCount; ++slot) {
    const auto it = keys.find(std::to_string(slot));
    if (it == keys.end() || !it->is_string()) return false;
    const auto& letter = it->get_ref<const std::string&>();
    if (platform::utf8::length(letter) > 1) return false;
    left.push_back(letter);
  }
  auto letters = platform::utf8::chars(answerNoSpace);
  // Only the first 14 letters are required, matching what fillKeyPad can place.
  if (letters.size() > static_cast<std::size_t>(kKeyCount)) letters.resize(kKeyCount);
  for (const auto& letter : letters) {
    const auto key = std::find(left.begin(), left.end(), letter);
    if (key == left.end()) return false;
    // Each key serves one letter: "ABBA" needs two A keys and two B keys.
    left.erase(key);
  }
  return true;
}
