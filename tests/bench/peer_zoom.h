#pragma once
// How far to zoom a view so that something on it shows at about a given size: each notch of the zoom multiplies
// the view's scale, so an area grows by the square of that at each notch.
#include <cmath>

namespace peer_bench {

// The notches that bring `area` (square pixels now) nearest to `target` in ratio, when one notch multiplies the
// view's scale by `perNotch` (above 1); 0 when none would bring it nearer.
inline int NotchesToward(double area, double target, double perNotch) {
  if (area <= 0 || target <= 0 || perNotch <= 1) return 0;
  const long notches = std::lround(std::log(target / area) / (2 * std::log(perNotch)));
  return notches > 0 ? static_cast<int>(notches) : 0;
}

}  // namespace peer_bench
