/*
 * Judges material properties, strengths, ply angles and the environment, and words the reason for
 * refusing one. Each fault function returns nullopt for accepted input and otherwise a text on the
 * first fault found, so later faults stay unreported until that one is cured. The whole-table
 * functions run the single-entry checks in index order and put the material or ply number in
 * front. Nothing is stored between calls.
 */
#include "model/PhysicalChecks.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace plyfail {

namespace {

// The bound itself is refused, and so are NaN and both infinities.
bool withinMagnitude(float value) { return std::isfinite(value) && std::fabs(value) < kLargestMagnitude; }

// 1.8e19 squared is about 3.2e38, just under the largest float, about 3.4e38.
constexpr const char* kTooLarge =
    " is too large for the analysis's single precision (at most 1.8e19 in magnitude, beyond which its "
    "squares and products overflow)";

// Reached only after withinMagnitude has failed, so a finite value here must be too large.
std::string largeText(std::string_view name, float value) {
  return std::string(name) + " = " + valueText(value) +
         (std::isfinite(value) ? kTooLarge : " is not a finite number");
}

// A value below the (excluded) bound, to three significant digits, so that
// the value printed is itself accepted: rounded down, and one step lower
// when the bound itself has three digits.
std::string boundText(double bound) {
  // Written as a negation so that NaN also gives "0"; the logarithm below needs a positive finite
  // bound.
  if (!(bound > 0.0) || !std::isfinite(bound)) return "0";
  // The scale is the unit of the third significant digit: for a bound of 4.4721 it is 0.01, giving
  // 4.47.
  const double scale = std::pow(10.0, std::floor(std::log10(bound)) - 2.0);
  double below = std::floor(bound / scale) * scale;
  if (below >= bound) below -= scale;
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", below);
  return text;
}

// In the order of the Strength enum, whose numbers start at 1.
constexpr const char* kStrengthNames[kStrengthCount] = {"SIG11+", "SIG11-", "SIG22+", "SIG22-", "SIG12"};

}  // namespace

