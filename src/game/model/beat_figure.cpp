#include "game/model/beat_figure.h"

#include <algorithm>
#include <cmath>

namespace {

// Entry k of the table, counted from 1; positions beyond the table take its last entry.
double entry(const Json& percent, long long k) {
  const auto size = static_cast<long long>(percent.size());
  const Json& value = percent[static_cast<std::size_t>(std::clamp(k, 1LL, size) - 1)];
  if (!value.is_number()) return 0;
  const double share = value.get<double>();
  return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0;
}

// Cut, not rounded, to two decimals; the tiny allowance keeps 0.29 from becoming 28.99 through
// the binary representation of the product.
double cutToHundredths(double percent) {
  return std::floor(percent * 100 + 1e-7) / 100;
}

}  // namespace

double beatFigure(const Json& percent, long long completed, long long total,
                  platform::Random& random) {
  if (!percent.is_array() || percent.empty() || completed <= 0) return 0;
  double value = 0;
  if (completed >= total) {
    value = entry(percent, static_cast<long long>(percent.size()));
  } else if (completed == 1) {
    value = entry(percent, 1);
  } else {
    const double here = entry(percent, completed);
    const double low = (here + entry(percent, completed - 1)) / 2;
    const double high = (here + entry(percent, completed + 1)) / 2;
    value = low + (high - low) * static_cast<double>(random.upTo(100)) / 100;
  }
  return cutToHundredths(value * 100);
}
