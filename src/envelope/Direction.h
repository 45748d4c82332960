#pragma once
// The directions of an envelope: N equal steps around the plane of two
// resultants, each with a reference load of unit length.

namespace plyfail::envelope {

struct Direction {
  double angleDegrees;  // 360 k / N
  float x;              // cos of the angle: the reference value of the X resultant
  float y;              // sin of the angle: the reference value of the Y resultant
};

// Direction k of n (0 <= k < n). On the axes the components are exactly 1,
// 0 and -1: a zero must leave its resultant unloaded (and out of the
// history), and a one must reproduce the single-resultant analysis.
Direction direction(int k, int n);

}  // namespace plyfail::envelope
