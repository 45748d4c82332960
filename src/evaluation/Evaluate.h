#pragma once
// One stack under one load case, through the front door of the analysis,
// with a history sink that keeps only the load factors.

#include <array>
#include <atomic>
#include <memory>
#include <span>

#include "buckling/PlateBuckling.h"
#include "buckling/SplineBuckling.h"
#include "driver/HistorySink.h"
#include "evaluation/Result.h"
#include "model/UltimateLoad.h"
#include "stacks/Problem.h"
#include "stacks/Space.h"

namespace plyfail::design {

// Keeps the first-ply and ultimate factors of an analysis. With
// `firstOnly`, it asks the loop to stop once the first-ply factor is
// known: at the first failure under load, or at a failure under
// temperature and moisture alone before any load (factor 0).
class FactorSink final : public HistorySink {
 public:
  FactorSink(CaseFactors& factors, bool firstOnly) : factors_(factors), firstOnly_(firstOnly) {}
  void failure(int component, float loadFactor, float load, const Vector6& midplane, int ply,
               float angleDegrees) override;
  void loadDrop(int, float, const Vector6&) override {}
  bool wantsMore() const override { return !(firstOnly_ && firstFailureKnown_); }

 private:
  CaseFactors& factors_;
  bool firstOnly_;
  bool failedUnderLoad_ = false;
  bool firstFailureKnown_ = false;
  UltimateLoad<float> ultimate_;
};

// The analysis input of a stack: the problem's environment, every ply of its
// material, the half mirrored about the mid-plane (as the dialogue mirrors a
// typed half), the thickness as a listing of the stack sums it.
void layUp(const Problem& problem, const Half& half, AnalysisState& state);
// The plies and the thickness alone, on a state that layUp made.
void setPlies(const Problem& problem, const Half& half, AnalysisState& state);

// One state for every analysis of a search: an analysis writes everything
// it reads beyond the input (materials, strengths, retention factors,
// criterion, temperature and moisture, plies, thickness, load) before it
// reads it, so only the plies change between stacks and only the load
// between cases, and nothing else of the state is copied. The plies'
// directions and expansion are computed once per stack, and a ply's
// transformed stiffness again only when its angle has changed since the
// last stack (the search's stacks come in the order of their halves, and
// most differ from the last in their inner plies only).
class Evaluator {
 public:
  // `interrupt`, the search's stop flag (may be null), stops a buckling
  // solve too.
  Evaluator(const Problem& problem, const std::atomic<int>* interrupt);
  Evaluator(Evaluator&&) = default;
  // Makes `half` the stack that analyse() works on.
  void setStack(const Half& half);
  // The input of the current stack: its plies, materials and thickness.
  const AnalysisState& stack() const { return *stack_; }
  // Load case k (0-based) on the current stack; `firstOnly` stops the
  // analysis once the first-ply factor is known (its ultimate factor then
  // means nothing). With a plate, its buckling factor too.
  CaseFactors analyse(int k, bool firstOnly);

 private:
  // Marks the transformed stiffness of every ply whose angle differs from
  // the one last laid there as to be computed again.
  void forgetChangedStiffness(const Half& half);

  const Problem& problem_;
  const std::atomic<int>* interrupt_;
  std::unique_ptr<AnalysisState> stack_;
  // The angle (a position in the problem's list) whose transformed
  // stiffness each ply's qBar may hold, by ply number; -1 none.
  std::array<int, kMaxPlies + 1> laidAngle_;
  buckling::BendingStiffness bending_;                  // of the current stack, with a plate
  std::unique_ptr<buckling::BucklingSolver> buckling_;  // with a plate: this worker's
};

// Whether both factors of a case are loads at which a ply fails, or 0 (a
// failure under temperature and moisture alone): not the criteria's
// stand-in for "no failure", nor a value that is not finite.
[[nodiscard]] bool factorsAnswered(const CaseFactors& factors);

// A stack's whole record: both factors of every case, each from a whole
// analysis (and with a plate its buckling factor), whether it carries them
// all, its reserve factor and governing case.
Laminate describe(const Problem& problem, const Half& half, Evaluator& evaluator);

}  // namespace plyfail::design
