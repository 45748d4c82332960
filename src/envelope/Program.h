#pragma once
// plyfail-envelope once its command line is understood: read the four data
// files, analyse every direction, write the CSV table and the picture.

#include <atomic>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/DataFiles.h"
#include "drawing/SvgCanvas.h"
#include "envelope/DesignLoads.h"
#include "envelope/Envelope.h"
#include "model/AnalysisState.h"
#include "model/Defaults.h"
#include "wording/Language.h"

namespace plyfail::envelope {

using wording::Language;

struct Options {
  Plane plane;
  int criterion = defaults::kCriterion;
  PuckSlopes puckSlopes = defaults::kPuckSlopes;
  // --stack: these angles (degrees, bottom ply first), every ply of
  // `material`, in place of LAMINATE's stack.
  std::optional<std::vector<float>> stack;
  int material = defaults::kMaterial;
  DiscountRule discount = DiscountRule::AllModuli;
  // Both or neither; neither means no change of temperature.
  std::optional<float> stressFreeTemperature;
  std::optional<float> serviceTemperature;
  float moisture = 0.0f;  // percent, the change from a dry laminate
  int directions = defaults::kDirections;
  int threads = 1;
  std::optional<std::string> csv;         // "-" for standard output
  std::string svg = "ENVELOPE.svg";       // "-" for standard output
  std::filesystem::path directory = ".";  // the data files; relative outputs go there too
  std::vector<DesignLoad> loads;          // drawn with their reserves
  Language language = Language::Spanish;
  // Neither is set by the native program. `progress` is told of every
  // direction finished (the browser's display); once `interrupt` turns
  // non-zero (a signal's number) no further direction starts, nothing is
  // written and the status is 128 + it, as a shell reports a program that
  // the signal ends.
  EnvelopeProgress progress;
  const std::atomic<int>* interrupt = nullptr;
};

inline constexpr int kInputStatus = 1;

// The whole run after the options: 0, or kInputStatus with one line on `err`
// for a data file or an output that cannot be used. Notices (the plies that
// fail under temperature and moisture alone, the directions stopped early)
// go to `err` as well.
int runEnvelope(const Options& options, std::ostream& out, std::ostream& err, std::string_view version);

// Fills `state` from the data files of the options' directory and the
// options' criterion, temperatures and moisture; or the data file that
// cannot be used, and why.
[[nodiscard]] std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& state);

}  // namespace plyfail::envelope
