#pragma once
// The module's inputs: a material, a laminate (materials, retention factors
// and stack, held as the input fields of an analysis state, ready to be
// copied for each analysis), and the conditions of one analysis. Every
// value is checked here, by the limits the dialogue applies
// (model/InputLimits.h); a refusal throws std::invalid_argument, which the
// binding raises as ValueError, with a message that names the argument.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/AnalysisState.h"

namespace plyfail::python {

// The nine properties of PROPERTY and the five strengths of FSTRS.
struct MaterialData {
  enum Property { E11, E22, NU12, G12, ALFA11, ALFA22, BETA11, BETA22, THICKNESS };
  std::array<float, 9> properties{};
  std::array<float, kStrengthCount> strengths{};  // SIG11+, SIG11-, SIG22+, SIG22-, SIG12

  friend bool operator==(const MaterialData&, const MaterialData&) = default;
};

// The Python names of the properties and strengths, in the order above.
inline constexpr std::array<const char*, 9> kPropertyNames = {
    "E11", "E22", "nu12", "G12", "alpha11", "alpha22", "beta11", "beta22", "thickness"};
inline constexpr std::array<const char*, kStrengthCount> kStrengthNames = {
    "tension11", "compression11", "tension22", "compression22", "shear12"};

// A material from values given in Python: finite, a positive thickness,
// positive strengths.
MaterialData checkedMaterial(const std::array<double, 9>& properties,
                             const std::array<double, kStrengthCount>& strengths);

// What a plyfail.Laminate holds.
struct LaminateData {
  std::vector<MaterialData> materials;  // material 1 first
  // The input fields of an analysis: materials, strengths, retention
  // factors, the whole stack and its thickness, the stack's marker.
  std::shared_ptr<const AnalysisState> input;

  int plyCount() const { return input->plyCount; }
};

using StackEntry = std::pair<MaterialData, double>;  // material, angle in degrees

// A laminate from values given in Python. `stack` runs from ply 1 (the
// bottom); with `symmetric` it is the bottom half, mirrored as the dialogue
// mirrors a typed half. The materials are numbered in `materials` order
// when given (each ply's material must be among them), otherwise in the
// order in which the stack first uses them.
LaminateData checkedLaminate(const std::vector<StackEntry>& stack, const std::array<double, 3>& retention,
                             bool symmetric, const std::optional<std::vector<MaterialData>>& materials);

// A laminate from an input state that the data files filled, taken as the
// programs take it.
LaminateData laminateFromState(const AnalysisState& state);

// The conditions of one analysis beyond the laminate.
struct Conditions {
  Vector6 load;  // the reference load
  int criterion = TSAI_WU;
  PuckSlopes puckSlopes;
  DiscountRule discount = DiscountRule::AllModuli;
  float stressFreeTemperature = 0.0f;
  float serviceTemperature = 0.0f;
  float moisture = 0.0f;
};

// "max-stress", "tsai-hill", "tsai-wu", "max-strain", "hashin", "puck", as
// the programs' options name them.
int criterionNamed(const std::string& name);
// "Nxx" ... "Mxy" to 1 ... 6.
int componentNamed(const std::string& argument, const std::string& name);
// A finite value that a float holds; `argument` names it in the error.
float checkedReal(std::string_view argument, double value);

// The conditions on top of a laminate's input, as the dialogue leaves them:
// the change of temperature computed in single precision.
void applyConditions(const Conditions& conditions, AnalysisState& state);

}  // namespace plyfail::python
