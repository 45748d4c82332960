// The first-ply failure of plyfail-laminate is the analysis's own: to the
// float, the first failure under load of plyfail-envelope in the same
// direction and of a plyfail history under a single resultant.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "envelope/Direction.h"
#include "envelope/Envelope.h"
#include "laminate/LaminateCase.h"
#include "support/ProcessRun.h"

namespace plyfail::testing {
namespace {

// One laminate with its climate. stressFree and service are the temperatures handed to the options
// as stressFreeTemperature and serviceTemperature, so a service value above the stress-free one
// heats the laminate: 20 to 60 in the glass case, against 177 to 22 for the cooled carbon.
struct Case {
  const char* name;
  LaminateCase laminate;
  float stressFree, service, moisture;
};

// Each ply is a material number, counted from one, and an angle: {2, 30.0f} is the second material
// listed, glass, at 30 degrees.
const Case kCases[] = {
    {"unsymmetric carbon and glass, cooled and wet",
     {{{kCarbon, kCarbonStrength}, {kGlass, kGlassStrength}},
      {{1, 0.0f}, {2, 30.0f}, {1, -60.0f}, {2, 90.0f}, {1, 45.0f}}},
     150.0f,
     30.0f,
     0.4f},
    {"quasi-isotropic carbon cooled from cure",
     {{{kCarbon, kCarbonStrength}},
      {{1, 0.0f}, {1, 45.0f}, {1, -45.0f}, {1, 90.0f}, {1, 90.0f}, {1, -45.0f}, {1, 45.0f}, {1, 0.0f}}},
     177.0f,
     22.0f,
     0.0f},
    {"glass +-55, heated",
     {{{kGlass, kGlassStrength}}, {{1, 55.0f}, {1, -55.0f}, {1, -55.0f}, {1, 55.0f}}},
     20.0f,
     60.0f,
     0.0f},
};

// Both sides start from the same prepared input and differ only in the code that searches for the
// first failure. Three laminates, six criteria, four planes and twelve directions make 864
// combinations.
TEST(LaminateAgreement, FirstPlyFactorIsTheEnvelopesFirstFailureInEveryDirection) {
  constexpr int kDirections = 12;  // every 30 degrees: cos and sin differ off the axes
  // Positions in the load vector, counted from one: 1 to 3 are the membrane resultants, 4 to 6 the
  // moments. The last plane mixes the two kinds.
  const envelope::Plane planes[] = {{1, 2}, {1, 3}, {4, 5}, {3, 6}};
  int compared = 0;
  for (const Case& c : kCases) {
    for (const int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU, MAXIMUM_STRAIN, HASHIN, PUCK}) {
      for (const envelope::Plane& plane : planes) {
        for (int k = 0; k < kDirections; ++k) {
          const envelope::Direction d = envelope::direction(k, kDirections);
          SCOPED_TRACE(std::string(c.name) + ", criterion " + std::to_string(criterion) + ", plane " +
                       std::to_string(plane.x) + "," + std::to_string(plane.y) + ", " +
                       std::to_string(d.angleDegrees) + " degrees");
          // Built anew for each direction, so that no load component of the plane before is left
          // in it.
          laminate::Options options = optionsFor({criterion});
          options.stressFreeTemperature = c.stressFree;
          options.serviceTemperature = c.service;
          options.moisture = c.moisture;
          Vector6 load;
          // The direction itself is the reference load, so the report's factor and the envelope's
          // firstFactor measure the same thing and need no scaling.
          load(plane.x) = d.x;
          load(plane.y) = d.y;
          options.load = load;
          const Computed computed = compute(c.laminate, options);
          const laminate::CriterionReport& report = computed.report->criteria[0];

          const auto work = std::make_unique<AnalysisState>();
          const envelope::DirectionResult direction =
              envelope::analyseDirection(*computed.input, plane, d, *work);
          // The report's status decides what the envelope must have found. Only Found has a factor
          // to compare; the other outcomes must match in kind.
          switch (report.firstPly) {
            case laminate::FirstPlyStatus::Found:
              ASSERT_TRUE(direction.failedUnderLoad);
              // A ply that fails under temperature and moisture alone would come before any load,
              // and the report would have to say Residual instead.
              ASSERT_EQ(direction.hygrothermalPlies.count, 0);
              // Exact equality of floats, with no tolerance: a change in the arithmetic on one
              // side alone can break it.
              EXPECT_EQ(report.firstPlyFactor, direction.firstFactor);
              // Fatal, because the loop below takes its bound from the report and reads both lists
              // with it.
              ASSERT_EQ(report.firstPlies.count, direction.firstPlies.count);
              for (int i = 0; i < report.firstPlies.count; ++i) {
                EXPECT_EQ(report.firstPlies.ply[static_cast<std::size_t>(i)],
                          direction.firstPlies.ply[static_cast<std::size_t>(i)]);
              }
              // Counted only here, so that the check after the loops fails if too many of the 864
              // combinations end as Residual or NoSolution, where no factor is compared.
              ++compared;
              break;
            case laminate::FirstPlyStatus::Residual:
              EXPECT_GT(direction.hygrothermalPlies.count, 0);
              break;
            case laminate::FirstPlyStatus::NoSolution:
              EXPECT_EQ(direction.ending, Ending::NoSolution);
              EXPECT_FALSE(direction.failedUnderLoad);
              break;
            case laminate::FirstPlyStatus::NoFailure:
              ADD_FAILURE() << "a laminate under load always fails somewhere";
              break;
          }
        }
      }
    }
  }
  // Most directions of these laminates fail under load first.
  EXPECT_GT(compared, 600);
}

// ---- The programs themselves ----------------------------------------------

std::string example(const std::string& name) {
  // Binary mode passes the line ends on as they are stored.
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The rows of a CSV with a header row, as maps from column to cell; lines
// starting with '#' are comments.
std::vector<std::map<std::string, std::string>> csvRows(const std::string& csv) {
  std::vector<std::map<std::string, std::string>> rows;
  std::istringstream in(csv);
  std::vector<std::string> header;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream split(line);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    // getline gives no cell after a final comma: "a,b," splits into two cells, and the third,
    // empty one is added here. Without it the last column would be absent from the row and row.at
    // would throw.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    // The first line that is neither empty nor a comment names the columns.
    if (header.empty()) {
      header = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// The smallest factor of the table's column (by magnitude, as Tsai-Wu
// compares): the first-ply factor of the laminate.
float firstFactor(const std::string& csv, const std::string& column) {
  // Stays infinite when the column has no factor in any row.
  float smallest = HUGE_VALF;
  for (const auto& row : csvRows(csv)) {
    const std::string& cell = row.at(column);
    if (cell.empty()) continue;
    const float f = std::strtof(cell.c_str(), nullptr);
    // The sign is kept and only the magnitudes are compared: 2.0 followed by -1.5 gives -1.5. On a
    // tie the earlier row stays.
    if (std::fabs(f) < std::fabs(smallest)) smallest = f;
  }
  return smallest;
}

// Nine significant digits tell any two floats apart, so a value written this way reads back as the
// same float. to_chars adds no terminating zero, hence the string built from the two pointers.
std::string nine(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, double{value}, std::chars_format::general, 9);
  return std::string(text, written.ptr);
}

// The load of the first failure record under load of FAILURE.txt.
std::string firstHistoryLoad(const std::string& history) {
  // A record opens with one space and the load, and closes with two whole numbers, the second
  // followed by a point. The optional \r is there because getline removes only the \n of a CRLF
  // line end.
  static const std::regex record(R"(^ (0\.\d{6}E[+-]\d\d) .*\s+\d+\s+-?\d+\.\r?$)");
  std::istringstream in(history);
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    // A load of zero marks a failure under temperature alone, which is passed over.
    if (std::regex_match(line, match, record) && match[1] != "0.000000E+00") return match[1];
  }
  return "";
}

// E12.6 as the history writes it: 0.dddddd E+ee.
std::string asHistoryLoad(float value) {
  // For positive values only, since a minus sign would take the place of digits[0]. 1234.5 prints
  // as 1.23450E+03; the point moves one place left and the exponent rises by one, giving
  // 0.123450E+04.
  char text[32];
  std::snprintf(text, sizeof text, "%.5E", double{value});  // d.ddddd E+ee
  std::string digits(text);
  const std::size_t e = digits.find('E');
  const int exponent = std::atoi(digits.c_str() + e + 1) + 1;
  char out[32];
  std::snprintf(out, sizeof out, "0.%c%sE%+03d", digits[0], digits.substr(2, e - 2).c_str(), exponent);
  return out;
}

TEST(LaminateAgreement, ProgramsAgreeOnTheQuasiIsotropicAndCrossPlyExamples) {
  struct Example {
    const char* file;
    const char* criterion;
    const char* temperatures[4];
  };
  const Example examples[] = {
      {"quasi_isotropic_t300_nxx.in",
       "tsai-wu",
       {"--stress-free-temperature", "177", "--service-temperature", "22"}},
      {"crossply_t300_nxx_cooling.in",
       "max-stress",
       {"--stress-free-temperature", "177", "--service-temperature", "22"}},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.file);
    ScratchDirectory dir;
    // Must run first: it leaves FAILURE.txt and the data files in the directory where the two
    // other programs then run.
    ASSERT_EQ(runProcess(PLYFAIL_EXE, {}, dir.path(), StandardInput::fromText(example(e.file))).status, 0);
    const std::string history = dir.read("FAILURE.txt");
    const std::vector<std::string> common{"--criterion",     e.criterion,       e.temperatures[0],
                                          e.temperatures[1], e.temperatures[2], e.temperatures[3]};
    const std::string column = std::string("factor_") + e.criterion;

    // Along Nxx: plyfail's history.
    std::vector<std::string> axis = common;
    // With a unit Nxx the factor is the load itself, directly comparable with the history's.
    axis.insert(axis.end(), {"--load", "Nxx=1", "--csv", "-"});
    const ProcessResult onAxis = runProcess(PLYFAIL_LAMINATE_EXE, axis, dir.path());
    ASSERT_EQ(onAxis.status, 0) << onAxis.err;
    // Compared as text, since the history holds only six digits of the load.
    EXPECT_EQ(asHistoryLoad(firstFactor(onAxis.out, column)), firstHistoryLoad(history));

    // At 30 degrees in the Nxx-Nyy plane: plyfail-envelope's first failure.
    std::vector<std::string> envelopeArguments = common;
    // Twelve directions put one at 30 degrees. The table goes to the standard output, the picture
    // to a file in the scratch directory.
    envelopeArguments.insert(envelopeArguments.end(), {"--directions", "12", "--csv", "-", "-o", "e.svg"});
    const ProcessResult env = runProcess(PLYFAIL_ENVELOPE_EXE, envelopeArguments, dir.path());
    ASSERT_EQ(env.status, 0) << env.err;
    std::map<std::string, std::string> at30;
    std::istringstream lines(env.out);
    for (std::string line; std::getline(lines, line);) {
      // rfind from position 0 matches only at the start of the line, so the row of 330 degrees is
      // not taken for that of 30.
      if (line.rfind("30,", 0) == 0) {
        const std::size_t a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1);
        at30["x"] = line.substr(a + 1, b - a - 1);
        at30["y"] = line.substr(b + 1, c - b - 1);
      }
    }
    ASSERT_EQ(at30.size(), 2u) << env.out;
    const envelope::Direction d = envelope::direction(1, 12);
    // At 30 degrees the components are about 0.866 and 0.5; were they equal, exchanged axes would
    // go unnoticed.
    ASSERT_NE(d.x, d.y);
    std::vector<std::string> inclined = common;
    // Nine digits carry the direction through the command line without changing its floats.
    inclined.insert(inclined.end(), {"--load", "Nxx=" + nine(d.x) + ",Nyy=" + nine(d.y), "--csv", "-"});
    const ProcessResult off = runProcess(PLYFAIL_LAMINATE_EXE, inclined, dir.path());
    ASSERT_EQ(off.status, 0) << off.err;
    const float factor = firstFactor(off.out, column);
    // The product is formed in float before it is printed, and must give the envelope's point
    // digit for digit.
    EXPECT_EQ(nine(factor * d.x), at30["x"]);
    EXPECT_EQ(nine(factor * d.y), at30["y"]);
  }
}

}  // namespace
}  // namespace plyfail::testing
