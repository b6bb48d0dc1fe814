#include "platform/compat.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace platform {

// libstdc++ has read floating-point numbers with from_chars since GCC 11; libc++ 13 has not.
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
#define WORDPIC_FLOAT_FROM_CHARS 1
#endif

#if WORDPIC_FLOAT_FROM_CHARS
namespace {

std::optional<LeadingNumber> fromCharsLeadingNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return LeadingNumber{value, static_cast<std::size_t>(end - text.data())};
}

}  // namespace
#endif

// strtod on a copy ended by NUL, refusing what it takes that from_chars does not: leading space,
// a '+' sign and hexadecimal. The game never sets a locale, so the decimal point is '.'.
std::optional<LeadingNumber> strtodLeadingNumber(std::string_view text) {
  std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (digits.empty()) return std::nullopt;
  const char first = digits.front();
  const bool startsNumber = (first >= '0' && first <= '9') || first == '.' || first == 'i' ||
                            first == 'I' || first == 'n' || first == 'N';
  if (!startsNumber) return std::nullopt;
  if (digits.size() > 1 && first == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    return LeadingNumber{text.front() == '-' ? -0.0 : 0.0, text.size() - digits.size() + 1};
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str() || errno == ERANGE) return std::nullopt;
  return LeadingNumber{value, static_cast<std::size_t>(end - copy.c_str())};
}

std::optional<LeadingNumber> parseLeadingNumber(std::string_view text) {
#if WORDPIC_FLOAT_FROM_CHARS
  return fromCharsLeadingNumber(text);
#else
  return strtodLeadingNumber(text);
#endif
}

std::optional<double> parseNumber(std::string_view text) {
  const auto number = parseLeadingNumber(text);
  if (!number || number->length != text.size()) return std::nullopt;
  return number->value;
}

}  // namespace platform
