/*
 * Checks how an answer is laid out on 14 keys: its letters get keys first, decoys from an alphabet
 * fill the rest, and the slots are shuffled. Most checks compare pads as multisets, because a
 * letter's slot is random while the number of its copies matters. The random generators have fixed
 * seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/model/key_pad.h"
#include "platform/utf8.h"

namespace {

namespace utf8 = platform::utf8;

// Drops the slot order but keeps repeated letters. A missing slot makes at throw, so this also
// proves that each slot up to kKeyCount exists.
std::multiset<std::string> keyLetters(const Json& keys) {
  std::multiset<std::string> out;
  for (int slot = 1; slot <= kKeyCount; ++slot) out.insert(keys.at(std::to_string(slot)));
  return out;
}

// Takes every matched letter out of a copy of the pad, so a repeated letter needs as many keys:
// "QQQQ" passes only with four Q keys. It compares whole UTF-8 characters, not bytes.
bool containsAll(const std::multiset<std::string>& pad, const std::string& answer) {
  auto remaining = pad;
  for (const auto& letter : utf8::chars(answer)) {
    auto it = remaining.find(letter);
    if (it == remaining.end()) return false;
    remaining.erase(it);
  }
  return true;
}

TEST(KeyPad, HoldsEveryAnswerLetterAndDecoysFromTheAlphabet) {
  struct Case {
    std::string answer, alphabet;
  };
  const std::vector<Case> cases = {
      {"CAT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"ELEPHANTS", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"ÄRGER", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"},
      {"قطة", "ابتثجحخدذرزسشصضطظعغفقكلمنهوي"},
      {"QQQQ", "XYZ"},
  };
  platform::Random random(7);
  for (const auto& c : cases) {
    for (int run = 0; run < 50; ++run) {
      const Json keys = fillKeyPad(c.answer, c.alphabet, random);
      ASSERT_EQ(keys.size(), 14u);
      const auto pad = keyLetters(keys);
      EXPECT_TRUE(containsAll(pad, c.answer)) << c.answer;
      // Whatever is not an answer letter is a decoy of the alphabet, one character each.
      auto decoys = pad;
      // Erasing by iterator removes one copy. Erasing by value would also remove decoys that
      // happen to equal an answer letter, and the count below (14 - 9 = 5 for "ELEPHANTS") would
      // fail.
      for (const auto& letter : utf8::chars(c.answer)) decoys.erase(decoys.find(letter));
      EXPECT_EQ(decoys.size(), 14 - utf8::length(c.answer));
      const auto alphabet = utf8::chars(c.alphabet);
      for (const auto& decoy : decoys) {
        EXPECT_NE(std::find(alphabet.begin(), alphabet.end(), decoy), alphabet.end())
            << c.answer << " decoy " << decoy;
      }
    }
  }
}

TEST(KeyPad, FourteenLettersLeaveNoRoomForDecoysAndMoreGetNoKey) {
  platform::Random random(3);
  const std::string fourteen = "ABCDEFGHIJKLMN";
  const auto pad = keyLetters(fillKeyPad(fourteen, "Z", random));
  EXPECT_TRUE(containsAll(pad, fourteen));  // all 14 keys are answer letters, so no decoy
  EXPECT_EQ(pad.count("Z"), 0u);

  const auto longer = keyLetters(fillKeyPad("ABCDEFGHIJKLMNOP", "Z", random));
  EXPECT_EQ(longer.size(), 14u);
  EXPECT_EQ(longer.count("Z"), 0u);
  EXPECT_EQ(longer.count("O") + longer.count("P"), 0u);  // placed last, no slot was left
}

TEST(KeyPad, SlotsAreShuffledAndTheSameSeedGivesTheSamePad) {
  platform::Random a(42), b(42);
  const Json first = fillKeyPad("PENGUIN", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", a);
  // This has to be the first draw from b, because a has already moved on by one pad.
  EXPECT_EQ(first, fillKeyPad("PENGUIN", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", b));
  // Over many pads the first letter lands on every slot.
  std::set<int> slotsOfP;
  // With evenly shuffled slots, the chance that a given slot misses the letter 400 times is
  // (13/14)^400, about 1 in 10^13.
  for (int run = 0; run < 400; ++run) {
    const Json keys = fillKeyPad("P", "X", a);
    for (int slot = 1; slot <= kKeyCount; ++slot) {
      if (keys.at(std::to_string(slot)).get<std::string>() == "P") slotsOfP.insert(slot);
    }
  }
  EXPECT_EQ(slotsOfP.size(), 14u);
}

TEST(KeyPad, ChoiceLettersJoinTheAlphabetOnlyForAnswersThatHoldOne) {
  EXPECT_EQ(decoyAlphabet("BÄR", "ABR", "ÄÖÜ"), "ABRÄÖÜ");
  EXPECT_EQ(decoyAlphabet("BAR", "ABR", "ÄÖÜ"), "ABR");
  EXPECT_EQ(decoyAlphabet("BAR", "ABR", ""), "ABR");
  // A byte shared by two different characters is no match: Ä (C3 84) and Ö (C3 96).
  EXPECT_EQ(decoyAlphabet("Ö", "AB", "Ä"), "AB");

  platform::Random random(11);
  std::map<std::string, int> decoysSeen;
  for (int run = 0; run < 200; ++run) {
    const Json withChoice = fillKeyPad("BÄR", decoyAlphabet("BÄR", "XY", "ÄÖÜ"), random);
    for (const auto& [slot, letter] : withChoice.items()) ++decoysSeen[letter];
    const Json without = fillKeyPad("BAR", decoyAlphabet("BAR", "XY", "ÄÖÜ"), random);
    for (const auto& [slot, letter] : without.items()) {
      EXPECT_TRUE(letter == "B" || letter == "A" || letter == "R" || letter == "X" || letter == "Y")
          << letter;
    }
  }
  // Ä is a letter of the answer itself and would be counted without any decoy, so only Ö and Ü
  // prove that the choice letters joined.
  EXPECT_GT(decoysSeen["Ö"], 0);
  EXPECT_GT(decoysSeen["Ü"], 0);
}

TEST(KeyPad, EmptyAlphabetLeavesFreeSlotsEmpty) {
  platform::Random random(5);
  const Json keys = fillKeyPad("CAT", "", random);
  // "CAT" takes three keys, and the other 14 - 3 = 11 hold an empty text instead of being absent.
  EXPECT_EQ(keyLetters(keys).count(""), 11u);
}

}  // namespace
