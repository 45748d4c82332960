#pragma once
// Fibre angles are typed in degrees and used in radians.

namespace plyfail {

inline constexpr float kPi = 3.1415927f;

// The product first, then the division, in single precision: that order
// fixes the rounding of the radians that the mechanics use, and every
// printed digit depends on it.
constexpr float degreesToRadians(float degrees) { return kPi * degrees / 180.0f; }

}  // namespace plyfail
