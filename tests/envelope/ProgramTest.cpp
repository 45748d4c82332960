// plyfail-envelope as a user runs it: beside a real plyfail run on the same
// four data files, its command line, its errors and its outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "envelope/Program.h"
#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {
namespace {

using Outcome = ProcessResult;

// Runs a command line written out in the test (the program first, no
// argument holding a blank) in `dir`.
Outcome run(const ScratchDirectory& dir, const std::string& commandLine, const std::string& input = "") {
  const std::vector<std::string> line = words(commandLine);
  return runProcess(line.front(), {line.begin() + 1, line.end()}, dir.path(), StandardInput::fromText(input));
}

const std::string kEnvelope = PLYFAIL_ENVELOPE_EXE;

std::string example(const std::string& name) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The loads of the failure records (those that name a ply) of FAILURE.txt.
std::vector<double> failureLoads(const std::string& history) {
  static const std::regex record(R"(^ (-?0\.\d{6}E[+-]\d\d) .*\s+\d+\s+-?\d+\.\r?$)");
  std::vector<double> loads;
  std::istringstream in(history);
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_match(line, match, record)) loads.push_back(std::stod(match[1]));
  }
  return loads;
}

// The CSV rows by angle, each as its fields.
std::map<std::string, std::vector<std::string>> csvRows(const std::string& csv) {
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream in(csv);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("angle,", 0) == 0) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) fields.push_back(cell);
    rows[fields[0]] = fields;
  }
  return rows;
}

// The value as the history prints it, six significant digits.
double asPrinted(const std::string& csvValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", std::strtof(csvValue.c_str(), nullptr));
  return std::stod(text);
}

struct Example {
  const char* file;
  const char* options;  // the same temperatures and criterion as the typed answers
};

TEST(EnvelopeProgram, AxesAgreeWithTheHistoryOfAPlyfailRun) {
  const Example examples[] = {
      {"crossply_t300_nxx_cooling.in",
       "--criterion max-stress --stress-free-temperature 177 --service-temperature 22"},
      {"quasi_isotropic_t300_nxx.in",
       "--criterion tsai-wu --stress-free-temperature 177 --service-temperature 22"},
  };
  for (const Example& e : examples) {
    // Nxx as typed, then the same answers with Nyy growing.
    for (const auto& [component, angle, column] : {std::tuple{"1", "0", 1}, std::tuple{"2", "90", 2}}) {
      SCOPED_TRACE(std::string(e.file) + ", component " + component);
      ScratchDirectory dir;
      const std::string answers =
          std::regex_replace(example(e.file), std::regex("\n1     load: Nxx"), std::string("\n") + component);
      ASSERT_EQ(run(dir, PLYFAIL_EXE, answers).status, 0);
      const std::vector<double> loads = failureLoads(dir.read("FAILURE.txt"));
      ASSERT_FALSE(loads.empty());

      const Outcome envelope = run(dir, kEnvelope + " " + e.options + " --directions 8 --csv - -o env.svg");
      ASSERT_EQ(envelope.status, 0) << envelope.err;
      const auto rows = csvRows(envelope.out);
      ASSERT_EQ(rows.size(), 8u);
      const std::vector<std::string>& row = rows.at(angle);
      // Fields: angle, X1, Y1, plies, angles, Xu, Yu, Xlast, Ylast, status.
      const std::size_t offset = static_cast<std::size_t>(column) - 1;
      // Records at load 0 are failures under the cooling alone.
      double first = 0.0;
      for (double load : loads) {
        if (load != 0.0) {
          first = load;
          break;
        }
      }
      EXPECT_EQ(asPrinted(row[1 + offset]), first);
      EXPECT_EQ(asPrinted(row[5 + offset]), *std::max_element(loads.begin(), loads.end()));
      EXPECT_EQ(row[2 - offset], "0");
      EXPECT_EQ(row[9], "complete");
    }
  }
}

TEST(EnvelopeProgram, SameInputSameBytesForAnyThreadCount) {
  ScratchDirectory dir;
  ASSERT_EQ(run(dir, PLYFAIL_EXE, example("angle_ply_scotchply_nxy.in")).status, 0);
  const std::string options =
      " --plane Nxy,Nxx --criterion tsai-hill --stress-free-temperature 120 "
      "--service-temperature 20 --directions 90";
  ASSERT_EQ(run(dir, kEnvelope + options + " --threads 1 --csv one.csv -o one.svg").status, 0);
  ASSERT_EQ(run(dir, kEnvelope + options + " --threads 3 --csv three.csv -o three.svg").status, 0);
  EXPECT_EQ(dir.read("one.csv"), dir.read("three.csv"));
  EXPECT_EQ(dir.read("one.svg"), dir.read("three.svg"));
  EXPECT_NE(dir.read("one.csv").find("# plane Nxy,Nxx: 90 directions"), std::string::npos);
  EXPECT_NE(dir.read("one.csv").find("angle,Nxy_first,Nxx_first,"), std::string::npos);

  // Spanish labels unless English is asked for.
  EXPECT_NE(dir.read("one.svg").find("primer fallo de lámina"), std::string::npos);
  const Outcome english = run(dir, kEnvelope + options + " --lang en -o -");
  ASSERT_EQ(english.status, 0);
  EXPECT_NE(english.out.find("first-ply failure"), std::string::npos);
  EXPECT_EQ(english.out.find("primer fallo"), std::string::npos);
}

