// plyfail-design's whole report and table, byte for byte, for small
// problems every line of which is checked on its own: the stacks listed,
// their ranks and every factor against the brute force (every stack of the
// space analysed by plyfail's own progressive analysis and, with a plate,
// by the buckling solver), the leading factors by hand, a buckling factor
// against the closed form of an orthotropic plate, the counts of stacks
// against their enumeration, the claims against what the enumeration
// shows. Each search is exhaustive and on one thread: the counts it prints
// are then those of the space, and no line depends on the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/DesignBruteForce.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"
#include "support/MaterialFiles.h"
#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::design {
namespace {

using namespace testing;
using brute_force::Evaluated;
using plyfail::testing::ProcessResult;
using plyfail::testing::ScratchDirectory;

// plyfail-design on `arguments`, beside the material files of the tests.
ProcessResult designProgram(const std::vector<std::string>& arguments) {
  const ScratchDirectory dir;
  plyfail::testing::writeMaterial(dir);
  return plyfail::testing::runProcess(PLYFAIL_DESIGN_EXE, arguments, dir.path());
}

std::vector<std::string> with(std::vector<std::string> arguments, std::initializer_list<const char*> more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The table's first line names the program and its version.
std::string versionLine() {
  const ProcessResult version = designProgram({"--version"});
  return "# " + version.out;
}

// The whole texts of a problem: its report in either language, its table.
struct Texts {
  const char* english;
  const char* spanish;
  const char* table;  // after the line naming the program and its version
};

// plyfail-design prints them, quietly and with status 0.
void expectTexts(const std::vector<std::string>& problem, const Texts& expected) {
  const ProcessResult english = designProgram(with(problem, {"--lang", "en"}));
  const ProcessResult spanish = designProgram(problem);
  const ProcessResult table = designProgram(with(problem, {"--csv", "-"}));
  for (const ProcessResult* run : {&english, &spanish, &table}) {
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->err, "");
  }
  EXPECT_EQ(english.out, expected.english);
  EXPECT_EQ(spanish.out, expected.spanish);
  EXPECT_EQ(table.out, versionLine() + expected.table);
}

// The problem of the command line as the brute force states it: the
// material files' carbon/epoxy (retention factors 0.01), every ply of it.
Problem problemOf(int criterion, std::vector<float> angles, std::vector<Vector6> loads, int plies) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, criterion, 0.01f, 0.01f, 0.01f);
  p.angles = std::move(angles);
  p.loadCases = std::move(loads);
  p.exactPlies = plies;
  return p;
}

std::string digits(double value, int count) {
  std::ostringstream text;
  text << std::setprecision(count) << value;
  return text.str();
}

// A coupling ratio as printed: three digits; cross plies' exact 0 (the
// test's own rotation by cos 90 leaves a rounding of 1e-17) as 0.
std::string ratioText(double ratio) { return digits(ratio < 1e-12 ? 0.0 : ratio, 3); }

std::string stackText(const std::vector<float>& stack) {
  std::string text;
  for (const float angle : stack) text += (text.empty() ? "" : "/") + digits(angle, 6);
  return text;
}

// "[0/0/0/45]s": the half, outermost ply first.
std::string compactText(const Problem& p, const Evaluated& e) {
  const std::vector<float> stack = brute_force::wholeStack(p, e.half);
  return "[" + stackText({stack.begin(), stack.begin() + static_cast<long>(e.half.size())}) + "]s";
}

// The CSV's rows, each as its fields, the heading first (comments left out).
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line + ",");
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// Every number of a text, in order.
std::vector<std::string> numbersOf(const std::string& text) {
  static const std::regex number(R"(-?\d+(\.\d+)?)");
  std::vector<std::string> all;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    all.push_back(it->str());
  return all;
}

