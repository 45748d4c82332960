#include "envelope/DesignLoads.h"

#include <cmath>
#include <numbers>

namespace plyfail::envelope {

std::vector<LoadReserve> loadReserves(const AnalysisState& input, Plane plane,
                                      const std::vector<DesignLoad>& loads) {
  std::vector<LoadReserve> reserves;
  if (loads.empty()) return reserves;
  // An analysis state is tens of kilobytes: on the heap.
  const auto work = std::make_unique<AnalysisState>();
  for (const DesignLoad& load : loads) {
    const double angle = std::atan2(load.y, load.x) * 180.0 / std::numbers::pi;
    reserves.push_back({load, analyseDirection(input, plane, Direction{angle, load.x, load.y}, *work)});
  }
  return reserves;
}

}  // namespace plyfail::envelope
