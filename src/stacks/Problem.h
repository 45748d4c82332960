#pragma once
// What a laminate design is asked to do: the material and its environment,
// the load cases and how they must be carried, and the space of stacks to
// search with its layup rules (how the search runs is search/SearchControl.h).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buckling/PlateBuckling.h"
#include "model/AnalysisState.h"
#include "model/Defaults.h"

namespace plyfail::design {

enum class Requirement {
  FirstPly,  // the first failure under load comes at a factor of at least F
  Ultimate,  // some ply fails under load at a factor of at least F
};

struct Problem {
  // Materials, strengths, retention factors, criterion and the changes of
  // temperature and moisture, as the data files and options leave them; the
  // stack and the load are the search's own.
  AnalysisState environment;
  int material = 1;  // every ply is of this material, with its thickness
  // Reference loads (Nxx, Nyy, Nxy, Mxx, Myy, Mxy), each growing in
  // proportion from zero; none of them all zeros.
  std::vector<Vector6> loadCases;
  Requirement requirement = Requirement::FirstPly;
  double safetyFactor = defaults::kSafetyFactor;  // F > 0: a case is carried at a load factor of at least F
  // The laminate as a simply supported plate a x b: a case is carried only
  // if the plate also does not buckle below F times the case's Nxx, Nyy and
  // Nxy (evaluation/Buckling.h says with which series).
  std::optional<buckling::PlateSize> plate;
  // The relative accuracy to which a buckling factor is refined before it
  // may let a stack carry (a test sets one that no factor reaches).
  double bucklingTolerance = buckling::kConvergenceTolerance;
  // Stiffness that a stack must have at least, as a rule of the space (a
  // stack below it is not considered): in-plane Ex, Ey, Gxy from the
  // inverse of A times H, and bending D11, D22, D66; none: no requirement.
  struct MinStiffness {
    std::optional<double> Ex{}, Ey{}, Gxy{}, D11{}, D22{}, D66{};
    bool bending() const { return D11 || D22 || D66; }
    bool any() const { return Ex || Ey || Gxy || bending(); }
  };
  MinStiffness minStiffness;

  // The angles a ply may take, in degrees, in the order that breaks ties;
  // each as LAMINATE keeps it (storedAngle, search/Design.h), no two alike.
  std::vector<float> angles;
  bool balanced = false;                 // as many plies at +a as at -a, for a other than 0 and 90
  std::optional<double> minShare;        // percent of the plies that every angle holds at least
  std::optional<int> maxRun;             // adjacent plies of one angle at most, the mid-plane pair included
  std::vector<float> surface;            // the outermost ply of each face takes one of these (empty: any)
  bool pairs = false;                    // every ply at +a (a other than 0 and 90) lies next to one at -a
  std::optional<double> disorientation;  // degrees at most between adjacent plies, on the 180-degree circle
  std::optional<double> maxCoupling;     // max(|D16|/D11, |D26|/D22) at most this
  int maxPlies = defaults::kMaxPliesSearched;  // even; the search goes up to this many plies
  std::optional<int> exactPlies;               // rank the stacks of exactly this many plies instead

  // Partial halves are ruled out, unanalysed, by proven upper bounds on the
  // factors of their completions (bounds/Bound.h); off, every stack is
  // analysed. Either way the same laminates are listed.
  bool bounds = true;
  // The bounds' allowance for the rounding of the single-precision
  // analysis, relative to the scale of a stack's strains and stresses: they
  // are computed in double precision on exact lamination theory and widened
  // by this much (the argument is in the manual, "Ruling out partial halves").
  double roundingAllowance = 1e-3;
};

// The stiffnesses a stack may be asked to have at least, by the names that
// --min-stiffness and min_stiffness= take, in the order the report gives
// them.
struct StiffnessName {
  std::string_view name;
  std::optional<double> Problem::MinStiffness::*wanted;
};
inline constexpr std::array<StiffnessName, 6> kStiffnessNames = {{{"Ex", &Problem::MinStiffness::Ex},
                                                                  {"Ey", &Problem::MinStiffness::Ey},
                                                                  {"Gxy", &Problem::MinStiffness::Gxy},
                                                                  {"D11", &Problem::MinStiffness::D11},
                                                                  {"D22", &Problem::MinStiffness::D22},
                                                                  {"D66", &Problem::MinStiffness::D66}}};

// The stiffness that `name` names; null when it names none.
[[nodiscard]] inline const StiffnessName* stiffnessNamed(std::string_view name) {
  for (const StiffnessName& s : kStiffnessNames) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// "Ex Ey Gxy D11 D22 D66", for a message naming them all.
[[nodiscard]] inline std::string stiffnessNameList() {
  std::string list;
  for (const StiffnessName& s : kStiffnessNames) list += (list.empty() ? "" : " ") + std::string(s.name);
  return list;
}

}  // namespace plyfail::design
