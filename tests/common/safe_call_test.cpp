/*
 * Checks safe_call by its return value and by the error log. A callable that returns normally
 * yields its value, or the first element of a pair or tuple; one that throws yields nothing, or
 * false where it returns void. The fixture turns file logging on before each test, so errorLines
 * can tell a logged failure from a quiet call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

#include "common/common_env.h"
#include "common/safe_call.h"

namespace {

class SafeCall : public CommonEnv {
 protected:
  void SetUp() override {
    CommonEnv::SetUp();
    logErrorsToFile();
  }
};

TEST_F(SafeCall, GivesTheFirstResult) {
  EXPECT_EQ(sptools::safe_call(
                "one", nullptr, [](int a, int b) { return a + b; }, 1, 2),
            3);
  EXPECT_EQ(sptools::safe_call("two", nullptr, [] { return std::pair{1, 2}; }), 1);
  EXPECT_EQ(sptools::safe_call("three", nullptr,
                               [] {
                                 return std::tuple{std::string("a"), 2, 3};
                               }),
            "a");
  // An empty optional looks just like a failed call here; the empty log checked at the end tells
  // them apart.
  EXPECT_EQ(sptools::safe_call("opt", nullptr, [] { return std::optional<int>(); }), std::nullopt);
  EXPECT_TRUE(sptools::safe_call("void", nullptr, [] {}));
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(SafeCall, ErrorWritesTwoLinesRunsFallbackOnceAndGivesNothing) {
  int fallbacks = 0;
  const auto result = sptools::safe_call(
      "onSystem", [&] { ++fallbacks; }, []() -> int { throw std::runtime_error("boom"); });
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(fallbacks, 1);
  const auto lines = errorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with(" =================Error in safe_call :onSystem\t")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(" boom\t")) << lines[1];
}

TEST_F(SafeCall, ContainsErrorsThatAreNoStandardExceptions) {
  // An int has no what() to report, yet the failure still takes two log lines.
  EXPECT_FALSE(sptools::safe_call("void", nullptr, [] { throw 42; }));
  EXPECT_EQ(errorLines().size(), 2u);
}

TEST_F(SafeCall, EmptyFallbackIsSkippedAndFallbackErrorsEscape) {
  // Calling a std::function without a target would itself throw, so it has to be tested first.
  std::function<void()> none;
  EXPECT_FALSE(sptools::safe_call("empty", none, [] { throw std::logic_error("x"); }));
  // The type tells whose error escapes: runtime_error comes from the fallback, logic_error from
  // the call.
  EXPECT_THROW(sptools::safe_call(
                   "fallback", [] { throw std::runtime_error("from fallback"); },
                   [] { throw std::logic_error("x"); }),
               std::runtime_error);
}

}  // namespace
