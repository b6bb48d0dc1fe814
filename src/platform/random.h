// The seedable random source of the whole program: uniform whole numbers in inclusive ranges.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed), seed_(seed) {}
  void seed(std::uint64_t value) {
    engine_.seed(value);
    seed_ = value;
  }
  // The value it was last seeded with.
  std::uint64_t lastSeed() const { return seed_; }
  // A whole number from low to high, both included (high < low gives low).
  std::int64_t range(std::int64_t low, std::int64_t high);
  // A whole number from 1 to high, both included.
  std::int64_t upTo(std::int64_t high) { return range(1, high); }
  // A real number in [0, 1).
  double unit();

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_;
};

// The process-wide random source.
Random& random();

}  // namespace platform
