/*
 * Takes numbers from one engine that joins the process-state registry, so a reset brings back the
 * default seed; an empty range returns early without advancing the engine.
 */
#include "platform/random.h"

#include "platform/process_state.h"

namespace platform {

std::int64_t Random::range(std::int64_t low, std::int64_t high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
}

double Random::unit() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

Random& random() {
  static ProcessInstance<Random> instance("random");
  return *instance;
}

}  // namespace platform
