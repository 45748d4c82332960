// The first-ply bound: per prefix the placed plies' share of D, the boxes
// of the strains that the completions allow, and the faces' ceilings.
#include "bounds/FirstPlyBound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "bounds/AngleTerms.h"
#include "bounds/CurvatureSpread.h"
#include "bounds/Matrix3.h"
#include "bounds/PlaneBoxes.h"

namespace plyfail::design {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The most listed angles that the first-ply bound takes (their counts are
// keyed in 5 bits each); the per-angle arrays of a partial half's ceiling
// are this long, so that clearing them costs little.
constexpr std::size_t kMaxBoundAngles = 12;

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

class FirstPlyBound final : public PartialBound {
 public:
  FirstPlyBound(const Problem& p, int halfPlies, double allowance, std::unique_ptr<FaceCeiling> face)
      : p_(p),
        allowance_(allowance),
        face_(std::move(face)),
        terms_(angleTerms(p)),
        central_(centralStiffness(terms_)),
        thickness_(p.environment.materials.thickness(p.material)),
        loads_(membraneAndBending(p)),
        caseStrains_(loads_.size()),
        planes_(p, terms_, thickness_, loads_, halfPlies) {
    const double half = halfPlies * thickness_;
    for (int k = 0; k <= halfPlies; ++k) z_[static_cast<std::size_t>(k)] = -half + k * thickness_;
  }

  double reserveCeiling(const Half& partial, double enough) override {
    // The sums of the placed plies, kept per prefix: only the plies that
    // differ from the last prefix asked about are added again.
    const int placed = partial.size;
    for (int k = samePrefix(partial); k < placed; ++k) addPly(partial, k, enough);
    known_ = placed;
    return placed == 0 ? kInfinity : ceilings_[static_cast<std::size_t>(placed - 1)];
  }

 private:
  struct Sums {
    M3 d{};  // the placed plies' share of D, both halves
  };

  static std::vector<std::pair<V3, V3>> membraneAndBending(const Problem& p) {
    std::vector<std::pair<V3, V3>> loads;
    for (const Vector6& load : p.loadCases) {
      loads.push_back({V3{load(1), load(2), load(3)}, V3{load(4), load(5), load(6)}});
    }
    return loads;
  }

  // How many first plies `partial` shares with the last prefix asked about.
  int samePrefix(const Half& partial) const {
    int same = 0;
    while (same < known_ && same < partial.size &&
           prefix_[static_cast<std::size_t>(same)] == partial.angle[static_cast<std::size_t>(same)])
      ++same;
    return same;
  }

  // Ply k of `partial` added to the sums of plies 0 to k-1, and the ceiling
  // of the prefix that ends with it: its own, or its parent's when less.
  void addPly(const Half& partial, int k, double enough) {
    const std::size_t at = static_cast<std::size_t>(k);
    const int a = partial.angle[at];
    prefix_[at] = static_cast<std::uint8_t>(a);
    const AngleTerms& t = terms_[static_cast<std::size_t>(a)];
    Sums next = k == 0 ? Sums{} : sums_[at - 1];
    const double z0 = z_[at], z1 = z_[at + 1];
    const double weightD = 2.0 * (z1 * z1 * z1 - z0 * z0 * z0) / 3.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) next.d[i][j] += weightD * t.qBar[i][j];
    const double parent = k == 0 ? kInfinity : ceilings_[at - 1];
    sums_[at] = next;
    ceilings_[at] = std::min(parent, ceilingOf(partial, k + 1, next, enough));
  }

  // The ceiling of the partial half's first `placed` plies: the curvatures
  // (point 2) and mid-plane strains (point 1) that its completions allow,
  // then the least ceiling over its faces (point 3).
  double ceilingOf(const Half& partial, int placed, const Sums& sums, double enough) {
    const double zm = z_[static_cast<std::size_t>(placed)];
    const double innerD = -2.0 * zm * zm * zm / 3.0;
    const CurvatureSpread d = curvatureSpread(sums.d, innerD, terms_, central_);
    if (!d.valid) return kInfinity;
    std::array<int, 64> counts{};
    for (int k = 0; k < placed; ++k) ++counts[partial.angle[static_cast<std::size_t>(k)]];
    const PlaneBox& plane = planes_.of(counts, placed);
    // No completion meets the rules of counts.
    if (!plane.any) return -kInfinity;
    HygroStresses hygro{};
    hygroStresses(partial, placed, plane, hygro);
    caseStrains(plane, d);
    const double factorEnough = enough * p_.safetyFactor / (1.0 + allowance_);
    return finalCeiling(leastFaceCeiling(partial, placed, hygro, factorEnough));
  }

  // The hygrothermal strains' box, and the stresses of each placed angle.
  void hygroStresses(const Half& partial, int placed, const PlaneBox& plane, HygroStresses& hygro) const {
    const std::size_t hygroAt = loads_.size();
    double scale = 0.0;
    for (int i = 0; i < 3; ++i) {
      hygro.centre[i] = 0.5 * (plane.low[hygroAt][i] + plane.high[hygroAt][i]);
      hygro.radius[i] = 0.5 * (plane.high[hygroAt][i] - plane.low[hygroAt][i]);
      scale = std::max(scale, std::fabs(hygro.centre[i]) + hygro.radius[i]);
    }
    std::array<bool, kMaxBoundAngles> seen{};
    for (int k = 0; k < placed; ++k) {
      const std::size_t angle = partial.angle[static_cast<std::size_t>(k)];
      if (seen[angle]) continue;
      seen[angle] = true;
      hygroStressOf(angle, scale, hygro);
    }
  }

  // The hygrothermal stresses of the plies at one angle: the image of the
  // strains' box, less the stress that holds the ply at its free strain,
  // widened for the rounding at the strains' scale.
  void hygroStressOf(std::size_t angle, double scale, HygroStresses& hygro) const {
    const AngleTerms& t = terms_[angle];
    const V3 centre = times(t.toMaterial, hygro.centre);
    for (std::size_t i = 0; i < 3; ++i) {
      double radius = 0.0;
      for (std::size_t j = 0; j < 3; ++j) radius += std::fabs(t.toMaterial[i][j]) * hygro.radius[j];
      const double widening = allowance_ * (t.rowSums[i] * scale + std::fabs(t.freeStress[i]));
      hygro.widening[angle][i] = widening;
      radius += widening;
      const double value = centre[i] - t.freeStress[i];
      hygro.stress[angle][i] = {value - radius, value + radius};
    }
  }

  // Each case's mid-plane strains (the box's centre and radius) and
  // curvatures (kappa0 and its spread).
  void caseStrains(const PlaneBox& plane, const CurvatureSpread& d) {
    const double halfThickness = -z_[0];
    for (std::size_t c = 0; c < loads_.size(); ++c) {
      CaseStrains& e = caseStrains_[c];
      for (int i = 0; i < 3; ++i) {
        e.strain[i] = 0.5 * (plane.low[c][i] + plane.high[c][i]);
        e.strainRadius[i] = 0.5 * (plane.high[c][i] - plane.low[c][i]);
      }
      e.curvature = times(d.inverse, loads_[c].second);
      e.curvatureRadius = times(d.spread, absolute(e.curvature));
      e.scale = 0.0;
      for (int i = 0; i < 3; ++i)
        e.scale = std::max(e.scale, std::fabs(e.strain[i]) + e.strainRadius[i] +
                                        halfThickness * (std::fabs(e.curvature[i]) + e.curvatureRadius[i]));
    }
  }

  // The least ceiling over the faces asked about, or the first below
  // `factorEnough` (the partial half is then ruled out whatever the other
  // faces give).
  double leastFaceCeiling(const Half& partial, int placed, const HygroStresses& hygro, double factorEnough) {
    // One box for every face, each of its members written anew: clearing a
    // fresh one per face took a tenth of the search's time.
    FaceBox box;
    // The face that ruled out the last partial half often rules out the
    // next: it is tried first. Which face rules a partial half out changes
    // nothing but the time taken.
    double ceiling = kInfinity;
    if (lastRulingApplies(partial, placed)) {
      ceiling = faceCeilingAt(lastRuling_, partial, hygro, box, factorEnough);
      if (ceiling < factorEnough) return ceiling;
    }
    std::array<int, kMaxHalf> order{};
    const int asked = pliesToAsk(partial, placed, order);
    for (FaceAt at; at.loadCase < static_cast<int>(loads_.size()); ++at.loadCase) {
      for (int i = 0; i < asked; ++i) {
        at.ply = order[static_cast<std::size_t>(i)];
        for (at.face = 0; at.face < 4; ++at.face) {
          ceiling = std::min(ceiling, faceCeilingAt(at, partial, hygro, box, factorEnough));
          if (ceiling < factorEnough) {
            lastRuling_ = at;
            return ceiling;
          }
        }
      }
    }
    return ceiling;
  }

  // Whether the face that ruled out the last partial half is one of this
  // one's faces asked about.
  bool lastRulingApplies(const Half& partial, int placed) const {
    return lastRuling_.ply < placed && (face_->everyFace() || isOutermost(partial, lastRuling_.ply)) &&
           lastRuling_.loadCase < static_cast<int>(loads_.size());
  }

  // The plies whose faces are asked about, in `order`; how many. The
  // outermost ply of each angle first: its faces bend furthest from the
  // mid-plane. Under a criterion that asks for it, the other plies are left
  // out (fewer faces only make the ceiling larger).
  int pliesToAsk(const Half& partial, int placed, std::array<int, kMaxHalf>& order) const {
    int outermost = 0;
    std::array<bool, kMaxBoundAngles> first{};
    for (int k = 0; k < placed; ++k) {
      const std::size_t angle = partial.angle[static_cast<std::size_t>(k)];
      if (!first[angle]) order[static_cast<std::size_t>(outermost++)] = k;
      first[angle] = true;
    }
    int asked = outermost;
    if (face_->everyFace()) {
      for (int k = 0; k < placed; ++k) {
        if (std::find(order.begin(), order.begin() + outermost, k) == order.begin() + outermost)
          order[static_cast<std::size_t>(asked++)] = k;
      }
    }
    return asked;
  }

  // The criterion's ceiling at one face: its box of stresses (point 3),
  // and of strains when the criterion uses them.
  double faceCeilingAt(const FaceAt& at, const Half& partial, const HygroStresses& hygro, FaceBox& box,
                       double factorEnough) const {
    const CaseStrains& e = caseStrains_[static_cast<std::size_t>(at.loadCase)];
    const std::size_t angle = partial.angle[static_cast<std::size_t>(at.ply)];
    const AngleTerms& t = terms_[angle];
    const double bottom = z_[static_cast<std::size_t>(at.ply + at.face / 2)];
    const double z = at.face % 2 == 0 ? bottom : -bottom;
    box.hygro = hygro.stress[angle];
    V3 centre, radius;
    for (int i = 0; i < 3; ++i) {
      centre[i] = e.strain[i] + z * e.curvature[i];
      radius[i] = e.strainRadius[i] + std::fabs(z) * e.curvatureRadius[i];
    }
    const V3 stress = times(t.toMaterial, centre);
    for (std::size_t i = 0; i < 3; ++i) {
      const double widening = allowance_ * t.rowSums[i] * e.scale;
      double spread = widening;
      for (std::size_t j = 0; j < 3; ++j) spread += std::fabs(t.toMaterial[i][j]) * radius[j];
      box.reference[i] = {stress[i] - spread, stress[i] + spread};
    }
    if (face_->usesStrains()) faceStrains(t, e, hygro, angle, centre, radius, box.strains);
    return face_->ceiling(box, factorEnough);
  }

  // The face's stresses as the image of its strains' box.
  void faceStrains(const AngleTerms& t, const CaseStrains& e, const HygroStresses& hygro, std::size_t angle,
                   const V3& centre, const V3& radius, FaceBox::Strains& strains) const {
    strains.known = true;
    strains.toMaterial = t.toMaterial;
    for (std::size_t i = 0; i < 3; ++i) {
      strains.reference[i] = {centre[i] - radius[i], centre[i] + radius[i]};
      strains.referenceWidening[i] = allowance_ * t.rowSums[i] * e.scale;
      strains.hygro[i] = {hygro.centre[i] - hygro.radius[i], hygro.centre[i] + hygro.radius[i]};
      strains.hygroWidening[i] = hygro.widening[angle][i];
      strains.hygroOffset[i] = -t.freeStress[i];
    }
  }

  // Whether ply k is the outermost of its angle.
  static bool isOutermost(const Half& partial, int k) {
    for (int j = 0; j < k; ++j)
      if (partial.angle[static_cast<std::size_t>(j)] == partial.angle[static_cast<std::size_t>(k)])
        return false;
    return true;
  }

  // The ceiling of the first-ply factor over the faces, as a ceiling of the
  // reserve factor.
  double finalCeiling(double ceiling) const {
    // The last roundings of the analysis (a difference and a quotient in
    // single precision) are covered by the allowance too. A stack that
    // fails under temperature and moisture alone has factor 0.
    return std::max(0.0, ceiling * (1.0 + allowance_)) / p_.safetyFactor;
  }

  const Problem& p_;
  double allowance_;
  std::unique_ptr<FaceCeiling> face_;
  std::vector<AngleTerms> terms_;
  M3 central_{};
  double thickness_ = 0.0;
  std::array<double, kMaxHalf + 1> z_{};
  std::vector<std::pair<V3, V3>> loads_;  // per case: the forces and the moments
  std::vector<CaseStrains> caseStrains_;
  FaceAt lastRuling_{};
  // Per prefix length - 1: the sums of the placed plies and the ceiling.
  std::array<std::uint8_t, kMaxHalf> prefix_{};
  std::array<Sums, kMaxHalf> sums_{};
  std::array<double, kMaxHalf> ceilings_{};
  int known_ = 0;
  PlaneBoxes planes_;
};

// Whether the mid-plane strains, kept per combination of counts, stay few
// enough to hold: at most C(halfPlies + angles, angles) of them (4 angles:
// 46376 at 60 plies); the counts are keyed in 5 bits each.
bool fewCombinations(const Problem& p, int halfPlies) {
  const int angles = static_cast<int>(p.angles.size());
  double combinations = 1.0;
  for (int k = 1; k <= angles; ++k) combinations = combinations * (halfPlies + k) / k;
  return angles <= static_cast<int>(kMaxBoundAngles) && combinations <= 200000.0;
}

}  // namespace

std::unique_ptr<PartialBound> firstPlyBound(const Problem& p, int halfPlies, double allowance) {
  if (p.requirement != Requirement::FirstPly || !fewCombinations(p, halfPlies)) return nullptr;
  // A criterion without a ceiling of its own is searched without this bound.
  auto face = faceCeiling(p.environment.criterion, p.environment.strengths, p.material, allowance);
  if (!face) return nullptr;
  return std::make_unique<FirstPlyBound>(p, halfPlies, allowance, std::move(face));
}

}  // namespace plyfail::design
