// The guess screen's key pops, started by the benchmark with the screen's own timing: key i and
// its letter (i = 1 … 14) grow from nothing to 1.5 times their size in 80 ms, starting
// (i − 1) × 80 ms after the start, then shrink back in 80 ms. Started again and again, they give
// frames that are always popping.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"

namespace bench {

class KeyPops {
 public:
  static constexpr int kKeys = 14;
  static constexpr std::int64_t kStepMs = 80;
  static constexpr std::int64_t kCycleMs = (kKeys - 1) * kStepMs + 2 * kStepMs;

  // Finds the keys and letters on the screen ("btn_key" + i, "lbl_key" + i).
  KeyPops();
  ~KeyPops();
  KeyPops(const KeyPops&) = delete;
  KeyPops& operator=(const KeyPops&) = delete;

  // How many of the 28 objects were found.
  std::size_t found() const { return objects_.size(); }
  // Starts a round of pops now.
  void start();
  // Whether the round started last has ended (the last key has settled).
  bool ended() const;

 private:
  struct Popping {
    std::weak_ptr<platform::DisplayObject> object;
    int key = 0;  // 1 … 14
    double xScale = 1;
    double yScale = 1;
  };
  std::vector<Popping> objects_;
  std::int64_t startedMs_ = 0;
};

}  // namespace bench
