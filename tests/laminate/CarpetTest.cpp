// The carpet plot of plyfail-laminate: every mix of 0, +-45 and 90 degree
// plies against lamination theory in double precision, against the
// report of a real stack of the same shares, and its picture and command
// line.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "laminate/Carpet.h"
#include "laminate/CarpetSvg.h"
#include "laminate/LaminateCase.h"
#include "support/ProcessRun.h"
#include "support/SvgTextBoxes.h"

namespace plyfail::testing {
namespace {

using laminate::Carpet;
using laminate::CarpetPoint;
using laminate::CarpetQuantity;

const LaminateCase kQuasiIsotropic{
    {{kCarbon, kCarbonStrength}},
    {{1, 0.0f}, {1, 45.0f}, {1, -45.0f}, {1, 90.0f}, {1, 90.0f}, {1, -45.0f}, {1, 45.0f}, {1, 0.0f}}};

const CarpetPoint& pointAt(const Carpet& c, int share0, int share45) {
  for (const CarpetPoint& p : c.points) {
    if (p.share0 == share0 && p.share45 == share45) return p;
  }
  static const CarpetPoint none;
  ADD_FAILURE() << "no mix " << share0 << "/" << share45;
  return none;
}

// In-plane, A / H = sum of share times Qbar, whatever the number and order
// of the plies: Ex = 1 / a11, Ey = 1 / a22, Gxy = 1 / a66, nuxy = -a12 / a11
// with a the inverse of A / H.
TEST(Carpet, EveryMixHasTheStiffnessOfItsShares) {
  const Computed read = compute(kQuasiIsotropic, optionsFor({TSAI_WU}));
  const Mat3 q = reducedStiffness(kCarbon);
  const Mat3 q0 = transformedStiffness(q, 0.0), q90 = transformedStiffness(q, kPi / 2);
  const Mat3 qPlus = transformedStiffness(q, kPi / 4), qMinus = transformedStiffness(q, -kPi / 4);
  for (const CarpetQuantity quantity :
       {CarpetQuantity::Ex, CarpetQuantity::Ey, CarpetQuantity::Gxy, CarpetQuantity::Nuxy}) {
    const Carpet carpet = laminate::computeCarpet(*read.input, quantity, Vector6{}, TSAI_WU);
    ASSERT_EQ(carpet.points.size(), 66u);  // the mixes of 0 to 100 % in steps of 10
    for (const CarpetPoint& p : carpet.points) {
      SCOPED_TRACE(std::to_string(p.share0) + "/" + std::to_string(p.share45) + "/" +
                   std::to_string(p.share90));
      ASSERT_TRUE(p.found);
      Mat3 a{};
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          a[i][j] =
              (p.share0 * q0[i][j] + p.share45 / 2.0 * (qPlus[i][j] + qMinus[i][j]) + p.share90 * q90[i][j]) /
              100.0;
        }
      }
      const Mat3 c = inverse3(a);
      const double expected = quantity == CarpetQuantity::Ex    ? 1.0 / c[0][0]
                              : quantity == CarpetQuantity::Ey  ? 1.0 / c[1][1]
                              : quantity == CarpetQuantity::Gxy ? 1.0 / c[2][2]
                                                                : -c[0][1] / c[0][0];
      EXPECT_NEAR(p.value, expected, 2e-6 * std::abs(expected) + 1e-9);
    }
  }
  // By hand: all 0 degree plies are the lamina itself; a cross-ply has
  // Ex = Ey = Q + Q22 over 2 less Q12 squared over that.
  const Carpet ex = laminate::computeCarpet(*read.input, CarpetQuantity::Ex, Vector6{}, TSAI_WU);
  EXPECT_NEAR(pointAt(ex, 100, 0).value, 181000.0, 0.02);
  EXPECT_NEAR(pointAt(ex, 0, 0).value, 10300.0, 0.002);
  const double nu21 = 0.28 * 10300.0 / 181000.0;
  const double q11 = 181000.0 / (1 - 0.28 * nu21), q22 = 10300.0 / (1 - 0.28 * nu21), q12 = 0.28 * q22;
  const double mean = (q11 + q22) / 2;
  EXPECT_NEAR(pointAt(ex, 50, 0).value, mean - q12 * q12 / mean, 0.05);
  const Carpet nu = laminate::computeCarpet(*read.input, CarpetQuantity::Nuxy, Vector6{}, TSAI_WU);
  EXPECT_NEAR(pointAt(nu, 100, 0).value, 0.28, 1e-6);
}