// Each row of the table is the brute force's stack of that rank, with its
// reserve factor, governing case and every case's factors to the nine
// digits printed, its coupling from a lamination-theory calculation of the
// test's own.
void expectTableIsTheBruteForces(const Problem& p, const std::vector<Evaluated>& ranked,
                                 const std::string& csv) {
  const auto rows = csvRows(csv);
  ASSERT_GE(rows.size(), 2u);
  const std::vector<std::string>& heading = rows.front();
  const auto field = [&](const std::vector<std::string>& row, const std::string& name) {
    const auto at = std::find(heading.begin(), heading.end(), name);
    return at == heading.end() ? std::string("(no column)")
                               : row[static_cast<std::size_t>(at - heading.begin())];
  };
  ASSERT_LE(rows.size() - 1, ranked.size());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::vector<std::string>& row = rows[i];
    const Evaluated& e = ranked[i - 1];
    const std::vector<float> stack = brute_force::wholeStack(p, e.half);
    EXPECT_EQ(field(row, "rank"), std::to_string(i));
    EXPECT_EQ(field(row, "plies"), std::to_string(stack.size()));
    EXPECT_EQ(field(row, "stack"), stackText(stack));
    EXPECT_EQ(field(row, "compact"), compactText(p, e));
    EXPECT_EQ(field(row, "reserve_factor"), digits(e.reserve, 9));
    EXPECT_EQ(field(row, "governing_case"), std::to_string(e.governing + 1));
    EXPECT_EQ(field(row, "carries"), e.carries ? "yes" : "no");
    for (std::size_t k = 0; k < p.loadCases.size(); ++k) {
      const std::string n = std::to_string(k + 1);
      EXPECT_EQ(field(row, "first_ply_" + n), digits(e.firstPly[k], 9));
      EXPECT_EQ(field(row, "ultimate_" + n), digits(e.ultimate[k], 9));
      if (!p.plate) continue;
      const bool buckles = std::isfinite(e.buckling[k]);
      EXPECT_EQ(field(row, "buckling_" + n), buckles ? digits(e.buckling[k], 9) : "");
      EXPECT_EQ(field(row, "governs_" + n),
                buckles && e.buckling[k] < e.firstPly[k] ? "buckling" : "strength");
    }
    const brute_force::Ratios coupling = brute_force::coupling(stack);
    EXPECT_NEAR(std::stod(field(row, "d16_ratio")), coupling.d16, 1e-9);
    EXPECT_NEAR(std::stod(field(row, "d26_ratio")), coupling.d26, 1e-9);
  }
}

// Each listed laminate of the report shows, to six digits, the table's
// values: its rank line, its stack, its coupling and a line per case (the
// lines that name what governs the best laminate are checked by hand).
void expectReportListsTheBruteForces(const Problem& p, const std::vector<Evaluated>& ranked,
                                     std::size_t listed, const std::string& text) {
  for (std::size_t i = 0; i < listed; ++i) {
    const Evaluated& e = ranked[i];
    const std::vector<float> stack = brute_force::wholeStack(p, e.half);
    const brute_force::Ratios coupling = brute_force::coupling(stack);
    std::vector<std::string> lines = {
        std::to_string(i + 1) + ". " + std::to_string(stack.size()) + " plies, reserve factor " +
            digits(e.reserve, 6) + ", governing case " + std::to_string(e.governing + 1) +
            (e.carries ? "" : "; does not carry every case"),
        "   " + stackText(stack) + "   " + compactText(p, e),
        "   coupling D16/D11 " + ratioText(coupling.d16) + ", D26/D22 " + ratioText(coupling.d26)};
    for (std::size_t k = 0; k < p.loadCases.size(); ++k) {
      std::string line = "   Load case " + std::to_string(k + 1) + ": first-ply failure " +
                         digits(e.firstPly[k], 6) + ", ultimate load " + digits(e.ultimate[k], 6);
      if (p.plate) {
        const bool buckles = std::isfinite(e.buckling[k]);
        line += buckles ? ", buckling " + digits(e.buckling[k], 6) : ", buckling none";
        line += buckles && e.buckling[k] < e.firstPly[k] ? "; buckling governs" : "; strength governs";
      }
      lines.push_back(line);
    }
    for (const std::string& line : lines) EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line;
  }
}

// ---- a ranking of one ply count under maximum stress ---------------------

const char* kRankedEnglish = R"(Material 1, criterion Maximum stress; angles 0, 45, -45, 90
Requirement: first-ply failure at a load factor of at least 1
Load case 1: Nxx=100,Mxx=40

Only the 8-ply stacks were searched: nothing is claimed about other ply counts.
A stack of 8 plies carries every case.
Every 8-ply stack was settled: the ranking is complete.
The strongest stacks of 8 plies:
(256 stacks of 8 plies analysed)

1. 8 plies, reserve factor 4.41176, governing case 1
   0/0/0/0/0/0/0/0   [0/0/0/0]s
   coupling D16/D11 0, D26/D22 0
   Load case 1: first-ply failure 4.41176, ultimate load 4.41176
     governs: ply 8 (0), face 2, fibre tension; reserve factor 4.41176, margin 3.41176

