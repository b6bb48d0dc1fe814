// The protected call: event handlers, callbacks across modules and decoders run inside it, so an
// error in one of them is logged and contained instead of stopping the game.
//
//   auto value = sptools::safe_call("mgr_update.checkUpdate", nullptr, parseAnswer, body);
//   if (!value) return;  // the error has been logged
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/log.h"
#include "common/protected_call.h"

namespace sptools {

// The two error lines of a failed protected call: the call's name, then the error's message.
void logSafeCallError(std::string_view name, const std::string& message);

// Calls fn(args...) and gives its first result (a pair or tuple gives its first member; a
// function without a result gives true). On an error: two error lines, then the fallback when it
// is a function (nullptr for none), and nothing. An error of the fallback is not caught.
template <typename Fallback, typename Fn, typename... Args>
ProtectedResult<Fn, Args...> safe_call(std::string_view name, Fallback&& fallback, Fn&& fn,
                                       Args&&... args) {
  return protectedCall([name](const std::string& message) { logSafeCallError(name, message); },
                       std::forward<Fallback>(fallback), std::forward<Fn>(fn),
                       std::forward<Args>(args)...);
}

}  // namespace sptools
