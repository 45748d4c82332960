#include "search/CaseAnswers.h"

#include <memory>

#include "datafiles/FileReaders.h"
#include "driver/Analysis.h"
#include "evaluation/Evaluate.h"
#include "model/Angles.h"
#include "model/PhysicalChecks.h"
#include "search/Design.h"

namespace plyfail::design {

namespace {

std::string unanswered(std::size_t k) {
  return "--load: load case " + std::to_string(k + 1) + ": " + kNoFiniteFailure;
}

// The stack [a]s: two plies of the problem's material at `angle`.
void layTwoPlies(const Problem& p, float angle, AnalysisState& s) {
  s = p.environment;
  s.symmetricFlag = 'Y';
  s.plyCount = 2;
  for (const int ply : {1, 2}) {
    s.plies.material(ply) = p.material;
    s.plies.angleDegrees(ply) = angle;
    s.plies.angleRadians(ply) = degreesToRadians(angle);
  }
  s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
}

}  // namespace

// With two plies the stacks [a]s are the thinnest and so the most stressed
// of the search (a stress grows as the inverse of the thickness, or of its
// square under a moment), and all their plies fail in one step. A case
// they answer can still overflow on some thicker, partly failed stack; the
// listed laminates are checked again after the search.
std::optional<std::string> unanswerableCase(const Problem& p) {
  const auto work = std::make_unique<AnalysisState>();
  for (const float angle : p.angles) {
    for (std::size_t k = 0; k < p.loadCases.size(); ++k) {
      AnalysisState& s = *work;
      layTwoPlies(p, angle, s);
      s.load = p.loadCases[k];
      CaseFactors factors;
      FactorSink sink(factors, false);
      (void)runAnalysis(s, sink, nullptr);
      if (!factorsAnswered(factors)) return unanswered(k);
    }
  }
  return std::nullopt;
}

std::optional<std::string> unansweredCase(const Result& result) {
  for (const Laminate& l : result.laminates) {
    for (std::size_t k = 0; k < l.cases.size(); ++k) {
      if (!factorsAnswered(l.cases[k])) return unanswered(k);
    }
  }
  return std::nullopt;
}

}  // namespace plyfail::design
