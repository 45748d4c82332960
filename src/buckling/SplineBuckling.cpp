#include "buckling/SplineBuckling.h"

#include <cmath>
#include <limits>

namespace plyfail::buckling {

namespace {

constexpr double kNoFactor = std::numeric_limits<double>::infinity();

// Differences below this share of the factor are the eigensolver's
// rounding, not the basis's error: the factor has settled.
constexpr double kSettled = 1e-11;

// The estimate is twice the extrapolation's distance: on coarse levels the
// factors may fall faster than they will later (a pre-asymptotic rate),
// and a measured rate too high makes the distance too short. Twice covers
// what random plates showed (up to 1.6 times).
constexpr double kSafety = 2.0;

// Ritz eigenvalues of splines of degree p converge at most as h^(2(p-1))
// (the square of the energy norm's h^(p-1)); a faster measured rate is the
// coarse levels' and would put the limit too close.
constexpr double kFastestRate = 2.0 * (SplinePlate::kDegree - 1);

}  // namespace

double richardsonDistance(double l1, double l2, double l3, double e1, double e2, double e3, double& rate) {
  const double d1 = l1 - l2, d2 = l2 - l3;
  rate = 0.0;
  if (std::abs(d2) <= kSettled * std::abs(l3)) {
    rate = kNoFactor;
    return std::abs(d2);
  }
  if (!(d2 > 0.0) || !(d1 > d2)) return -1.0;
  // d1 / d2 = (e1^-r - e2^-r) / (e2^-r - e3^-r) grows with r: bisection.
  const auto ratio = [&](double r) {
    return (std::pow(e1, -r) - std::pow(e2, -r)) / (std::pow(e2, -r) - std::pow(e3, -r));
  };
  const double wanted = d1 / d2;
  double low = 0.05, high = 40.0;
  if (ratio(low) > wanted) return -1.0;   // slower than any power worth the name
  if (ratio(high) < wanted) high = 40.0;  // faster than any: the estimate below is tiny anyway
  for (int i = 0; i < 100; ++i) {
    const double middle = 0.5 * (low + high);
    (ratio(middle) < wanted ? low : high) = middle;
  }
  rate = 0.5 * (low + high);
  return d2 * std::pow(e3, -rate) / (std::pow(e2, -rate) - std::pow(e3, -rate));
}

BucklingSolver::BucklingSolver(const PlateSize& plate) : plate_(std::make_shared<SplinePlate>(plate)) {}

BucklingSolver::BucklingSolver(std::shared_ptr<SplinePlate> plate) : plate_(std::move(plate)) {}

double BucklingSolver::levelFactor(int level, const BendingStiffness& d, const InPlaneLoad& load) {
  if (!compressesSomeDirection(load)) return kNoFactor;
  return solver_.factor(plate_->level(level), d, load).factor;
}

BucklingResult BucklingSolver::solve(const BendingStiffness& d, const InPlaneLoad& load, double tolerance,
                                     double threshold, const std::atomic<int>* stop) {
  if (!compressesSomeDirection(load)) return {};
  if (uncoupled(d, load)) return closedFormFactor(d, plate(), load);
  BucklingResult result;
  result.converged = false;
  if (!aspectRatioServed(plate())) return result;
  result.method = BucklingMethod::Splines;
  result.lowerBound = bucklingLowerBound(d, plate(), load);
  // Above the threshold already: the first three levels give a factor to
  // show (an upper bound), or else the bound itself.
  result.aboveThreshold = result.lowerBound >= threshold;
  const int levels = result.aboveThreshold ? 3 : SplinePlate::kLevels;
  double factors[SplinePlate::kLevels] = {};
  bool eigensolverSettled = true;
  // The previous level's extrapolated limit and distance (< 0: none).
  double previousLimit = 0.0, previousDistance = -1.0;
  for (int level = 0; level < levels; ++level) {
    if (level > 0 && plate_->unknownsAt(level) > SplinePlate::kMaxUnknowns) break;  // the cap: not converged
    if (level > 0 && stop != nullptr && stop->load() != 0) break;                   // asked to stop: not converged
    const SplineLevel& spline = plate_->level(level);
    const SplineSolver::LevelFactor f = solver_.factor(spline, d, load);
    eigensolverSettled = eigensolverSettled && f.converged;
    factors[level] = f.factor;
    result.levels = level + 1;
    result.degree = spline.degree;
    result.elementsX = spline.elementsX;
    result.elementsY = spline.elementsY;
    result.unknowns = spline.unknowns;
    if (f.factor == kNoFactor) {
      // The load does work on some deflection (it compresses a direction),
      // so a fine enough basis finds it: none so far says nothing yet.
      continue;
    }
    result.buckles = true;
    result.ritzFactor = f.factor;
    result.factor = f.factor;
    if (level < 2 || factors[level - 2] == kNoFactor) continue;
    double rate = 0.0;
    const double e2 = SplinePlate::elementsAlongShorterSide(level - 1);
    const double e3 = SplinePlate::elementsAlongShorterSide(level);
    double distance = richardsonDistance(factors[level - 2], factors[level - 1], factors[level],
                                         SplinePlate::elementsAlongShorterSide(level - 2), e2, e3, rate);
    if (distance >= 0.0 && rate > kFastestRate) {
      // Faster than the basis can converge: taken at the fastest rate.
      rate = kFastestRate;
      distance = (factors[level - 1] - factors[level]) * std::pow(e3, -rate) /
                 (std::pow(e2, -rate) - std::pow(e3, -rate));
    }
    if (distance < 0.0) {
      // Not yet falling as a power law: the last difference says how far
      // it may still be, the factor stays the Ritz factor.
      result.factor = f.factor;
      result.errorEstimate = std::abs(factors[level - 1] - f.factor);
      result.rate = 0.0;
      previousDistance = -1.0;
      continue;
    }
    result.factor = f.factor - distance;
    result.errorEstimate = kSafety * distance;
    result.rate = rate;
    // Believed when the level before extrapolated to the same limit within
    // both estimates: coarse levels that cannot hold the true mode (one of
    // more half-waves, say) agree among themselves on another, and the
    // first level that holds it breaks the agreement.
    const bool consistent = previousDistance >= 0.0 && std::abs(result.factor - previousLimit) <=
                                                           result.errorEstimate + previousDistance;
    previousLimit = result.factor;
    previousDistance = result.errorEstimate;
    if (eigensolverSettled && consistent && result.errorEstimate <= tolerance * result.factor) {
      result.converged = true;
      break;
    }
    // Asked only whether it is above the threshold: it is, with its
    // estimate, once the estimate is believed.
    if (eigensolverSettled && consistent && result.factor - result.errorEstimate >= threshold) {
      result.aboveThreshold = true;
      break;
    }
  }
  if (result.aboveThreshold) {
    result.buckles = true;
    if (result.ritzFactor == 0.0) result.ritzFactor = result.factor = result.lowerBound;
    result.factor = result.ritzFactor;
  }
  return result;
}

BucklingResult bucklingFactor(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load) {
  if (!compressesSomeDirection(load)) return {};
  if (uncoupled(d, load)) return closedFormFactor(d, plate, load);
  BucklingSolver solver(plate);
  return solver.solve(d, load);
}

}  // namespace plyfail::buckling
