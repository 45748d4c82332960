#pragma once
// The converged buckling factor: the spline levels of SplinePlate.h solved
// one after another until the estimate of the error meets the tolerance.
//
// The estimate: Ritz factors of three successive levels with E1 < E2 < E3
// elements along the shorter side fall as lambda(E) = lambda + C E^-r; the
// rate r is measured from their two differences (the ratio of the
// differences fixes it), and the distance of the last factor to the limit
// is then its difference to the one before times E3^-r / (E2^-r - E3^-r).
// The factor reported is the last Ritz factor less that distance; twice the
// distance is the estimate (of the factor's own error and of the Ritz
// factor's distance to the limit). It is believed only when the factors fall
// (a Ritz factor of a finer basis is lower) and the differences shrink, and
// when the level before, so estimated, extrapolated to the same limit
// within both estimates.

#include <atomic>
#include <limits>
#include <memory>

#include "buckling/PlateBuckling.h"
#include "buckling/SplinePlate.h"

namespace plyfail::buckling {

class BucklingSolver {
 public:
  // One per worker: the plate's levels may be shared between workers.
  explicit BucklingSolver(const PlateSize& plate);
  explicit BucklingSolver(std::shared_ptr<SplinePlate> plate);

  // The converged factor of D under `load` (closed form when exact). With
  // `threshold`, for a caller that needs the factor only when it is below:
  // a factor whose proven lower bound is at least it is not refined, and
  // the refinement stops once the factor less its believed estimate is at
  // least it (aboveThreshold; `factor` is then the last Ritz factor).
  // `stop` (may be null), once non-zero, ends the refinement at the next
  // level: the factor is then not converged (a stop asked for during a
  // search is honoured within a level, not a whole solve).
  [[nodiscard]] BucklingResult solve(const BendingStiffness& d, const InPlaneLoad& load,
                                     double tolerance = kConvergenceTolerance,
                                     double threshold = std::numeric_limits<double>::infinity(),
                                     const std::atomic<int>* stop = nullptr);

  // The Ritz factor of one level alone (+infinity: no buckling): an upper
  // bound of the true factor, cheap at the first levels.
  [[nodiscard]] double levelFactor(int level, const BendingStiffness& d, const InPlaneLoad& load);

  const PlateSize& plate() const { return plate_->plate(); }

 private:
  std::shared_ptr<SplinePlate> plate_;
  SplineSolver solver_;
};

// The distance of the last of three Ritz factors to their limit, the
// factors at e1 < e2 < e3 elements; `rate` receives the measured r. A
// negative result when the three do not fall as a power law would (the
// estimate is then not to be believed).
[[nodiscard]] double richardsonDistance(double l1, double l2, double l3, double e1, double e2, double e3,
                                        double& rate);

}  // namespace plyfail::buckling
