#pragma once
// A search in shares: --part I/N searches one share and prints what it
// settled as a part file; --merge reads the part files of one search and
// merges them into its result.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/Options.h"
#include "evaluation/Result.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// Searches the share that options.part names and prints its part file on
// `out`; gives the exit status.
[[nodiscard]] int runPart(const Problem& problem, const SearchControl& control, const Options& options,
                          std::ostream& out, std::ostream& err);

// The result of the part files `names` ("-" the standard input), or
// nothing, having said on `err` why a part cannot be used.
[[nodiscard]] std::optional<Result> mergeNamedParts(const Problem& problem, const SearchControl& control,
                                                    const std::vector<std::string>& names, std::ostream& err);

}  // namespace plyfail::design
