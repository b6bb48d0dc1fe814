// The core of the protected call: runs a function and contains any error it raises. The logging
// `sptools::safe_call` and the silent `Cfg::safe_call` (used before logging exists) are built on
// it.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace protected_call_detail {

// What a protected call gives for a function result of type T: the first result, or nothing.
// Functions that give several results (a pair or tuple) give their first; an optional result is
// not wrapped twice; a function without a result gives true when it finished.
template <typename T>
struct Outcome {
  using type = std::optional<T>;
  static type from(T&& value) { return type(std::move(value)); }
};
template <>
struct Outcome<void> {
  using type = bool;
};
template <typename T>
struct Outcome<std::optional<T>> {
  using type = std::optional<T>;
  static type from(std::optional<T>&& value) { return std::move(value); }
};
template <typename A, typename B>
struct Outcome<std::pair<A, B>> {
  using type = std::optional<A>;
  static type from(std::pair<A, B>&& value) { return type(std::move(value.first)); }
};
template <typename A, typename... Rest>
struct Outcome<std::tuple<A, Rest...>> {
  using type = std::optional<A>;
  static type from(std::tuple<A, Rest...>&& value) { return type(std::move(std::get<0>(value))); }
};

template <typename Fallback>
void runFallback(Fallback& fallback) {
  if constexpr (std::is_invocable_v<Fallback&>) {
    if constexpr (std::is_pointer_v<Fallback> || std::is_constructible_v<bool, Fallback&>) {
      if (!fallback) return;  // an empty function or null pointer is no fallback
    }
    fallback();
  }
}

}  // namespace protected_call_detail

// The result type of a protected call of fn(args...).
template <typename Fn, typename... Args>
using ProtectedResult = typename protected_call_detail::Outcome<
    std::remove_cvref_t<std::invoke_result_t<Fn, Args...>>>::type;

// Calls fn(args...). On an error, calls onError(message), then the fallback when it is a function
// (nullptr for none), and gives nothing. Errors of onError and of the fallback are not caught.
template <typename OnError, typename Fallback, typename Fn, typename... Args>
ProtectedResult<Fn, Args...> protectedCall(OnError&& onError, Fallback&& fallback, Fn&& fn,
                                           Args&&... args) {
  using Result = std::invoke_result_t<Fn, Args...>;
  std::string message;
  try {
    if constexpr (std::is_void_v<Result>) {
      std::forward<Fn>(fn)(std::forward<Args>(args)...);
      return true;
    } else {
      using Plain = std::remove_cvref_t<Result>;
      return protected_call_detail::Outcome<Plain>::from(
          Plain(std::forward<Fn>(fn)(std::forward<Args>(args)...)));
    }
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "unknown error";
  }
  onError(std::as_const(message));
  protected_call_detail::runFallback(fallback);
  return {};
}
