// A search spread over parts: every share searched on its own, its part
// written and read back as text, the parts merged, must give the report
// that one search gives, byte for byte, for any number of parts; and
// merging refuses parts that are not every share of one search.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LoadCases.h"
#include "MaterialFiles.h"
#include "design/Design.h"
#include "design/Report.h"
#include "support/LaminateFixture.h"
#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::design {
namespace {

using namespace testing;

Problem partsProblem(int criterion, std::vector<Vector6> loads) {
  Problem p;
  p.timeLimit = 1e9;  // the answer is under test, not the clock: a sanitizer build runs many times slower
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, criterion);
  p.loadCases = std::move(loads);
  p.angles = {0, 45, -45, 90};
  p.top = 4;
  p.threads = 2;
  p.maxPlies = 16;
  return p;
}

std::string reportOf(const Problem& p, const Result& r) {
  std::ostringstream out;
  writeReport(out, p, r, Language::English);
  return out.str();
}

std::vector<PartResult> partsOf(const Problem& p, int parts) {
  std::vector<PartResult> read;
  for (int i = 1; i <= parts; ++i) {
    std::stringstream file;
    writePart(file, designPart(p, i, parts));
    read.push_back(readPart(file));
  }
  return read;
}

TEST(Parts, MergedPartsReportAsOneSearch) {
  std::vector<std::pair<const char*, Problem>> problems;
  {
    // Bending under maximum stress, the bounds at work: the fewest plies.
    Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
    p.balanced = true;
    p.maxRun = 3;
    p.environment.deltaT = -100.0f;
    problems.push_back({"fewest plies, bounds", p});
    // The same ranked at one ply count.
    p.exactPlies = 12;
    problems.push_back({"ranked, bounds", p});
  }
  {
    // Tsai-Wu, two cases, no bound: the chunks alone are shared.
    Problem p = partsProblem(TSAI_WU, {load({{Mxx, 60}}), load({{Myy, 30}, {Nxy, 40}})});
    p.minShare = 10.0;
    problems.push_back({"two cases, no bound", p});
  }
  {
    // In-plane: the combinations of counts are shared.
    Problem p = partsProblem(TSAI_WU, {load({{Nxx, 500}, {Nxy, 150}})});
    p.balanced = true;
    problems.push_back({"in-plane", p});
  }
  {
    // A plate: every order searched, buckling's bound on partial halves,
    // margins from strength or buckling.
    Problem p = partsProblem(TSAI_WU, {load({{Nxx, -60}})});
    p.plate = buckling::PlateSize{150.0, 120.0};
    p.maxPlies = 12;
    problems.push_back({"plate", p});
    // The same with a minimum stiffness, a rule of the space.
    p.minStiffness = {.Ex = 60000.0, .D11 = 3000.0};
    problems.push_back({"plate, minimum stiffness", p});
  }
  for (const auto& [name, p] : problems) {
    SCOPED_TRACE(name);
    const Result one = design(p);
    const std::string expected = reportOf(p, one);
    // The stacks counted, and so the report, do not depend on the threads.
    Problem alone = p;
    alone.threads = 1;
    EXPECT_EQ(reportOf(alone, design(alone)), expected);
    for (const int parts : {1, 2, 3, 7}) {
      SCOPED_TRACE(parts);
      const Result merged = mergeParts(p, partsOf(p, parts));
      EXPECT_EQ(reportOf(p, merged), expected);
      EXPECT_EQ(merged.stacks, one.stacks);
    }
  }
}

