/*
 * Builds number words from two tables, one for counting and one for ordering, and separately
 * writes digits with letters the caller supplies. arabicNumberWords() picks the table and makes
 * all the range checks; belowHundred() and hundreds() then index the word arrays unchecked, so
 * they must get only 1 to 99 and 100 to 999. An empty optional in a table marks numbers that kind
 * has no words for.
 */
#include "game/model/arabic_numbers.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/utf8.h"

namespace {

using Words = std::array<std::string_view, 9>;  // entries for 1 to 9

struct WordTable {
  std::optional<std::string_view> zero;
  Words units;
  std::string_view eleven, twelve, ten;
  // Entry 0 serves as the second word of 13 to 19; a plain 10 has its own word in `ten`.
  Words tens;
  std::optional<Words> hundreds;
};

const WordTable kCardinal = {
    "صفر",
    {"واحد", "إثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"},
    "إحدى عشر",
    "إثنا عشر",
    "عشرة",
    {"عشر", "عشرون", "ثلاثون", "أربعون", "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"},
    Words{"مية", "متين", "تلتمية", "ربعمية", "خمسمية", "ستمية", "يبعمية", "تمنمية", "تسعمية"},
};

const WordTable kOrdinal = {
    std::nullopt,
    {"الأول", "الثاني", "الثالث", "الرابع", "الخامس", "السادس", "السابع", "الثامن", "التاسع"},
    "الحادي عشر",
    "الثاني عشر",
    "العاشر",
    {"عشر", "العشرون", "الثلاثون", "الأربعون", "الخمسون", "الستون", "السبعون", "الثمانون",
     "التسعون"},
    std::nullopt,
};

constexpr std::string_view kAnd = "و";

std::string join(std::string_view a, std::string_view b) {
  return std::string(a) + " " + std::string(b);
}

// 1 to 99.
std::string belowHundred(const WordTable& table, int n) {
  const int tens = n / 10;
  const int units = n % 10;
  if (n < 10) return std::string(table.units[n - 1]);
  if (n == 10) return std::string(table.ten);
  if (n == 11) return std::string(table.eleven);
  if (n == 12) return std::string(table.twelve);
  if (n < 20) return join(table.units[units - 1], table.tens[0]);
  if (units == 0) return std::string(table.tens[tens - 1]);
  // The unit comes first and the "and" is attached to the tens without a blank: 25 gives units[4],
  // a blank, then kAnd with tens[1].
  return join(table.units[units - 1], std::string(kAnd) + std::string(table.tens[tens - 1]));
}

// 100 to 999.
std::string hundreds(const Words& hundredWords, const WordTable& table, int n) {
  const int h = n / 100;
  const int t = n / 10 % 10;
  const int u = n % 10;
  std::string words(hundredWords[h - 1]);
  if (t == 0 && u == 0) return words;
  if (t == 0) return join(words, std::string(kAnd) + std::string(table.units[u - 1]));
  // The unit goes between the hundred and the tens, and only the last word carries the "and": 125
  // gives hundredWords[0], units[4], then kAnd with tens[1].
  if (u != 0) words = join(words, table.units[u - 1]);
  return join(words, std::string(kAnd) + std::string(table.tens[t - 1]));
}

}  // namespace

std::optional<std::string> arabicNumberWords(double number, ArabicKind kind) {
  const WordTable& table = kind == ArabicKind::Ordinal ? kOrdinal : kCardinal;
  // Checked before the cast below, since converting a NaN or a number too large for int is
  // undefined.
  if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number > 999) {
    return std::nullopt;
  }
  const int n = static_cast<int>(number);
  if (n == 0) {
    if (!table.zero) return std::nullopt;
    return std::string(*table.zero);
  }
  if (n < 100) return belowHundred(table, n);
  if (!table.hundreds) return std::nullopt;
  return hundreds(*table.hundreds, table, n);
}

std::string arabicDigits(const Json& value, std::string_view numberLetters) {
  std::string text;
  if (value.is_number()) text = platform::numberToText(value.get<double>());
  if (value.is_string()) text = value.get<std::string>();
  const auto letters = platform::utf8::chars(numberLetters);
  // A list that is too short gives an empty text, so the digit disappears: with nine letters, 10
  // becomes the first letter alone.
  auto letter = [&](std::size_t position) {  // from 1
    return position <= letters.size() ? letters[position - 1] : std::string();
  };
  std::string out;
  // Going byte by byte is enough, because the bytes of a multi-byte UTF-8 character never equal an
  // ASCII digit or point and so are dropped.
  for (const char c : text) {
    if (c == '0') out += letter(10);
    if (c >= '1' && c <= '9') out += letter(static_cast<std::size_t>(c - '0'));
    if (c == '.') out += ',';
  }
  return out;
}
