#pragma once
// The 60-ply case that the benchmarks, the allocation test and the scripted
// run (case60.in) share: a carbon/glass hybrid cured at 180 degrees and used
// at -40 with 0.10 % moisture, with Mxx growing.
//
// The glass core cracks under the cool-down alone, ply group after ply
// group, and the carbon skins then fail one ply at a time under the moment,
// so every criterion runs through several tens of steps of both kinds. The
// core also holds the two plies at the mid-plane, whose faces carry no
// bending stress: they must be gone before the first step under load, or
// Tsai-Hill finds no usable root there and ends the run. Every stress-free
// temperature from 177 to 186 keeps that order for all three criteria, so
// the case does not hang on rounding.
//
// Keep case60.in (the same data typed at the dialogue) in step with this file.

#include "driver/Analysis.h"
#include "model/AnalysisState.h"
#include "model/Angles.h"

namespace plyfail::bench {

inline constexpr int kCarbon = 1;
inline constexpr int kGlass = 2;

struct TypedPly {
  int material;
  float degrees;
};

// Plies 1 to 30, from the bottom face to the mid-plane; plies 31 to 60
// mirror them. Carbon skins, glass core; every angle 0, +-15, +-30, +-45,
// +-60, 90 in both materials.
inline constexpr TypedPly kHalfStack[kMaxSymmetricPlies] = {
    {kCarbon, 0.0f},  {kCarbon, 15.0f},  {kCarbon, -15.0f}, {kCarbon, 30.0f},  {kCarbon, -30.0f},
    {kCarbon, 45.0f}, {kCarbon, -45.0f}, {kCarbon, 60.0f},  {kCarbon, -60.0f}, {kCarbon, 90.0f},
    {kCarbon, 0.0f},  {kCarbon, 45.0f},  {kCarbon, -45.0f}, {kCarbon, 90.0f},  {kCarbon, 15.0f},
    {kGlass, 0.0f},   {kGlass, 15.0f},   {kGlass, -15.0f},  {kGlass, 30.0f},   {kGlass, -30.0f},
    {kGlass, 45.0f},  {kGlass, -45.0f},  {kGlass, 90.0f},   {kGlass, 0.0f},    {kGlass, 30.0f},
    {kGlass, -30.0f}, {kGlass, 45.0f},   {kGlass, -45.0f},  {kGlass, 60.0f},   {kGlass, -60.0f},
};

struct MaterialData {
  float E11, E22, NU12, G12, ALFA11, ALFA22, BETA11, BETA22, thickness;
  float strengths[kStrengthCount];  // SIG11+, SIG11-, SIG22+, SIG22-, SIG12
};

// T300/5208 carbon/epoxy and Scotchply 1002 glass/epoxy, MPa and mm.
inline constexpr MaterialData kCarbonEpoxy = {
    181000.0f, 10300.0f, 0.28f,  7170.0f, 0.02e-6f,
    22.5e-6f,  0.0f,     0.006f, 0.125f,  {1500.0f, 1500.0f, 40.0f, 246.0f, 68.0f},
};
inline constexpr MaterialData kGlassEpoxy = {
    38600.0f, 8270.0f, 0.26f,  4140.0f, 8.6e-6f,
    22.1e-6f, 0.0f,    0.006f, 0.15f,   {1062.0f, 610.0f, 31.0f, 118.0f, 72.0f},
};
inline constexpr const MaterialData* kMaterials[2] = {&kCarbonEpoxy, &kGlassEpoxy};

inline constexpr float kStressFreeTemperature = 180.0f;
inline constexpr float kServiceTemperature = -40.0f;
inline constexpr float kMoisture = 0.10f;
inline constexpr int kGrowingResultant = 4;  // Mxx

// The state as the dialogue leaves it, prepared as runAnalysis prepares it
// (so that the routine benchmarks can start from it).
inline AnalysisState case60(int criterion) {
  AnalysisState s;
  s.materialCount = 2;
  for (int m = 1; m <= s.materialCount; ++m) {
    const MaterialData& data = *kMaterials[m - 1];
    Material& mat = s.materials;
    mat.E11(m) = data.E11, mat.E22(m) = data.E22, mat.NU12(m) = data.NU12, mat.G12(m) = data.G12;
    mat.ALFA11(m) = data.ALFA11, mat.ALFA22(m) = data.ALFA22;
    mat.BETA11(m) = data.BETA11, mat.BETA22(m) = data.BETA22;
    mat.thickness(m) = data.thickness;
    for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, m) = data.strengths[k - 1];
  }
  s.reduction(1) = 0.90f, s.reduction(2) = 0.20f, s.reduction(3) = 0.30f;

  const int half = kMaxSymmetricPlies;
  for (int i = 1; i <= half; ++i) {
    s.plies.material(i) = kHalfStack[i - 1].material;
    s.plies.angleDegrees(i) = kHalfStack[i - 1].degrees;
    s.plies.angleRadians(i) = degreesToRadians(s.plies.angleDegrees(i));
  }
  for (int k = 1; k <= half; ++k) {
    s.plies.material(half + k) = s.plies.material(half + 1 - k);
    s.plies.angleDegrees(half + k) = s.plies.angleDegrees(half + 1 - k);
    s.plies.angleRadians(half + k) = s.plies.angleRadians(half + 1 - k);
  }
  s.plyCount = 2 * half;
  s.symmetricFlag = 'Y';
  s.totalThickness = 0.0f;
  for (int i = 1; i <= s.plyCount; ++i) s.totalThickness += s.materials.thickness(s.plies.material(i));

  s.stressFreeTemperature = kStressFreeTemperature;
  s.serviceTemperature = kServiceTemperature;
  s.deltaT = s.serviceTemperature - s.stressFreeTemperature;
  s.deltaM = kMoisture;
  s.load(kGrowingResultant) = 1.0f;
  s.criterion = criterion;

  prepareAnalysis(s);
  return s;
}

}  // namespace plyfail::bench
