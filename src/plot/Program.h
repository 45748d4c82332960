#pragma once
// plyfail-plot once its command line is understood: read the history, then
// draw it or print its key numbers.

#include <iosfwd>
#include <optional>
#include <string>

#include "plot/Columns.h"
#include "plot/Wording.h"

namespace plyfail::plot {

struct Options {
  std::string input = "FAILURE.txt";  // "-" for standard input
  std::optional<std::string> output;  // default: the input's name with .svg for .txt
  std::optional<Deformation> column;  // default: the one that goes with the loaded resultant
  Language language = Language::Spanish;
  bool summary = false;
};

inline constexpr int kInputStatus = 1;

// The whole run after the options: 0, or kInputStatus with one line on `err`
// for a history that cannot be read or is malformed, or an output that
// cannot be written. Warnings about fields left out go to `err` as well.
int runPlot(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace plyfail::plot
