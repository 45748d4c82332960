/*
 * Turns a stack's strength and buckling factors into a verdict and a reserve for each load case.
 * caseBucklingFactor supplies the buckling side; the other functions weigh it against the strength
 * factor that the requirement selects, and StackReserve::add folds the cases into one result.
 */
#include "evaluation/Buckling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "evaluation/Evaluate.h"
#include "model/Reserve.h"

namespace plyfail::design {

float requiredFactor(const CaseFactors& f, Requirement requirement) {
  return requirement == Requirement::FirstPly ? f.firstPly : f.ultimate;
}

double caseBucklingFactor(const Problem& p, buckling::BucklingSolver& solver,
                          const buckling::BendingStiffness& d, int k, double threshold,
                          const std::atomic<int>* interrupt, bool& decisive) {
  // Stays true for both infinite returns below: without a plate or without buckling there is
  // nothing left to refine.
  decisive = true;
  if (!p.plate) return std::numeric_limits<double>::infinity();
  const Vector6& load = p.loadCases[static_cast<std::size_t>(k)];
  const buckling::BucklingResult r =
      solver.solve(d, {load(1), load(2), load(3)}, p.bucklingTolerance, threshold, interrupt);
  if (!r.buckles) return std::numeric_limits<double>::infinity();
  decisive = r.converged || r.aboveThreshold;
  return r.converged ? r.factor : r.ritzFactor;
}

bool caseCarried(const Problem& p, const CaseFactors& f) {
  return reachesSafetyFactor<double>(requiredFactor(f, p.requirement), p.safetyFactor) &&
         reachesSafetyFactor(f.buckling, p.safetyFactor) && f.bucklingConverged;
}

double caseReserve(const Problem& p, const CaseFactors& f) {
  // With F = 2, a strength factor of 3 and a buckling factor of 2.4 give 1.5 and 1.2, so the
  // reserve is 1.2.
  return std::min(reserveFactor<double>(requiredFactor(f, p.requirement), p.safetyFactor),
                  reserveFactor(f.buckling, p.safetyFactor));
}

bool StackReserve::add(const Problem& p, int k, const CaseFactors& f) {
  if (!caseCarried(p, f)) carries = false;
  const double ofCase = caseReserve(p, f);
  // Strictly smaller, so an equal later case does not take over: reserves 1.4, 1.1, 1.1 leave the
  // second governing.
  if (!(ofCase < reserve)) return false;
  reserve = ofCase;
  governingCase = k;
  return true;
}

bool caseUndecided(const Problem& p, const CaseFactors& f) {
  return !f.bucklingConverged &&
         reachesSafetyFactor<double>(requiredFactor(f, p.requirement), p.safetyFactor) &&
         reachesSafetyFactor(f.buckling, p.safetyFactor);
}

bool bucklingGoverns(const Problem& p, const CaseFactors& f) {
  // Both factors would be divided by the same F, so comparing them directly is enough; a tie
  // counts as strength.
  return f.buckling < static_cast<double>(requiredFactor(f, p.requirement));
}

}  // namespace plyfail::design
