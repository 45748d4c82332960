#pragma once
// The formulas of the criteria by mode, one family of modes at a time: which
// mode a stress state is in, its index, and its failure condition as a
// quadratic form. ModeCriteria.cpp walks a load line with them.

#include <array>

#include "criteria/ModeCriteria.h"

namespace plyfail::modes {

struct Stress {
  double s1 = 0.0, s2 = 0.0, s6 = 0.0;
};

// The families of modes, each failing on its own.
enum class Family { Fibre, Matrix, Shear };

// The families a criterion has: maximum strain all three, Hashin and Puck
// fibre and matrix (their matrix modes take the shear in).
[[nodiscard]] int familyCount(const ModeAllowables& a);
[[nodiscard]] Family family(int k);

[[nodiscard]] FailureMode activeMode(const ModeAllowables& a, Family f, const Stress& t);

// The mode's index at a stress state, whichever mode the state is in.
[[nodiscard]] double modeValue(const ModeAllowables& a, FailureMode mode, const Stress& t);

// The power of the stresses that the index grows with: 1, or 2 for Hashin.
[[nodiscard]] int indexDegree(const ModeAllowables& a);

// g = m1 s1^2 + m2 s2^2 + m6 s6^2 + b1 s1 + b2 s2 + b6 s6 + c, non-negative
// exactly where the mode's index is at least 1, for states inside the
// mode's domain that `t` stands for (the sign of a shear stress, say).
struct Condition {
  std::array<double, 3> m{};
  std::array<double, 3> b{};
  double c = 0.0;
};
[[nodiscard]] Condition condition(const ModeAllowables& a, FailureMode mode, const Stress& t);

// w1 s1 + w2 s2 + w6 s6 + w0: a function whose sign marks where a family
// may change mode, or its condition change form.
struct Boundary {
  std::array<double, 3> w{};
  double w0 = 0.0;
};
// The criterion's boundaries into `out`; returns how many.
[[nodiscard]] int boundaries(const ModeAllowables& a, std::array<Boundary, 5>& out);

}  // namespace plyfail::modes
