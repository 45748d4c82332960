// The browser build's entry points: one whole run of any of the programs in
// the module's current directory, as its main would run it, with the
// standard streams held in memory. Several runs may follow one another in
// one module instance, so each leaves the streams as it found them.

#include <emscripten.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Version.h"
#include "cli/CommandLines.h"
#include "design/Program.h"
#include "driver/RunSequence.h"
#include "envelope/Program.h"
#include "laminate/Program.h"
#include "plot/Program.h"

// The page's progress display, and its Stop button: the script's answer is
// non-zero once Stop was pressed.
EM_JS(int, reportDesignProgress,
      (int plies, double done, double total, double settled, double bestReserve, double seconds), {
        return Module.designProgress
                   ? Module.designProgress(plies, done, total, settled, bestReserve, seconds)
                   : 0;
      });

// The same for an envelope: the directions finished and their number.
EM_JS(int, reportEnvelopeProgress, (int done, int total),
      { return Module.envelopeProgress ? Module.envelopeProgress(done, total) : 0; });

namespace {

std::string captured[3];  // [1] the output and [2] the error output of the last run

// The module has no threads: the programs' results are the same for any
// number of them.
constexpr int kThreads = 1;

std::atomic<int> interrupted{0};

int runDesign(int argc, char** argv) {
  plyfail::design::Problem problem;
  plyfail::design::SearchControl control;
  plyfail::design::Options options;
  if (const auto status = plyfail::cli::parseDesignCommandLine(argc, argv, problem, control, options))
    return *status;
  control.threads = kThreads;
  interrupted.store(0);
  options.interrupt = &interrupted;
  // Stop works as SIGINT does on the native program: the search stops and
  // reports what it settled.
  control.progress = [](const plyfail::design::Progress& p) {
    if (reportDesignProgress(p.plies, p.done, p.total, p.settled, p.bestReserve, p.seconds) != 0) {
      interrupted.store(SIGINT);
    }
  };
  return plyfail::design::runDesign(problem, control, options, std::cout, std::cerr, plyfail::kVersion);
}

int runProgram(std::string_view program, int argc, char** argv) {
  if (program == "plyfail") {
    if (const auto status = plyfail::cli::parsePlyfailCommandLine(argc, argv)) return *status;
    plyfail::LineChannel input(std::cin, plyfail::kConsoleInputUnit, plyfail::kConsoleInputName, &std::cout);
    plyfail::Console console{input, std::cout, std::cerr};
    return plyfail::runPlyfail(console, ".");
  }
  if (program == "plyfail-plot") {
    plyfail::plot::Options options;
    if (const auto status = plyfail::cli::parsePlotCommandLine(argc, argv, options)) return *status;
    return plyfail::plot::runPlot(options, std::cin, std::cout, std::cerr);
  }
  if (program == "plyfail-envelope") {
    plyfail::envelope::Options options;
    if (const auto status = plyfail::cli::parseEnvelopeCommandLine(argc, argv, options)) return *status;
    options.threads = kThreads;
    interrupted.store(0);
    options.interrupt = &interrupted;
    // Stop works as SIGINT does on the native program, which it ends: no
    // further direction, no output, status 130.
    options.progress = [](int done, int total) {
      if (reportEnvelopeProgress(done, total) != 0) interrupted.store(SIGINT);
    };
    return plyfail::envelope::runEnvelope(options, std::cout, std::cerr, plyfail::kVersion);
  }
  if (program == "plyfail-laminate") {
    plyfail::laminate::Options options;
    if (const auto status = plyfail::cli::parseLaminateCommandLine(argc, argv, options)) return *status;
    return plyfail::laminate::runLaminate(options, std::cout, std::cerr, plyfail::kVersion);
  }
  if (program == "plyfail-design") return runDesign(argc, argv);
  std::cerr << program << ": no such program\n";
  return 127;
}

// Points the three standard streams at memory for one run, and puts them
// back as they were (buffers, states and formats) afterwards.
class MemoryStreams {
 public:
  explicit MemoryStreams(std::string input) : in_(std::move(input)) {
    for (int i = 0; i < 3; ++i) {
      saved_[i].copyfmt(*streams_[i]);
      buffers_[i] = streams_[i]->rdbuf();
    }
    std::cin.rdbuf(in_.rdbuf());
    std::cout.rdbuf(out_.rdbuf());
    std::cerr.rdbuf(err_.rdbuf());
    std::cin.tie(nullptr);
  }
  ~MemoryStreams() {
    std::cout.flush();
    std::cerr.flush();
    captured[1] = out_.str();
    captured[2] = err_.str();
    for (int i = 0; i < 3; ++i) {
      streams_[i]->rdbuf(buffers_[i]);
      streams_[i]->copyfmt(saved_[i]);
      streams_[i]->clear();
    }
  }
  MemoryStreams(const MemoryStreams&) = delete;
  MemoryStreams& operator=(const MemoryStreams&) = delete;

 private:
  std::istringstream in_;
  std::ostringstream out_, err_;
  std::ios* streams_[3] = {&std::cin, &std::cout, &std::cerr};
  std::ios saved_[3] = {std::ios(nullptr), std::ios(nullptr), std::ios(nullptr)};
  std::streambuf* buffers_[3] = {};
};

}  // namespace

extern "C" {

// Runs `program` with the `argc` arguments packed one after another, each
// ending with a NUL, in the current directory, with `input` as its standard
// input. Returns the exit status; the output and the error output are then
// those of plyfail_output(1) and plyfail_output(2).
EMSCRIPTEN_KEEPALIVE int plyfail_run(const char* program, const char* packedArguments, int argc,
                                     const char* input, int inputLength) {
  std::vector<std::string> words{program};
  const char* next = packedArguments;
  for (int i = 0; i < argc; ++i) {
    words.emplace_back(next);
    next += words.back().size() + 1;
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // As a shell's usual umask: the data files' saves create them with the
  // mode the process allows, which is none at all without one.
  ::umask(022);
  MemoryStreams streams(std::string(input, static_cast<std::size_t>(inputLength)));
  try {
    return runProgram(program, static_cast<int>(words.size()), argv.data());
  } catch (const std::exception& error) {
    std::cerr << "terminate called after throwing an exception: " << error.what() << '\n';
  }
  return 134;  // as the native program, aborted
}

EMSCRIPTEN_KEEPALIVE const char* plyfail_output(int stream) { return captured[stream].data(); }
EMSCRIPTEN_KEEPALIVE int plyfail_output_size(int stream) { return static_cast<int>(captured[stream].size()); }

}  // extern "C"
