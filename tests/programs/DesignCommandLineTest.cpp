// plyfail-design's command line when more than one option is wrong: the
// options are checked in one order, and the first wrong one is the one the
// error names, before any data file is read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {
namespace {

TEST(DesignCommandLine, FirstWrongOptionInCheckingOrderIsNamed) {
  // Each row: two wrong options, the one checked first named.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } rows[] = {
      {{"--plate", "1,x", "--load", "Nxx=y"}, "--plate: 'x' is not a number"},
      {{"--load", "Nxx=3", "--criterion", "bogus", "--safety-factor", "x"}, "--criterion"},
      {{"--load", "Nxx=y", "--safety-factor", "x"}, "--load"},
      {{"--load", "Nxx=3", "--safety-factor", "x", "--angles", "a"}, "--safety-factor: 'x' is not a number"},
      {{"--load", "Nxx=3", "--angles", "a", "--min-share", "y"}, "--angles: 'a' is not a number"},
      {{"--load", "Nxx=3", "--min-share", "y", "--time-limit", "z"}, "--min-share: 'y' is not a number"},
      {{"--load", "Nxx=3", "--time-limit", "z", "--part", "3"}, "--time-limit: 'z' is not a number"},
      {{"--load", "Nxx=3", "--part", "3/2", "--surface", "q"}, "--part: I/N needs 1 <= I <= N, not '3/2'"},
      {{"--load", "Nxx=3", "--part", "1/2", "--csv", "t.csv", "--surface", "q"},
       "--part prints the part alone: --csv and --write-laminate go with --merge"},
      {{"--load", "Nxx=3", "--surface", "q", "--disorientation", "r"}, "--surface: 'q' is not a number"},
      {{"--load", "Nxx=3", "--disorientation", "r", "--max-coupling", "s"},
       "--disorientation: 'r' is not a number"},
      {{"--load", "Nxx=3", "--max-coupling", "s", "--min-stiffness", "Q=1"},
       "--max-coupling: 's' is not a number"},
      {{"--load", "Nxx=3", "--min-stiffness", "Q=1", "--csv", ""},
       "--min-stiffness: 'Q' is not one of Ex Ey Gxy D11 D22 D66"},
      {{"--load", "Nxx=3", "--csv", "", "--rank", "2"},
       "--csv: give a file name (or - for the standard output)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    ScratchDirectory dir;
    const ProcessResult r = runProcess(PLYFAIL_DESIGN_EXE, row.arguments, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("plyfail-design: " + row.error, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace plyfail::testing
