#include "game/model/answer_rows.h"

#include <optional>
#include <vector>

#include "platform/utf8.h"

namespace {

using Rows = std::array<std::string, 2>;

std::vector<std::string> splitWords(std::string_view answer) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t blank = answer.find(' '); blank != std::string_view::npos;
       blank = answer.find(' ', start)) {
    words.emplace_back(answer.substr(start, blank - start));
    start = blank + 1;
  }
  words.emplace_back(answer.substr(start));
  return words;
}

// Words that share a row are joined by one blank; the blanks do not count against the limit.
struct Row {
  std::string text;
  std::size_t letters = 0;
};

Row joinWords(const std::vector<std::string>& words, std::size_t first, std::size_t last) {
  Row row;
  for (std::size_t i = first; i <= last; ++i) {
    if (i > first) row.text += ' ';
    row.text += words[i];
    row.letters += platform::utf8::length(words[i]);
  }
  return row;
}

// Tries the split before word `split` (row 1 is words [0, split), row 2 the rest).
std::optional<Rows> splitFits(const std::vector<std::string>& words, std::size_t split) {
  const Row first = joinWords(words, 0, split - 1);
  const Row second = joinWords(words, split, words.size() - 1);
  if (first.letters > kGridColumns || second.letters > kGridColumns) return std::nullopt;
  return Rows{first.text, second.text};
}

// Two to four words: the splits to try, in order of preference.
std::optional<Rows> wordRows(const std::vector<std::string>& words) {
  std::vector<std::size_t> splits;
  if (words.size() == 2) splits = {1};
  if (words.size() == 3) splits = {2, 1};
  if (words.size() == 4) splits = {2, 1, 3};
  for (const std::size_t split : splits) {
    if (auto rows = splitFits(words, split)) return rows;
  }
  return std::nullopt;
}

// No word split fits: the answer is cut after its 7th character. A word that goes on in row 2
// gets a hyphen; when the cut falls on a blank (before or after the 7th character) the rows
// simply break between words, so no hyphen claims a word goes on that does not.
Rows cutRows(std::string_view answer) {
  namespace utf8 = platform::utf8;
  const std::string seventh = utf8::sub(answer, 7, 7);
  const std::string eighth = utf8::sub(answer, 8, 8);
  if (seventh == " ") return {utf8::sub(answer, 1, 6), utf8::sub(answer, 8)};
  if (eighth == " ") return {utf8::sub(answer, 1, 7), utf8::sub(answer, 9)};
  return {utf8::sub(answer, 1, 7) + "-", utf8::sub(answer, 8)};
}

}  // namespace

std::array<std::string, 2> answerRows(std::string_view answer) {
  const std::vector<std::string> words = splitWords(answer);
  if (auto rows = wordRows(words)) return *rows;
  if (platform::utf8::length(answer) <= kGridColumns) return {words.front(), ""};
  return cutRows(answer);
}
