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
#include "bounds/FaceCeiling.h"
#include "bounds/Matrix3.h"
#include "bounds/PlacedFaces.h"
#include "bounds/PlaneBoxes.h"

namespace plyfail::design {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

class FirstPlyBound final : public PartialBound {
 public:
  FirstPlyBound(const Problem& p, int halfPlies, double allowance, std::unique_ptr<FaceCeiling> face)
      : p_(p),
        allowance_(allowance),
        terms_(angleTerms(p)),
        central_(centralStiffness(terms_)),
        thickness_(p.environment.materials.thickness(p.material)),
        loads_(membraneAndBending(p)),
        planes_(p, terms_, thickness_, loads_, halfPlies),
        faces_(terms_, z_, loads_, allowance, std::move(face)) {
    const double half = halfPlies * thickness_;
    for (int k = 0; k <= halfPlies; ++k) z_[static_cast<std::size_t>(k)] = -half + k * thickness_;
  }

  // Its mid-plane boxes and faces keep references to its members.
  FirstPlyBound(const FirstPlyBound&) = delete;
  FirstPlyBound& operator=(const FirstPlyBound&) = delete;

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
    const double factorEnough = enough * p_.safetyFactor / (1.0 + allowance_);
    return finalCeiling(faces_.leastCeiling(partial, placed, plane, d, factorEnough));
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
  std::vector<AngleTerms> terms_;
  M3 central_{};
  double thickness_ = 0.0;
  std::array<double, kMaxHalf + 1> z_{};
  std::vector<std::pair<V3, V3>> loads_;  // per case: the forces and the moments
  // Per prefix length - 1: the sums of the placed plies and the ceiling.
  std::array<std::uint8_t, kMaxHalf> prefix_{};
  std::array<Sums, kMaxHalf> sums_{};
  std::array<double, kMaxHalf> ceilings_{};
  int known_ = 0;
  PlaneBoxes planes_;
  PlacedFaces faces_;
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