// The data files of a [0/90]s carbon/epoxy cross-ply.
void writeCarbonCrossPly(const ScratchDirectory& dir) {
  dir.write("PROPERTY", "1\n181000 10300 0.28 7170 0 0 0 0 0.125\n");
  dir.write("FSTRS", "1\n1500 1500 40 246 68\n");
  dir.write("REDUCE", "1 0.2 0.3\n");
  dir.write("LAMINATE", "Y\n4\n1 0\n1 90\n1 90\n1 0\n");
}

TEST(EnvelopeProgram, OffAxisDirectionLoadsXByTheCosineAndYByTheSine) {
  // A [0/90]s carbon/epoxy cross-ply (t = 0.125; E11 181000, E22 10300,
  // NU12 0.28; SIG22+ 40), maximum stress, no temperature or moisture
  // change, at 30 degrees, where the cosine and the sine differ. By hand:
  // Q11 = 181811.1, Q12 = 2896.924, Q22 = 10346.16; A11 = A22 = 2t (Q11 +
  // Q22) = 48039.32, A12 = 4t Q12 = 1448.462. Under (cos 30, sin 30) =
  // (0.8660254, 0.5): EPSxx = (A11 cos - A12 sin) / (A11^2 - A12^2) =
  // 1.772972e-5, EPSyy = (A11 sin - A12 cos) / (A11^2 - A12^2) = 9.873560e-6.
  // The 90 degree plies' transverse stress Q12 EPSyy + Q22 EPSxx = 0.2120375
  // reaches 40 first, at a factor of 188.6459: Nxx = 163.3721, Nyy = 94.32294.
  // With the cosine and the sine swapped the 0 degree plies would fail
  // first, at Nxx = 94.32294, Nyy = 163.3721.
  ScratchDirectory dir;
  writeCarbonCrossPly(dir);
  const Outcome envelope = run(dir, kEnvelope + " --criterion max-stress --directions 12 --csv - -o env.svg");
  ASSERT_EQ(envelope.status, 0) << envelope.err;
  const auto rows = csvRows(envelope.out);
  ASSERT_EQ(rows.count("30"), 1u) << envelope.out;
  const std::vector<std::string>& row = rows.at("30");
  // Fields: angle, X1, Y1, plies, angles, ...
  EXPECT_NEAR(std::stod(row[1]), 163.3721, 2e-5 * 163.3721);
  EXPECT_NEAR(std::stod(row[2]), 94.32294, 2e-5 * 94.32294);
  EXPECT_EQ(row[3], "2;3");
  EXPECT_EQ(row[4], "90;90");
}