// to_chars gives the shortest text that reads back as the same float. It writes no terminating
// zero, so the string's end comes from the returned pointer.
std::string valueText(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::optional<std::string> magnitudeFault(std::string_view name, float value) {
  if (withinMagnitude(value)) return std::nullopt;
  return largeText(name, value);
}

// The moduli are tested first, so the division has a positive divisor; a NaN fails the comparisons
// and gives false.
bool stiffnessSound(float E11, float E22, float NU12, float G12) {
  if (!(E11 > 0.0f && E22 > 0.0f && G12 > 0.0f)) return false;
  const float nu21 = (E22 * NU12) / E11;
  return 1.0f - nu21 * NU12 > 0.0f;
}

std::optional<std::string> materialFault(const Material& p, int m) {
  struct Named {
    const char* name;
    float value;
  };
  // The moduli and the thickness are positive; a stiffness or a thickness
  // of zero leaves the laminate's stiffness singular, a negative one makes
  // every stress and factor meaningless.
  for (const Named& v : {Named{"E11", p.E11(m)}, Named{"E22", p.E22(m)}, Named{"G12", p.G12(m)},
                         Named{"thickness", p.thickness(m)}}) {
    // Non-finite values skip this test, so that magnitudeFault reports them as not finite rather
    // than as not positive.
    if (std::isfinite(v.value) && !(v.value > 0.0f))
      return std::string(v.name) + " = " + valueText(v.value) + " is not positive";
    if (auto fault = magnitudeFault(v.name, v.value)) return fault;
  }
  if (auto fault = magnitudeFault("nu12", p.NU12(m))) return fault;
  // As the ply stiffness computes it: a material whose 1 - nu12·nu21 is
  // not positive has no positive-definite stiffness.
  const float nu21 = (p.E22(m) * p.NU12(m)) / p.E11(m);
  // With E11 = 100, E22 = 25 and nu12 = 2, nu21 is 0.5 and d is 0, so the material is refused. The
  // limit is sqrt(100 / 25) = 2, itself excluded, and boundText prints 1.99.
  const float d = 1.0f - nu21 * p.NU12(m);
  if (!(d > 0.0f)) {
    return "nu12 = " + valueText(p.NU12(m)) + " makes 1 - nu12·nu21 " + (d < 0.0f ? "negative" : "zero") +
           " (at most " + boundText(std::sqrt(static_cast<double>(p.E11(m)) / p.E22(m))) +
           " in magnitude for these moduli)";
  }
  // Expansion coefficients may be zero or negative; only their magnitude is limited.
  for (const Named& v : {Named{"alpha11", p.ALFA11(m)}, Named{"alpha22", p.ALFA22(m)},
                         Named{"beta11", p.BETA11(m)}, Named{"beta22", p.BETA22(m)}}) {
    if (auto fault = magnitudeFault(v.name, v.value)) return fault;
  }
  return std::nullopt;
}

std::optional<std::string> strengthsFault(const StrengthTable& strengths, int m) {
  for (int k = 1; k <= kStrengthCount; ++k) {
    const float value = strengths(k, m);
    const char* name = kStrengthNames[k - 1];
    if (std::isfinite(value) && !(value > 0.0f)) {
      return std::string(name) + " = " + valueText(value) +
             " is not positive (strengths are magnitudes, compressive ones too)";
    }
    if (auto fault = magnitudeFault(name, value)) return fault;
  }
  return std::nullopt;
}

std::optional<std::string> angleFault(float degrees) {
  // Unlike the magnitude limit, this one is inclusive.
  if (std::isfinite(degrees) && std::fabs(degrees) <= kLargestAngle) return std::nullopt;
  return "the angle " + valueText(degrees) + " is not within -360 to 360 degrees";
}

std::optional<std::string> environmentFault(std::string_view stressFreeName, float stressFreeTemperature,
                                            std::string_view serviceName, float serviceTemperature,
                                            std::string_view moistureName, float moisture) {
  if (auto fault = magnitudeFault(stressFreeName, stressFreeTemperature)) return fault;
  if (auto fault = magnitudeFault(serviceName, serviceTemperature)) return fault;
  // Two accepted temperatures can still lie too far apart: -1e19 and 1e19 differ by 2e19. The
  // difference of two accepted values stays finite, so the too-large wording fits.
  const float deltaT = serviceTemperature - stressFreeTemperature;
  if (!withinMagnitude(deltaT)) {
    return "the change of temperature " + std::string(serviceName) + " - " + std::string(stressFreeName) +
           " = " + valueText(deltaT) + kTooLarge;
  }
  return magnitudeFault(moistureName, moisture);
}

bool isFailureFactor(float factor) { return std::isfinite(factor) && std::fabs(factor) < kNoFailureStandIn; }

std::optional<std::string> materialsFault(int materialCount, const Material& materials) {
  // Entries beyond materialCount are not read, and a count of 0 gives no fault.
  for (int m = 1; m <= materialCount; ++m) {
    if (auto fault = materialFault(materials, m)) return "material " + std::to_string(m) + ": " + *fault;
  }
  return std::nullopt;
}

std::optional<std::string> allStrengthsFault(int materialCount, const StrengthTable& strengths) {
  for (int m = 1; m <= materialCount; ++m) {
    if (auto fault = strengthsFault(strengths, m)) return "material " + std::to_string(m) + ": " + *fault;
  }
  return std::nullopt;
}

std::optional<std::string> stackAnglesFault(int plyCount, const PlyReals& angleDegrees) {
  for (int i = 1; i <= plyCount; ++i) {
    if (auto fault = angleFault(angleDegrees(i))) return "ply " + std::to_string(i) + ": " + *fault;
  }
  return std::nullopt;
}

}  // namespace plyfail
