#pragma once
// A carpet plot's numbers: one quantity of the laminates made of 0, +-45 and
// 90 degree plies of one material, for every mix of their shares in steps
// of 10 %, the picture designers choose a layup from. Each mix is the
// symmetric stack [0/45/-45/90]s with the plies' thicknesses in the
// proportion of the shares (a share of 0 leaves its plies out) and the
// total thickness of the data files' laminate: its in-plane stiffness, and
// its failure under in-plane loads, depend only on the shares, not on the
// number or order of the plies.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/AnalysisState.h"

namespace plyfail::laminate {

enum class CarpetQuantity { Ex, Ey, Gxy, Nuxy, FirstPly };

// "Ex", "Ey", "Gxy", "nuxy", "first-ply"; the quantity a word names.
std::string_view carpetWord(CarpetQuantity quantity);
std::optional<CarpetQuantity> carpetQuantityFromWord(std::string_view word);

inline constexpr int kCarpetStep = 10;  // percent

struct CarpetPoint {
  int share0 = 0, share45 = 0, share90 = 0;  // percent; share45 counts +45 and -45 together
  bool found = false;                        // a first-ply factor under load; always for a stiffness
  double value = 0.0;
};

// The data files' own laminate, when it is one of the carpet's kind (one
// material, angles 0, 45, -45 and 90 only, as much +45 as -45): its shares
// by thickness, which need not be steps of the grid, and its value.
struct OwnLaminate {
  double share0 = 0.0, share45 = 0.0, share90 = 0.0;
  bool found = false;
  double value = 0.0;
};

struct Carpet {
  CarpetQuantity quantity = CarpetQuantity::Ex;
  int material = 1;                 // of the data files' ply 1
  float thickness = 0.0f;           // H, of the data files' laminate
  int criterion = 0;                // for the first-ply failure
  Vector6 load;                     // its reference load
  std::vector<CarpetPoint> points;  // share45 0, 10, ... 100; within each, share0 0, 10, ...
  std::optional<OwnLaminate> own;
};

// The stack of one mix in `state` (the input's materials and environment,
// the material of its ply 1 copied once per angle group with its thickness).
void layUpMix(const AnalysisState& input, int share0, int share45, AnalysisState& state);

// `load` is needed for the first-ply factor only (the multiple of it at
// which the first ply fails, residual stresses held); `criterion` as in the
// report.
Carpet computeCarpet(const AnalysisState& input, CarpetQuantity quantity, const Vector6& load, int criterion);

// One row per mix: share_0, share_45, share_90 (percent) and the value (9
// significant digits; empty where there is none), after comment lines.
void writeCarpetCsv(std::ostream& out, const Carpet& carpet, std::string_view version);

}  // namespace plyfail::laminate
