/*
 * Runs one share of a search and prints it, or reads the shares back and joins them into one
 * result. runPart searches, writes the part and turns the outcome into an exit status.
 * mergeNamedParts reads the named parts in turn through readNamedPart and merges them only when
 * all were accepted; the first one refused ends the reading, with its reason on `err`.
 */
#include "design/PartRun.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "datafiles/SafeSave.h"
#include "design/ProgressLine.h"
#include "search/Design.h"
#include "search/PartCheck.h"
#include "search/Parts.h"

namespace plyfail::design {

namespace {

// The part file `name`, checked against the problem; nothing, having said
// why on `err`, when it cannot be used.
std::optional<PartResult> readNamedPart(const Problem& problem, const SearchControl& control,
                                        const std::string& name, std::ostream& err) {
  const auto refuse = [&err, &name](const std::string& reason) {
    err << "plyfail-design: cannot use the part '" << name << "': " << reason << '\n';
    return std::nullopt;
  };
  // Only a regular file (or the standard input) is read, and only as much
  // of it as a part of this problem can be.
  std::istringstream file;
  if (name != "-") {
    FileContent read = readRegularFile(name, largestPart(control));
    if (!read.content) return refuse(read.reason);
    file.str(std::move(*read.content));
  }
  // A std::runtime_error, the type readPart throws on a malformed line, becomes a refusal that
  // names the part.
  try {
    return readCheckedPart(name == "-" ? std::cin : file, problem, control);
  } catch (const std::runtime_error& wrong) {
    return refuse(wrong.what());
  }
}

}  // namespace

int runPart(const Problem& problem, const SearchControl& control, const Options& options, std::ostream& out,
            std::ostream& err) {
  const PartResult part = designPart(problem, control, options.part->first, options.part->second);
  // Read once, before the part is written, so a signal that arrives during the output does not
  // change the status.
  const int signal = stopSignal(options);
  if (options.showProgress) clearProgress(err);
  writePart(out, part);
  out.flush();
  // Tested after the flush, since buffered text may fail only then; a failed write outranks a
  // signal in the status.
  if (!out) {
    err << "plyfail-design: cannot write the part to the standard output\n";
    return kInputStatus;
  }
  // A stopped search has still printed its part by now; SIGINT, number 2, gives 130.
  if (signal != 0) return 128 + signal;
  // One unfinished level is enough for the time-limit status.
  const bool complete = std::all_of(part.levels.begin(), part.levels.end(),
                                    [](const PartLevel& level) { return level.complete; });
  return complete ? kOptimumStatus : kTimeLimitStatus;
}

std::optional<Result> mergeNamedParts(const Problem& problem, const SearchControl& control,
                                      const std::vector<std::string>& names, std::ostream& err) {
  std::vector<PartResult> parts;
  for (const std::string& name : names) {
    std::optional<PartResult> part = readNamedPart(problem, control, name, err);
    if (!part) return std::nullopt;
    parts.push_back(std::move(*part));
  }
  try {
    return mergeParts(problem, control, parts);
  } catch (const std::invalid_argument& wrong) {
    err << "plyfail-design: --merge: " << wrong.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace plyfail::design
