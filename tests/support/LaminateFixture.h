#pragma once
// A realistic carbon/epoxy lamina, ways to lay up a stack of it (for the
// mechanics alone, or as a whole analysis input), a reader for the history
// records the analysis writes, and double-precision closed forms of
// lamination theory to check the single-precision results against.

#include <array>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mechanics/Hygrothermal.h"
#include "mechanics/LaminateStiffness.h"
#include "mechanics/PlyStiffness.h"
#include "mechanics/StrainStress.h"
#include "model/AnalysisState.h"
#include "model/Angles.h"
#include "model/HistoryLayout.h"
#include "textio/LayoutColumns.h"

namespace plyfail::testing {

struct Lamina {
  float E11, E22, NU12, G12, thickness, ALFA11, ALFA22, BETA11, BETA22;
};

// T300/5208-like carbon/epoxy; moisture coefficients per 1 % of moisture.
inline constexpr Lamina kCarbon{181000.0f, 10300.0f, 0.28f,   7170.0f, 0.125f,
                                0.02e-6f,  22.5e-6f, 1.0e-5f, 6.0e-3f};
// E-glass/epoxy, thicker plies.
inline constexpr Lamina kGlass{38600.0f, 8270.0f, 0.26f, 4140.0f, 0.2f, 8.6e-6f, 22.1e-6f, 0.0f, 6.0e-3f};

inline float radians(float degrees) { return degreesToRadians(degrees); }
// The float nearest pi/2, which a typed 90 becomes.
inline constexpr float kNinety = 1.5707964f;

inline void setMaterial(AnalysisState& s, int m, const Lamina& lamina) {
  Material& p = s.materials;
  p.E11(m) = lamina.E11;
  p.E22(m) = lamina.E22;
  p.NU12(m) = lamina.NU12;
  p.G12(m) = lamina.G12;
  p.thickness(m) = lamina.thickness;
  p.ALFA11(m) = lamina.ALFA11;
  p.ALFA22(m) = lamina.ALFA22;
  p.BETA11(m) = lamina.BETA11;
  p.BETA22(m) = lamina.BETA22;
  if (m > s.materialCount) s.materialCount = m;
}

// A stack of carbon plies at the given angles (radians), bottom ply first,
// all intact, with retention factors of 1.
inline void layUp(AnalysisState& s, std::initializer_list<float> angles) {
  setMaterial(s, 1, kCarbon);
  s.reduction(1) = s.reduction(2) = s.reduction(3) = 1.0f;
  s.plyCount = 0;
  s.totalThickness = 0.0f;
  for (float angle : angles) {
    const int k = ++s.plyCount;
    s.plies.material(k) = 1;
    s.plies.angleRadians(k) = angle;
    s.plies.failed(k) = 0;
    s.totalThickness += kCarbon.thickness;
  }
}

// Stiffness of the current stack, in the order the analysis computes it.
// Returns whether the laminate stiffness could be inverted.
inline bool assemble(AnalysisState& s) {
  Material& p = s.materials;
  Ply& ply = s.plies;
  QUEW(p.E11, p.E22, p.NU12, p.G12, s.q, s.materialCount, s.reduction);
  QBAR(s.q, s.qBar, ply.angleRadians, ply.material, s.plyCount, ply.failed);
  EXPANS(p.ALFA11, p.ALFA22, ply.angleRadians, s.alphaBar, ply.material, s.plyCount);
  EXPANS(p.BETA11, p.BETA22, ply.angleRadians, s.betaBar, ply.material, s.plyCount);
  ABDMATR(s.plyCount, s.totalThickness, s.z, s.qBar, s.abd, p.thickness, ply.material);
  return INVERT(6, s.abd, s.abdInverse);
}

// Hygrothermal resultants and the chain from `load` to ply stresses.
inline void solve(AnalysisState& s) {
  THERMAL(s.plyCount, s.deltaT, s.qBar, s.alphaBar, s.z, s.thermalResultants);
  THERMAL(s.plyCount, s.deltaM, s.qBar, s.betaBar, s.z, s.moistureResultants);
  MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse, s.midplane);
  STRAIN(s.plyCount, s.midplane, s.z, s.interfaceStrains);
  STRESS(s.plyCount, s.deltaT, s.deltaM, s.alphaBar, s.betaBar, s.qBar, s.interfaceStrains, s.stressLaminate);
  ROTATE(s.plyCount, s.plies.angleRadians, s.stressLaminate, s.stressMaterial);
}

// ---- Double-precision lamination theory -----------------------------------

using Mat3 = std::array<std::array<double, 3>, 3>;
using Vec3 = std::array<double, 3>;

