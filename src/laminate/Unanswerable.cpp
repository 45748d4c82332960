/*
 * Goes through a computed report from the stiffness to the ply failures and returns a message for
 * the first value that is not finite or not a usable failure factor. The order matters: the
 * invertible and loaded flags end the checks early, so the fields that depend on them are not
 * examined when they are unset.
 */
#include "laminate/Unanswerable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/PhysicalChecks.h"

namespace plyfail::laminate {

namespace {

bool allFinite(const float* values, std::size_t count) {
  return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}
// For arrays whose size is a static constant; std::array has a size() function instead and goes
// through the pointer overload. The whole storage is tested, so entries past the last ply must be
// finite too.
template <class Array>
bool allFinite(const Array& a) {
  return allFinite(a.data(), static_cast<std::size_t>(Array::size));
}

}  // namespace

std::optional<std::string> unanswerable(const Report& r, const AnalysisState& input) {
  const char* const beyond =
      " is beyond single precision: the properties, thicknesses, temperatures or moisture are too large "
      "together for the analysis";
  if (!allFinite(r.abd)) return std::string("the laminate stiffness [A B; B D]") + beyond;
  if (!r.invertible) return std::nullopt;  // reported on its own
  if (!allFinite(r.abdInverse) || !allFinite(r.thermalExpansion) || !allFinite(r.moistureExpansion)) {
    return std::string("the inverse of the laminate stiffness") + beyond;
  }
  for (const EngineeringConstants& c : {r.inPlane, r.flexural}) {
    const std::array<float, 5> constants{c.Ex, c.Ey, c.Gxy, c.nuxy, c.nuyx};
    if (!allFinite(constants.data(), constants.size()))
      return std::string("an engineering constant") + beyond;
  }
  if (!allFinite(r.thermalResultants) || !allFinite(r.moistureResultants) || !allFinite(r.residualStress))
    return std::string("a residual stress") + beyond;
  // Without a load only the stiffness, expansion and residual values count.
  if (!r.loaded) return std::nullopt;
  if (!allFinite(r.unitMidplane) || !allFinite(r.unitStressLaminate) || !allFinite(r.unitStressMaterial))
    return std::string("a stress under the reference load") + beyond;
  for (int k = 0; k < r.criterionCount; ++k) {
    const CriterionReport& c = r.criteria[static_cast<std::size_t>(k)];
    // One criterion without a usable first-ply factor rejects the whole report; other statuses go
    // on to the face checks.
    if (c.firstPly == FirstPlyStatus::NoFailure ||
        (c.firstPly == FirstPlyStatus::Found && !isFailureFactor(c.firstPlyFactor))) {
      return std::string(kNoFiniteFailure);
    }
    // Factors count only where their flag is set. If plies 2 and 5 both have a bad factor, the
    // message names ply 2.
    for (int ply = 1; ply <= input.plyCount; ++ply) {
      for (int face = 1; face <= 2; ++face) {
        const FaceFailure& f = c.faces(ply, face);
        if ((f.found && !isFailureFactor(f.factor)) ||
            (f.hasStrengthRatio && !isFailureFactor(f.strengthRatio)))
          return "ply " + std::to_string(ply) + ": " + kNoFiniteFailure;
        if (!std::isfinite(c.residualIndex(ply, face))) return std::string("a failure index") + beyond;
      }
    }
  }
  return std::nullopt;
}

}  // namespace plyfail::laminate
