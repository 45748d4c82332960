// The rows of docs/validation.md: published worked examples and closed-form
// cases, each recomputed by the real program and compared both with the
// published value (within the row's tolerance) and with plyfail's value as
// the document prints it (to its printed digits). A last test reads the
// document and checks that its table holds exactly these rows, so the
// document, the program and this file cannot drift apart.
//
// Values that FAILURE.txt prints come from whole runs of plyfail on an
// answer script. Values it does not print (Q, A, hygrothermal resultants,
// ply stresses) come from the mechanics routines on a state that the
// dialogue itself filled from the same kind of script.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/Input.h"
#include "driver/Analysis.h"
#include "driver/ProgramRun.h"
#include "mechanics/Hygrothermal.h"
#include "mechanics/LaminateStiffness.h"
#include "mechanics/PlyStiffness.h"
#include "mechanics/StrainStress.h"
#include "model/AnalysisState.h"
#include "support/LaminateFixture.h"
#include "support/ScratchDirectory.h"
#include "textio/Console.h"

namespace plyfail::testing {
namespace {

// ---------------------------------------------------------------------------
// Answer scripts: one material typed at the keyboard, its strengths, the
// retention factors, one half of a symmetric stack, the growing resultant,
// the temperatures and moisture, the criterion, and the empty line that
// answers the closing pause.

struct TypedMaterial {
  std::string moduli;     // E11 E22 NU12 G12
  std::string expansion;  // ALFA11 ALFA22
  std::string swelling;   // BETA11 BETA22, per 1 % of moisture
  std::string thickness;
  std::string strengths;  // SIG11+ SIG11- SIG22+ SIG22- SIG12
};

// Jones, section 4.5: glass/epoxy in MPa and mm.
const TypedMaterial kJonesGlass{"53780 17930 0.25 8620", "6.3E-6 20.52E-6", "0 0", "0.127",
                                "1035 1035 27.6 138 41.4"};
// NASA RP-1351 in psi and inches; the swelling coefficients 0.01 and 0.35 per
// unit mass fraction become 0.0001 and 0.0035 per percent. The strengths play
// no part in the quantities taken from this material.
const TypedMaterial kNasaCarbon{"20.01E6 1.301E6 0.3 1.001E6", "0 0", "0.0001 0.0035", "0.005", "1 1 1 1 1"};
// AS4/3501-6 of the World-Wide Failure Exercise in MPa and mm, plies of
// 0.125 mm (a thickness of our choosing).
const TypedMaterial kAs4{"126000 11000 0.28 6600", "-1E-6 26E-6", "0 0", "0.125", "1950 1480 48 200 79"};

struct TypedRun {
  const TypedMaterial* material;
  std::string factors;                 // fibre, matrix, shear
  std::vector<std::string> halfStack;  // fibre angles of plies 1 to s, material 1
  int resultant;                       // 1 Nxx ... 6 Mxy
  std::string environment;             // stress-free temperature, service temperature, moisture
  int criterion;
};

std::string answers(const TypedRun& run) {
  const TypedMaterial& m = *run.material;
  std::string typed = "N\n1\n" + m.moduli + "\n" + m.expansion + "\n" + m.swelling + "\n" + m.thickness +
                      "\nS\nN\n" + m.strengths + "\nS\nN\n" + run.factors + "\nS\nN\n" +
                      std::to_string(run.halfStack.size()) + "\n";
  for (const std::string& angle : run.halfStack) typed += "1 " + angle + "\n";
  typed += "S\n" + std::to_string(run.resultant) + "\n" + run.environment + "\nS\n" +
           std::to_string(run.criterion) + "\n\n";
  return typed;
}

// ---------------------------------------------------------------------------
// Whole runs of plyfail and the events of their histories.

struct Event {
  float load = 0.0f;
  std::vector<int> plies;
  bool hasDrop = false;
  float drop = 0.0f;  // the load of the load-drop record that follows
};

struct History {
  std::vector<HistoryRecord> records;
  std::vector<Event> events;  // consecutive failure records at one load
};

// Runs once per script; later rows reuse the history.
const History& historyOf(const TypedRun& run) {
  static std::map<std::string, History> cache;
  const std::string typed = answers(run);
  if (const auto found = cache.find(typed); found != cache.end()) return found->second;

  const ScratchDirectory dir;
  const ProgramResult result = runProgram(dir, typed);
  EXPECT_EQ(result.status, 0) << result.err;
  std::istringstream file(dir.read("FAILURE.txt"));
  std::string line;
  std::string data;
  for (int number = 1; std::getline(file, line); ++number) {
    if (number > 5) data += line + "\n";  // after the title, an empty line and the 3-line header
  }
  History history;
  history.records = parseRecords(data);
  for (const HistoryRecord& record : history.records) {
    if (record.ply == 0) {
      if (!history.events.empty()) {
        history.events.back().hasDrop = true;
        history.events.back().drop = record.load;
      }
    } else if (!history.events.empty() && !history.events.back().hasDrop &&
               history.events.back().load == record.load) {
      history.events.back().plies.push_back(record.ply);
    } else {
      history.events.push_back(Event{record.load, {record.ply}});
    }
  }
  return cache.emplace(typed, history).first->second;
}

// The n-th failure event (1 = first-ply failure), which must fail `plies`.
const Event& event(const TypedRun& run, std::size_t n, const std::vector<int>& plies) {
  static const Event none;
  const History& history = historyOf(run);
  if (history.events.size() < n) {
    ADD_FAILURE() << "the history has only " << history.events.size() << " events";
    return none;
  }
  const Event& e = history.events[n - 1];
  EXPECT_EQ(e.plies, plies) << "plies of failure event " << n;
  return e;
}

// The ultimate load: the largest load of any failure record.
float ultimate(const TypedRun& run) {
  float peak = 0.0f;
  for (const HistoryRecord& r : historyOf(run).records) {
    if (r.ply != 0 && r.load > peak) peak = r.load;
  }
  return peak;
}

// ---------------------------------------------------------------------------
// States filled by the dialogue and prepared by the front door of the
// analysis, with the mechanics of its first pass over the intact laminate:
// stiffness, hygrothermal resultants, and the ply stresses under
// temperature and moisture alone.

AnalysisState intactLaminate(const TypedRun& run) {
  const ScratchDirectory dir;
  std::istringstream in(answers(run));
  std::ostringstream out;
  std::ostringstream err;
  LineChannel channel(in, kConsoleInputUnit, kConsoleInputName);
  Console console{channel, out, err};
  DialogueContext context{console, dir.path()};
  AnalysisState s;
  readAnalysisInput(context, s);
  Material& m = s.materials;
  Ply& p = s.plies;

  prepareAnalysis(s);
  QBAR(s.q, s.qBar, p.angleRadians, p.material, s.plyCount, p.failed);
  EXPANS(m.ALFA11, m.ALFA22, p.angleRadians, s.alphaBar, p.material, s.plyCount);
  EXPANS(m.BETA11, m.BETA22, p.angleRadians, s.betaBar, p.material, s.plyCount);
  ABDMATR(s.plyCount, s.totalThickness, s.z, s.qBar, s.abd, m.thickness, p.material);
  EXPECT_TRUE(INVERT(6, s.abd, s.abdInverse));
  THERMAL(s.plyCount, s.deltaT, s.qBar, s.alphaBar, s.z, s.thermalResultants);
  THERMAL(s.plyCount, s.deltaM, s.qBar, s.betaBar, s.z, s.moistureResultants);
  s.load.fill(0.0f);
  MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse, s.midplane);
  STRAIN(s.plyCount, s.midplane, s.z, s.interfaceStrains);
  STRESS(s.plyCount, s.deltaT, s.deltaM, s.alphaBar, s.betaBar, s.qBar, s.interfaceStrains, s.stressLaminate);
  ROTATE(s.plyCount, p.angleRadians, s.stressLaminate, s.stressMaterial);
  return s;
}

// ---------------------------------------------------------------------------
// The cases.

const std::vector<std::string> kJonesHalf{"0", "90", "90", "90", "90", "90"};  // [0/90_10/0]
// Retention factors of 1: a failed ply keeps its stiffness, so the second
// event is the failure of the 0 degree plies in the intact laminate.
TypedRun jones(int criterion, const std::string& environment) {
  return TypedRun{&kJonesGlass, "1 1 1", kJonesHalf, 1, environment, criterion};
}
const std::string kNoChange = "21\n21\n0";
const std::string kCooled = "132\n21\n0";       // cured at 132, used at 21
const std::string kOneDegree = "0\n1\n0";       // a temperature change of +1
constexpr float kJonesThickness = 12 * 0.127f;  // H = 1.524 mm

const AnalysisState& jonesPerDegree() {
  static const AnalysisState s = intactLaminate(jones(1, kOneDegree));
  return s;
}

const AnalysisState& nasaMoisture() {
  // [0/45/45/0], 0.7 % moisture, no temperature change.
  static const AnalysisState s =
      intactLaminate(TypedRun{&kNasaCarbon, "1 1 1", {"0", "45"}, 1, "70\n70\n0.7", 1});
  return s;
}

// A 0 degree AS4/3501-6 laminate of two plies (H = 0.25 mm), maximum stress.
TypedRun unidirectional(int resultant) { return TypedRun{&kAs4, "1 1 1", {"0"}, resultant, kNoChange, 1}; }

// [0/90]s AS4/3501-6 under Nxx, maximum stress; a failed ply keeps its fibre
// stiffness and loses its matrix and shear stiffness.
const TypedRun kCrossPly{&kAs4, "1 0 0", {"0", "90"}, 1, kNoChange, 1};

// ---------------------------------------------------------------------------
// The table of docs/validation.md.

struct Row {
  const char* id;
  const char* source;
  const char* quantity;
  const char* published;   // as the document prints it
  const char* plyfail;     // as the document prints it
  const char* difference;  // (plyfail - published) / published, as printed
  const char* tolerance;   // against the published value
  double (*value)();       // plyfail's value, recomputed
};

const Row kRows[] = {
    {"N1", "NASA RP-1351, ex. 1", "Q11 (psi)", "20.13e6", "20.128e6", "-0.01 %", "0.1 %",
     [] { return double(nasaMoisture().q(1, 1, 1, 1)); }},
    {"N2", "NASA RP-1351, ex. 1", "Q12 (psi)", "0.3927e6", "0.39260e6", "-0.03 %", "0.1 %",
     [] { return double(nasaMoisture().q(1, 2, 1, 1)); }},
    {"N3", "NASA RP-1351, ex. 1", "Q22 (psi)", "1.309e6", "1.3087e6", "-0.02 %", "0.1 %",
     [] { return double(nasaMoisture().q(2, 2, 1, 1)); }},
    {"N4", "NASA RP-1351, ex. 5", "moisture Nxx of [0/45/45/0], 0.7 % (lb/in)", "51.7", "51.73", "+0.06 %",
     "0.2 %", [] { return double(nasaMoisture().moistureResultants(1)); }},
    {"N5", "NASA RP-1351, ex. 5", "moisture Nyy (lb/in)", "60.4", "60.36", "-0.07 %", "0.2 %",
     [] { return double(nasaMoisture().moistureResultants(2)); }},
    {"N6", "NASA RP-1351, ex. 5", "moisture Nxy (lb/in)", "-4.3", "-4.31", "+0.23 %", "2 %",
     [] { return double(nasaMoisture().moistureResultants(3)); }},
    {"J1", "Jones 4.5, SI transcription", "A11 (N/mm)", "37207", "37206.5", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(1, 1)); }},
    {"J2", "Jones 4.5, SI transcription", "A12 (N/mm)", "6976.7", "6976.71", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(1, 2)); }},
    {"J3", "Jones 4.5, SI transcription", "A22 (N/mm)", "74405", "74405.2", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(2, 2)); }},
    {"J4", "Jones 4.5, SI transcription", "A66 (N/mm)", "13137", "13136.9", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(3, 3)); }},
    {"J5", "Jones 4.5, SI transcription", "thermal Nxx / (H dT) (MPa/C)", "0.41049", "0.410489", "0.00 %",
     "0.1 %", [] { return double(jonesPerDegree().thermalResultants(1) / kJonesThickness); }},
    {"J6", "Jones 4.5, SI transcription", "thermal Nyy / (H dT) (MPa/C)", "0.43407", "0.434068", "0.00 %",
     "0.1 %", [] { return double(jonesPerDegree().thermalResultants(2) / kJonesThickness); }},
    {"J7", "Jones 4.5, SI transcription", "sigma x of a 0 degree ply per degree (MPa/C)", "0.4409", "0.44094",
     "+0.01 %", "0.1 %", [] { return double(jonesPerDegree().stressLaminate(1, 1, 1)); }},
    {"J8", "Jones 4.5, SI transcription", "sigma y of a 0 degree ply per degree (MPa/C)", "-0.1977",
     "-0.19768", "-0.01 %", "0.1 %", [] { return double(jonesPerDegree().stressLaminate(2, 1, 1)); }},
    {"J9", "Jones 4.5, SI transcription", "sigma x of a 90 degree ply per degree (MPa/C)", "-0.08819",
     "-0.088187", "0.00 %", "0.1 %", [] { return double(jonesPerDegree().stressLaminate(1, 2, 1)); }},
    {"J10", "Jones 4.5, SI transcription", "sigma y of a 90 degree ply per degree (MPa/C)", "0.03954",
     "0.039536", "-0.01 %", "0.1 %", [] { return double(jonesPerDegree().stressLaminate(2, 2, 1)); }},
    {"J11", "Jones 4.5, SI transcription",
     "Nxx / H at first failure, plies 2-11 (90), no dT, maximum stress (MPa)", "36.68", "37.018", "+0.92 %",
     "2.5 %",
     [] {
       return double(event(jones(1, kNoChange), 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).load / kJonesThickness);
     }},
    {"J12", "Jones 4.5, SI transcription", "the same, Tsai-Hill (MPa)", "36.68", "37.018", "+0.92 %", "2.5 %",
     [] {
       return double(event(jones(2, kNoChange), 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).load / kJonesThickness);
     }},
    {"J13", "Jones 4.5, SI transcription", "the same, Tsai-Wu (MPa)", "36.68", "37.006", "+0.89 %", "2.5 %",
     [] {
       return double(event(jones(3, kNoChange), 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).load / kJonesThickness);
     }},
    {"J14", "Jones 4.5, SI transcription",
     "Nxx / H at first failure after cooling 132 to 21 C, maximum stress (MPa)", "23.44", "23.889", "+1.92 %",
     "2.5 %",
     [] {
       return double(event(jones(1, kCooled), 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).load / kJonesThickness);
     }},
    {"J15", "Jones 4.5, SI transcription", "the same, Tsai-Hill (MPa)", "23.44", "23.886", "+1.90 %", "2.5 %",
     [] {
       return double(event(jones(2, kCooled), 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).load / kJonesThickness);
     }},
    {"J16", "Jones 4.5, SI transcription", "the same, Tsai-Wu (MPa)", "23.44", "23.822", "+1.63 %", "2.5 %",
     [] {
       return double(event(jones(3, kCooled), 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).load / kJonesThickness);
     }},
    {"J17", "Jones 4.5, SI transcription",
     "Nxx / H at failure of the 0 degree plies 1, 12 (intact laminate), no dT, Tsai-Hill (MPa)", "209.3",
     "207.42", "-0.90 %", "2.5 %",
     [] {
       return double(event(jones(2, kNoChange), 2, {1, 12}).load / kJonesThickness);
     }},
    {"J18", "hand", "J17 by hand: the Tsai-Hill quadratic of the 0 degree plies, no shear stress (MPa)",
     "207.418", "207.42", "0.00 %", "0.01 %",
     [] {
       return double(event(jones(2, kNoChange), 2, {1, 12}).load / kJonesThickness);
     }},
    {"U1", "hand", "Nxx at first failure of [0]s, plies 1, 2: XT H (N/mm)", "487.5", "487.500", "0.00 %",
     "0.01 %",
     [] {
       return double(event(unidirectional(1), 1, {1, 2}).load);
     }},
    {"U2", "hand", "Nyy at first failure, plies 1, 2: YT H (N/mm)", "12", "12.0000", "0.00 %", "0.01 %",
     [] {
       return double(event(unidirectional(2), 1, {1, 2}).load);
     }},
    {"U3", "hand", "Nxy at first failure, plies 1, 2: S H (N/mm)", "19.75", "19.7500", "0.00 %", "0.01 %",
     [] {
       return double(event(unidirectional(3), 1, {1, 2}).load);
     }},
    {"U4", "hand", "Mxx at first failure, ply 1 (bottom, compressed): XC H^2/6 (N mm/mm)", "15.41667",
     "15.4167", "0.00 %", "0.01 %", [] { return double(event(unidirectional(4), 1, {1}).load); }},
    {"U5", "hand", "Myy at first failure, ply 2 (top, stretched): YT H^2/6 (N mm/mm)", "0.5", "0.500000",
     "0.00 %", "0.01 %", [] { return double(event(unidirectional(5), 1, {2}).load); }},
    {"U6", "hand", "Mxy at first failure, plies 1, 2: S H^2/6 (N mm/mm)", "0.822917", "0.822917", "0.00 %",
     "0.01 %",
     [] {
       return double(event(unidirectional(6), 1, {1, 2}).load);
     }},
    {"C1", "hand", "Nxx at first failure of [0/90]s, plies 2, 3 (90) (N/mm)", "151.0541", "151.054", "0.00 %",
     "0.01 %",
     [] {
       return double(event(kCrossPly, 1, {2, 3}).load);
     }},
    {"C2", "hand", "Nxx of the load drop after it: N1 - YT H/2 (N/mm)", "139.0541", "139.054", "0.00 %",
     "0.01 %",
     [] {
       const Event& first = event(kCrossPly, 1, {2, 3});
       EXPECT_TRUE(first.hasDrop);
       return double(first.drop);
     }},
    {"C3", "hand", "ultimate Nxx, plies 1, 4 (0): XT H/2 (N/mm)", "487.5", "487.500", "0.00 %", "0.01 %",
     [] {
       EXPECT_EQ(event(kCrossPly, 2, {1, 4}).load, ultimate(kCrossPly));
       return double(ultimate(kCrossPly));
     }},
};

