#pragma once
// What plyfail-design's command line asks beyond the problem itself, and
// the program's exit statuses.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stacks/Problem.h"
#include "wording/Language.h"

namespace plyfail::design {

using wording::Language;

struct Options {
  int criterion = TSAI_WU;
  PuckSlopes puckSlopes;
  DiscountRule discount = DiscountRule::AllModuli;
  // Both or neither; neither means no change of temperature.
  std::optional<float> stressFreeTemperature;
  std::optional<float> serviceTemperature;
  float moisture = 0.0f;
  std::optional<std::string> csv;  // "-" for standard output
  bool writeLaminate = false;
  int rank = 1;  // --rank K: the listed laminate that --write-laminate writes (search/Choice.h)
  std::filesystem::path directory = ".";  // the data files; a relative CSV goes there too
  Language language = Language::Spanish;
  bool showProgress = false;  // a one-line display on `err`, refreshed in place
  // Set to the signal's number by the program's handlers of SIGINT and
  // SIGTERM: the search stops and reports, and the status is 128 + it.
  const std::atomic<int>* interrupt = nullptr;
  // --part I/N: search the I-th of N shares and print what it settled (a
  // part file, search/Parts.h) instead of a report.
  std::optional<std::pair<int, int>> part;
  // --merge FILE...: the part files of one search, merged into its report
  // (paths as given, "-" for the standard input) instead of a search.
  std::vector<std::string> merge;
};

// The signal that asked the run to stop, or 0.
[[nodiscard]] inline int stopSignal(const Options& options) {
  return options.interrupt != nullptr ? options.interrupt->load() : 0;
}

// Exit statuses.
inline constexpr int kOptimumStatus = 0;      // the fewest plies found and proven (or the ranking of --plies)
inline constexpr int kInputStatus = 1;        // a data file or an output cannot be used
inline constexpr int kUsageStatus = 2;        // a wrong command line
inline constexpr int kNoneCarriesStatus = 3;  // no stack within the ply limit carries every case
inline constexpr int kTimeLimitStatus = 4;    // the time limit came before the end of the search
// Stopped by SIGINT or SIGTERM: 128 + the signal's number (130, 143), as a
// shell reports a program that such a signal ends.

}  // namespace plyfail::design
