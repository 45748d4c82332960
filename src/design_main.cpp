// plyfail-design: the symmetric laminate with the fewest plies that carries
// every load case, proven optimal, from the material data files.

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>

#include "Version.h"
#include "cli/CommandLines.h"
#include "design/Program.h"

namespace {

std::atomic<int> interrupted{0};

// The first SIGINT or SIGTERM asks the search to stop as at its time limit
// and report; a second one ends the program at once, as the user expects of
// a second Ctrl-C.
extern "C" void stopSearch(int signal) {
  if (interrupted.load() != 0) ::_exit(128 + signal);
  interrupted.store(signal);
}

void handleStopSignals() {
  struct sigaction action {};
  action.sa_handler = stopSearch;
  sigemptyset(&action.sa_mask);
  // A write to the terminal or a pipe that the signal interrupts goes on
  // rather than failing: a failed write would leave the stream in error and
  // lose the rest of what the program prints, the report included.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  plyfail::design::Problem problem;
  plyfail::design::SearchControl control;
  plyfail::design::Options options;
  if (const auto status = plyfail::cli::parseDesignCommandLine(argc, argv, problem, control, options))
    return *status;
  options.showProgress = isatty(STDERR_FILENO) == 1;
  static_assert(std::atomic<int>::is_always_lock_free);
  handleStopSignals();
  options.interrupt = &interrupted;
  return plyfail::design::runDesign(problem, control, options, std::cout, std::cerr, plyfail::kVersion);
}