// gtest names a failing row by its id rather than by its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.id; }

// ---------------------------------------------------------------------------
// Numbers as printed.

// The number of a cell without its thousands commas, sign "+" or " %".
std::string numeral(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c != ',' && c != ' ' && c != '%' && c != '+') digits += c;
  }
  return digits;
}

double number(const std::string& text) { return std::strtod(numeral(text).c_str(), nullptr); }

// Half a unit in the last printed digit: "36.68" gives 0.005, "20.13e6" 5000.
double halfUnit(const std::string& cell) {
  const std::string text = numeral(cell);
  const std::size_t exponentAt = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = exponentAt == std::string::npos ? 0 : std::atoi(text.c_str() + exponentAt + 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

class Validation : public ::testing::TestWithParam<Row> {};

TEST_P(Validation, Row) {
  const Row& row = GetParam();
  const double actual = row.value();
  const double published = number(row.published);
  const double tolerance = number(row.tolerance) / 100.0 * std::fabs(published);
  EXPECT_NEAR(actual, published, tolerance)
      << "against the published value; plyfail computes " << ::testing::PrintToString(actual);
  // A hair above half a unit, so that a value printed by correct rounding passes.
  EXPECT_NEAR(actual, number(row.plyfail), halfUnit(row.plyfail) * 1.000001)
      << "docs/validation.md prints " << row.plyfail << "; plyfail computes " << std::setprecision(9)
      << actual;
  const double difference = (number(row.plyfail) / published - 1.0) * 100.0;
  EXPECT_NEAR(difference, number(row.difference), halfUnit(row.difference) * 1.000001 + 1e-12)
      << "difference column";
}

INSTANTIATE_TEST_SUITE_P(Table, Validation, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.id);
                         });

