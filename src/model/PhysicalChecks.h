#pragma once
// Physical checks on the data of an analysis: the values that the dialogue's
// ranges (InputLimits.h) let through but that leave the analysis without a
// meaning (a ply of no thickness, a Poisson ratio that no material has) or
// beyond what its single precision holds. The companions refuse a data file
// or an option that breaks them, the Python module raises ValueError, and
// the dialogue refuses the few that it would otherwise take (a thickness
// that is not positive, moduli that are not positive, 1 - nu12·nu21 <= 0).
//
// Each function returns what is wrong, worded to follow the name of the
// file or argument and of the material or ply ("nu12 = 4.2 makes ..."), or
// nothing when the value is sound; the caller puts the names in front.

#include <optional>
#include <string>
#include <string_view>

#include "model/AnalysisState.h"

namespace plyfail {

// The largest magnitude accepted for any property, strength, load,
// temperature or moisture content: 2^64, the least value whose square
// single precision cannot hold (FLT_MAX = 2^128 - 2^104; the largest float
// below 2^64 is 2^64 - 2^40, whose square rounds to 2^128 - 2^105). The
// analysis squares stresses and strengths in the failure criteria and
// moduli and Poisson ratios in the ply stiffness; a value at or above this
// makes those products infinite whatever the others are. It is far above
// any physical value in any unit system (moduli in Pa are about 1e11),
// and it is only the first line of defence: a combination of values below
// it can still overflow (a load of 1e19 on a ply of 1e-3), which the
// programs catch where the factors and tables are produced.
inline constexpr float kLargestMagnitude = 1.8446744e19f;  // 2^64

// Fibre angles, in degrees, from -360 to 360: one turn either way. Larger
// values mean the same fibre direction but are nearly always a slip of the
// keyboard (400 for 40).
inline constexpr float kLargestAngle = 360.0f;

// The shortest text that reads back to the same single-precision value.
[[nodiscard]] std::string valueText(float value);

// A value that must be finite and below kLargestMagnitude in magnitude:
// "Nxx = 1e+39 is too large ..." under the name given.
[[nodiscard]] std::optional<std::string> magnitudeFault(std::string_view name, float value);

// E11, E22 and G12 positive and 1 - nu12·nu21 > 0 (nu21 = nu12·E22/E11,
// computed as the ply stiffness computes it): a ply stiffness that is
// positive definite. The dialogue asks for the four again when they are not.
[[nodiscard]] bool stiffnessSound(float E11, float E22, float NU12, float G12);

// The nine properties of material m: E11, E22 and G12 positive, 1 -
// nu12·nu21 > 0 (nu21 = nu12·E22/E11, computed as the ply stiffness computes
// it), the expansion and swelling coefficients finite, the ply thickness
// positive, each within kLargestMagnitude.
[[nodiscard]] std::optional<std::string> materialFault(const Material& materials, int m);

// The five strengths of material m: positive and finite, within
// kLargestMagnitude.
[[nodiscard]] std::optional<std::string> strengthsFault(const StrengthTable& strengths, int m);

// A fibre angle in degrees: finite and within kLargestAngle.
[[nodiscard]] std::optional<std::string> angleFault(float degrees);

// The environment: the stress-free and service temperatures, their
// difference (computed in single precision as the analysis computes it)
// and the moisture content, each finite and within kLargestMagnitude.
// `stressFreeName` and the others name the values as the caller's user
// knows them (an option, an argument).
[[nodiscard]] std::optional<std::string> environmentFault(std::string_view stressFreeName,
                                                          float stressFreeTemperature,
                                                          std::string_view serviceName,
                                                          float serviceTemperature,
                                                          std::string_view moistureName, float moisture);

// A load factor of the analysis is a load at which a ply fails: finite and
// below the criteria's stand-in for "no ply fails" (1.0e20, kNoFailure of
// criteria/Criteria.h). A case that gives anything else (which, once the
// values above are checked, only an overflow of single precision does) is
// an input that the analysis cannot answer, never a factor to print.
inline constexpr float kNoFailureStandIn = 1.0e20f;
[[nodiscard]] bool isFailureFactor(float factor);
inline constexpr const char* kNoFiniteFailure =
    "no ply fails at a load factor that single precision holds: the load, the temperatures or the moisture "
    "are too large, or the load or a strength too small, for the analysis of these plies";

// The first fault among the materials, or their strengths, in material
// order, with the material named: "material 2: E11 = 0 is not positive".
[[nodiscard]] std::optional<std::string> materialsFault(int materialCount, const Material& materials);
[[nodiscard]] std::optional<std::string> allStrengthsFault(int materialCount, const StrengthTable& strengths);

// Every ply of a stack: "ply 3: the angle 400 is ...".
[[nodiscard]] std::optional<std::string> stackAnglesFault(int plyCount, const PlyReals& angleDegrees);

}  // namespace plyfail