2. 8 plies, reserve factor 4.04632, governing case 1
   0/0/0/45/45/0/0/0   [0/0/0/45]s
   coupling D16/D11 0.00372, D26/D22 0.0605
   Load case 1: first-ply failure 4.04632, ultimate load 4.04632

3. 8 plies, reserve factor 4.04632, governing case 1
   0/0/0/-45/-45/0/0/0   [0/0/0/-45]s
   coupling D16/D11 0.00372, D26/D22 0.0605
   Load case 1: first-ply failure 4.04632, ultimate load 4.04632
)";

const char* kRankedSpanish = R"(Material 1, criterio Tensión máxima; ángulos 0, 45, -45, 90
Exigencia: primer fallo de lámina con un factor de carga de al menos 1
Caso de carga 1: Nxx=100,Mxx=40

Solo se han buscado los laminados de 8 láminas: nada se afirma de otros números de láminas.
Un laminado de 8 láminas resiste todos los casos.
Todos los laminados de 8 láminas están resueltos: la clasificación es completa.
Los laminados más resistentes de 8 láminas:
(256 laminados de 8 láminas analizados)

1. 8 láminas, factor de reserva 4.41176, gobierna el caso 1
   0/0/0/0/0/0/0/0   [0/0/0/0]s
   acoplamiento D16/D11 0, D26/D22 0
   Caso de carga 1: primer fallo de lámina 4.41176, carga última 4.41176
     gobierna: lámina 8 (0), cara 2, fibra a tracción; factor de reserva 4.41176, margen 3.41176

2. 8 láminas, factor de reserva 4.04632, gobierna el caso 1
   0/0/0/45/45/0/0/0   [0/0/0/45]s
   acoplamiento D16/D11 0.00372, D26/D22 0.0605
   Caso de carga 1: primer fallo de lámina 4.04632, carga última 4.04632

3. 8 láminas, factor de reserva 4.04632, gobierna el caso 1
   0/0/0/-45/-45/0/0/0   [0/0/0/-45]s
   acoplamiento D16/D11 0.00372, D26/D22 0.0605
   Caso de carga 1: primer fallo de lámina 4.04632, carga última 4.04632
)";

const char* kRankedTable = R"(# material: 1, ply thickness 0.125
# criterion: max-stress
# temperature change: 0, moisture: 0
# angles: 0 45 -45 90
# constraints: symmetric; exactly 8 plies
# requirement: first-ply, safety factor 1
# load case 1: Nxx=100,Mxx=40
# status: ranked
# claim: Only the 8-ply stacks were searched: nothing is claimed about other ply counts.
# claim: A stack of 8 plies carries every case.
# claim: Every 8-ply stack was settled: the ranking is complete.
rank,plies,stack,compact,reserve_factor,governing_case,carries,first_ply_1,ultimate_1,d16_ratio,d26_ratio,coupling_order
1,8,0/0/0/0/0/0/0/0,[0/0/0/0]s,4.41176462,1,yes,4.41176462,4.41176462,0,0,ranked
2,8,0/0/0/45/45/0/0/0,[0/0/0/45]s,4.04632139,1,yes,4.04632139,4.04632139,0.00372401534,0.0605057377,ranked
3,8,0/0/0/-45/-45/0/0/0,[0/0/0/-45]s,4.04632139,1,yes,4.04632139,4.04632139,0.00372401534,0.0605057377,ranked
)";