// The cells of a table row "| a | b | ... |", trimmed.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> result;
  std::size_t start = line.find('|') + 1;
  for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
    std::string cell = line.substr(start, bar - start);
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    result.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return result;
}

TEST(ValidationDocument, HoldsExactlyTheCheckedRows) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/docs/validation.md");
  ASSERT_TRUE(file) << "docs/validation.md is missing";
  std::map<std::string, std::vector<std::string>> documented;
  for (std::string line; std::getline(file, line);) {
    const std::vector<std::string> row = cells(line);
    if (line.rfind("| ", 0) == 0 && row.size() >= 8 && !row[0].empty() &&
        std::isupper(static_cast<unsigned char>(row[0][0])) &&
        std::isdigit(static_cast<unsigned char>(row[0].back()))) {
      EXPECT_TRUE(documented.emplace(row[0], row).second) << "row " << row[0] << " appears twice";
    }
  }
  for (const Row& row : kRows) {
    const auto found = documented.find(row.id);
    if (found == documented.end()) {
      ADD_FAILURE() << "row " << row.id << " is not in docs/validation.md";
      continue;
    }
    const std::vector<std::string> expected{
        row.id,      row.source,     row.quantity,  row.published,
        row.plyfail, row.difference, row.tolerance, "`Table/Validation.Row/" + std::string(row.id) + "`"};
    EXPECT_EQ(found->second, expected);
    documented.erase(found);
  }
  for (const auto& [id, unused] : documented)
    ADD_FAILURE() << "row " << id << " of docs/validation.md is not checked";
}

