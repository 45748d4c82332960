#pragma once
// What each failure criterion contributes to the bound on the first-ply
// factor (bounds/Bound.h): given intervals that hold the stresses at one
// face of a placed ply, for every stack that completes the partial half, a
// load factor that the first-ply factor of none of them exceeds. The
// argument for each criterion is in the manual ("Ruling out partial
// halves"); a criterion without one is searched without bounds.

#include <array>
#include <memory>

#include "model/AnalysisState.h"

namespace plyfail::design {

// The values [low, high] that a stress component may take.
struct Interval {
  double low = 0.0, high = 0.0;
};

// The stresses in material axes (sigma1, sigma2, tau12) at one face: under
// one unit of the reference load, and under temperature and moisture alone.
struct FaceBox {
  std::array<Interval, 3> reference;
  std::array<Interval, 3> hygro;
  // The same stresses as the image of strains in laminate axes, when they
  // are known: stress = toMaterial strain + offset + d with every |d_i| at
  // most the widening, the strains in the intervals (the hygrothermal
  // stresses with `hygroOffset`, the reference ones with none). The boxes
  // above forget that all three components follow the same strains; a
  // criterion may use this smaller set instead.
  struct Strains {
    bool known = false;
    std::array<std::array<double, 3>, 3> toMaterial{};
    std::array<Interval, 3> reference, hygro;
    std::array<double, 3> referenceWidening{}, hygroWidening{}, hygroOffset{};
  } strains;
};

class FaceCeiling {
 public:
  virtual ~FaceCeiling() = default;
  // A number c such that, whatever the stresses in `box`, the first-ply
  // factor is at most max(c, 0) (0 is a failure under temperature and
  // moisture alone); +infinity when nothing is proven. Only whether c lies
  // below `target` matters to the search: a criterion may decide that
  // question alone and answer +infinity when it does not hold. With a
  // target that is not a positive number, it gives the least c it can.
  [[nodiscard]] virtual double ceiling(const FaceBox& box, double target) const = 0;
  // Whether the faces of every placed ply are asked about, or only those
  // of the outermost ply of each angle (which, under bending, fails before
  // the others of its angle; a cheaper, slightly weaker bound).
  [[nodiscard]] virtual bool everyFace() const { return true; }
  // Whether the search fills FaceBox::strains for this criterion (it
  // costs time at every face; a ceiling reads them whenever they are known).
  [[nodiscard]] virtual bool usesStrains() const { return false; }
};

// The contribution of `criterion` for plies of `material`; null when the
// criterion has no bound (or none for these strengths). `allowance` is the
// bound's allowance for the rounding of the analysis, which widens the
// criteria's slack too.
[[nodiscard]] std::unique_ptr<FaceCeiling> faceCeiling(int criterion, const StrengthTable& strengths,
                                                       int material, double allowance);

// Each criterion's contribution, for faceCeiling.
[[nodiscard]] std::unique_ptr<FaceCeiling> maximumStressCeiling(const StrengthTable& strengths, int material);
[[nodiscard]] std::unique_ptr<FaceCeiling> tsaiWuCeiling(const StrengthTable& strengths, int material,
                                                         double allowance);
[[nodiscard]] std::unique_ptr<FaceCeiling> tsaiHillCeiling(const StrengthTable& strengths, int material,
                                                           double allowance);

}  // namespace plyfail::design