// A mix is a laminate like any other: [0/0/45/-45/90]s is 40 % 0, 40 %
// +-45 and 20 % 90 degree plies, and the report of that very stack gives
// the carpet's stiffness and, cooled from cure under Nxx, its first-ply
// factor.
TEST(Carpet, AMixIsTheReportOfAStackOfTheSameShares) {
  LaminateCase stack = kQuasiIsotropic;
  stack.stack = {{1, 0.0f},  {1, 0.0f},   {1, 45.0f}, {1, -45.0f}, {1, 90.0f},
                 {1, 90.0f}, {1, -45.0f}, {1, 45.0f}, {1, 0.0f},   {1, 0.0f}};
  laminate::Options options = optionsFor({TSAI_WU});
  options.stressFreeTemperature = 177.0f;
  options.serviceTemperature = 22.0f;
  Vector6 nxx;
  nxx(1) = 1.0f;
  options.load = nxx;
  const Computed report = compute(stack, options);
  ASSERT_EQ(report.report->criteria[0].firstPly, laminate::FirstPlyStatus::Found);

  const Carpet ex = laminate::computeCarpet(*report.input, CarpetQuantity::Ex, Vector6{}, TSAI_WU);
  EXPECT_NEAR(pointAt(ex, 40, 40).value, report.report->inPlane.Ex, 1e-6 * report.report->inPlane.Ex);
  const Carpet first = laminate::computeCarpet(*report.input, CarpetQuantity::FirstPly, nxx, TSAI_WU);
  const double factor = report.report->criteria[0].firstPlyFactor;
  EXPECT_TRUE(pointAt(first, 40, 40).found);
  EXPECT_NEAR(pointAt(first, 40, 40).value, factor, 1e-5 * factor);

  // The data files' own laminate is marked with the report's own value.
  ASSERT_TRUE(first.own.has_value());
  EXPECT_EQ(first.own->share0, 40.0);
  EXPECT_EQ(first.own->share45, 40.0);
  EXPECT_EQ(first.own->value, factor);
  EXPECT_EQ(ex.own->value, report.report->inPlane.Ex);
  LaminateCase skewed = stack;
  skewed.stack[2].second = 30.0f;  // no longer a laminate of the carpet's kind
  const Computed other = compute(skewed, options);
  EXPECT_FALSE(laminate::computeCarpet(*other.input, CarpetQuantity::Ex, Vector6{}, TSAI_WU).own);

  // The data files' own [0/45/-45/90]s is the mix 25/50/25 exactly: its
  // stack, laid up as a mix, is the stack itself.
  const Computed quasi = compute(kQuasiIsotropic, options);
  const auto mix = std::make_unique<AnalysisState>();
  laminate::layUpMix(*quasi.input, 25, 50, *mix);
  ASSERT_EQ(mix->plyCount, 8);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(mix->plies.angleDegrees(k), quasi.input->plies.angleDegrees(k)) << k;
    EXPECT_EQ(mix->materials.thickness(mix->plies.material(k)), 0.125f) << k;
  }
}

ProcessResult laminateRun(const ScratchDirectory& dir, const std::string& arguments) {
  return runProcess(PLYFAIL_LAMINATE_EXE, words(arguments), dir.path());
}

TEST(Carpet, ProgramDrawsEveryMixWithoutOverlapsAndTablesIt) {
  ScratchDirectory dir;
  writeDataFiles(dir, kQuasiIsotropic);
  for (const std::string language : {" --lang es", " --lang en"})
    for (const char* arguments :
         {"--carpet Ex", "--carpet Ey", "--carpet Gxy", "--carpet nuxy",
          "--carpet first-ply --load Nxx=1 --stress-free-temperature 177 --service-temperature 22",
          "--carpet first-ply --load Nxx=100,Nxy=50 --criterion max-stress"}) {
      SCOPED_TRACE(arguments + language);
      const ProcessResult run =
          laminateRun(dir, std::string(arguments) + language + " --csv carpet.csv -o carpet.svg");
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, "");  // no report
      const std::string svg = dir.read("carpet.svg");
      EXPECT_EQ(overlappingTexts(svg), std::vector<std::string>{});
      std::size_t points = 0;
      for (std::size_t at = svg.find("class=\"carpet-point\""); at != std::string::npos;
           at = svg.find("class=\"carpet-point\"", at + 1))
        ++points;
      EXPECT_EQ(points, 66u);
      EXPECT_EQ(std::regex_search(dir.read("carpet.csv"), std::regex("\n30,40,30,[0-9]")), true);
    }
  // The table on the standard output, the picture in its default file.
  const ProcessResult table = laminateRun(dir, "--carpet Ex --csv -");
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("share_0,share_45,share_90,Ex\n0,0,100,"), std::string::npos) << table.out;
  EXPECT_TRUE(dir.exists("CARPET.svg"));
  // A stack given on the command line is the laminate marked, not the data
  // files' one.
  const ProcessResult given = laminateRun(dir, "--carpet Ex --csv - --stack [0/90]s");
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_NE(given.out.find("\n# this laminate (of the data files, or --stack): shares 50,0,50, Ex "),
            std::string::npos)
      << given.out;
}

}  // namespace
}  // namespace plyfail::testing
