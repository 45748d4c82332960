#include "design/Bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "design/BucklingBound.h"
#include "design/FaceCeiling.h"
#include "mechanics/PlyStiffness.h"
#include "model/Angles.h"

namespace plyfail::design {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The most listed angles that the first-ply bound takes (their counts are
// keyed in 5 bits each); the per-angle arrays of a partial half's ceiling
// are this long, so that clearing them costs little.
constexpr std::size_t kMaxBoundAngles = 12;

using V3 = std::array<double, 3>;
using M3 = std::array<V3, 3>;

V3 times(const M3& m, const V3& v) {
  V3 r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

M3 times(const M3& a, const M3& b) {
  M3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return r;
}

V3 absolute(const V3& v) { return {std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])}; }

// The inverse by cofactors; false when the matrix is singular or the result
// is not finite.
bool invert(const M3& m, M3& inverse) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (!(det != 0.0) || !std::isfinite(det)) return false;
  inverse = {{{c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
               (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
              {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
               (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
              {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
               (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}}};
  for (const V3& row : inverse)
    for (const double x : row)
      if (!std::isfinite(x)) return false;
  return true;
}

// What a ply at one angle contributes, in exact lamination theory.
struct AngleTerms {
  M3 qBar{};        // transformed reduced stiffness
  M3 toMaterial{};  // laminate-axes strain to material-axes stress: T qBar
  V3 freeForce{};   // qBar (alphaBar dT + betaBar dM): hygrothermal resultant per unit thickness
  V3 freeStress{};  // T freeForce: the stress that holds the ply at its free strain, in material axes
  V3 rowSums{};     // sum over j of |toMaterial(i, j)|
};

// The first-ply factor of a symmetric stack is the smallest over every
// ply's faces of the load factor at which that face fails; the faces of the
// plies already placed give an upper bound, once the strains that the
// unknown inner plies allow are bounded. The inner plies enter A and D with
// fixed weights, each with the stiffness of one of the listed angles:
// around a central choice (the mean of the angles' stiffnesses) the
// deviation of the mid-plane strains and curvatures is bounded componentwise
// by a first-order perturbation bound that holds exactly (see the manual).
// Each face's interval box of stresses then gives the criterion's ceiling
// (design/FaceCeiling.h).
class FirstPlyBound final : public PartialBound {
 public:
  FirstPlyBound(const Problem& p, int size, double allowance, std::unique_ptr<FaceCeiling> face)
      : p_(p), size_(size), allowance_(allowance), face_(std::move(face)), rules_(p) {
    const AnalysisState& e = p.environment;
    const int m = p.material;
    const ReducedStiffness<double> q = reducedStiffness<double>(e.materials.E11(m), e.materials.E22(m),
                                                                e.materials.NU12(m), e.materials.G12(m));
    const double dT = e.deltaT, dM = e.deltaM;
    const int angles = static_cast<int>(p.angles.size());
    terms_.resize(static_cast<std::size_t>(angles));
    for (int a = 0; a < angles; ++a) {
      const float theta = degreesToRadians(p.angles[static_cast<std::size_t>(a)]);
      double c = std::cos(static_cast<double>(theta)), s = std::sin(static_cast<double>(theta));
      if (theta == 0.0f) c = 1.0, s = 0.0;
      if (theta == 1.5707964f) c = 0.0, s = 1.0;
      const double c2 = c * c, s2 = s * s;
      AngleTerms& t = terms_[static_cast<std::size_t>(a)];
      const TransformedStiffness<double> b = transformedStiffness(q, c, s);
      t.qBar = {{{b.q11, b.q12, b.q16}, {b.q12, b.q22, b.q26}, {b.q16, b.q26, b.q66}}};
      const M3 rotation = {{{c2, s2, 2.0 * s * c}, {s2, c2, -2.0 * s * c}, {-s * c, s * c, c2 - s2}}};
      t.toMaterial = times(rotation, t.qBar);
      auto expansion = [&](double along, double across) {
        return V3{c2 * along + s2 * across, s2 * along + c2 * across, 2.0 * c * s * (along - across)};
      };
      const V3 alpha = expansion(e.materials.ALFA11(m), e.materials.ALFA22(m));
      const V3 beta = expansion(e.materials.BETA11(m), e.materials.BETA22(m));
      const V3 free = {alpha[0] * dT + beta[0] * dM, alpha[1] * dT + beta[1] * dM,
                       alpha[2] * dT + beta[2] * dM};
      t.freeForce = times(t.qBar, free);
      t.freeStress = times(rotation, t.freeForce);
      for (int i = 0; i < 3; ++i)
        t.rowSums[i] =
            std::fabs(t.toMaterial[i][0]) + std::fabs(t.toMaterial[i][1]) + std::fabs(t.toMaterial[i][2]);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) central_[i][j] += t.qBar[i][j] / angles;
    }
    thickness_ = e.materials.thickness(m);
    const double half = size * thickness_;
    for (int k = 0; k <= size; ++k) z_[static_cast<std::size_t>(k)] = -half + k * thickness_;
    for (const Vector6& load : p.loadCases) {
      loads_.push_back({V3{load(1), load(2), load(3)}, V3{load(4), load(5), load(6)}});
    }
    caseStrains_.resize(loads_.size());
  }

  double reserveCeiling(const Half& partial, double enough) override {
    const int placed = partial.size;
    // The sums of the placed plies, kept per prefix: only the plies that
    // differ from the last prefix asked about are added again.
    int same = 0;
    while (same < known_ && same < placed &&
           prefix_[static_cast<std::size_t>(same)] == partial.angle[static_cast<std::size_t>(same)])
      ++same;
    for (int k = same; k < placed; ++k) {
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
    known_ = placed;
    return placed == 0 ? kInfinity : ceilings_[static_cast<std::size_t>(placed - 1)];
  }

 private:
  struct Sums {
    M3 d{};  // the placed plies' share of D, both halves
  };

  // Bounds on the deviation of the curvatures kappa, the solution of
  // (D0 + dD) kappa = M, from kappa0 = D0^-1 M, componentwise, when every
  // inner ply's share of dD is its weight times the deviation of one listed
  // angle's stiffness from the central choice: with G = the inner weights'
  // sum times the largest over the angles of |D0^-1 (Q_a - Q_c)| (entry by
  // entry), |kappa - kappa0| <= (I - G)^-1 G |kappa0|, provided (I - G)^-1
  // exists and is nonnegative (G's spectral radius is then below 1).
  struct Perturbation {
    M3 inverse{};  // D0^-1
    M3 spread{};   // (I - G)^-1 G
    bool valid = false;
  };

  Perturbation perturbation(const M3& fixed, double innerWeight) const {
    Perturbation r;
    M3 nominal = fixed;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) nominal[i][j] += innerWeight * central_[i][j];
    if (!invert(nominal, r.inverse)) return r;
    M3 g{};
    if (innerWeight > 0.0) {
      for (const AngleTerms& t : terms_) {
        M3 deviation = t.qBar;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) deviation[i][j] -= central_[i][j];
        const M3 scaled = times(r.inverse, deviation);
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) g[i][j] = std::max(g[i][j], innerWeight * std::fabs(scaled[i][j]));
      }
    }
    M3 complement{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) complement[i][j] = (i == j ? 1.0 : 0.0) - g[i][j];
    M3 growth;
    if (!invert(complement, growth)) return r;
    for (const V3& row : growth)
      for (const double x : row)
        if (x < 0.0) return r;
    r.spread = times(growth, g);
    r.valid = true;
    return r;
  }

  // The mid-plane strains of a symmetric stack, under each case's forces
  // and under temperature and moisture, depend on its counts of plies per
  // angle alone (A and the hygrothermal forces are sums with equal weights).
  // For the counts placed so far, the smallest box that holds them for
  // every count that a completion can reach under the rules of counts: the
  // union of the completions' exact values, found once per counts.
  struct PlaneBox {
    bool any = false;           // some completion meets the rules of counts
    std::vector<V3> low, high;  // per case, then temperature and moisture
  };

  const PlaneBox& planeBox(std::array<int, 64>& counts, int placed) {
    std::uint64_t key = 0;
    for (std::size_t a = 0; a < terms_.size(); ++a) key = key << 5 | static_cast<std::uint64_t>(counts[a]);
    if (const auto found = planeIndex_.find(key); found != planeIndex_.end())
      return planeBoxes_[found->second];
    PlaneBox box;
    const std::size_t vectors = loads_.size() + 1;
    if (placed == size_) {
      if (rules_.countsAllowed(std::span<const int>(counts.data(), terms_.size()), size_)) {
        M3 a{};
        V3 force{};
        for (std::size_t angle = 0; angle < terms_.size(); ++angle) {
          const double weight = 2.0 * thickness_ * counts[angle];
          for (int i = 0; i < 3; ++i) {
            force[i] += weight * terms_[angle].freeForce[i];
            for (int j = 0; j < 3; ++j) a[i][j] += weight * terms_[angle].qBar[i][j];
          }
        }
        M3 inverse;
        if (invert(a, inverse)) {
          box.any = true;
          for (const auto& load : loads_) box.low.push_back(times(inverse, load.first));
          box.low.push_back(times(inverse, force));
          box.high = box.low;
        } else {
          // Not invertible: nothing is known (the analysis ends the stack
          // with factor 0, below any bound; an unbounded box keeps it so).
          box.any = true;
          box.low.assign(vectors, V3{-kInfinity, -kInfinity, -kInfinity});
          box.high.assign(vectors, V3{kInfinity, kInfinity, kInfinity});
        }
      }
    } else {
      for (std::size_t angle = 0; angle < terms_.size(); ++angle) {
        ++counts[angle];
        const PlaneBox child = planeBox(counts, placed + 1);
        --counts[angle];
        if (!child.any) continue;
        if (!box.any) {
          box = child;
          continue;
        }
        for (std::size_t v = 0; v < vectors; ++v) {
          for (int i = 0; i < 3; ++i) {
            box.low[v][i] = std::min(box.low[v][i], child.low[v][i]);
            box.high[v][i] = std::max(box.high[v][i], child.high[v][i]);
          }
        }
      }
    }
    planeIndex_.emplace(key, planeBoxes_.size());
    planeBoxes_.push_back(std::move(box));
    return planeBoxes_.back();
  }

  // The ceiling of the partial half's first `placed` plies; the faces are
  // taken outermost first, and the search stops once the ceiling is below
  // `enough` (the partial half is then ruled out whatever the other faces
  // give).
  double ceilingOf(const Half& partial, int placed, const Sums& sums, double enough) {
    const double zm = z_[static_cast<std::size_t>(placed)];
    const double innerD = -2.0 * zm * zm * zm / 3.0;
    const Perturbation d = perturbation(sums.d, innerD);
    if (!d.valid) return kInfinity;

    std::array<int, 64> counts{};
    for (int k = 0; k < placed; ++k) ++counts[partial.angle[static_cast<std::size_t>(k)]];
    const PlaneBox& plane = planeBox(counts, placed);
    // No completion meets the rules of counts.
    if (!plane.any) return -kInfinity;
    const std::size_t hygroAt = loads_.size();
    V3 hygro, hygroRadius;
    double hygroScale = 0.0;
    for (int i = 0; i < 3; ++i) {
      hygro[i] = 0.5 * (plane.low[hygroAt][i] + plane.high[hygroAt][i]);
      hygroRadius[i] = 0.5 * (plane.high[hygroAt][i] - plane.low[hygroAt][i]);
      hygroScale = std::max(hygroScale, std::fabs(hygro[i]) + hygroRadius[i]);
    }

    // The hygrothermal stresses of each placed angle (the same at every
    // face: a symmetric stack does not bend under temperature and moisture).
    std::array<std::array<Interval, 3>, kMaxBoundAngles> hygroStress{};
    std::array<V3, kMaxBoundAngles> hygroWidening{};
    std::array<bool, kMaxBoundAngles> seen{};
    for (int k = 0; k < placed; ++k) {
      const int angle = partial.angle[static_cast<std::size_t>(k)];
      if (seen[static_cast<std::size_t>(angle)]) continue;
      seen[static_cast<std::size_t>(angle)] = true;
      const AngleTerms& t = terms_[static_cast<std::size_t>(angle)];
      const V3 centre = times(t.toMaterial, hygro);
      for (int i = 0; i < 3; ++i) {
        double radius = 0.0;
        for (int j = 0; j < 3; ++j) radius += std::fabs(t.toMaterial[i][j]) * hygroRadius[j];
        const double widening = allowance_ * (t.rowSums[i] * hygroScale + std::fabs(t.freeStress[i]));
        hygroWidening[static_cast<std::size_t>(angle)][static_cast<std::size_t>(i)] = widening;
        radius += widening;
        const double value = centre[i] - t.freeStress[i];
        hygroStress[static_cast<std::size_t>(angle)][static_cast<std::size_t>(i)] = {value - radius,
                                                                                     value + radius};
      }
    }

    const double factorEnough = enough * p_.safetyFactor / (1.0 + allowance_);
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
    // One box for every face, each of its members written anew: clearing
    // a fresh one per face took a tenth of the search's time.
    FaceBox box;
    // Face f (0 to 3: ply k's lower and upper faces and their mirror images)
    // of ply k under case c.
    const auto faceCeilingOf = [&](const FaceAt& at) {
      const CaseStrains& e = caseStrains_[static_cast<std::size_t>(at.loadCase)];
      const int angle = partial.angle[static_cast<std::size_t>(at.ply)];
      const AngleTerms& t = terms_[static_cast<std::size_t>(angle)];
      const double bottom = z_[static_cast<std::size_t>(at.ply + at.face / 2)];
      const double z = at.face % 2 == 0 ? bottom : -bottom;
      box.hygro = hygroStress[static_cast<std::size_t>(angle)];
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
      if (face_->usesStrains()) {
        FaceBox::Strains& strains = box.strains;
        strains.known = true;
        strains.toMaterial = t.toMaterial;
        for (std::size_t i = 0; i < 3; ++i) {
          strains.reference[i] = {centre[i] - radius[i], centre[i] + radius[i]};
          strains.referenceWidening[i] = allowance_ * t.rowSums[i] * e.scale;
          strains.hygro[i] = {hygro[i] - hygroRadius[i], hygro[i] + hygroRadius[i]};
          strains.hygroWidening[i] = hygroWidening[static_cast<std::size_t>(angle)][i];
          strains.hygroOffset[i] = -t.freeStress[i];
        }
      }
      return face_->ceiling(box, factorEnough);
    };
    // The face that ruled out the last partial half often rules out the
    // next: it is tried first. Which face rules a partial half out changes
    // nothing but the time taken.
    double ceiling = kInfinity;
    if (lastRuling_.ply < placed && (face_->everyFace() || isOutermost(partial, lastRuling_.ply)) &&
        lastRuling_.loadCase < static_cast<int>(loads_.size())) {
      ceiling = faceCeilingOf(lastRuling_);
      if (ceiling < factorEnough) return finalCeiling(ceiling);
    }
    // The outermost ply of each angle first: its faces bend furthest from
    // the mid-plane. Under a criterion that asks for it, the other plies
    // are left out (fewer faces only make the ceiling larger).
    std::array<int, kMaxHalf> plies{};
    int outermost = 0;
    std::array<bool, kMaxBoundAngles> first{};
    for (int k = 0; k < placed; ++k) {
      const std::size_t angle = partial.angle[static_cast<std::size_t>(k)];
      if (!first[angle]) plies[static_cast<std::size_t>(outermost++)] = k;
      first[angle] = true;
    }
    int asked = outermost;
    if (face_->everyFace()) {
      for (int k = 0; k < placed; ++k) {
        if (std::find(plies.begin(), plies.begin() + outermost, k) == plies.begin() + outermost)
          plies[static_cast<std::size_t>(asked++)] = k;
      }
    }
    for (FaceAt at; at.loadCase < static_cast<int>(loads_.size()); ++at.loadCase) {
      for (int i = 0; i < asked; ++i) {
        at.ply = plies[static_cast<std::size_t>(i)];
        for (at.face = 0; at.face < 4; ++at.face) {
          ceiling = std::min(ceiling, faceCeilingOf(at));
          if (ceiling < factorEnough) {
            lastRuling_ = at;
            return finalCeiling(ceiling);
          }
        }
      }
    }
    return finalCeiling(ceiling);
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
  int size_;
  double allowance_;
  std::unique_ptr<FaceCeiling> face_;
  std::vector<AngleTerms> terms_;
  M3 central_{};
  double thickness_ = 0.0;
  std::array<double, kMaxHalf + 1> z_{};
  std::vector<std::pair<V3, V3>> loads_;
  // The mid-plane strains and curvatures of one case: their centres and
  // radii, and the scale of the strains that the rounding allowance takes.
  struct CaseStrains {
    V3 strain{}, strainRadius{}, curvature{}, curvatureRadius{};
    double scale = 0.0;
  };
  std::vector<CaseStrains> caseStrains_;
  struct FaceAt {
    int loadCase = 0, ply = 0, face = 0;
  };
  FaceAt lastRuling_{};
  // Per prefix length - 1: the sums of the placed plies and the ceiling.
  std::array<std::uint8_t, kMaxHalf> prefix_{};
  std::array<Sums, kMaxHalf> sums_{};
  std::array<double, kMaxHalf> ceilings_{};
  int known_ = 0;
  Rules rules_;
  std::unordered_map<std::uint64_t, std::size_t> planeIndex_;
  std::vector<PlaneBox> planeBoxes_;
};

}  // namespace

std::vector<std::unique_ptr<PartialBound>> partialBounds(const Problem& p, int size, double allowance) {
  std::vector<std::unique_ptr<PartialBound>> bounds;
  // The mid-plane strains are kept per combination of counts: at most
  // C(size + angles, angles) of them, which must stay few enough to hold
  // (4 angles: 46376 at 60 plies); the counts are keyed in 5 bits each.
  const int angles = static_cast<int>(p.angles.size());
  double combinations = 1.0;
  for (int k = 1; k <= angles; ++k) combinations = combinations * (size + k) / k;
  const bool fewCombinations = angles <= static_cast<int>(kMaxBoundAngles) && combinations <= 200000.0;
  if (p.requirement == Requirement::FirstPly && fewCombinations) {
    // A criterion without a ceiling of its own is searched without this bound.
    if (auto face = faceCeiling(p.environment.criterion, p.environment.strengths, p.material, allowance))
      bounds.push_back(std::make_unique<FirstPlyBound>(p, size, allowance, std::move(face)));
  }
  if (p.plate) bounds.push_back(bucklingBound(p, size, allowance));
  return bounds;
}

}  // namespace plyfail::design