TEST(DesignReportText, RankedEightPlyStacksUnderMaximumStress) {
  const std::vector<std::string> problem = {"--load",       "Mxx=40,Nxx=100", "--plies", "8",
                                            "--criterion",  "max-stress",     "--top",   "3",
                                            "--exhaustive", "--threads",      "1"};
  expectTexts(problem, {kRankedEnglish, kRankedSpanish, kRankedTable});

  // How each line is checked. The heading lines (material, criterion,
  // angles, requirement, load case) restate the command line and the
  // defaults. The 8-ply stacks of four angles, 4^4 halves, all analysed:
  const Problem p = problemOf(MAXIMUM_STRESS, {0, 45, -45, 90}, {load({{Nxx, 100}, {Mxx, 40}})}, 8);
  EXPECT_EQ(brute_force::stacksOf(p, 8), 256);
  const std::vector<Evaluated> ranked = brute_force::rankedStacks(p, 8);
  // "A stack of 8 plies carries every case."
  EXPECT_TRUE(ranked.front().carries);
  // The three listed are the brute force's first three, factor for factor;
  // the second and third tie, and 45 comes before -45 in the angles.
  expectTableIsTheBruteForces(p, ranked, kRankedTable);
  expectReportListsTheBruteForces(p, ranked, 3, kRankedEnglish);
  EXPECT_EQ(ranked[1].reserve, ranked[2].reserve);
  // By hand: [0]8 is homogeneous, 1 mm thick; its upper face (ply 8, face
  // 2) carries the largest fibre tension, N/h + 6 M/h^2 = 100 + 240 = 340
  // MPa, against 1500 MPa: 4.41176, a margin of 3.41176. Once that ply is
  // discounted no higher load is carried: the ultimate load is the first
  // failure's.
  EXPECT_NEAR(ranked.front().reserve, 1500.0 / 340.0, 1e-6);
  EXPECT_EQ(ranked.front().ultimate.front(), ranked.front().firstPly.front());
  // The Spanish text is the English one's words translated: the same
  // numbers in the same order.
  EXPECT_EQ(numbersOf(kRankedSpanish), numbersOf(kRankedEnglish));
}

// ---- the fewest plies, proven --------------------------------------------

const char* kFewestEnglish =
    R"(Material 1, criterion Maximum stress; angles 0, 90; symmetric stacks of at most 60 plies
Requirement: first-ply failure at a load factor of at least 1
Load case 1: Mxx=40

Proven: every stack of fewer than 4 plies that meets the rules fails some case.
Proven: 4 plies is the fewest that carries every case.
Every 4-ply stack was settled: the ranking is complete.
The strongest stack of 2 plies, [0]s, fails load case 1; governs: ply 1 (0), face 1, fibre compression; reserve factor 0.390625, margin -0.609375
The strongest stacks of 4 plies:
(4 stacks of 4 plies analysed)

1. 4 plies, reserve factor 1.5625, governing case 1
   0/0/0/0   [0/0]s
   coupling D16/D11 0, D26/D22 0
   Load case 1: first-ply failure 1.5625, ultimate load 1.5625
     governs: ply 1 (0), face 1, fibre compression; reserve factor 1.5625, margin 0.5625

2. 4 plies, reserve factor 1.32342, governing case 1
   0/90/90/0   [0/90]s
   coupling D16/D11 0, D26/D22 0
   Load case 1: first-ply failure 1.32342, ultimate load 1.36332
)";

const char* kFewestSpanish =
    R"(Material 1, criterio Tensión máxima; ángulos 0, 90; laminados simétricos de 60 láminas como máximo
Exigencia: primer fallo de lámina con un factor de carga de al menos 1
Caso de carga 1: Mxx=40

Demostrado: todo laminado de menos de 4 láminas que cumple las reglas falla algún caso.
Demostrado: 4 láminas es el mínimo que resiste todos los casos.
Todos los laminados de 4 láminas están resueltos: la clasificación es completa.
El apilamiento más resistente de 2 láminas, [0]s, no resiste el caso de carga 1; gobierna: lámina 1 (0), cara 1, fibra a compresión; factor de reserva 0.390625, margen -0.609375
Los laminados más resistentes de 4 láminas:
(4 laminados de 4 láminas analizados)

1. 4 láminas, factor de reserva 1.5625, gobierna el caso 1
   0/0/0/0   [0/0]s
   acoplamiento D16/D11 0, D26/D22 0
   Caso de carga 1: primer fallo de lámina 1.5625, carga última 1.5625
     gobierna: lámina 1 (0), cara 1, fibra a compresión; factor de reserva 1.5625, margen 0.5625

2. 4 láminas, factor de reserva 1.32342, gobierna el caso 1
   0/90/90/0   [0/90]s
   acoplamiento D16/D11 0, D26/D22 0
   Caso de carga 1: primer fallo de lámina 1.32342, carga última 1.36332
)";

