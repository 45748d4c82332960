/*
 * Turns values given from Python into the analysis state and refuses unusable ones with
 * std::invalid_argument, which pybind11 raises as ValueError. Numbers are narrowed to single
 * precision by checkedReal, and most later tests judge the narrowed value while messages quote the
 * caller's. checkedLaminate fills a new AnalysisState from the stack, materials and retention
 * factors; applyConditions adds load, criterion and environment to a state. laminateFromState goes
 * the other way and recovers the material list from a state. Tables in the state count from 1, the
 * C++ containers from 0.
 */
#include "Inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "datafiles/FileReaders.h"
#include "mechanics/RetentionFactors.h"
#include "model/Angles.h"
#include "model/CriterionWords.h"
#include "model/HistoryLayout.h"
#include "model/InputLimits.h"
#include "model/PhysicalChecks.h"

namespace plyfail::python {

namespace {

// Being noreturn, it can end functions such as criterionNamed that have no value to return after a
// refusal.
[[noreturn]] void refuse(const std::string& message) { throw std::invalid_argument(message); }

// The shortest form that reads back to the same value, as Python writes it.
std::string text(double value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
  // to_chars cannot run out of room. It writes no terminating zero; the length comes from
  // written.ptr.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

// The order is that of the retention array and of s.reduction(1) to s.reduction(3).
constexpr std::array<const char*, 3> kRetentionNames = {"fibre", "matrix", "shear"};

}  // namespace

// Both range tests run on the double, before the cast: 1e39 is finite as a double but has no
// finite float.
float checkedReal(std::string_view argument, double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    refuse(std::string(argument) + ": " + text(value) + " is not a finite number within single precision");
  }
  // No property, strength, load, temperature or angle may come near the
  // limit of single precision: the analysis squares and multiplies them.
  if (std::fabs(value) >= kLargestMagnitude) {
    // 1.8e19 squared is 3.24e38, just below the largest float of about 3.40e38; 1.9e19 squared
    // would be 3.61e38.
    refuse(std::string(argument) + ": " + text(value) +
           " is too large for the analysis's single precision (at most 1.8e19 in magnitude, beyond which its "
           "squares and products overflow)");
  }
  return static_cast<float>(value);
}

MaterialData checkedMaterial(const std::array<double, 9>& properties,
                             const std::array<double, kStrengthCount>& strengths) {
  MaterialData m;
  for (std::size_t k = 0; k < properties.size(); ++k) {
    m.properties[k] = checkedReal(kPropertyNames[k], properties[k]);
  }
  // Judged after narrowing, so a thickness of 1e-50, which becomes 0 as a float, counts as zero.
  if (!plyThicknessAccepted(m.properties[MaterialData::THICKNESS])) {
    refuse(std::string("thickness: ") + text(properties[MaterialData::THICKNESS]) +
           " is not positive (the thickness of one ply)");
  }
  // The moduli and 1 - nu12·nu21, as every reader of the data files judges
  // them.
  Material one;
  // A scratch table with a single material in slot 1 gives materialFault the form it reads. The
  // ALFA and BETA values are not copied, so they have had only the range check of checkedReal.
  one.E11(1) = m.properties[MaterialData::E11];
  one.E22(1) = m.properties[MaterialData::E22];
  one.NU12(1) = m.properties[MaterialData::NU12];
  one.G12(1) = m.properties[MaterialData::G12];
  one.thickness(1) = m.properties[MaterialData::THICKNESS];
  if (const auto fault = materialFault(one, 1)) refuse(*fault);
  for (std::size_t k = 0; k < strengths.size(); ++k) {
    m.strengths[k] = checkedReal(kStrengthNames[k], strengths[k]);
    if (!strengthAccepted(m.strengths[k])) {
      refuse(std::string(kStrengthNames[k]) + ": " + text(strengths[k]) +
             " is not positive (strengths are magnitudes, compressive ones too)");
    }
  }
  return m;
}

namespace {

void storeMaterial(AnalysisState& s, int number, const MaterialData& data) {
  Material& m = s.materials;
  const auto& p = data.properties;
  m.E11(number) = p[MaterialData::E11];
  m.E22(number) = p[MaterialData::E22];
  m.NU12(number) = p[MaterialData::NU12];
  m.G12(number) = p[MaterialData::G12];
  m.ALFA11(number) = p[MaterialData::ALFA11];
  m.ALFA22(number) = p[MaterialData::ALFA22];
  m.BETA11(number) = p[MaterialData::BETA11];
  m.BETA22(number) = p[MaterialData::BETA22];
  m.thickness(number) = p[MaterialData::THICKNESS];
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, number) = data.strengths[k - 1];
}

// The inverse of storeMaterial. The properties list is filled by position, so its order must agree
// with the MaterialData indices that storeMaterial uses.
MaterialData loadMaterial(const AnalysisState& s, int number) {
  const Material& m = s.materials;
  MaterialData data;
  data.properties = {m.E11(number),    m.E22(number),    m.NU12(number),
                     m.G12(number),    m.ALFA11(number), m.ALFA22(number),
                     m.BETA11(number), m.BETA22(number), m.thickness(number)};
  for (int k = 1; k <= kStrengthCount; ++k) data.strengths[k - 1] = s.strengths(k, number);
  return data;
}

}  // namespace

