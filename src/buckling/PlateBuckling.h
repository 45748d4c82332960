#pragma once
// Buckling of a flat rectangular plate, a along x and b along y, simply
// supported on all four edges, made of a symmetric laminate (bending
// stiffness D alone, no transverse shear), under the in-plane resultants
// Nxx, Nyy, Nxy times a factor lambda. The smallest positive lambda at
// which it buckles comes from the Rayleigh-Ritz method with the deflection
// w = sum Wmn sin(m pi x / a) sin(n pi y / b), m = 1..M, n = 1..N, which
// keeps D16 and D26. Resultants are positive in tension; a plate buckles
// only under some compression or shear.

namespace plyfail::buckling {

// The bending stiffness of a symmetric laminate, in its own axes.
struct BendingStiffness {
  double D11 = 0.0, D12 = 0.0, D16 = 0.0, D22 = 0.0, D26 = 0.0, D66 = 0.0;
};

struct PlateSize {
  double a = 0.0;  // along x
  double b = 0.0;  // along y
};

// The reference in-plane resultants (force per unit length; tension positive).
struct InPlaneLoad {
  double Nxx = 0.0, Nyy = 0.0, Nxy = 0.0;
};

struct BucklingResult {
  // False when no multiple of the load buckles the plate: nothing is in
  // compression or shear, so the load only stiffens it.
  bool buckles = false;
  double factor = 0.0;  // lambda_b: the load times this buckles the plate
  // The series used: M half-waves along x times N along y.
  int termsX = 0;
  int termsY = 0;
  // With D16 = D26 = 0 and Nxy = 0 the terms do not couple and the mode is
  // one term: its half-waves m along x and n along y. 0 otherwise.
  int halfWavesX = 0;
  int halfWavesY = 0;
  // Whether the factor meets the convergence tolerance (always true for a
  // fixed series and for the uncoupled case).
  bool converged = true;
};

// The Ritz estimate with exactly termsX x termsY terms (at least 1 each, at
// most kMaxTermsPerDirection); an upper bound of the true factor that
// decreases as terms are added. The uncoupled case (D16 = D26 = Nxy = 0) is
// solved term by term, with the series given.
inline constexpr int kMaxTermsPerDirection = 40;
[[nodiscard]] BucklingResult bucklingFactor(const BendingStiffness& d, const PlateSize& plate,
                                            const InPlaneLoad& load, int termsX, int termsY);

// The relative change between two successive series below which the factor
// counts as converged.
inline constexpr double kConvergenceTolerance = 1.0e-3;

// The factor to kConvergenceTolerance: the series grows until two successive
// sizes agree within it (see the .cpp for the sizes). The uncoupled case
// is exact: the smallest single-term factor over every m and n.
[[nodiscard]] BucklingResult bucklingFactor(const BendingStiffness& d, const PlateSize& plate,
                                            const InPlaneLoad& load);

}  // namespace plyfail::buckling