const char* kFewestTable = R"(# material: 1, ply thickness 0.125
# criterion: max-stress
# temperature change: 0, moisture: 0
# angles: 0 90
# constraints: symmetric; at most 60 plies
# requirement: first-ply, safety factor 1
# load case 1: Mxx=40
# status: optimum
# claim: Proven: every stack of fewer than 4 plies that meets the rules fails some case.
# claim: Proven: 4 plies is the fewest that carries every case.
# claim: Every 4-ply stack was settled: the ranking is complete.
rank,plies,stack,compact,reserve_factor,governing_case,carries,first_ply_1,ultimate_1,d16_ratio,d26_ratio,coupling_order
1,4,0/0/0/0,[0/0]s,1.56250012,1,yes,1.56250012,1.56250012,0,0,ranked
2,4,0/90/90/0,[0/90]s,1.32342005,1,yes,1.32342005,1.36331952,0,0,ranked
)";

TEST(DesignReportText, FewestPliesProvenUnderBending) {
  const std::vector<std::string> problem = {"--load",       "Mxx=40",     "--angles", "0,90",
                                            "--criterion",  "max-stress", "--top",    "4",
                                            "--exhaustive", "--threads",  "1"};
  expectTexts(problem, {kFewestEnglish, kFewestSpanish, kFewestTable});

  // How each line is checked. "Proven: every stack of fewer than 4 plies
  // ... fails some case": neither 2-ply stack carries. Its strongest, [0]s,
  // by hand: 0.25 mm thick, fibre compression 6 M/h^2 = 3840 MPa on the
  // lower face of ply 1 against 1500: 0.390625, a margin of -0.609375.
  Problem p = problemOf(MAXIMUM_STRESS, {0, 90}, {load({{Mxx, 40}})}, 2);
  const std::vector<Evaluated> two = brute_force::rankedStacks(p, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FALSE(two.front().carries);
  EXPECT_EQ(brute_force::wholeStack(p, two.front().half), (std::vector<float>{0, 0}));
  EXPECT_NEAR(two.front().reserve, 1500.0 / 3840.0, 1e-7);
  // "Proven: 4 plies is the fewest": some 4-ply stack carries; the search
  // without a ply count finds the same.
  p.exactPlies.reset();
  p.maxPlies = 60;
  const brute_force::Answer answer = brute_force::fewestPlies(p);
  EXPECT_EQ(answer.plies, 4);
  // "(4 stacks of 4 plies analysed)": 2^2 halves.
  EXPECT_EQ(brute_force::stacksOf(p, 4), 4);
  // Only the two that carry are listed ([90/0]s and [90/90]s do not).
  ASSERT_EQ(answer.ranked.size(), 4u);
  EXPECT_TRUE(answer.ranked[1].carries);
  EXPECT_FALSE(answer.ranked[2].carries);
  expectTableIsTheBruteForces(p, answer.ranked, kFewestTable);
  expectReportListsTheBruteForces(p, answer.ranked, 2, kFewestEnglish);
  // By hand, [0/0]s: 0.5 mm, 6 M/h^2 = 960 MPa of fibre compression on the
  // lower face of ply 1: 1.5625, a margin of 0.5625.
  EXPECT_NEAR(answer.ranked.front().reserve, 1500.0 / 960.0, 1e-6);
  EXPECT_EQ(numbersOf(kFewestSpanish), numbersOf(kFewestEnglish));
}

// ---- a plate that buckles --------------------------------------------------

const char* kPlateEnglish = R"(Material 1, criterion Tsai-Wu; angles 0, 90
Requirement: first-ply failure at a load factor of at least 1
Plate 200 x 150 simply supported on its four edges: each case also needs a buckling factor of 1 under its Nxx, Nyy, Nxy (the converged factor, B-splines to an estimated 0.05 %; coarser Ritz factors, upper bounds, rule stacks out).
Load case 1: Nxx=-8
Load case 2: Nxx=300

Only the 8-ply stacks were searched: nothing is claimed about other ply counts.
A stack of 8 plies carries every case.
Every 8-ply stack was settled: the ranking is complete.
The strongest stacks of 8 plies:
(16 stacks of 8 plies analysed)

1. 8 plies, reserve factor 1.22989, governing case 1
   90/0/0/0/0/0/0/90   [90/0/0/0]s
   coupling D16/D11 0, D26/D22 0
   Load case 1: first-ply failure 193.957, ultimate load 193.957, buckling 1.22989; buckling governs
     governs: ply 2 (0), face 1, fibre compression; reserve factor 193.957, margin 192.957
   Load case 2: first-ply failure 1.80435, ultimate load 3.7248, buckling none; strength governs
     governs: ply 1 (90), face 1, matrix tension; reserve factor 1.80435, margin 0.804348

2. 8 plies, reserve factor 1.20779, governing case 1
   90/0/0/90/90/0/0/90   [90/0/0/90]s
   coupling D16/D11 0, D26/D22 0
   Load case 1: first-ply failure 138.463, ultimate load 138.463, buckling 1.20779; buckling governs
   Load case 2: first-ply failure 1.24465, ultimate load 2.45365, buckling none; strength governs

3. 8 plies, reserve factor 1.09566, governing case 1
   0/90/90/0/0/90/90/0   [0/90/90/0]s
   coupling D16/D11 0, D26/D22 0
   Load case 1: first-ply failure 138.463, ultimate load 138.463, buckling 1.09566; buckling governs
   Load case 2: first-ply failure 1.24465, ultimate load 2.45365, buckling none; strength governs
)";

