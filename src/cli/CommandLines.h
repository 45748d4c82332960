#pragma once
// The command line of every program. Each function parses one program's
// arguments: nullopt when the program goes on with the options filled in;
// otherwise the status to end with at once (0 after --help or --version,
// which are answered on the standard output; 2 after a usage error, reported
// in one line on the error output).

#include <optional>

#include "design/Program.h"
#include "envelope/Program.h"
#include "laminate/Program.h"
#include "plot/Program.h"

namespace plyfail::cli {

inline constexpr int kUsageErrorStatus = 2;

[[nodiscard]] std::optional<int> parsePlyfailCommandLine(int argc, char** argv);
[[nodiscard]] std::optional<int> parsePlotCommandLine(int argc, char** argv, plot::Options& options);
[[nodiscard]] std::optional<int> parseEnvelopeCommandLine(int argc, char** argv, envelope::Options& options);
// The problem as the command line states it (its environment comes from the
// data files later), how it is searched, and the program's own options.
[[nodiscard]] std::optional<int> parseDesignCommandLine(int argc, char** argv, design::Problem& problem,
                                                        design::SearchControl& control,
                                                        design::Options& options);
[[nodiscard]] std::optional<int> parseLaminateCommandLine(int argc, char** argv, laminate::Options& options);

}  // namespace plyfail::cli