// Without a materials list, materials are numbered by first appearance: a stack of A, B, A gives
// plies 1, 2, 1 and the list A, B. With one, the caller's order sets the numbers, and materials
// that no ply uses are kept and counted too.
LaminateData checkedLaminate(const std::vector<StackEntry>& stack, const std::array<double, 3>& retention,
                             bool symmetric, const std::optional<std::vector<MaterialData>>& materials) {
  const int given = static_cast<int>(stack.size());
  if (symmetric) {
    // The count is settled before any ply is written, because the mirroring below fills plies up
    // to 2 * given.
    if (symmetricPlyCountRange(given) != Range::Within) {
      refuse("stack: " + std::to_string(given) +
             " plies in the half of a symmetric laminate; it takes 1 to " +
             std::to_string(kMaxSymmetricPlies) + " (" + std::to_string(kMaxPlies) + " plies in all)");
    }
  } else if (plyCountRange(given) != Range::Within) {
    refuse("stack: " + std::to_string(given) + " plies; a laminate has 1 to " + std::to_string(kMaxPlies));
  }

  LaminateData laminate;
  if (materials) {
    laminate.materials = *materials;
    if (materialCountRange(static_cast<int>(materials->size())) != Range::Within) {
      refuse("materials: " + std::to_string(materials->size()) + " materials; a laminate has 1 to " +
             std::to_string(kMaxMaterials));
    }
  }
  auto state = std::make_shared<AnalysisState>();
  AnalysisState& s = *state;
  for (int i = 1; i <= given; ++i) {
    const auto& [material, angle] = stack[static_cast<std::size_t>(i - 1)];
    // Materials are matched by equality of their data; if the given list holds equal entries, the
    // first one supplies the number.
    auto found = std::find(laminate.materials.begin(), laminate.materials.end(), material);
    if (found == laminate.materials.end()) {
      if (materials) refuse("stack: ply " + std::to_string(i) + " is of a material not in materials");
      if (laminate.materials.size() == static_cast<std::size_t>(kMaxMaterials)) {
        refuse("stack: more than " + std::to_string(kMaxMaterials) + " different materials");
      }
      laminate.materials.push_back(material);
      // push_back may reallocate the vector and invalidate iterators, so found is taken afresh.
      found = laminate.materials.end() - 1;
    }
    s.plies.material(i) = static_cast<int>(found - laminate.materials.begin()) + 1;
    s.plies.angleDegrees(i) = checkedReal("stack: the angle of ply " + std::to_string(i), angle);
    if (const auto fault = angleFault(s.plies.angleDegrees(i)))
      refuse("stack: ply " + std::to_string(i) + ": " + *fault);
    // Radians come from the narrowed degrees, so both stored forms describe the same angle.
    s.plies.angleRadians(i) = degreesToRadians(s.plies.angleDegrees(i));
  }
  s.plyCount = given;
  s.symmetricFlag = 'N';
  if (symmetric) {
    // The second half mirrors the first about the mid-plane, as the dialogue
    // builds a typed stack, so ply s is repeated there.
    for (int k = 1; k <= given; ++k) {
      // With given = 3, ply 3 is copied to 4, 2 to 5 and 1 to 6, so plies 1 2 3 become 1 2 3 3 2
      // 1.
      const int from = given + 1 - k;
      const int to = given + k;
      s.plies.material(to) = s.plies.material(from);
      s.plies.angleDegrees(to) = s.plies.angleDegrees(from);
      s.plies.angleRadians(to) = s.plies.angleRadians(from);
    }
    s.plyCount = 2 * given;
    s.symmetricFlag = 'Y';
  }

  s.materialCount = static_cast<int>(laminate.materials.size());
  for (int m = 1; m <= s.materialCount; ++m)
    storeMaterial(s, m, laminate.materials[static_cast<std::size_t>(m - 1)]);
  for (int k = 1; k <= 3; ++k) {
    const std::string name = std::string("retention: the ") + kRetentionNames[k - 1] + " factor";
    s.reduction(k) = checkedReal(name, retention[static_cast<std::size_t>(k - 1)]);
    if (!retentionFactorAccepted(s.reduction(k))) {
      refuse(name + " " + text(retention[static_cast<std::size_t>(k - 1)]) +
             " is not within 0 to 1 (the fraction of a stiffness that a failed ply keeps)");
    }
  }
  // Factors that pass singly can fail together with a material's stiffnesses, so this runs once
  // both are stored. By the rule in the message, E11 = 100, E22 = 10, nu12 = 0.3 and a matrix
  // factor of 1 need a fibre factor above 0.09 * 10 / 100 = 0.009.
  if (const auto fault = retentionFault(s.materialCount, s.materials.E11, s.materials.E22, s.materials.NU12,
                                        s.materials.G12, s.reduction)) {
    std::string message =
        "retention: with these factors a failed ply of material " + std::to_string(fault->material) +
        (fault->kind == RetentionFault::Kind::NotPositive
             ? " has a stiffness that is not positive (the fibre factor times E11 must exceed nu12^2 times "
               "the "
               "matrix factor times E22)"
             : std::string(" would be stiffer than an intact one (its ") + fault->term + ")");
    if (fault->largestMatrixFactor) {
      message += "; with these fibre and shear factors the matrix factor may be at most " +
                 text(*fault->largestMatrixFactor);
    }
    refuse(message);
  }
  // Must follow the mirroring and storeMaterial: it needs the full plyCount, the material of each
  // ply and the stored thicknesses.
  s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
  laminate.input = std::move(state);
  return laminate;
}

