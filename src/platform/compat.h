// What the browser build's C++ library (emscripten's libc++ 13) lacks of the desktop's, in one
// place: floating-point std::from_chars and std::make_unique_for_overwrite. Both builds call
// these; on the desktop they are the standard functions themselves.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// A number at the start of text, as std::from_chars reads one (no leading space or '+', no hex
// prefix; "inf" and "nan" count): its value and how many characters it took.
struct LeadingNumber {
  double value = 0;
  std::size_t length = 0;
};
std::optional<LeadingNumber> parseLeadingNumber(std::string_view text);

// The reading used where floating-point std::from_chars is missing; both builds have it so that
// the tests can hold it to the same answers.
std::optional<LeadingNumber> strtodLeadingNumber(std::string_view text);

// The whole of text as a number; nothing when any character is left over or text is empty.
std::optional<double> parseNumber(std::string_view text);

// An array of n values left uninitialised (it is about to be overwritten whole).
template <typename T>
std::unique_ptr<T[]> uninitialisedArray(std::size_t n) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T[]>(n);
#else
  return std::unique_ptr<T[]>(new T[n]);
#endif
}

}  // namespace platform