TEST(EnvelopeProgram, CommandLineAndInputErrors) {
  ScratchDirectory dir;
  ASSERT_EQ(run(dir, PLYFAIL_EXE, example("quasi_isotropic_t300_nxx.in")).status, 0);

  const Outcome help = run(dir, kEnvelope + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--plane"), std::string::npos);
  const Outcome version = run(dir, kEnvelope + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "plyfail-envelope 1.0.0\n");

  for (const char* wrong :
       {"--plane Nxx,Nxx", "--plane Nxx", "--plane Nxx,Qyy", "--criterion von-mises", "--directions 0",
        "--threads 0", "--stress-free-temperature 100", "--moisture wet", "--lang fr", "--csv - -o -",
        "--unknown", "extra", "--load Nxx=1,Mxx=1", "--load Nxx=0", "--load Nxx"}) {
    SCOPED_TRACE(wrong);
    const Outcome usage = run(dir, kEnvelope + " " + wrong);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("plyfail-envelope: "), std::string::npos);
  }

  std::filesystem::remove(dir.path() / "LAMINATE");
  const Outcome missing = run(dir, kEnvelope);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("LAMINATE"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("missing"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "LAMINATE"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ENVELOPE.svg"));
}

// A design load's reserves are the factors of the analysis under that load:
// plyfail-laminate's first-ply factor for the same load, and on an axis the
// envelope's own intercepts scaled by the load.
TEST(EnvelopeProgram, DesignLoadsCarryTheReservesOfTheirOwnAnalysis) {
  ScratchDirectory dir;
  ASSERT_EQ(run(dir, PLYFAIL_EXE, example("quasi_isotropic_t300_nxx.in")).status, 0);
  const std::string cooled = " --stress-free-temperature 177 --service-temperature 22";
  const Outcome drawn =
      run(dir, kEnvelope + cooled + " --load Nxx=40,Nyy=10 --load Nyy=30 --csv - -o loads.svg");
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  std::smatch m;
  const std::regex case1(
      "# load case 1: Nxx=40,Nyy=10; first-ply factor ([0-9.e+-]+), ultimate factor ([0-9.e+-]+)\n");
  ASSERT_TRUE(std::regex_search(drawn.out, m, case1)) << drawn.out;
  const double first1 = std::stod(m[1]);
  const std::regex case2(
      "# load case 2: Nxx=0,Nyy=30; first-ply factor ([0-9.e+-]+), ultimate factor ([0-9.e+-]+)\n");
  ASSERT_TRUE(std::regex_search(drawn.out, m, case2)) << drawn.out;
  const double first2 = std::stod(m[1]), ultimate2 = std::stod(m[2]);

  // plyfail-laminate's table: the smallest factor of a face is the first-ply factor.
  const Outcome laminate =
      run(dir, std::string(PLYFAIL_LAMINATE_EXE) + cooled + " --load Nxx=40,Nyy=10 --csv -");
  ASSERT_EQ(laminate.status, 0) << laminate.err;
  const auto fieldsOf = [](const std::string& row) {
    std::vector<std::string> fields;
    std::stringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    return fields;
  };
  std::istringstream rows(laminate.out);
  std::string row;
  std::getline(rows, row);
  const std::vector<std::string> header = fieldsOf(row);
  const auto column =
      static_cast<std::size_t>(std::find(header.begin(), header.end(), "factor_tsai-wu") - header.begin());
  double smallest = 1e30;
  while (std::getline(rows, row)) smallest = std::min(smallest, std::stod(fieldsOf(row).at(column)));
  EXPECT_EQ(first1, smallest);

  // On the Nyy axis the envelope's intercepts, first-ply and ultimate.
  const Outcome envelope = run(dir, kEnvelope + cooled + " --csv - -o plain.svg");
  ASSERT_EQ(envelope.status, 0) << envelope.err;
  const std::regex atNinety("\n90,0,([0-9.e+-]+),[^,]*,[^,]*,0,([0-9.e+-]+),");
  ASSERT_TRUE(std::regex_search(envelope.out, m, atNinety));
  EXPECT_NEAR(first2 * 30.0, std::stod(m[1]), 1e-5 * std::stod(m[1]));
  EXPECT_NEAR(ultimate2 * 30.0, std::stod(m[2]), 1e-5 * std::stod(m[2]));

  // Drawn: a square for each load, its two reserves in its label (the
  // inset repeats those near the origin, enlarged).
  const std::string drawing = dir.read("loads.svg");
  const std::size_t group = drawing.find("<g id=\"design-loads\">");
  ASSERT_NE(group, std::string::npos);
  const std::string svg = drawing.substr(group, drawing.find("</g>", group) - group);
  std::size_t squares = 0;
  for (std::size_t at = svg.find("class=\"design-load\""); at != std::string::npos;
       at = svg.find("class=\"design-load\"", at + 1))
    ++squares;
  EXPECT_EQ(squares, 2u);
  EXPECT_NE(drawing.find(">caso 1: 1.23105 / 2.17961</text>"), std::string::npos);
}

}  // namespace
}  // namespace plyfail::testing

namespace plyfail::testing {
namespace {

// The interrupt that the browser's Stop sets from the progress hook: no
// output at all, neither file written, 128 + the signal, as a shell reports
// the native program that SIGINT ends.
TEST(EnvelopeProgram, AnInterruptFromTheProgressHookWritesNothing) {
  ScratchDirectory dir;
  writeCarbonCrossPly(dir);
  std::atomic<int> interrupt{0};
  int reports = 0;
  envelope::Options options;
  options.directory = dir.path();
  options.csv = "ENVELOPE.csv";
  options.interrupt = &interrupt;
  options.progress = [&](int done, int total) {
    ++reports;
    EXPECT_EQ(total, 360);
    if (done == 3) interrupt = SIGINT;
  };
  std::ostringstream out, err;
  EXPECT_EQ(envelope::runEnvelope(options, out, err, "test"), 128 + SIGINT);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(out.str() + err.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "ENVELOPE.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ENVELOPE.svg"));
}

}  // namespace
}  // namespace plyfail::testing