// The manual quotes two example histories in full, the stack listing of one
// and the key numbers of the other; each quoted line must be what the
// programs give today.
std::string readSource(const std::string& relative) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

TEST(ManualExcerpts, AreWhatTheExamplesGive) {
  const std::string manual = readSource("docs/manual.md");
  ASSERT_FALSE(manual.empty()) << "docs/manual.md is missing";
  for (const char* example : {"quasi_isotropic_t300_nxx", "crossply_t300_mxx_si_units"}) {
    const ScratchDirectory dir;
    const ProgramResult result = runProgram(dir, readSource(std::string("examples/") + example + ".in"));
    ASSERT_EQ(result.status, 0) << example << ": " << result.err;
    std::istringstream history(dir.read("FAILURE.txt"));
    int records = 0;
    for (std::string line; std::getline(history, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(" 0.", 0) != 0) continue;  // data records begin with the load's " 0."
      ++records;
      EXPECT_NE(manual.find("    " + line + "\n"), std::string::npos)
          << example << " record not quoted: " << line;
    }
    EXPECT_GT(records, 0) << example;
    if (std::string(example) == "crossply_t300_mxx_si_units") {
      // The key numbers of the same history, as plyfail-plot prints them.
      const ProcessResult summary = runProcess(PLYFAIL_PLOT_EXE, {"--summary", "--lang", "en"}, dir.path());
      ASSERT_EQ(summary.status, 0) << summary.err;
      std::istringstream lines(summary.out);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(manual.find("    " + line + "\n"), std::string::npos)
            << "summary line not quoted: " << line;
      }
    }
    if (std::string(example) == "quasi_isotropic_t300_nxx") {
      const std::size_t listing = result.out.find("   SE HA INTRODUCIDO UN TOTAL DE");
      ASSERT_NE(listing, std::string::npos);
      std::istringstream lines(
          result.out.substr(listing, result.out.find("ESPESOR TOTAL", listing) - listing));
      for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        EXPECT_NE(manual.find("    " + line + "\n"), std::string::npos)
            << "listing line not quoted: " << line;
      }
    }
  }
}

}  // namespace
}  // namespace plyfail::testing
