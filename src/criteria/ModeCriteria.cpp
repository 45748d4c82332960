// The load factor of the criteria by mode along a load line, piece by piece.

#include "criteria/ModeCriteria.h"

#include <cmath>
#include <limits>

#include "criteria/Criteria.h"
#include "criteria/FlagFailingPlies.h"
#include "criteria/ModeFormulas.h"

namespace plyfail {

namespace {

using modes::Stress;

// Plies whose own factor is within 1 % of the smallest fail together, as
// under maximum stress.
constexpr float kModeCriterionBand = 0.01f;

// Factors from here on are no failure, as the criteria's 1.0e20 says.
constexpr double kFactorLimit = kNoFailure;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

Stress along(const Stress& h, const Stress& s, double factor) {
  return {h.s1 + factor * s.s1, h.s2 + factor * s.s2, h.s6 + factor * s.s6};
}

double dot(const std::array<double, 3>& w, const Stress& t) {
  return w[0] * t.s1 + w[1] * t.s2 + w[2] * t.s6;
}

// The factor in [from, to] at which A f^2 + B f + C, negative at `from`,
// turns non-negative; NaN when it does not. The roots are formed without
// cancellation (the larger in magnitude first, the other from the product).
double crossing(double A, double B, double C, double from, double to) {
  double root = kNone;
  if (A == 0.0) {
    if (B > 0.0) root = -C / B;
  } else {
    const double d = B * B - 4.0 * A * C;
    if (d < 0.0) return A > 0.0 ? from : kNone;  // above zero everywhere, or below
    const double q = -0.5 * (B + std::copysign(std::sqrt(d), B));
    const double r1 = q / A;
    const double r2 = q != 0.0 ? C / q : r1;
    // Upwards through the larger root when the parabola opens up, through
    // the smaller when it opens down.
    root = A > 0.0 ? std::fmax(r1, r2) : std::fmin(r1, r2);
  }
  return root >= from && root <= to ? root : kNone;
}

// Where h + f s crosses the criterion's boundaries, f > 0, in increasing
// order; returns how many.
int cutPoints(const ModeAllowables& a, const Stress& h, const Stress& s, std::array<double, 5>& cuts) {
  std::array<modes::Boundary, 5> lines;
  const int count = modes::boundaries(a, lines);
  int n = 0;
  for (int k = 0; k < count; ++k) {
    const double ws = dot(lines[static_cast<std::size_t>(k)].w, s);
    if (ws == 0.0) continue;
    const double f =
        -(dot(lines[static_cast<std::size_t>(k)].w, h) + lines[static_cast<std::size_t>(k)].w0) / ws;
    if (!(f > 0.0 && f < kFactorLimit)) continue;
    int at = n++;
    for (; at > 0 && cuts[static_cast<std::size_t>(at - 1)] > f; --at)
      cuts[static_cast<std::size_t>(at)] = cuts[static_cast<std::size_t>(at - 1)];
    cuts[static_cast<std::size_t>(at)] = f;
  }
  return n;
}

// The first factor in [from, to] at which the family fails, with its mode;
// NaN when it does not fail there. Its mode is the one inside the piece.
double familyFailure(const ModeAllowables& a, modes::Family family, const Stress& h, const Stress& s,
                     double from, double to, FailureMode& mode) {
  mode = modes::activeMode(a, family, along(h, s, 0.5 * (from + to)));
  if (modes::modeValue(a, mode, along(h, s, from)) >= 1.0) return from;
  const modes::Condition g = modes::condition(a, mode, along(h, s, 0.5 * (from + to)));
  const double A = g.m[0] * s.s1 * s.s1 + g.m[1] * s.s2 * s.s2 + g.m[2] * s.s6 * s.s6;
  const double B = 2.0 * (g.m[0] * h.s1 * s.s1 + g.m[1] * h.s2 * s.s2 + g.m[2] * h.s6 * s.s6) + dot(g.b, s);
  const double C = g.m[0] * h.s1 * h.s1 + g.m[1] * h.s2 * h.s2 + g.m[2] * h.s6 * h.s6 + dot(g.b, h) + g.c;
  // A condition that holds throughout the piece (Puck's mode A beyond
  // p(+) sigma2 = S) fails it at its start, whatever rounding says there.
  if (A == 0.0 && B == 0.0) return C >= 0.0 ? from : kNone;
  return crossing(A, B, C, from, to);
}

Stress faceStress(const PlyFaceStresses& stresses, int ply, int face) {
  return {stresses(1, ply, face), stresses(2, ply, face), stresses(3, ply, face)};
}

}  // namespace

ModeIndex modeIndex(const ModeAllowables& a, double sigma1, double sigma2, double tau12) {
  const Stress t{sigma1, sigma2, tau12};
  ModeIndex worst;
  worst.index = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < modes::familyCount(a); ++k) {
    const FailureMode mode = modes::activeMode(a, modes::family(k), t);
    const double value = modes::modeValue(a, mode, t);
    if (value > worst.index) worst = {value, mode};
  }
  return worst;
}

