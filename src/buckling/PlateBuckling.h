#pragma once
// Buckling of a flat rectangular plate, a along x and b along y, simply
// supported on all four edges, made of a symmetric laminate (bending
// stiffness D alone, no transverse shear), under the in-plane resultants
// Nxx, Nyy, Nxy times a factor lambda: the smallest positive lambda at
// which it buckles, by the Rayleigh-Ritz method. Resultants are positive
// in tension; a plate buckles only under some compression or shear.
//
// Two bases: the double sine series w = sum Wmn sin(m pi x / a)
// sin(n pi y / b), exact when its terms do not couple and cheap, but slow
// to converge once D16 or D26 is not 0 (it cannot meet the free-moment
// edge condition); and B-splines graded towards the edges, which converge
// for any symmetric laminate and give the reported factor.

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

// How a factor was found.
enum class BucklingMethod {
  None,        // the plate does not buckle, or was not solved
  ClosedForm,  // D16 = D26 = Nxy = 0: the terms of the sine series do not couple
  SineSeries,  // a double sine series of fixed size
  Splines,     // tensor-product B-splines, refined until the estimate settles
};

struct BucklingResult {
  // False when no multiple of the load buckles the plate: nothing is in
  // compression or shear, so the load only stiffens it.
  bool buckles = false;
  // lambda_b: the load times this buckles the plate. Closed form: exact (to
  // rounding); sine series: its Ritz factor, an upper bound; splines: the
  // limit of the refinement as the measured rate extrapolates it.
  double factor = 0.0;
  // Splines: the distance of `factor` from the finest level's Ritz factor,
  // which is the estimate of that Ritz factor's distance to the limit and a
  // bound on the extrapolated factor's own (|factor - limit| <= it).
  double errorEstimate = 0.0;
  double ritzFactor = 0.0;  // splines: the finest level's Ritz factor, an upper bound
  BucklingMethod method = BucklingMethod::None;
  // The sine series used: M half-waves along x times N along y.
  int termsX = 0;
  int termsY = 0;
  // Closed form: the mode's half-waves m along x and n along y; 0 otherwise.
  int halfWavesX = 0;
  int halfWavesY = 0;
  // Splines: the finest level's degree, elements along x and y, and
  // unknowns (before the split by the half-turn symmetry); the levels
  // solved and the measured rate (error ~ elements^-rate).
  int degree = 0;
  int elementsX = 0;
  int elementsY = 0;
  int unknowns = 0;
  int levels = 0;
  double rate = 0.0;
  // Splines: the estimate met the tolerance before the finest level was
  // reached (always true for the closed form and a fixed series).
  bool converged = true;
  // A proven lower bound of the true factor (bucklingLowerBound below);
  // the factor itself for the closed form.
  double lowerBound = 0.0;
  // Splines: the solve was asked only whether the factor is above a
  // threshold, and it is (by its proven lower bound, or by its estimate
  // once believed): `factor` is the last level's Ritz factor, an upper
  // bound, not converged.
  bool aboveThreshold = false;
};

// The sine series with exactly termsX x termsY terms (at least 1 each, at
// most kMaxTermsPerDirection); an upper bound of the true factor that
// decreases as terms are added (the series are nested). The uncoupled case
// (D16 = D26 = Nxy = 0) is solved term by term, with the series given.
inline constexpr int kMaxTermsPerDirection = 40;
[[nodiscard]] BucklingResult sineSeriesFactor(const BendingStiffness& d, const PlateSize& plate,
                                              const InPlaneLoad& load, int termsX, int termsY);

// The relative error estimate at which the spline refinement stops.
inline constexpr double kConvergenceTolerance = 5.0e-4;

// The plates the spline solver serves: a/b from 1/kMaxAspectRatio to
// kMaxAspectRatio (a longer plate needs more unknowns along it than the
// finest level holds).
inline constexpr double kMaxAspectRatio = 10.0;
[[nodiscard]] bool aspectRatioServed(const PlateSize& plate);

// The converged factor. The uncoupled case is exact: the smallest
// single-term factor over every m and n. Otherwise Rayleigh-Ritz with
// B-splines, refined level by level until the estimated error is at most
// kConvergenceTolerance of the factor (SplineBuckling.h). A plate that
// aspectRatioServed() refuses is not solved (method None, not converged).
[[nodiscard]] BucklingResult bucklingFactor(const BendingStiffness& d, const PlateSize& plate,
                                            const InPlaneLoad& load);

// A proven lower bound of the factor of any symmetric laminate:
// kappa^T D kappa >= dmin (w,xx^2 + w,yy^2 + 4 w,xy^2) >= dmin (Laplacian w)^2
// in the integral (w = 0 on the edges), dmin the smallest eigenvalue of D;
// the work is at most |nmin| |grad w|^2, nmin the most compressive
// principal resultant; and the integral of (Laplacian w)^2 is at least
// pi^2 (1/a^2 + 1/b^2) times that of |grad w|^2. So lambda >=
// dmin pi^2 (1/a^2 + 1/b^2) / |nmin|; +infinity when nothing is compressed.
[[nodiscard]] double bucklingLowerBound(const BendingStiffness& d, const PlateSize& plate,
                                        const InPlaneLoad& load);

// Whether the load compresses some direction of the plane, and whether the
// terms of the sine series couple: the closed form serves when they do not.
[[nodiscard]] bool compressesSomeDirection(const InPlaneLoad& load);
[[nodiscard]] bool uncoupled(const BendingStiffness& d, const InPlaneLoad& load);
// The closed form of the uncoupled case.
[[nodiscard]] BucklingResult closedFormFactor(const BendingStiffness& d, const PlateSize& plate,
                                              const InPlaneLoad& load);

}  // namespace plyfail::buckling