inline Mat3 multiply(const Mat3& a, const Mat3& b) {
  Mat3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

inline Vec3 multiply(const Mat3& a, const Vec3& v) {
  Vec3 r{};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) r[i] += a[i][k] * v[k];
  return r;
}

inline Mat3 transpose(const Mat3& a) {
  Mat3 t{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
  return t;
}

// Reduced stiffness as the inverse of the plane-stress compliance.
inline Mat3 reducedStiffness(double e1, double e2, double nu12, double g12) {
  const double s11 = 1.0 / e1, s12 = -nu12 / e1, s22 = 1.0 / e2;
  const double det = s11 * s22 - s12 * s12;
  return {{{s22 / det, -s12 / det, 0.0}, {-s12 / det, s11 / det, 0.0}, {0.0, 0.0, g12}}};
}

inline Mat3 reducedStiffness(const Lamina& l) { return reducedStiffness(l.E11, l.E22, l.NU12, l.G12); }

// Stress transformation from laminate axes into axes turned by theta:
// sigma_material = T sigma_laminate, engineering strain_laminate = T^T strain_material.
inline Mat3 stressRotation(double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  return {{{c * c, s * s, 2.0 * c * s}, {s * s, c * c, -2.0 * c * s}, {-c * s, c * s, c * c - s * s}}};
}

// Transformed stiffness T^-1 Q T^-T; the inverse rotation is the rotation by -theta.
inline Mat3 transformedStiffness(const Mat3& q, double theta) {
  const Mat3 back = stressRotation(-theta);
  return multiply(multiply(back, q), transpose(back));
}

// Free strain of a ply in laminate axes from its material-axis coefficients.
inline Vec3 transformedExpansion(double a1, double a2, double theta) {
  return multiply(transpose(stressRotation(theta)), Vec3{a1, a2, 0.0});
}

inline double maxAbs(const Mat3& a) {
  double m = 0.0;
  for (const auto& row : a)
    for (double v : row) m = std::fmax(m, std::fabs(v));
  return m;
}

// Strengths of the carbon lamina (MPa): SIG11+, SIG11-, SIG22+, SIG22-, SIG12.
inline constexpr float kCarbonStrengths[kStrengthCount] = {1500.0f, 1500.0f, 40.0f, 246.0f, 68.0f};

// An analysis input: a stack of (material, angle in degrees) carbon plies as
// stored, Nxx growing, no temperature or moisture change, retention factors
// (fibre, matrix, shear). Ready for runAnalysis.
inline AnalysisState laminate(std::initializer_list<std::pair<int, float>> plies, int criterion,
                              float fibre = 1.0f, float matrix = 0.2f, float shear = 0.3f) {
  AnalysisState s;
  setMaterial(s, 1, kCarbon);
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = kCarbonStrengths[k - 1];
  s.reduction(1) = fibre, s.reduction(2) = matrix, s.reduction(3) = shear;
  for (const auto& [material, degrees] : plies) {
    ++s.plyCount;
    s.plies.material(s.plyCount) = material;
    s.plies.angleDegrees(s.plyCount) = degrees;
    s.plies.angleRadians(s.plyCount) = degreesToRadians(degrees);
    s.totalThickness += s.materials.thickness(material);
  }
  s.load(1) = 1.0f;
  s.criterion = criterion;
  return s;
}

// One data record of the history; ply is 0 for a load-drop record.
struct HistoryRecord {
  float load = 0.0f;
  float midplane[6] = {};
  int ply = 0;
  float angle = 0.0f;
};

// The data records of a history (no title or header), read by the columns of
// the record layout that wrote them.
inline std::vector<HistoryRecord> parseRecords(const std::string& history) {
  const std::vector<FieldPosition> fields = fieldPositions(kHistoryDataRecord);
  const auto field = [&fields](const std::string& line, HistoryField which) {
    const FieldPosition& f = fields[static_cast<std::size_t>(which)];
    return line.substr(f.firstColumn - 1, f.width);
  };
  std::vector<HistoryRecord> records;
  std::istringstream in(history);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    HistoryRecord r;
    r.load = std::stof(field(line, HistoryField::Load));
    for (int k = 0; k < 6; ++k) r.midplane[k] = std::stof(field(line, static_cast<HistoryField>(k + 1)));
    const FieldPosition& ply = fields[static_cast<std::size_t>(HistoryField::Ply)];
    if (line.size() >= ply.firstColumn + ply.width - 1) {
      r.ply = std::stoi(field(line, HistoryField::Ply));
      r.angle = std::stof(field(line, HistoryField::Angle));
    }
    records.push_back(r);
  }
  return records;
}

}  // namespace plyfail::testing