bool modeStrengthRatio(const ModeAllowables& a, double sigma1, double sigma2, double tau12, double& ratio) {
  // Every index is homogeneous in the stresses, of degree 1 or 2, and a
  // positive multiple keeps every mode: R = index^(-1/degree).
  const double index = modeIndex(a, sigma1, sigma2, tau12).index;
  if (!(index > 0.0)) return false;
  ratio = modes::indexDegree(a) == 2 ? 1.0 / std::sqrt(index) : 1.0 / index;
  return true;
}

ModeFaceFailure modeFaceFailure(const ModeAllowables& a, const PlyFaceStresses& stressMaterial,
                                const PlyFaceStresses& hygroStress, int ply, int face) {
  ModeFaceFailure result;
  const Stress s = faceStress(stressMaterial, ply, face);
  // A face that the load does not stress never fails along it.
  if (s.s1 == 0.0 && s.s2 == 0.0 && s.s6 == 0.0) return result;
  const Stress h = faceStress(hygroStress, ply, face);
  std::array<double, 5> cuts{};
  const int n = cutPoints(a, h, s, cuts);
  double from = 0.0;
  for (int piece = 0; piece <= n; ++piece) {
    const double to = piece < n ? cuts[static_cast<std::size_t>(piece)] : kFactorLimit;
    double first = kNone;
    FailureMode firstMode = FailureMode::FibreTension;
    for (int k = 0; k < modes::familyCount(a); ++k) {
      FailureMode mode = FailureMode::FibreTension;
      const double f = familyFailure(a, modes::family(k), h, s, from, to, mode);
      // Strictly smaller: on a tie the fibre, then the matrix, names the mode.
      if (f < first || (std::isnan(first) && !std::isnan(f))) {
        first = f;
        firstMode = mode;
      }
    }
    if (!std::isnan(first)) {
      const float factor = static_cast<float>(first);
      if (!(factor < kNoFailure)) return result;
      const Stress t = along(h, s, first);
      result = {true, factor, firstMode, static_cast<float>(puckFractureAngle(a, t.s1, t.s2, t.s6))};
      return result;
    }
    from = to;
  }
  return result;
}

void modeCriterionFailure(int criterion, int plyCount, float& failureLoad, const StrengthTable& strengths,
                          const Material& materials, const PuckSlopes& slopes,
                          const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
                          const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad,
                          PlyInts& failed, PlyInts& failureMode) {
  failureLoad = kNoFailure;
  governingPly = 0;
  ModeAllowables byMaterial[kMaxMaterials];
  for (int m = 1; m <= kMaxMaterials; ++m)
    byMaterial[m - 1] = modeAllowables(criterion, strengths, materials, slopes, m);

  for (int ply = 1; ply <= plyCount; ++ply) {
    if (failed(ply) != PlyState::Intact) continue;  // keeps the load it failed at
    plyFailureLoad(ply) = kNoFailure;
    for (int face = 1; face <= 2; ++face) {
      const ModeFaceFailure f =
          modeFaceFailure(byMaterial[material(ply) - 1], stressMaterial, hygroStress, ply, face);
      if (!f.found) continue;
      // Strict comparisons: the lowest ply, face 1 first, keeps a tie.
      if (f.factor < plyFailureLoad(ply)) {
        plyFailureLoad(ply) = f.factor;
        failureMode(ply) = static_cast<int>(f.mode);
      }
      if (f.factor < failureLoad) {
        failureLoad = f.factor;
        governingPly = ply;
      }
    }
  }

  const float minimum = failureLoad;
  flagFailingPlies(plyCount, governingPly, plyFailureLoad, failed, [minimum](float load) {
    return std::fabs((load - minimum) / minimum) < kModeCriterionBand;
  });
}

}  // namespace plyfail
