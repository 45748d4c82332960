#include "envelope/Direction.h"

#include <cmath>
#include <numbers>

namespace plyfail::envelope {

Direction direction(int k, int n) {
  const double angle = 360.0 * k / n;
  // 4k/n whole: the direction lies on an axis, where the trigonometric
  // functions of a rounded angle would give 6e-17 instead of 0.
  const long long quarterTurns = 4LL * k;
  if (quarterTurns % n == 0) {
    switch (quarterTurns / n % 4) {
      case 0:
        return {angle, 1.0f, 0.0f};
      case 1:
        return {angle, 0.0f, 1.0f};
      case 2:
        return {angle, -1.0f, 0.0f};
      case 3:
        return {angle, 0.0f, -1.0f};
    }
  }
  const double radians = 2.0 * std::numbers::pi * k / n;
  return {angle, static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

}  // namespace plyfail::envelope