const char* kPlateSpanish = R"(Material 1, criterio Tsai-Wu; ángulos 0, 90
Exigencia: primer fallo de lámina con un factor de carga de al menos 1
Placa 200 x 150 simplemente apoyada en sus cuatro bordes: cada caso pide además un factor de pandeo de 1 bajo sus Nxx, Nyy, Nxy (el factor convergido, B-splines a un 0,05 % estimado; factores de Ritz más bastos, cotas superiores, descartan apilamientos).
Caso de carga 1: Nxx=-8
Caso de carga 2: Nxx=300

Solo se han buscado los laminados de 8 láminas: nada se afirma de otros números de láminas.
Un laminado de 8 láminas resiste todos los casos.
Todos los laminados de 8 láminas están resueltos: la clasificación es completa.
Los laminados más resistentes de 8 láminas:
(16 laminados de 8 láminas analizados)

1. 8 láminas, factor de reserva 1.22989, gobierna el caso 1
   90/0/0/0/0/0/0/90   [90/0/0/0]s
   acoplamiento D16/D11 0, D26/D22 0
   Caso de carga 1: primer fallo de lámina 193.957, carga última 193.957, pandeo 1.22989; gobierna el pandeo
     gobierna: lámina 2 (0), cara 1, fibra a compresión; factor de reserva 193.957, margen 192.957
   Caso de carga 2: primer fallo de lámina 1.80435, carga última 3.7248, pandeo no; gobierna la resistencia
     gobierna: lámina 1 (90), cara 1, matriz a tracción; factor de reserva 1.80435, margen 0.804348

2. 8 láminas, factor de reserva 1.20779, gobierna el caso 1
   90/0/0/90/90/0/0/90   [90/0/0/90]s
   acoplamiento D16/D11 0, D26/D22 0
   Caso de carga 1: primer fallo de lámina 138.463, carga última 138.463, pandeo 1.20779; gobierna el pandeo
   Caso de carga 2: primer fallo de lámina 1.24465, carga última 2.45365, pandeo no; gobierna la resistencia

3. 8 láminas, factor de reserva 1.09566, gobierna el caso 1
   0/90/90/0/0/90/90/0   [0/90/90/0]s
   acoplamiento D16/D11 0, D26/D22 0
   Caso de carga 1: primer fallo de lámina 138.463, carga última 138.463, pandeo 1.09566; gobierna el pandeo
   Caso de carga 2: primer fallo de lámina 1.24465, carga última 2.45365, pandeo no; gobierna la resistencia
)";

const char* kPlateTable = R"(# material: 1, ply thickness 0.125
# criterion: tsai-wu
# temperature change: 0, moisture: 0
# angles: 0 90
# constraints: symmetric; exactly 8 plies
# requirement: first-ply, safety factor 1
# load case 1: Nxx=-8
# load case 2: Nxx=300
# status: ranked
# claim: Only the 8-ply stacks were searched: nothing is claimed about other ply counts.
# claim: A stack of 8 plies carries every case.
# claim: Every 8-ply stack was settled: the ranking is complete.
# plate: 200 x 150, simply supported, converged factor by B-splines
rank,plies,stack,compact,reserve_factor,governing_case,carries,first_ply_1,ultimate_1,buckling_1,governs_1,first_ply_2,ultimate_2,buckling_2,governs_2,d16_ratio,d26_ratio,coupling_order
1,8,90/0/0/0/0/0/0/90,[90/0/0/0]s,1.22988862,1,yes,193.956635,193.956635,1.22988862,buckling,1.80434763,3.7247951,,strength,0,0,ranked
2,8,90/0/0/90/90/0/0/90,[90/0/0/90]s,1.20778557,1,yes,138.46315,138.46315,1.20778557,buckling,1.24465168,2.45364761,,strength,0,0,ranked
3,8,0/90/90/0/0/90/90/0,[0/90/90/0]s,1.0956594,1,yes,138.463165,138.463165,1.0956594,buckling,1.24465191,2.45364761,,strength,0,0,ranked
)";

