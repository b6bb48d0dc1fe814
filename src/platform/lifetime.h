// Lifetime tokens: a callback that may outlive its owner carries a weak reference to the owner's
// token and becomes a no-op once the owner is gone, so late callbacks can never touch freed state.
#pragma once

#include <memory>

namespace platform {

// Held by an owner (a screen, a popup, a display object); its weak side travels with callbacks.
class LifetimeToken {
 public:
  LifetimeToken() : token_(std::make_shared<char>(0)) {}
  std::weak_ptr<const void> watch() const { return token_; }
  // Ends the lifetime early: every watcher sees the owner as gone.
  void expire() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<const void> token_;
};

// The weak side of a token, carried by callbacks: expired() once the owner is gone.
using Watch = std::weak_ptr<const void>;

}  // namespace platform
