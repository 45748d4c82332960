#pragma once
// The Rayleigh-Ritz matrices of a simply supported plate for a deflection
// w = sum c_ij X_i(x) Y_j(y) of tensor-product B-splines (SplineBasis.h),
// split by the plate's symmetry under a half turn about its centre: the
// unknowns are ordered along the direction of fewer functions first, so
// that the half turn reverses their order and the even and odd parts are
// the sums and differences of unknowns r and N-1-r, two band problems of
// half the size.
//
// The bending matrix K(D) = sum of D11..D66 times six fixed matrices, and
// the load's G = Nxx Gxx + Nyy Gyy + Nxy Gxy: all nine are computed once
// per plate and refinement level, so that a solve for another laminate or
// load only weighs them.

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "buckling/BandMatrix.h"
#include "buckling/Lanczos.h"
#include "buckling/PlateBuckling.h"

namespace plyfail::buckling {

struct SplineLevel {
  int degree = 0;
  int elementsX = 0, elementsY = 0;  // along the plate's x and y
  int unknowns = 0;                  // before the split: functions along x times along y
  bool transposed = false;           // built with x and y exchanged (the fast index along x)
  // [parity][component]: K of D11, D12, D16, D22, D26, D66 (in the built
  // axes), G of Nxx, Nyy, Nxy; parity 0 even, 1 odd.
  std::array<std::array<BandMatrix, 6>, 2> k;
  std::array<std::array<BandMatrix, 3>, 2> g;
};

[[nodiscard]] std::unique_ptr<SplineLevel> splineLevel(const PlateSize& plate, int degree, int elementsX,
                                                       int elementsY, double grading);

// The levels of refinement of one plate: element counts growing from
// level 0, built on first use and then shared (thread-safe; a level never
// moves once built).
class SplinePlate {
 public:
  // Degree 5, knots graded as the fourth power towards each edge: measured
  // on the plates of the validation (docs/validation.md), the stiffest
  // (+-45 rich) converge as about elements^-3 to ^-4.5, the others faster;
  // weaker grading or lower degree converges more slowly on them.
  static constexpr int kDegree = 5;
  static constexpr double kGrading = 4.0;
  // The elements along the shorter side, level by level; the longer side
  // has as many more as it is longer.
  static constexpr int kLevels = 10;
  static constexpr std::array<int, kLevels> kElements{6, 8, 10, 12, 14, 16, 20, 24, 28, 32};
  explicit SplinePlate(const PlateSize& plate);
  const SplineLevel& level(int index);
  // About the unknowns of level `index` (before the split), without
  // building it; the levels stop before one of more than kMaxUnknowns
  // (half of them per band problem), which bounds time and memory.
  static constexpr int kMaxUnknowns = 8000;
  int unknownsAt(int index) const;
  // Elements along the shorter side at level `index`.
  static int elementsAlongShorterSide(int index);
  const PlateSize& plate() const { return plate_; }

 private:
  PlateSize plate_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SplineLevel>> levels_;
};

// The quadratic forms of one deflection v of a level (coefficients of
// parity `parity`): v K_c v for the six bending matrices and v G_c v for
// the three loads, in the level's built axes. Its Rayleigh quotient
// v K(D) v / v G(N) v is then a few multiply-adds for any D and load, and
// an upper bound of the plate's factor whenever v G v > 0; it grows with D
// in the Loewner order (v K(D) v is the bending energy of v).
struct ModeForms {
  int parity = 0;
  std::array<double, 6> bending{};
  std::array<double, 3> work{};
};

[[nodiscard]] ModeForms modeForms(const SplineLevel& level, int parity, const std::vector<double>& v,
                                  std::vector<double>& scratch);
// +infinity when the load does no work on the mode.
[[nodiscard]] double rayleighQuotient(const SplineLevel& level, const ModeForms& forms,
                                      const BendingStiffness& d, const InPlaneLoad& load);

// One worker's matrices and Lanczos vectors: no allocation once they have
// grown to the largest level solved.
class SplineSolver {
 public:
  // The smallest positive Ritz factor at one level (+infinity when the
  // load does no work on any deflection of the basis); an upper bound of
  // the plate's true factor. `converged` is false when the eigensolver
  // stopped early (the value is still an upper bound).
  struct LevelFactor {
    double factor = 0.0;
    bool converged = true;
  };
  [[nodiscard]] LevelFactor factor(const SplineLevel& level, const BendingStiffness& d,
                                   const InPlaneLoad& load);
  // The mode of the last factor (of its smaller part) and its parity.
  const std::vector<double>& mode() const { return mode_; }
  int modeParity() const { return modeParity_; }

 private:
  BandMatrix k_, g_;
  Lanczos lanczos_;
  std::vector<double> mode_;
  int modeParity_ = 0;
};

}  // namespace plyfail::buckling
