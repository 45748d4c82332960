/*
 * Runs the failure analysis of a stack under one load case at a time, and a plate buckling solve
 * when the problem has a plate. An Evaluator reuses one AnalysisState: setStack lays the plies and
 * prepares the geometry, then analyse puts in a load and runs, with FactorSink collecting the
 * factors as failures are reported. setStack must come before the analyse calls for that stack,
 * because they share its geometry, bending stiffness and record of laid angles.
 */
#include "evaluation/Evaluate.h"

#include <algorithm>
#include <cmath>

#include "buckling/LaminateBending.h"
#include "datafiles/FileReaders.h"
#include "driver/Analysis.h"
#include "driver/ProgressiveFailure.h"
#include "evaluation/Buckling.h"
#include "model/Angles.h"
#include "model/PhysicalChecks.h"

namespace plyfail::design {

void FactorSink::failure(int component, float loadFactor, float, const Vector6&, int, float) {
  if (component == 0) {
    // Under temperature and moisture alone: before any load, the laminate
    // has failed before it carries anything.
    if (!failedUnderLoad_) {
      // A later failure under load does not replace this 0: after it, a ply failing at 1.8 leaves
      // firstPly at 0 and only offers 1.8 as the ultimate factor.
      factors_.firstPly = 0.0f;
      firstFailureKnown_ = true;
    }
    return;
  }
  if (!failedUnderLoad_) {
    failedUnderLoad_ = true;
    if (!firstFailureKnown_) factors_.firstPly = loadFactor;
    firstFailureKnown_ = true;
  }
  // Each failure under load is offered, not just the first, and the stored factor moves only when
  // the offer is accepted.
  if (ultimate_.offer(loadFactor)) factors_.ultimate = loadFactor;
}

void layUp(const Problem& p, const Half& half, AnalysisState& s) {
  // Overwrites the whole state, so it has to come before the lines that set single fields.
  s = p.environment;
  s.symmetricFlag = 'Y';
  s.load.fill(0.0f);
  setPlies(p, half, s);
}

void setPlies(const Problem& p, const Half& half, AnalysisState& s) {
  const int halfPlies = half.size;
  s.plyCount = 2 * halfPlies;
  for (int k = 1; k <= halfPlies; ++k) {
    const float degrees = p.angles[half.angle[static_cast<std::size_t>(k - 1)]];
    // Plies count from 1 and the half from 0. With a half of 3, k = 1 fills plies 1 and 6, and k =
    // 3 fills plies 3 and 4.
    for (const int ply : {k, 2 * halfPlies + 1 - k}) {
      s.plies.material(ply) = p.material;
      s.plies.angleDegrees(ply) = degrees;
      s.plies.angleRadians(ply) = degreesToRadians(degrees);
    }
  }
  // Comes after the loop because the sum reads the material just given to each ply.
  s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
}

Evaluator::Evaluator(const Problem& problem, const std::atomic<int>* interrupt)
    : problem_(problem), interrupt_(interrupt), stack_(std::make_unique<AnalysisState>()) {
  layUp(problem_, Half{}, *stack_);
  // No angle has position -1, so the first setStack marks the stiffness of each of its plies for
  // computing.
  laidAngle_.fill(-1);
  if (problem.plate) buckling_ = std::make_unique<buckling::BucklingSolver>(*problem.plate);
}

void Evaluator::setStack(const Half& half) {
  AnalysisState& s = *stack_;
  // Another ply count moves every interface.
  if (s.plyCount != 2 * half.size) laidAngle_.fill(-1);
  // Overwrites plyCount, so the comparison with the previous count has to be made before this
  // call.
  setPlies(problem_, half, s);
  prepareLaminateGeometry(s);
  forgetChangedStiffness(half);
  // Depends on the stack and not on the load, so it is computed once here and serves each case.
  if (problem_.plate) bending_ = buckling::intactBendingStiffness(s);
}

void Evaluator::forgetChangedStiffness(const Half& half) {
  const int halfPlies = half.size;
  for (int k = 1; k <= halfPlies; ++k) {
    const int angle = half.angle[static_cast<std::size_t>(k - 1)];
    for (const int ply : {k, 2 * halfPlies + 1 - k}) {
      // An unchanged angle keeps its computed stiffness. Going from half 0, 1, 2 to 0, 1, 3 resets
      // only plies 3 and 4 of the six.
      if (laidAngle_[static_cast<std::size_t>(ply)] == angle) continue;
      laidAngle_[static_cast<std::size_t>(ply)] = angle;
      stack_->qBarState(ply) = StiffnessState::None;
    }
  }
}

CaseFactors Evaluator::analyse(int k, bool firstOnly) {
  // The previous analysis left the plies' flags, its load and everything
  // it derived; the analysis clears the flags and derives the rest afresh,
  // but for the transformed stiffness that still holds.
  stack_->load = problem_.loadCases[static_cast<std::size_t>(k)];
  CaseFactors factors;
  FactorSink sink(factors, firstOnly);
  factors.ending = runAnalysisOnGeometry(*stack_, sink);
  if (buckling_) {
    // A buckling factor at least F and at least the strength's factor
    // changes neither whether the case is carried nor its reserve factor.
    const float strength = requiredFactor(factors, problem_.requirement);
    // A strength factor that is not a number counts as 0, which leaves the safety factor as the
    // threshold. With F = 1.5 and a strength factor of 2.0 the threshold is 2.0.
    const double threshold =
        std::max(problem_.safetyFactor, std::isnan(strength) ? 0.0 : static_cast<double>(strength));
    factors.buckling = caseBucklingFactor(problem_, *buckling_, bending_, k, threshold, interrupt_,
                                          factors.bucklingConverged);
  }
  return factors;
}

bool factorsAnswered(const CaseFactors& f) {
  return (f.firstPly == 0.0f || isFailureFactor(f.firstPly)) &&
         (f.ultimate == 0.0f || isFailureFactor(f.ultimate));
}

Laminate describe(const Problem& p, const Half& half, Evaluator& evaluator) {
  Laminate l;
  l.half.assign(half.angle.begin(), half.angle.begin() + half.size);
  for (int k = 0; k < half.size; ++k) l.stack.push_back(p.angles[half.angle[static_cast<std::size_t>(k)]]);
  // Walks the half backwards to add the upper plies, so a half a, b is listed as a, b, b, a.
  for (int k = half.size - 1; k >= 0; --k)
    l.stack.push_back(p.angles[half.angle[static_cast<std::size_t>(k)]]);
  evaluator.setStack(half);
  StackReserve reserve;
  for (int k = 0; k < static_cast<int>(p.loadCases.size()); ++k) {
    // Runs the whole analysis, as the record needs the ultimate factor too. The result of add is
    // dropped below so that the remaining cases still run after one fails.
    const CaseFactors f = evaluator.analyse(k, false);
    (void)reserve.add(p, k, f);
    l.cases.push_back(f);
  }
  l.carries = reserve.carries;
  l.reserve = reserve.reserve;
  l.governingCase = reserve.governingCase;
  return l;
}

}  // namespace plyfail::design
