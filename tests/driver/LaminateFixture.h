#pragma once
// Filled analysis states for driving the failure loop without the dialogue,
// and a reader for the records it writes.

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "driver/AnalysisState.h"
#include "mechanics/PlyStiffness.h"

namespace plyfail::testing {

// T300/5208 carbon/epoxy in MPa and mm.
inline void setCarbonEpoxy(AnalysisState& s, int m, float thickness = 0.125f) {
  s.materials.E11(m) = 181000.0f;
  s.materials.E22(m) = 10300.0f;
  s.materials.NU12(m) = 0.28f;
  s.materials.G12(m) = 7170.0f;
  s.materials.ALFA11(m) = 0.02e-6f;
  s.materials.ALFA22(m) = 22.5e-6f;
  s.materials.BETA11(m) = 0.0f;
  s.materials.BETA22(m) = 0.006f;
  s.materials.thickness(m) = thickness;
  const float strengths[] = {1500.0f, 1500.0f, 40.0f, 246.0f, 68.0f};
  for (int k = 1; k <= 5; ++k) s.strengths(k, m) = strengths[k - 1];
}

// A stack of (material, angle) plies as stored, Nxx growing, no temperature
// or moisture change, retention factors (fibre, matrix, shear).
inline AnalysisState laminate(std::initializer_list<std::pair<int, float>> plies, int criterion,
                              float fibre = 1.0f, float matrix = 0.2f, float shear = 0.3f) {
  AnalysisState s;
  s.materialCount = 1;
  setCarbonEpoxy(s, 1);
  s.reduction(1) = fibre, s.reduction(2) = matrix, s.reduction(3) = shear;
  for (const auto& [material, degrees] : plies) {
    ++s.plyCount;
    s.plies.material(s.plyCount) = material;
    s.plies.angleDegrees(s.plyCount) = degrees;
    s.plies.angleRadians(s.plyCount) = 3.1415927f * degrees / 180.0f;
  }
  s.load(1) = 1.0f;
  s.criterion = criterion;
  return s;
}

// What the run sequence does between the dialogue and the loop.
inline void prepare(AnalysisState& s) {
  s.totalThickness = 0.0f;
  for (int i = 1; i <= s.plyCount; ++i) {
    s.totalThickness += s.materials.thickness(s.plies.material(i));
    s.plies.failed(i) = 0;
  }
  s.failureCount = 0;
  s.hygroFailure = 0;
  QUEW(s.materials.E11, s.materials.E22, s.materials.NU12, s.materials.G12, s.q, s.materialCount,
       s.reduction);
}

// One data record of the history; ply is 0 for a load-drop record.
struct HistoryRecord {
  float load = 0.0f;
  float midplane[6] = {};
  int ply = 0;
  float angle = 0.0f;
};

inline std::vector<HistoryRecord> parseRecords(const std::string& history) {
  std::vector<HistoryRecord> records;
  std::istringstream in(history);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    HistoryRecord r;
    r.load = std::stof(line.substr(1, 12));
    const int starts[] = {15, 26, 37, 48, 57, 66};
    const int widths[] = {9, 9, 9, 7, 7, 7};
    for (int k = 0; k < 6; ++k) r.midplane[k] = std::stof(line.substr(starts[k], widths[k]));
    if (line.size() > 73 && line.find_first_not_of(' ', 73) != std::string::npos) {
      r.ply = std::stoi(line.substr(78, 2));
      r.angle = std::stof(line.substr(82, 4));
    }
    records.push_back(r);
  }
  return records;
}

}  // namespace plyfail::testing
