// Inputs that leave an analysis without a meaning, given to the companions
// through their data files and options: each is refused (status 1 for a
// file, 2 for an option) by a message that names the file or option and the
// value; and inputs at the edge of what is accepted give tables with no
// nan, inf or stand-in for "no failure".

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {
namespace {

// T300/5208 in MPa and mm, [0/45/-45/90]s: the quasi-isotropic example.
// Its moduli allow |nu12| up to sqrt(181000 / 10300) = 4.1920 (1 - nu12·nu21
// = 1 - nu12² E22 / E11 > 0).
const std::string kModuli = "181000 10300 0.28 7170";
const std::string kExpansion = "2e-8 2.25e-5 0 6e-3";
const std::string kProperty = "1\n" + kModuli + " " + kExpansion + " 0.125\n";
const std::string kStrengths = "1\n1500 1500 40 246 68\n";
const std::string kReduce = "0.01 0.01 0.01\n";
const std::string kLaminate = "Y\n8\n1 0\n1 45\n1 -45\n1 90\n1 90\n1 -45\n1 45\n1 0\n";

struct Program {
  const char* name;
  const char* exe;
  std::string arguments;  // what makes a run of its own (a load, small outputs)
  bool readsLaminate;
};

const Program kPrograms[] = {
    {"plyfail-laminate", PLYFAIL_LAMINATE_EXE, "--load Nxx=100", true},
    {"plyfail-envelope", PLYFAIL_ENVELOPE_EXE, "--directions 8", true},
    {"plyfail-design", PLYFAIL_DESIGN_EXE, "--load Nxx=100 --max-plies 8 --time-limit 20", false},
};

struct Impossible {
  const char* file;                // the data file replaced, or "" for an option
  std::string content;             // that file's content, or the options added
  std::vector<std::string> named;  // what the message must name
};

std::string property(const std::string& moduli, const std::string& expansion, const std::string& thickness) {
  return "1\n" + moduli + " " + expansion + " " + thickness + "\n";
}

const std::vector<Impossible> kImpossible = {
    // PROPERTY: blamed on PROPERTY, never on the retention factors of REDUCE.
    {"PROPERTY", property(kModuli, kExpansion, "-0.125"), {"PROPERTY", "material 1", "thickness = -0.125"}},
    {"PROPERTY", property(kModuli, kExpansion, "0"), {"PROPERTY", "thickness = 0"}},
    {"PROPERTY",
     property("181000 10300 4.2 7170", kExpansion, "0.125"),
     {"PROPERTY", "material 1", "nu12 = 4.2", "1 - nu12·nu21 negative", "at most 4.19"}},
    {"PROPERTY", property("0 10300 0.28 7170", kExpansion, "0.125"), {"PROPERTY", "E11 = 0"}},
    {"PROPERTY", property("-1 10300 0.28 7170", kExpansion, "0.125"), {"PROPERTY", "E11 = -1"}},
    {"PROPERTY", property("181000 10300 0.28 0", kExpansion, "0.125"), {"PROPERTY", "G12 = 0"}},
    {"PROPERTY",
     property("1e38 10300 0.28 7170", kExpansion, "0.125"),
     {"PROPERTY", "E11 = 1e+38", "too large"}},
    {"PROPERTY", property("181000 1e38 0.28 7170", kExpansion, "0.125"), {"PROPERTY", "E22 = 1e+38"}},
    {"PROPERTY", property(kModuli, "1e38 2.25e-5 0 6e-3", "0.125"), {"PROPERTY", "alpha11 = 1e+38"}},
    {"PROPERTY", property(kModuli, "2e-8 2.25e-5 0 -1e38", "0.125"), {"PROPERTY", "beta22 = -1e+38"}},
    {"FSTRS", "1\n1500 1500 0 246 68\n", {"FSTRS", "material 1", "SIG22+ = 0", "not positive"}},
    {"FSTRS", "1\n1500 -1500 40 246 68\n", {"FSTRS", "SIG11- = -1500"}},
    {"FSTRS", "1\n1500 1500 40 246 1e38\n", {"FSTRS", "SIG12 = 1e+38"}},
    {"LAMINATE", "Y\n2\n1 400\n1 400\n", {"LAMINATE", "ply 1", "400"}},
    // Counts and material numbers are whole numbers (a reader of integers
    // would take 1.5 for 1).
    {"PROPERTY",
     "1.5\n" + kModuli + " " + kExpansion + " 0.125\n",
     {"PROPERTY", "the count 1.5 is not a whole number"}},
    {"LAMINATE", "Y\n2\n1 0\n1.5 0\n", {"LAMINATE", "ply 2: the material number 1.5 is not a whole number"}},
    // Options.
    {"", "--moisture 1e39", {"--moisture", "1e39", "out of range"}},
    {"", "--moisture 1e38", {"--moisture", "1e+38", "too large"}},
    {"",
     "--stress-free-temperature 1e38 --service-temperature -1e38",
     {"--stress-free-temperature", "1e+38"}},
    // Each temperature within range, their difference not.
    {"", "--stress-free-temperature 1e19 --service-temperature -1e19", {"change of temperature", "-2e+19"}},
};

// The no-failure stand-in of the criteria (1.0e20, printed by a float
// as 1e+20 or 1.00000002e+20), or a number that is not finite.
const std::regex kMeaningless(R"(\b(nan|-?inf|1e\+20|1\.00000002e\+20)\b)", std::regex::icase);

ProcessResult run(const Program& p, const ScratchDirectory& dir, const std::string& extra) {
  return runProcess(p.exe, words(p.arguments + " " + extra), dir.path());
}

void writeExample(const ScratchDirectory& dir) {
  dir.write("PROPERTY", kProperty);
  dir.write("FSTRS", kStrengths);
  dir.write("REDUCE", kReduce);
  dir.write("LAMINATE", kLaminate);
}

TEST(ImpossibleInput, EveryCompanionRefusesItNamingTheFileOrOptionAndTheValue) {
  for (const Program& p : kPrograms) {
    for (const Impossible& c : kImpossible) {
      if (std::string(c.file) == "LAMINATE" && !p.readsLaminate) continue;
      SCOPED_TRACE(std::string(p.name) + ": " + (*c.file ? c.file : "options") + " " + c.content);
      ScratchDirectory dir;
      writeExample(dir);
      const bool isFile = *c.file != '\0';
      if (isFile) dir.write(c.file, c.content);
      const ProcessResult result = run(p, dir, isFile ? "" : c.content);
      EXPECT_EQ(result.status, isFile ? 1 : 2);
      EXPECT_EQ(result.err.rfind(std::string(p.name) + ": ", 0), 0u) << result.err;
      for (const std::string& word : c.named)
        EXPECT_NE(result.err.find(word), std::string::npos) << result.err;
      EXPECT_EQ(result.err.find("REDUCE"), std::string::npos) << result.err;
    }
  }
}

TEST(ImpossibleInput, LoadsAndLimitsOutOfRangeAreCalledOutOfRange) {
  const struct {
    const Program& program;
    std::string arguments;
    std::vector<std::string> named;
  } cases[] = {
      {kPrograms[0], "--load Nxx=1e39", {"--load Nxx", "'1e39' is out of range"}},
      {kPrograms[0], "--load Mxy=1e38", {"--load", "Mxy = 1e+38", "too large"}},
      {kPrograms[2], "--load Nxx=1e39", {"--load Nxx", "out of range"}},
      {kPrograms[2], "--load Nxx=1e38", {"--load", "Nxx = 1e+38", "too large"}},
      {kPrograms[2], "--load Nxx=1,Nyy=1,Nxy=1,Mxx=3e37,Myy=3e37,Mxy=3e37", {"Mxx = 3e+37"}},
      {kPrograms[2], "--load Nxx=1 --time-limit 1e300", {"--time-limit", "'1e300' is out of range"}},
      {kPrograms[2], "--load Nxx=1 --top 99999999999", {"--top", "'99999999999' is out of range"}},
      {kPrograms[2], "--load Nxx=1 --max-plies 2.5", {"--max-plies", "'2.5' is not a whole number"}},
      {kPrograms[1], "--directions 1e39", {"--directions", "'1e39' is out of range"}},
      {kPrograms[1], "--moisture 1e39", {"--moisture", "'1e39' is out of range"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program.name) + " " + c.arguments);
    ScratchDirectory dir;
    writeExample(dir);
    // The program's own load, if any, is replaced.
    const ProcessResult result = runProcess(c.program.exe, words(c.arguments), dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.find("not a number"), std::string::npos) << result.err;
    for (const std::string& word : c.named) EXPECT_NE(result.err.find(word), std::string::npos) << result.err;
  }
}

// Inputs at the edges of what is accepted: huge and tiny loads, strengths
// and moduli, large temperatures and moisture. Each is either answered,
// with tables free of meaningless numbers, or refused with a reason.
// Strengths of 1e-30 give the Tsai-Wu coefficients 1/(X X') = 1e60, beyond
// single precision: no ply fails at a factor it holds, so each program must
// refuse them.
TEST(ImpossibleInput, NoTableOfAnAcceptedInputHoldsNanInfOrTheNoFailureStandIn) {
  const std::string tinyStrengths = "1\n1e-30 1e-30 1e-30 1e-30 1e-30\n";
  const std::string tinyModuli = property("1e-30 1e-31 0.28 1e-30", kExpansion, "0.125");
  const struct {
    const Program& program;
    std::string arguments;
    const char* file = "";  // a data file replaced, if any
    std::string content = {};
    int refusal = 0;  // the status of the refusal it must meet, 0 when it may be answered
  } cases[] = {
      {kPrograms[0], "--load Nxx=1e19 --criterion all --csv table.csv"},
      {kPrograms[0], "--load Mxy=1.8e19 --criterion all --csv table.csv"},
      {kPrograms[0], "--load Nxx=1e-30 --criterion all --csv table.csv"},
      {kPrograms[0],
       "--load Nxx=1 --stress-free-temperature 9e18 --service-temperature -9e18 --csv table.csv"},
      {kPrograms[0], "--load Nxx=1 --moisture 1.8e19 --criterion all --csv table.csv"},
      {kPrograms[0], "--load Nxx=1 --criterion all --csv table.csv", "FSTRS", tinyStrengths, 1},
      {kPrograms[0], "--load Nxx=1 --criterion all --csv table.csv", "PROPERTY", tinyModuli},
      {kPrograms[1], "--directions 8 --moisture 1.8e19 --csv table.csv"},
      {kPrograms[1],
       "--directions 8 --stress-free-temperature 9e18 --service-temperature -9e18 --csv table.csv"},
      {kPrograms[1], "--directions 8 --plane Mxx,Mxy --csv table.csv"},
      {kPrograms[1], "--directions 8 --csv table.csv", "FSTRS", tinyStrengths, 1},
      {kPrograms[1], "--directions 8 --csv table.csv", "PROPERTY", tinyModuli},
      {kPrograms[2], "--load Nxx=1e19 --max-plies 4 --csv table.csv"},
      {kPrograms[2], "--load Nxx=1e-30 --max-plies 4 --csv table.csv"},
      {kPrograms[2], "--load Nxx=1 --moisture 1.8e19 --max-plies 4 --csv table.csv"},
      {kPrograms[2], "--load Nxx=1,Nyy=1e19,Mxy=1e19 --criterion tsai-hill --max-plies 4 --csv table.csv"},
      {kPrograms[2], "--load Nxx=1 --max-plies 4 --csv table.csv", "FSTRS", tinyStrengths, 2},
      {kPrograms[2], "--load Nxx=1 --max-plies 4 --csv table.csv", "PROPERTY", tinyModuli},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program.name) + " " + c.arguments + " " + c.file + " " + c.content);
    ScratchDirectory dir;
    writeExample(dir);
    if (*c.file) dir.write(c.file, c.content);
    const ProcessResult result = runProcess(c.program.exe, words(c.arguments), dir.path());
    if (c.refusal != 0) {
      EXPECT_EQ(result.status, c.refusal) << result.err;
    }
    if (result.status == 1 || result.status == 2) {
      EXPECT_NE(result.err.find("single precision"), std::string::npos) << result.err;
      continue;
    }
    EXPECT_TRUE(result.status == 0 || result.status == 3) << result.status << result.err;
    std::smatch found;
    const std::string table = dir.read("table.csv");
    EXPECT_FALSE(std::regex_search(result.out, found, kMeaningless)) << found.str() << "\n" << result.out;
    EXPECT_FALSE(std::regex_search(table, found, kMeaningless)) << found.str() << "\n" << table;
    EXPECT_FALSE(table.empty());
  }
}

}  // namespace
}  // namespace plyfail::testing