TEST(Parts, MergeRefusesWhatIsNotOneSearch) {
  Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
  const std::vector<PartResult> three = partsOf(p, 3);
  Problem other = p;
  other.loadCases = {load({{Mxx, 151}, {Nyy, 60}})};
  Problem plate = p;
  plate.plate = buckling::PlateSize{150.0, 120.0};
  Problem stiffer = p;
  stiffer.minStiffness.D22 = 10.0;
  const struct {
    const char* what;
    std::vector<PartResult> parts;
    const Problem& problem;
    const char* reason;
  } wrong[] = {
      {"a share missing", {three[0], three[2]}, p, "part 2/3 is missing"},
      {"a share twice", {three[0], three[1], three[1], three[2]}, p, "part 2/3 is given twice"},
      {"another problem", three, other, "another problem"},
      {"with a plate", three, plate, "another problem"},
      {"with a minimum stiffness", three, stiffer, "another problem"},
      {"another split", {three[0], three[1], partsOf(p, 2)[1]}, p, "a search in 2 parts"},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(c.what);
    try {
      (void)mergeParts(c.problem, c.parts);
      ADD_FAILURE() << "merged";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(Parts, ReadingNamesTheLineAndWhatIsWrong) {
  const struct {
    const char* text;
    const char* reason;
  } wrong[] = {
      {"", "line 1: the file ends"},
      {"plyfail-design part 2\n", "line 1: not a part"},
      {"plyfail-design part 1\nproblem 12\n", "line 2: expected 'problem'"},
      {"plyfail-design part 1\nproblem 0123456789abcdef\nshare 4 3\n", "line 3: expected 'share I N'"},
      {"plyfail-design part 1\nproblem 0123456789abcdef\nshare 1 3\n"
       "level 4 complete 1 settled 1 stacks 3 analyses 3 entries 1\nentry 0x1p+0 1 0,1,2\n",
       "line 5: the half has 3 plies, not 2"},
      {"plyfail-design part 1\nproblem 0123456789abcdef\nshare 1 3\n"
       "level 4 complete 1 settled 1 stacks 3 analyses 3 entries 1\nentry big 1 0,1\n",
       "line 5: the reserve factor 'big'"},
      {"plyfail-design part 1\nproblem 0123456789abcdef\nshare 1 3\n"
       "level 4 complete 1 settled 1 stacks 3 analyses 3 entries 0\n",
       "line 5: the file ends"},
  };
  for (const auto& c : wrong) {
    std::istringstream in(c.text);
    try {
      (void)readPart(in);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// The same through the program: parts printed, saved and merged by another
// run with the same options; and the command line's mistakes.
TEST(Parts, ProgramPartsAndMerge) {
  plyfail::testing::ScratchDirectory dir;
  plyfail::testing::writeMaterial(dir);
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--load",     "Mxx=300,Nyy=60", "--criterion",
                                          "max-stress", "--balanced",     "--max-run",
                                          "3",          "--plies",        "16"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return plyfail::testing::runProcess(PLYFAIL_DESIGN_EXE, arguments, dir.path());
  };
  const auto one = run({"--threads", "1", "--csv", "-"});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(run({"--threads", "2", "--csv", "-"}).out, one.out);
  std::vector<std::string> merge = {"--merge"};
  for (int i = 1; i <= 3; ++i) {
    const auto part = run({"--part", std::to_string(i) + "/3"});
    ASSERT_EQ(part.status, 0) << part.err;
    const std::string name = "part" + std::to_string(i);
    dir.write(name, part.out);
    merge.push_back((dir.path() / name).string());
  }
  merge.insert(merge.end(), {"--csv", "-"});
  const auto merged = run(merge);
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, one.out);

  const auto missing = run({"--merge", (dir.path() / "part1").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("part 2/3 is missing"), std::string::npos) << missing.err;
  const auto notAPart = run({"--merge", (dir.path() / "FSTRS").string()});
  EXPECT_EQ(notAPart.status, 1);
  EXPECT_NE(notAPart.err.find("FSTRS': line 1: not a part"), std::string::npos) << notAPart.err;
  for (const std::vector<std::string>& usage : {std::vector<std::string>{"--part", "0/3"},
                                                {"--part", "3"},
                                                {"--part", "4/3"},
                                                {"--part", "1/2", "--merge", "x"},
                                                {"--part", "1/2", "--csv", "t.csv"}}) {
    const auto refused = run(usage);
    EXPECT_EQ(refused.status, 2) << usage[1];
    EXPECT_NE(refused.err.find("--part"), std::string::npos) << refused.err;
  }
}

}  // namespace
}  // namespace plyfail::design
