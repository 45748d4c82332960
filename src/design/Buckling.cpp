/*
 * Sizes the sine series for a plate, turns a stiffness and a load case into a buckling factor, and
 * merges that factor with strength into one margin. Without a plate, or without buckling, both
 * factor functions return +infinity. That value loses in a minimum, so caseReserve needs no test
 * for a plate.
 */
#include "design/Buckling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/Evaluate.h"

namespace plyfail::design {

Series bucklingSeries(const buckling::PlateSize& plate) {
  // A ratio below 1 counts as 1, so the shorter side keeps the base count: a = 300, b = 200 gives
  // 12 and 8 terms, before the cap.
  const auto terms = [](double ratio) {
    return std::clamp(static_cast<int>(std::lround(kTermsAlongShorterSide * std::max(1.0, ratio))), 1,
                      buckling::kMaxTermsPerDirection);
  };
  return {terms(plate.a / plate.b), terms(plate.b / plate.a)};
}

double caseBucklingCeiling(const Problem& p, const buckling::BendingStiffness& d, int k) {
  if (!p.plate) return std::numeric_limits<double>::infinity();
  const Vector6& load = p.loadCases[static_cast<std::size_t>(k)];
  const Series series = bucklingSeries(*p.plate);
  const buckling::BucklingResult r =
      buckling::sineSeriesFactor(d, *p.plate, {load(1), load(2), load(3)}, series.x, series.y);
  return r.buckles ? r.factor : std::numeric_limits<double>::infinity();
}

double caseBucklingFactor(const Problem& p, buckling::BucklingSolver& solver,
                          const buckling::BendingStiffness& d, int k) {
  if (!p.plate) return std::numeric_limits<double>::infinity();
  const Vector6& load = p.loadCases[static_cast<std::size_t>(k)];
  const buckling::BucklingResult r = solver.solve(d, {load(1), load(2), load(3)});
  return r.buckles ? r.factor : std::numeric_limits<double>::infinity();
}

double caseReserve(const Problem& p, const CaseFactors& f) {
  const float factor = requiredFactor(f, p.requirement);
  // Tested first because std::min would hand a NaN first argument straight back.
  if (std::isnan(factor)) return -std::numeric_limits<double>::infinity();
  return std::min(factor / p.safetyFactor, f.buckling / p.safetyFactor);
}

bool bucklingGoverns(const Problem& p, const CaseFactors& f) {
  // Both reserves share the divisor F, so the bare factors suffice; a tie or a NaN strength factor
  // goes to strength.
  return f.buckling < static_cast<double>(requiredFactor(f, p.requirement));
}

}  // namespace plyfail::design
