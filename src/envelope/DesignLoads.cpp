/*
 * Checks that a load lies in the envelope's plane, and runs the failure analysis once per design
 * load with that load as the reference.
 */
#include "envelope/DesignLoads.h"

#include <cmath>
#include <numbers>

#include "wording/Names.h"

namespace plyfail::envelope {

std::optional<std::string> outsidePlane(const Vector6& load, Plane plane) {
  for (int k = 1; k <= 6; ++k) {
    if (k != plane.x && k != plane.y && load(k) != 0.0f) {
      return std::string(wording::resultantName(k)) + " is not in the plane " +
             std::string(wording::resultantName(plane.x)) + "," +
             std::string(wording::resultantName(plane.y)) + " of the envelope";
    }
  }
  return std::nullopt;
}

std::vector<LoadReserve> loadReserves(const AnalysisState& input, Plane plane,
                                      const std::vector<DesignLoad>& loads) {
  std::vector<LoadReserve> reserves;
  if (loads.empty()) return reserves;
  // An analysis state is tens of kilobytes: on the heap.
  const auto work = std::make_unique<AnalysisState>();
  for (const DesignLoad& load : loads) {
    // The analysis reads only x and y, so the angle is just a label. The load goes in at its own
    // size, not as a unit vector: 100 with a factor of 1.5 fails at 150.
    const double angle = std::atan2(load.y, load.x) * 180.0 / std::numbers::pi;
    reserves.push_back({load, analyseDirection(input, plane, Direction{angle, load.x, load.y}, *work)});
  }
  return reserves;
}

}  // namespace plyfail::envelope