// The critical Nxx of a simply supported orthotropic plate a x b (D16 =
// D26 = 0), one half-wave across, m along: pi^2 [D11 (m/a)^2 + 2 (D12 +
// 2 D66) / b^2 + D22 (a/m)^2 / b^4], least over m.
double criticalNxx(const plyfail::testing::Mat3& d, double a, double b) {
  const double pi = std::acos(-1.0);
  double least = std::numeric_limits<double>::infinity();
  for (int m = 1; m <= 20; ++m) {
    const double r = m / a;
    least = std::min(least, pi * pi *
                                (d[0][0] * r * r + 2.0 * (d[0][1] + 2.0 * d[2][2]) / (b * b) +
                                 d[1][1] / (r * r * b * b * b * b)));
  }
  return least;
}

TEST(DesignReportText, PlateBucklingGovernsCompressionNotTension) {
  const std::vector<std::string> problem = {"--load", "Nxx=-8",  "--load",       "Nxx=300",   "--angles",
                                            "0,90",   "--plate", "200,150",      "--plies",   "8",
                                            "--top",  "3",       "--exhaustive", "--threads", "1"};
  expectTexts(problem, {kPlateEnglish, kPlateSpanish, kPlateTable});

  // How each line is checked. The plate's line and the table's "# plate"
  // restate --plate. Every 8-ply stack of 0 and 90 (2^4 halves) analysed
  // for strength and buckled by the solver; the first three listed, in
  // order, with every factor; the tension case does not buckle, so its
  // strength governs.
  Problem p = problemOf(TSAI_WU, {0, 90}, {load({{Nxx, -8}}), load({{Nxx, 300}})}, 8);
  p.plate = buckling::PlateSize{200.0, 150.0};
  EXPECT_EQ(brute_force::stacksOf(p, 8), 16);
  const std::vector<Evaluated> ranked = brute_force::rankedStacks(p, 8, brute_force::convergedBuckling(p));
  EXPECT_TRUE(ranked.front().carries);
  expectTableIsTheBruteForces(p, ranked, kPlateTable);
  expectReportListsTheBruteForces(p, ranked, 3, kPlateEnglish);
  // Cross plies: D16 = D26 = 0, and each listed factor is the closed form's
  // for its own D, well within the solver's 0.05 % (to 1e-7: the plies'
  // constants are single precision).
  for (std::size_t i = 0; i < 3; ++i) {
    const std::vector<float> stack = brute_force::wholeStack(p, ranked[i].half);
    const double closedForm = criticalNxx(brute_force::bendingStiffness(stack), 200.0, 150.0) / 8.0;
    EXPECT_NEAR(ranked[i].buckling.front(), closedForm, 1e-7 * closedForm) << stackText(stack);
  }
  // The Spanish text carries the same numbers, but for the decimal comma
  // of the plate's tolerance ("0,05 %").
  const auto withoutPlateLine = [](std::string text) {
    const std::size_t plate = text.find("\nPla");
    return text.erase(plate, text.find('\n', plate + 1) - plate);
  };
  EXPECT_EQ(numbersOf(withoutPlateLine(kPlateSpanish)), numbersOf(withoutPlateLine(kPlateEnglish)));
  // By hand, what governs the best, [90/0/0/0]s: in-plane loads strain
  // every ply alike, so the first ply of the angle that fails is named, on
  // its face 1: under compression the 0-degree plies (ply 2) in fibre
  // compression, under tension the 90-degree plies (ply 1) in transverse,
  // matrix, tension.
}

// ---- a problem refused ------------------------------------------------------

TEST(DesignReportText, AnUnbalancedAngleListIsRefusedByName) {
  // --balanced pairs every angle but 0 and 90 with its opposite: 45
  // without -45 cannot be balanced. The message names the option and the
  // angle, then the usual pointer to --help; nothing goes to the output.
  const ProcessResult r = designProgram({"--load", "Nxx=3", "--angles", "0,45,90", "--balanced"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "plyfail-design: --balanced: 45 is listed but -45 is not\n"
            "Try 'plyfail-design --help' for more information.\n");
}

}  // namespace
}  // namespace plyfail::design
