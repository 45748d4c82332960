#pragma once
// The faces of a partial half's placed plies for the first-ply bound (the
// manual, "Ruling out partial halves", point 3): from the mid-plane strains'
// box and the curvatures' spread that the completions allow, each face's
// box of stresses in material axes (and of strains, when the criterion
// reads them), and the least of the criterion's ceilings over the faces.

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "bounds/AngleTerms.h"
#include "bounds/CurvatureSpread.h"
#include "bounds/FaceCeiling.h"
#include "bounds/Matrix3.h"
#include "bounds/PlaneBoxes.h"
#include "stacks/Half.h"

namespace plyfail::design {

// The most listed angles that the first-ply bound takes (their counts are
// keyed in 5 bits each); the per-angle arrays of a partial half's ceiling
// are this long, so that clearing them costs little.
inline constexpr std::size_t kMaxBoundAngles = 12;

// The mid-plane strains of one case: their centres and radii, and the scale
// of the strains that the rounding allowance takes.
struct CaseStrains {
  V3 strain{}, strainRadius{}, curvature{}, curvatureRadius{};
  double scale = 0.0;
};

// The hygrothermal mid-plane strains (centre and radius), and the
// hygrothermal stresses of each placed angle with their widening for the
// rounding (the same at every face: a symmetric stack does not bend under
// temperature and moisture).
struct HygroStresses {
  V3 centre{}, radius{};
  std::array<std::array<Interval, 3>, kMaxBoundAngles> stress{};
  std::array<V3, kMaxBoundAngles> widening{};
};

// Face f (0 to 3: ply k's lower and upper faces and their mirror images)
// of ply k under case c.
struct FaceAt {
  int loadCase = 0, ply = 0, face = 0;
};

class PlacedFaces {
 public:
  // For plies with these angles' terms whose faces lie at `z` (from the
  // bottom face, one more than the plies of a half), under the cases'
  // forces and moments `loads`.
  PlacedFaces(const std::vector<AngleTerms>& terms, const std::array<double, kMaxHalf + 1>& z,
              const std::vector<std::pair<V3, V3>>& loads, double allowance,
              std::unique_ptr<FaceCeiling> face)
      : terms_(terms),
        z_(z),
        loads_(loads),
        allowance_(allowance),
        face_(std::move(face)),
        caseStrains_(loads.size()) {}

  // The least of the criterion's ceilings over the faces of the first
  // `placed` plies of `partial`, or the first below `factorEnough` (the
  // partial half is then ruled out whatever the other faces give).
  [[nodiscard]] double leastCeiling(const Half& partial, int placed, const PlaneBox& plane,
                                    const CurvatureSpread& d, double factorEnough);

 private:
  // The hygrothermal strains' box, and the stresses of each placed angle.
  void hygroStresses(const Half& partial, int placed, const PlaneBox& plane, HygroStresses& hygro) const;

  // The hygrothermal stresses of the plies at one angle: the image of the
  // strains' box, less the stress that holds the ply at its free strain,
  // widened for the rounding at the strains' scale.
  void hygroStressOf(std::size_t angle, double scale, HygroStresses& hygro) const;

  // Each case's mid-plane strains (the box's centre and radius) and
  // curvatures (kappa0 and its spread).
  void caseStrains(const PlaneBox& plane, const CurvatureSpread& d);

  // The least ceiling over the faces asked about, or the first below
  // `factorEnough` (the partial half is then ruled out whatever the other
  // faces give).
  double leastFaceCeiling(const Half& partial, int placed, const HygroStresses& hygro, double factorEnough);

  // Whether the face that ruled out the last partial half is one of this
  // one's faces asked about.
  bool lastRulingApplies(const Half& partial, int placed) const;

  // The plies whose faces are asked about, in `order`; how many. The
  // outermost ply of each angle first: its faces bend furthest from the
  // mid-plane. Under a criterion that asks for it, the other plies are left
  // out (fewer faces only make the ceiling larger).
  int pliesToAsk(const Half& partial, int placed, std::array<int, kMaxHalf>& order) const;

  // The criterion's ceiling at one face: its box of stresses (point 3),
  // and of strains when the criterion uses them.
  double faceCeilingAt(const FaceAt& at, const Half& partial, const HygroStresses& hygro, FaceBox& box,
                       double factorEnough) const;

  // The face's stresses as the image of its strains' box.
  void faceStrains(const AngleTerms& t, const CaseStrains& e, const HygroStresses& hygro, std::size_t angle,
                   const V3& centre, const V3& radius, FaceBox::Strains& strains) const;

  // Whether ply k is the outermost of its angle.
  static bool isOutermost(const Half& partial, int k);

  const std::vector<AngleTerms>& terms_;
  const std::array<double, kMaxHalf + 1>& z_;
  const std::vector<std::pair<V3, V3>>& loads_;
  double allowance_;
  std::unique_ptr<FaceCeiling> face_;
  std::vector<CaseStrains> caseStrains_;
  FaceAt lastRuling_{};
};

}  // namespace plyfail::design
