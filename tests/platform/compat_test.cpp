#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/compat.h"

namespace {

using platform::LeadingNumber;

// The browser build reads numbers with strtod where the desktop has std::from_chars: both must
// give the same answers, for the numbers the game reads and for the texts that are not numbers.
TEST(Compat, BothNumberReadersAgreeWithFromChars) {
  struct Case {
    std::string text;
    std::optional<double> value;  // nothing: no number at the start
    std::size_t length = 0;
  };
  const std::vector<Case> cases = {
      {"3", 3, 1},           {"-2.5", -2.5, 4},   {"1e3", 1000, 3},
      {".5", 0.5, 2},        {"3beta", 3, 1},  // a version piece: the number it starts with
      {"1e", 1, 1},          {"0x10", 0, 1},   // no hexadecimal: the 0 alone
      {"", std::nullopt},    {"-", std::nullopt}, {" 3", std::nullopt},     // no leading space
      {"+3", std::nullopt},                                                 // no plus sign
      {"abc", std::nullopt}, {".", std::nullopt}, {"1e999", std::nullopt},  // out of range
  };
  for (const auto& c : cases) {
    for (auto* read : {&platform::parseLeadingNumber, &platform::strtodLeadingNumber}) {
      SCOPED_TRACE((read == &platform::parseLeadingNumber ? "from_chars: " : "strtod: ") + c.text);
      const std::optional<LeadingNumber> got = read(c.text);
      ASSERT_EQ(got.has_value(), c.value.has_value());
      if (!got) continue;
      EXPECT_DOUBLE_EQ(got->value, *c.value);
      EXPECT_EQ(got->length, c.length);
    }
  }
}

TEST(Compat, AWholeNumberLeavesNothingOver) {
  EXPECT_EQ(platform::parseNumber("42"), 42);
  EXPECT_EQ(platform::parseNumber("42px"), std::nullopt);
  EXPECT_EQ(platform::parseNumber(""), std::nullopt);
  EXPECT_TRUE(std::isinf(*platform::parseNumber("inf")));
}

}  // namespace
