// plyfail-laminate's --plate: the plate's buckling factor from the report's
// own stiffness and the membrane part of its reference load, as printed and
// tabled.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "laminate/BucklingSection.h"
#include "laminate/LaminateCase.h"
#include "support/ProcessRun.h"

namespace plyfail::testing {
namespace {

TEST(BucklingSection, UsesTheBendingStiffnessAndTheMembraneResultants) {
  // An angle-ply stack (D16, D26 not 0) under compression, shear and a
  // moment: the factor must be that of the double-precision D of lamination
  // theory under Nxx and Nxy alone, the moment left out.
  const LaminateCase c{{{kCarbon, kCarbonStrength}}, {{1, 30.0f}, {1, -30.0f}, {1, -30.0f}, {1, 30.0f}}};
  laminate::Options options = optionsFor({TSAI_WU});
  Vector6 load;
  // Compression is negative. The components count from one: 1 is Nxx, 3 is Nxy and 4 the moment
  // that must have no effect.
  load(1) = -1.0f;
  load(3) = 0.4f;
  load(4) = 50.0f;
  options.load = load;
  const Computed computed = compute(c, options);
  const laminate::BucklingSection b = laminate::bucklingSection(*computed.report, {200.0, 120.0});

  const Theory theory(c);
  // The lower right block of the ABD matrix, indexed from zero: D11, D12, D16, D22, D26 and D66.
  // The matrix is symmetric, so six terms are enough.
  const buckling::BendingStiffness d{theory.abd[3][3], theory.abd[3][4], theory.abd[3][5],
                                     theory.abd[4][4], theory.abd[4][5], theory.abd[5][5]};
  // The same plate, with Nxx, Nyy and Nxy in that order, passed straight to the solver as the
  // independent reference.
  const buckling::BucklingResult expected = buckling::bucklingFactor(d, {200.0, 120.0}, {-1.0, 0.0, 0.4});
  ASSERT_TRUE(b.result.buckles);
  EXPECT_NEAR(b.result.factor, expected.factor, 1e-5 * expected.factor);
  EXPECT_EQ(b.result.method, buckling::BucklingMethod::Splines);
  // Equal counts show that both calls settled on a discretisation of the same size.
  EXPECT_EQ(b.result.unknowns, expected.unknowns);
  // The spline solution has no single pair of half-waves to report, so the number stays 0.
  EXPECT_EQ(b.result.halfWavesX, 0);
  EXPECT_FALSE(b.coupled);

  // The same stack not symmetric ([30/-30/30/-30]) is flagged.
  const LaminateCase unsymmetric{{{kCarbon, kCarbonStrength}},
                                 {{1, 30.0f}, {1, -30.0f}, {1, 30.0f}, {1, -30.0f}}};
  // The same four angles in another order, so only the loss of symmetry can raise the flag. The
  // temporary report lives until the end of this full expression, long enough for the section to
  // be computed from it.
  EXPECT_TRUE(laminate::bucklingSection(*compute(unsymmetric, options).report, {200.0, 120.0}).coupled);
}

std::string exampleText(const std::string& relative) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

ProcessResult runWithPlate(const ScratchDirectory& dir, const std::string& arguments) {
  return runProcess(PLYFAIL_LAMINATE_EXE, words(arguments), dir.path());
}

TEST(BucklingSection, ProgramPrintsAndTablesIt) {
  // One directory serves the whole test: the plyfail run below fills it with the data files, and
  // each later run of plyfail-laminate works there.
  ScratchDirectory dir;
  // The cross-ply example: D16 = D26 = 0, so the mode's half-waves show.
  ASSERT_EQ(runProcess(PLYFAIL_EXE, {}, dir.path(),
                       StandardInput::fromText(exampleText("examples/crossply_t300_nxx_cooling.in")))
                .status,
            0);
  const ProcessResult english = runWithPlate(dir, "--load Nxx=-1 --plate 300,100 --lang en");
  ASSERT_EQ(english.status, 0) << english.err;
  const std::size_t at = english.out.find("5. Plate buckling\n");
  ASSERT_NE(at, std::string::npos) << english.out;
  // Cut from the heading on, so that the searches below cannot match text of an earlier section.
  const std::string section = english.out.substr(at);
  EXPECT_NE(section.find("a x b = 300 x 100 (a along x)"), std::string::npos) << section;
  const std::size_t factorAt = section.find("Buckling factor: ");
  ASSERT_NE(factorAt, std::string::npos) << section;
  // 17 is the length of "Buckling factor: "; the number runs from there to the next space. It is
  // kept as text for the Spanish report and the table below.
  const std::string factor = section.substr(factorAt + 17, section.find(' ', factorAt + 17) - factorAt - 17);
  EXPECT_NE(section.find("(half-waves m = "), std::string::npos) << section;

  // Without --lang the report is in Spanish. The factor must appear in it with the same characters
  // as in the English one.
  const ProcessResult spanish = runWithPlate(dir, "--load Nxx=-1 --plate 300,100");
  EXPECT_NE(spanish.out.find("5. Pandeo de placa\n"), std::string::npos);
  EXPECT_NE(spanish.out.find("Factor de pandeo: " + factor + " (semiondas m = "), std::string::npos)
      << spanish.out;

  // The table carries the same factor on every row, to nine digits.
  const ProcessResult table = runWithPlate(dir, "--load Nxx=-1 --plate 300,100 --csv -");
  ASSERT_EQ(table.status, 0);
  std::istringstream rows(table.out);
  std::string heading, row;
  std::getline(rows, heading);
  EXPECT_NE(
      heading.find(",buckling_factor,buckling_error,buckling_method,buckling_m,buckling_n,buckling_degree,"
                   "buckling_elements_x,buckling_elements_y,buckling_unknowns"),
      std::string::npos);
  std::getline(rows, row);
  // Returns the cell at a position counted from zero by reading index + 1 cells from the start of
  // the line.
  const auto column = [](const std::string& line, std::size_t index) {
    std::istringstream cells(line);
    std::string cell;
    for (std::size_t k = 0; k <= index; ++k) std::getline(cells, cell, ',');
    return cell;
  };
  // The position is looked up by name, so columns added ahead of the factor do not disturb the
  // check.
  std::size_t index = 0;
  while (column(heading, index) != "buckling_factor") ++index;
  // The report prints fewer digits than the table, hence a relative tolerance instead of equal
  // text.
  EXPECT_NEAR(std::stod(column(row, index)), std::stod(factor), 1e-5 * std::stod(factor)) << row;

  // Tension everywhere: no buckling, no factor in the table.
  const ProcessResult tension = runWithPlate(dir, "--load Nxx=1,Nyy=1,Nxy=0.5 --plate 300,100 --lang en");
  EXPECT_NE(tension.out.find("No buckling: "), std::string::npos);
  const ProcessResult tensionTable = runWithPlate(dir, "--load Nxx=1 --plate 300,100 --csv -");
  // Nine commas up to the line end: the nine buckling columns are still there, each of them empty,
  // after a cell that ends in 0.
  EXPECT_NE(tensionTable.out.find("0,,,,,,,,,\n"), std::string::npos) << tensionTable.out;

  // Coupled: the splines, their estimate and size, in both languages, and
  // in the table.
  const ProcessResult coupled = runWithPlate(dir, "--load Nxx=-1,Nxy=0.5 --plate 300,100 --lang en");
  EXPECT_NE(coupled.out.find("(estimated error "), std::string::npos) << coupled.out;
  EXPECT_NE(coupled.out.find("Rayleigh-Ritz, B-splines of degree 5 on "), std::string::npos) << coupled.out;
  EXPECT_NE(coupled.out.find(" unknowns, converged to 0.05 %)"), std::string::npos) << coupled.out;
  const ProcessResult coupledSpanish = runWithPlate(dir, "--load Nxx=-1,Nxy=0.5 --plate 300,100");
  EXPECT_NE(coupledSpanish.out.find("(error estimado "), std::string::npos) << coupledSpanish.out;
  EXPECT_NE(coupledSpanish.out.find(" incógnitas, convergido al 0,05 %)"), std::string::npos);
  const ProcessResult coupledTable = runWithPlate(dir, "--load Nxx=-1,Nxy=0.5 --plate 300,100 --csv -");
  // Method, then empty m and n, then the degree: the half-wave cells stay blank for splines, where
  // the section's own fields hold 0.
  EXPECT_NE(coupledTable.out.find(",splines,,,5,"), std::string::npos) << coupledTable.out;

  // Each pair holds a command line and a fragment its message must contain. The ratio a/b is
  // limited to 1/10 to 10: 150000 by 150 gives 1000, far outside, while 10 by 101 gives 0.099,
  // just below the lower limit.
  for (const auto& [arguments, reason] :
       {std::pair{"--plate 300,100", "--load"}, std::pair{"--load Nxx=-1 --plate 300", "A,B"},
        std::pair{"--load Nxx=-1 --plate 300,0", "positive"},
        std::pair{"--load Nxx=-1 --plate 150000,150", "a/b = 1000 is beyond"},
        std::pair{"--load Nxx=-1 --plate 10,101", "1/10 to 10"},
        std::pair{"--load Nxx=-1 --plate 300,x", "'x'"}}) {
    const ProcessResult usage = runWithPlate(dir, arguments);
    // Wrong usage ends with status 2, and the message names --plate whatever the reason, even when
    // it is --load that is absent.
    EXPECT_EQ(usage.status, 2) << arguments;
    EXPECT_NE(usage.err.find("--plate"), std::string::npos) << usage.err;
    EXPECT_NE(usage.err.find(reason), std::string::npos) << usage.err;
  }
}

}  // namespace
}  // namespace plyfail::testing
