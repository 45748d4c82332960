#pragma once
// plyfail-laminate once its command line is understood: read the four data
// files, compute the report, print it and write the table.

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "buckling/PlateBuckling.h"
#include "datafiles/DataFiles.h"
#include "laminate/Carpet.h"
#include "laminate/Wording.h"
#include "model/AnalysisState.h"
#include "model/Defaults.h"

namespace plyfail::laminate {

struct Options {
  // The criteria shown, in this order (`all`: the three of the analysis).
  std::array<int, kCriterionCount> criteria{defaults::kCriterion};
  int criterionCount = 1;
  PuckSlopes puckSlopes = defaults::kPuckSlopes;
  // --stack: these angles (degrees, bottom ply first), every ply of
  // `material`, in place of LAMINATE's stack.
  std::optional<std::vector<float>> stack;
  int material = defaults::kMaterial;
  std::optional<Vector6> load;  // the reference load; none: no load section
  // --margins: the margins report of these cases instead of the report.
  bool margins = false;
  std::vector<Vector6> loadCases;
  float safetyFactor = static_cast<float>(defaults::kSafetyFactor);
  bool ultimate = false;  // --require ultimate: the ultimate load's margins besides
  DiscountRule discount = DiscountRule::AllModuli;
  // A plate of this size buckling under the load's Nxx, Nyy, Nxy (with a load only).
  std::optional<buckling::PlateSize> plate;
  // Both or neither; neither means no change of temperature.
  std::optional<float> stressFreeTemperature;
  std::optional<float> serviceTemperature;
  float moisture = 0.0f;                  // percent, the change from a dry laminate
  std::optional<std::string> csv;         // "-" for standard output
  std::filesystem::path directory = ".";  // the data files; a relative table goes there too
  Language language = Language::Spanish;
  // Instead of the report: the carpet plot of this quantity, drawn to
  // carpetSvg ("-" for standard output), its table to `csv`.
  std::optional<CarpetQuantity> carpet;
  std::string carpetSvg = "CARPET.svg";
};

inline constexpr int kInputStatus = 1;

// Fills `state` from the data files of the options' directory and the
// options' temperatures and moisture; or the data file that cannot be used,
// and why.
[[nodiscard]] std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& state);

// The whole run after the options: 0, or kInputStatus with one line on
// `err` for a data file that cannot be used, a stiffness that cannot be
// inverted or a table that cannot be written.
int runLaminate(const Options& options, std::ostream& out, std::ostream& err, std::string_view version);

}  // namespace plyfail::laminate