// The state is copied, so later changes to the caller's object do not reach the laminate. Material
// number m lands at index m - 1, which keeps the ply numbers valid.
LaminateData laminateFromState(const AnalysisState& state) {
  LaminateData laminate;
  for (int m = 1; m <= state.materialCount; ++m) laminate.materials.push_back(loadMaterial(state, m));
  laminate.input = std::make_shared<const AnalysisState>(state);
  return laminate;
}

int criterionNamed(const std::string& name) {
  if (const auto criterion = criterionFromWord(name)) return *criterion;
  refuse("criterion: '" + name +
         "' is not one of 'max-stress', 'tsai-hill', 'tsai-wu', 'max-strain', 'hashin', 'puck'");
}

// Returns the position counted from 1. The comparison is exact, so 'nxx' is refused; argument only
// names the offending parameter in the message.
int componentNamed(const std::string& argument, const std::string& name) {
  for (std::size_t k = 0; k < kResultantNames.size(); ++k) {
    if (kResultantNames[k] == name) return static_cast<int>(k) + 1;
  }
  refuse(argument + ": '" + name + "' is not one of Nxx, Nyy, Nxy, Mxx, Myy, Mxy");
}

// The environment is judged before the first assignment, so a refusal leaves s as it was.
void applyConditions(const Conditions& c, AnalysisState& s) {
  // Each value is within single precision's safe range by now
  // (checkedReal); their difference must be too.
  if (const auto fault =
          environmentFault("stress_free_temperature", c.stressFreeTemperature, "service_temperature",
                           c.serviceTemperature, "moisture", c.moisture)) {
    refuse(*fault);
  }
  s.load = c.load;
  s.criterion = c.criterion;
  s.puckSlopes = c.puckSlopes;
  s.discount = c.discount;
  s.stressFreeTemperature = c.stressFreeTemperature;
  s.serviceTemperature = c.serviceTemperature;
  // Negative when the laminate is used below its stress-free temperature: 120 stress-free and 20
  // in service give -100.
  s.deltaT = s.serviceTemperature - s.stressFreeTemperature;
  // The initial moisture content is zero: the change is the final content.
  s.deltaM = c.moisture;
}

}  // namespace plyfail::python
