// plyfail-design's run stopped by a signal or the time limit at chosen
// points, driven by hooks (an injected clock, a stop flag set from it), not
// by the machine's speed: a stop asked for is never answered with status 0
// or a replaced LAMINATE, even when it comes after the search has finished;
// --part reports the signal's status; a search stopped once the fewest
// count is proven writes the best stack found.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "design/Program.h"
#include "support/LoadCases.h"
#include "support/MaterialFiles.h"
#include "support/ScratchDirectory.h"

namespace plyfail::design {
namespace {

using namespace testing;
using plyfail::testing::ScratchDirectory;
using plyfail::testing::writeMaterial;

const char* kOldLaminate =
    "Y\r\n           2\r\n           1   0.000000    \r\n           1   0.000000    \r\n";

struct RunOutput {
  int status = -1;
  std::string out, err;
};

// A design of `loads` under maximum stress, every stack analysed, whose
// clock reads a millisecond more at each call and tells `onRead` the number
// of each reading.
struct Stage {
  ScratchDirectory dir;
  Problem problem;
  SearchControl control;
  Options options;
  std::atomic<int> interrupt{0};
  std::shared_ptr<std::atomic<long long>> reads = std::make_shared<std::atomic<long long>>(0);
  std::function<void(long long)> onRead;

  explicit Stage(Vector6 loads) {
    writeMaterial(dir);
    dir.write("LAMINATE", kOldLaminate);
    problem.loadCases = {loads};
    problem.angles = {0, 45, -45, 90};
    problem.bounds = false;
    control.threads = 1;
    control.timeLimit = 1e9;
    control.clock = [this] {
      const long long n = ++*reads;
      if (onRead) onRead(n);
      return 1e-3 * static_cast<double>(n);
    };
    options.criterion = MAXIMUM_STRESS;
    options.directory = dir.path();
    options.language = Language::English;
    options.writeLaminate = true;
    options.interrupt = &interrupt;
  }

  RunOutput run() {
    *reads = 0;
    std::ostringstream out, err;
    RunOutput r;
    r.status = runDesign(problem, control, options, out, err, "test");
    r.out = out.str();
    r.err = err.str();
    return r;
  }
};

TEST(DesignStop, StopAfterTheSearchFinishedIsStillHonoured) {
  Stage stage(load({{Mxx, 40.0f}}));
  const RunOutput whole = stage.run();
  ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
  const long long lastReading = stage.reads->load();
  const std::string written = stage.dir.read("LAMINATE");
  ASSERT_NE(written, kOldLaminate);

  // The same search, SIGTERM asked at its very last reading of the clock:
  // once everything is settled, before any output is written.
  stage.dir.write("LAMINATE", kOldLaminate);
  stage.onRead = [&](long long n) {
    if (n == lastReading) stage.interrupt = 15;
  };
  const RunOutput late = stage.run();
  SCOPED_TRACE(late.out);
  EXPECT_EQ(late.status, 143);
  EXPECT_EQ(stage.dir.read("LAMINATE"), kOldLaminate);
  EXPECT_NE(late.out.find("Search interrupted (SIGTERM)."), std::string::npos);
  EXPECT_NE(late.out.find("LAMINATE not written: the search was interrupted."), std::string::npos);
  // What the search settled is still true, and still said.
  EXPECT_NE(late.out.find("plies is the fewest that carries every case."), std::string::npos);
  EXPECT_NE(late.out.find("the ranking is complete"), std::string::npos);
}

TEST(DesignStop, PartStoppedBySignalReportsTheSignal) {
  Stage stage(load({{Mxx, 5000.0f}}));
  stage.options.part = std::pair{1, 2};
  stage.options.writeLaminate = false;
  stage.onRead = [&](long long n) {
    if (n == 200) stage.interrupt = 2;
  };
  const RunOutput r = stage.run();
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_NE(r.out.find("share 1 2"), std::string::npos) << r.out.substr(0, 200);
}

TEST(DesignStop, FewestCountProvenAtTheTimeLimitWritesTheBestFound) {
  // The clock jumps past the limit once the progress display has shown a
  // carrying stack of the count being searched (16 plies, every stack
  // analysed): the count is proven the fewest, its ranking is open.
  Stage stage(load({{Mxx, 900.0f}, {Nyy, 100.0f}}));
  stage.control.timeLimit = 1e6;
  auto carrierSeen = std::make_shared<std::atomic<bool>>(false);
  stage.control.progress = [carrierSeen](const Progress& p) {
    if (p.bestReserve >= 1.0) *carrierSeen = true;
  };
  auto reads = stage.reads;
  stage.control.clock = [reads, carrierSeen] {
    const double step = 1e-3 * static_cast<double>(++*reads);
    return carrierSeen->load() ? 1e7 : step;
  };
  const RunOutput r = stage.run();
  SCOPED_TRACE(r.out);
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("Proven: 16 plies is the fewest that carries every case."), std::string::npos);
  EXPECT_NE(r.out.find("not finished"), std::string::npos);
  EXPECT_NE(r.out.find("LAMINATE now holds laminate 1 of the best found: its ply count (16) is proven the "
                       "fewest, its rank among the 16-ply stacks is not."),
            std::string::npos);
  std::istringstream laminate(stage.dir.read("LAMINATE"));
  std::string marker;
  int plies = 0;
  laminate >> marker >> plies;
  EXPECT_EQ(plies, 16);
}

TEST(DesignStop, BestFoundAheadIsWrittenByRankAtTheTimeLimit) {
  // The proof is far below the 44 plies that carry when the limit comes;
  // the look ahead found stacks of more plies that carry, and --rank 2
  // writes the second of them.
  Stage stage(load({{Mxx, 6000.0f}, {Nyy, 400.0f}}));
  stage.problem.bounds = true;
  stage.problem.balanced = true;
  stage.problem.maxRun = 4;
  stage.control.timeLimit = 1.0;
  stage.options.rank = 2;
  const RunOutput r = stage.run();
  SCOPED_TRACE(r.out);
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("Found by looking ahead, not proven the fewest nor ranked: stacks of "),
            std::string::npos);
  EXPECT_NE(r.out.find("LAMINATE now holds laminate 2 of the best found: it carries every case; neither its "
                       "ply count ("),
            std::string::npos);
  // The second listed stack, as the report prints it, is the one written.
  const std::size_t second = r.out.find("\n2. ");
  ASSERT_NE(second, std::string::npos);
  const int listedPlies = std::stoi(r.out.substr(second + 4));
  const std::size_t begin = r.out.find_first_not_of(' ', r.out.find('\n', second + 1) + 1);
  const std::string stack = r.out.substr(begin, r.out.find(' ', begin) - begin);
  std::istringstream laminate(stage.dir.read("LAMINATE"));
  std::string marker, written;
  int plies = 0, material = 0;
  float angle = 0.0f;
  laminate >> marker >> plies;
  while (laminate >> material >> angle) {
    std::ostringstream text;
    text << angle;
    written += (written.empty() ? "" : "/") + text.str();
  }
  EXPECT_GE(listedPlies, 44);
  EXPECT_EQ(plies, listedPlies);
  EXPECT_EQ(written, stack);
}

}  // namespace
}  // namespace plyfail::design
