#pragma once
// The margins of safety of load cases (plyfail-laminate --margins, the
// design report, the module): for each load case and
// criterion, the ply that fails first under load (and, asked, the one at
// the ultimate load), its face and mode, the failure factor, the reserve
// factor (factor / F) and the margin of safety (reserve - 1). Each factor
// is the progressive analysis's own, residual stresses held, as the
// envelope and the design take them.

#include <optional>
#include <string>
#include <vector>

#include "model/AnalysisState.h"
#include "model/FailureMode.h"

namespace plyfail {

struct MarginLine {
  int loadCase = 0;  // from 1
  int criterion = 0;
  bool ultimate = false;  // the ultimate load; else the first-ply failure
  // No ply fails under load: every ply fails under temperature and
  // moisture alone, and there is no factor.
  bool found = false;
  // Tsai-Hill stopped the analysis before this failure (no usable root).
  bool noSolution = false;
  // Plies failed under temperature and moisture alone before this failure
  // (the analysis discounted them first).
  bool afterResidual = false;
  int ply = 0;
  int face = 0;
  FailureMode mode = FailureMode::FibreTension;
  float fractureAngle = 0.0f;  // Puck's mode C
  float factor = 0.0f;         // multiple of the case's load at failure
  float reserve = 0.0f;        // factor / F
  float margin = 0.0f;         // reserve - 1
};

struct Margins {
  float safetyFactor = 1.0f;
  bool ultimate = false;
  std::vector<Vector6> loads;
  std::vector<MarginLine> lines;  // case by case, criterion by criterion, first ply before ultimate
  // The line of the smallest margin for each criterion shown, by index
  // into `lines`.
  std::vector<std::size_t> governing;
};

// The margins of `input` (data files read, temperatures and moisture set)
// under every case for the criteria listed; the reason when a factor is
// beyond single precision (and nothing else is given).
[[nodiscard]] Margins computeMargins(const AnalysisState& input, const std::vector<Vector6>& loads,
                                     const int* criteria, int criterionCount, float safetyFactor,
                                     bool ultimate, std::optional<std::string>& unanswerable);

}  // namespace plyfail
