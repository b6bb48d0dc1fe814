// Unicode's own conformance cases for the bidirectional algorithm (BidiCharacterTest.txt, from
// Debian's unicode-data, installed by scripts/install-deps), run through bidi::Paragraph: every
// case's paragraph level, the level of every character and the order the characters are shown in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/bidi.h"

namespace {

using platform::bidi::Direction;
using platform::bidi::Paragraph;

constexpr const char* kCases = "/usr/share/unicode/BidiCharacterTest.txt";

// One line of the file: code points; paragraph direction (0 left to right, 1 right to left,
// 2 from the text); resolved paragraph level; the level of each character ("x": removed by
// rule X9); the indices of the characters left in visual order.
struct Case {
  int line = 0;
  std::u32string text;
  int direction = 2;
  int paragraphLevel = 0;
  std::vector<int> levels;  // -1 for "x"
  std::vector<std::size_t> order;
};

std::vector<std::string> fields(const std::string& line, char separator) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, separator);) out.push_back(field);
  return out;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

std::optional<Case> parse(const std::string& line, int number) {
  const auto parts = fields(line, ';');
  if (parts.size() != 5) return std::nullopt;
  Case c;
  c.line = number;
  for (const auto& code : words(parts[0])) c.text.push_back(std::stoul(code, nullptr, 16));
  c.direction = std::stoi(parts[1]);
  c.paragraphLevel = std::stoi(parts[2]);
  for (const auto& level : words(parts[3]))
    c.levels.push_back(level == "x" ? -1 : std::stoi(level));
  for (const auto& index : words(parts[4])) c.order.push_back(std::stoul(index));
  if (c.levels.size() != c.text.size()) return std::nullopt;
  return c;
}

// What our interface gives for a case, or why it differs from the file.
std::string mismatch(const Case& c) {
  const std::optional<Direction> direction =
      c.direction == 0   ? std::optional(Direction::LeftToRight)
      : c.direction == 1 ? std::optional(Direction::RightToLeft)
                         : std::nullopt;
  const Paragraph paragraph(c.text, direction);
  if ((paragraph.direction() == Direction::RightToLeft) != (c.paragraphLevel == 1)) {
    return "paragraph direction";
  }
  const auto line = paragraph.line(0, c.text.size());
  for (std::size_t i = 0; i < c.text.size(); ++i) {
    if ((c.levels[i] < 0) != paragraph.removedByX9(i)) return "removed " + std::to_string(i);
    if (c.levels[i] >= 0 && line.levels[i] != c.levels[i]) return "level of " + std::to_string(i);
  }
  std::vector<std::size_t> shown;
  for (std::size_t index : line.visual) {
    if (!paragraph.removedByX9(index)) shown.push_back(index);
  }
  if (shown != c.order) {
    std::string got;
    for (std::size_t index : shown) got += std::to_string(index) + " ";
    return "order " + got;
  }
  return {};
}

TEST(BidiConformance, EveryCaseOfUnicodesFileGetsItsLevelsAndVisualOrder) {
  std::ifstream file(kCases);
  ASSERT_TRUE(file) << kCases << " is missing: scripts/install-deps installs unicode-data";
  int number = 0, cases = 0, failures = 0;
  for (std::string text; std::getline(file, text);) {
    ++number;
    if (text.empty() || text[0] == '#') continue;
    const auto c = parse(text, number);
    ASSERT_TRUE(c) << "line " << number << " does not read as a case: " << text;
    ++cases;
    if (const std::string why = mismatch(*c); !why.empty()) {
      if (++failures <= 20) ADD_FAILURE() << "line " << number << " (" << why << "): " << text;
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases << " cases";
  EXPECT_GT(cases, 0);
}

}  // namespace
