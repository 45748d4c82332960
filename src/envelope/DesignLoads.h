#pragma once
// Design loads in the plane of an envelope, and each one's reserve: the
// whole progressive failure analysis under the load itself as the reference
// load, so that its factors are where the envelopes cross the ray from the
// origin through the load (the same factors as plyfail-design's and
// plyfail-laminate's for that load case).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "envelope/DirectionResult.h"
#include "envelope/Envelope.h"
#include "model/AnalysisState.h"

namespace plyfail::envelope {

// A load case with its two resultants of the plane (the others zero).
struct DesignLoad {
  float x = 0.0f;
  float y = 0.0f;
};

struct LoadReserve {
  DesignLoad load;
  DirectionResult result;  // factors are multiples of the load
  // Whether the analysis found both factors (a ply failed under load and the
  // analysis ran to its end).
  bool found() const { return result.failedUnderLoad && !result.stoppedEarly(); }
};

// Why `load` is no design load of the plane: "Mxx is not in the plane
// Nxx,Nyy of the envelope" for the first resultant outside it that is not
// zero; nothing when every such resultant is zero.
std::optional<std::string> outsidePlane(const Vector6& load, Plane plane);

std::vector<LoadReserve> loadReserves(const AnalysisState& input, Plane plane,
                                      const std::vector<DesignLoad>& loads);

}  // namespace plyfail::envelope
