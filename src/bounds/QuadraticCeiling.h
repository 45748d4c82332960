#pragma once
// The bound of the quadratic criteria, Tsai-Wu and Tsai-Hill, at one face.
// Along the load the stress is h + r s; the face's candidate is the root r
// of index(h + r s) = 1. With every (h, s) of the box inside the envelope at
// r = 0 (index(h) < 1) and a convex index, index(h + r s) is a convex
// function of r that starts below 1: once at 1 it only grows. So the face
// fails by r = t for every (h, s) of the box exactly when the least index
// over the box of the stresses at t, {h + t s}, has reached 1; and that box
// is the intervals [h_low + t s_low, h_high + t s_high] (t >= 0), over
// which the least value of a convex quadratic is found exactly
// (bounds/QuadraticIndex.h). Under Tsai-Wu the faces that this box leaves
// open are asked again over the smaller set that the strains give (all
// three stresses follow the same strains), whose least index a tangent
// plane bounds from below (bounds/StrainImage.h).

#include <array>

#include "bounds/FaceCeiling.h"
#include "bounds/QuadraticIndex.h"

namespace plyfail::design {

// Up to four indices, of which the analysis uses one that the box does not
// decide (Tsai-Hill's strengths follow the signs of the stresses).
struct Indices {
  std::array<const QuadraticIndex*, 4> index{};
  int count = 0;
  void add(const QuadraticIndex& q) { index[static_cast<std::size_t>(count++)] = &q; }
  const QuadraticIndex& operator[](int k) const { return *index[static_cast<std::size_t>(k)]; }
};

// The common argument; a criterion says which indices apply to the load
// line and to the check under temperature and moisture alone.
class QuadraticCeiling : public FaceCeiling {
 public:
  explicit QuadraticCeiling(double allowance) : allowance_(allowance), slack_(1e-3 * allowance) {}

  bool everyFace() const final { return false; }
  double ceiling(const FaceBox& face, double target) const final;

 protected:
  // The indices that the load line's quadratic may use, by the reference
  // stresses; those of the check under temperature and moisture, by the
  // hygrothermal stresses.
  [[nodiscard]] virtual Indices lineIndices(const IntervalBox& reference) const = 0;
  [[nodiscard]] virtual Indices hygroIndices(const IntervalBox& hygro) const = 0;

 private:
  // A quick refusal, for most faces: at the centre of the box the face
  // neither fails under temperature and moisture nor by `below` (the least
  // index over a box is at most the centre's).
  [[nodiscard]] bool refusedAtCentre(const Indices& line, const FaceBox& face, double below) const;
  // Whether every index of the load line stays inside the envelope,
  // by the slack, everywhere in the box before any load.
  [[nodiscard]] bool insideBeforeLoad(const Indices& line, const IntervalBox& hygro) const;
  // Whether the check in single precision finds an index of at least 1
  // for every stress of the box: the least exact index clears 1 by far
  // more than the rounding of its terms.
  [[nodiscard]] bool failsUnderHygro(const IntervalBox& hygro) const;
  // Whether the face fails by load factor t for every stress of the box:
  // the box of stresses first, cheap; the image of the strains, tighter,
  // for the faces that the box leaves open.
  [[nodiscard]] bool crossed(const FaceBox& face, const Indices& line, double t) const;
  // The least load factor found by which the face fails, by doubling and
  // then bisection; +infinity beyond the largest ceiling.
  [[nodiscard]] double leastCrossing(const FaceBox& face, const Indices& line) const;

  double allowance_;
  double slack_;  // how far inside or beyond the envelope an index must be
};

// Whether every strength of the material is a positive finite number.
[[nodiscard]] bool positiveStrengths(const StrengthTable& strengths, int material);

}  // namespace plyfail::design
