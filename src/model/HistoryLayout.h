#pragma once
// The data records of FAILURE.txt, written by the analysis and read back by
// plyfail-plot: one layout, one set of column names.

#include <array>
#include <string_view>

namespace plyfail {

// Load, the six mid-plane strains and curvatures, the ply number and angle.
// A load-drop record passes only the first seven values, so it ends after
// the last curvature field.
inline constexpr std::string_view kHistoryDataRecord =
    "1X, E12.6, 3(2X, F9.6), 3(2X, F7.3), 5X, I2, 2X, F4.0";

// The fields of kHistoryDataRecord, in order.
enum class HistoryField { Load, EPSxx, EPSyy, GAMxy, Kxx, Kyy, Kxy, Ply, Angle };
inline constexpr int kHistoryFieldCount = 9;

// The resultants in the order of the load vector (Nxx = component 1) and the
// mid-plane deformations in the order of the record's columns.
inline constexpr std::array<std::string_view, 6> kResultantNames = {"Nxx", "Nyy", "Nxy", "Mxx", "Myy", "Mxy"};
inline constexpr std::array<std::string_view, 6> kDeformationNames = {"EPSxx", "EPSyy", "GAMxy",
                                                                      "Kxx",   "Kyy",   "Kxy"};

}  // namespace plyfail
