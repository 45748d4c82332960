// The quadratic criteria's common argument: refusals first, then the face
// inside the envelope before any load, then its crossing of the envelope.
#include "bounds/QuadraticCeiling.h"

#include <algorithm>
#include <cmath>

#include "bounds/StrainImage.h"

namespace plyfail::design {

namespace {

// No load above this is a candidate (Tsai-Hill drops such roots; a bound
// there would help no search).
constexpr double kLargestCeiling = 1.0e10;

bool allFinite(const FaceBox& face) {
  for (std::size_t i = 0; i < 3; ++i) {
    for (const Interval& v : {face.reference[i], face.hygro[i]})
      if (!std::isfinite(v.low) || !std::isfinite(v.high)) return false;
  }
  return true;
}

// Whether the load stresses the face for certain: some reference stress
// keeps one sign over the box.
bool stressed(const FaceBox& face) {
  return std::any_of(face.reference.begin(), face.reference.end(),
                     [](const Interval& s) { return s.low > 0.0 || s.high < 0.0; });
}

}  // namespace

double QuadraticCeiling::ceiling(const FaceBox& face, double target) const {
  // The load may leave the face unstressed: it need never fail.
  if (!allFinite(face) || !stressed(face)) return kUnboundedCeiling;
  const Indices line = lineIndices(face.reference);
  const bool targeted = target > 0.0 && target <= kLargestCeiling;
  // Just below the target, so that the partial half is ruled out.
  const double below = target * (1.0 - 1e-9);
  if (targeted && refusedAtCentre(line, face, below)) return kUnboundedCeiling;
  // The argument needs the face inside the envelope before any load; a
  // face outside it everywhere in the box fails under temperature and
  // moisture alone (factor 0).
  if (!insideBeforeLoad(line, face.hygro)) return failsUnderHygro(face.hygro) ? 0.0 : kUnboundedCeiling;
  if (targeted) return crossed(face, line, below) ? below : kUnboundedCeiling;
  return leastCrossing(face, line);
}

bool QuadraticCeiling::refusedAtCentre(const Indices& line, const FaceBox& face, double below) const {
  return valueAt(line[0], face.hygro) < 1.0 && valueAt(line[0], along(face, below)) < 1.0 + slack_;
}

bool QuadraticCeiling::insideBeforeLoad(const Indices& line, const IntervalBox& hygro) const {
  for (int k = 0; k < line.count; ++k) {
    if (!(largestOver(line[k], hygro) <= 1.0 - slack_)) return false;
  }
  return true;
}

bool QuadraticCeiling::failsUnderHygro(const IntervalBox& hygro) const {
  const Indices check = hygroIndices(hygro);
  for (int k = 0; k < check.count; ++k) {
    const QuadraticIndex& q = check[k];
    if (!(leastOver(q, hygro) >= 1.0 + allowance_ * (1.0 + termSizes(q, hygro)))) return false;
  }
  return check.count > 0;
}

bool QuadraticCeiling::crossed(const FaceBox& face, const Indices& line, double t) const {
  const IntervalBox box = along(face, t);
  for (int k = 0; k < line.count; ++k) {
    if (leastOver(line[k], box) >= 1.0 + slack_) continue;
    if (!face.strains.known || !imageReaches(line[k], imageAt(face.strains, t), 1.0 + slack_)) return false;
  }
  return true;
}

double QuadraticCeiling::leastCrossing(const FaceBox& face, const Indices& line) const {
  double low = 0.0, high = 1.0;
  while (!crossed(face, line, high)) {
    low = high;
    high *= 2.0;
    if (high > kLargestCeiling) return kUnboundedCeiling;
  }
  while (high - low > 1e-7 * high) {
    const double middle = 0.5 * (low + high);
    (crossed(face, line, middle) ? high : low) = middle;
  }
  return high;
}

bool positiveStrengths(const StrengthTable& strengths, int material) {
  for (int k = 1; k <= kStrengthCount; ++k)
    if (!(strengths(k, material) > 0.0f) || !std::isfinite(strengths(k, material))) return false;
  return true;
}

}  // namespace plyfail::design
