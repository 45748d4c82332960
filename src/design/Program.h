#pragma once
// plyfail-design once its command line is understood: read the material
// files, search, report, and write the CSV table and LAMINATE if asked.

#include <atomic>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/Report.h"
#include "evaluation/Result.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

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

// Exit statuses.
inline constexpr int kOptimumStatus = 0;      // the fewest plies found and proven (or the ranking of --plies)
inline constexpr int kInputStatus = 1;        // a data file or an output cannot be used
inline constexpr int kUsageStatus = 2;        // a wrong command line
inline constexpr int kNoneCarriesStatus = 3;  // no stack within the ply limit carries every case
inline constexpr int kTimeLimitStatus = 4;    // the time limit came before the end of the search
// Stopped by SIGINT or SIGTERM: 128 + the signal's number (130, 143), as a
// shell reports a program that such a signal ends.

// The whole run: `problem` and `control` as the command line gives them
// (the problem's environment is read here; the control's stop flag and
// progress display come from `options`). Returns the exit status; messages
// go to `err`.
int runDesign(Problem problem, SearchControl control, const Options& options, std::ostream& out,
              std::ostream& err, std::string_view version);

}  // namespace plyfail::design
