// The plate-buckling rows of docs/validation.md: plates made of real
// laminates (the stiffness from the laminate mechanics), their buckling
// factors against the classical coefficients and the closed form, and a
// last test that the document holds exactly these rows.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "T300Plates.h"
#include "buckling/LaminateBending.h"
#include "buckling/PlateBuckling.h"
#include "support/LaminateFixture.h"
#include "support/ValidationTable.h"

namespace plyfail::testing {
namespace {

using namespace plyfail::buckling;

constexpr double kPi = std::numbers::pi;

// One isotropic ply (E11 = E22 = E, G12 = E / (2 (1 + nu))), 2 mm thick:
// D = E t^3 / (12 (1 - nu^2)).
constexpr double kE = 70000.0, kNu = 0.3, kT = 2.0;
constexpr double kD = kE * kT * kT * kT / (12.0 * (1.0 - kNu * kNu));

BendingStiffness isotropicPly() {
  AnalysisState s;
  layUp(s, {0.0f});
  setMaterial(
      s, 1,
      {float(kE), float(kE), float(kNu), float(kE / (2.0 * (1.0 + kNu))), float(kT), 0.0f, 0.0f, 0.0f, 0.0f});
  s.totalThickness = float(kT);
  return intactBendingStiffness(s);
}

// The coefficient k of N_cr = k pi^2 D / b^2, b = 300 mm.
double coefficient(double aspect, const InPlaneLoad& direction) {
  const double b = 300.0, unit = kPi * kPi * kD / (b * b);
  const InPlaneLoad load{direction.Nxx * unit, direction.Nyy * unit, direction.Nxy * unit};
  return bucklingFactor(isotropicPly(), {aspect * b, b}, load).factor;
}

double fiveTermShear() {
  const double b = 300.0, unit = kPi * kPi * kD / (b * b);
  return sineSeriesFactor(isotropicPly(), {b, b}, {0.0, 0.0, unit}, 5, 5).factor;
}

// [0/90/90/0] carbon (the fixture's T300-like lamina), 150 x 100 mm, Nxx = -1
// N/mm; by hand: D from lamination theory in double, then
// min over m of pi^2/b^2 [D11 (m b/a)^2 + 2 (D12 + 2 D66) + D22 (a/(m b))^2].
double crossPlyFactor() {
  AnalysisState s;
  layUp(s, {0.0f, kNinety, kNinety, 0.0f});
  return bucklingFactor(intactBendingStiffness(s), {150.0, 100.0}, {-1.0, 0.0, 0.0}).factor;
}

// A symmetric stack of T300/5208 (0.125 mm plies), the half given bottom
// first: its converged factor.
double t300Factor(const std::vector<float>& half, const PlateSize& plate, const InPlaneLoad& load) {
  return t300Buckling(half, plate, load).factor;
}

double crossPlyClosedForm() {
  const Mat3 q0 = reducedStiffness(kCarbon);
  const Mat3 q90 = transformedStiffness(q0, kPi / 2.0);
  // Outer plies 0 between |z| = 0.125 and 0.25, inner 90 within 0.125.
  const double outer = (0.25 * 0.25 * 0.25 - 0.125 * 0.125 * 0.125) * 2.0 / 3.0;
  const double inner = 0.125 * 0.125 * 0.125 * 2.0 / 3.0;
  const auto d = [&](int i, int j) { return q0[i][j] * outer + q90[i][j] * inner; };
  const double a = 150.0, b = 100.0;
  double best = INFINITY;
  for (int m = 1; m <= 10; ++m) {
    const double r = m * b / a;
    best = std::min(
        best, kPi * kPi / (b * b) * (d(0, 0) * r * r + 2.0 * (d(0, 1) + 2.0 * d(2, 2)) + d(1, 1) / (r * r)));
  }
  return best;
}

using Row = ValidationRow;

const Row kRows[] = {
    {"P1", "closed form", "k of a square isotropic plate under Nxx", "4", "4.00000", "0.00 %", "0.01 %",
     [] {
       return coefficient(1.0, {-1.0, 0.0, 0.0});
     }},
    {"P2", "closed form", "k of an isotropic plate a/b = 2 under Nxx (m = 2)", "4", "4.00000", "0.00 %",
     "0.01 %",
     [] {
       return coefficient(2.0, {-1.0, 0.0, 0.0});
     }},
    {"P3", "Timoshenko & Gere 1961", "k of a square isotropic plate under shear, 5 x 5 terms", "9.34",
     "9.3428", "+0.03 %", "0.1 %", [] { return fiveTermShear(); }},
    {"P4", "converged splines", "k of a square isotropic plate under shear, converged", "9.32", "9.3243",
     "+0.05 %", "0.1 %",
     [] {
       return coefficient(1.0, {0.0, 0.0, 1.0});
     }},
    {"P5", "converged splines", "k of an isotropic plate a/b = 2 under shear, converged", "6.55", "6.5459",
     "-0.06 %", "0.1 %",
     [] {
       return coefficient(2.0, {0.0, 0.0, 1.0});
     }},
    {"P6", "hand", "factor of Nxx = -1 N/mm on a [0/90]s carbon plate 150 x 100 mm (closed form, m = 1)",
     "1.82234", "1.82234", "0.00 %", "0.01 %", [] { return crossPlyFactor(); }},
    {"P7", "independent Ritz", "factor of Nxx = -1 N/mm, [45/-45/0/90]s T300/5208, 300 x 200 mm", "7.819301",
     "7.819278", "-0.00 %", "0.05 %",
     [] {
       return t300Factor({45, -45, 0, 90}, {300, 200}, {-1, 0, 0});
     }},
    {"P8", "independent Ritz", "factor of Nxx = -1 N/mm, [45/-45]s T300/5208, 200 x 200 mm", "0.7532829",
     "0.7532682", "-0.00 %", "0.05 %",
     [] {
       return t300Factor({45, -45}, {200, 200}, {-1, 0, 0});
     }},
    {"P9", "independent Ritz", "factor of Nxy = +1 N/mm, [45/-45]s T300/5208, 200 x 200 mm", "0.9549838",
     "0.9549379", "-0.00 %", "0.05 %",
     [] {
       return t300Factor({45, -45}, {200, 200}, {0, 0, 1});
     }},
    {"P10", "independent Ritz", "factor of Nxx = -1 N/mm, [45]8 T300/5208, 200 x 200 mm", "3.869966",
     "3.869948", "-0.00 %", "0.05 %",
     [] {
       return t300Factor({45, 45, 45, 45}, {200, 200}, {-1, 0, 0});
     }},
    {"P11", "independent Ritz", "factor of Nxx = -1 N/mm, [30/-30/30/-30]s T300/5208, 400 x 200 mm",
     "6.568937", "6.568936", "-0.00 %", "0.05 %",
     [] {
       return t300Factor({30, -30, 30, -30}, {400, 200}, {-1, 0, 0});
     }},
};

class BucklingValidation : public ::testing::TestWithParam<Row> {};

TEST_P(BucklingValidation, Row) { checkValidationRow(GetParam(), "plate buckling"); }

INSTANTIATE_TEST_SUITE_P(BucklingTable, BucklingValidation, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.id);
                         });

TEST(BucklingValidationDocument, HoldsExactlyTheCheckedRows) {
  checkValidationDocument(kRows, "BucklingTable/BucklingValidation.Row/");
}

TEST(BucklingValidationDocument, CrossPlyRowIsTheHandClosedForm) {
  // Row P6's published value, recomputed by hand in double precision; the
  // program's D is single precision, hence the 1e-6.
  EXPECT_NEAR(crossPlyClosedForm(), 1.82234, 0.000005);
  EXPECT_NEAR(crossPlyFactor(), crossPlyClosedForm(), 1e-6 * crossPlyClosedForm());
  AnalysisState s;
  layUp(s, {0.0f, kNinety, kNinety, 0.0f});
  const BucklingResult r = bucklingFactor(intactBendingStiffness(s), {150.0, 100.0}, {-1.0, 0.0, 0.0});
  EXPECT_EQ(r.halfWavesX, 1);
  EXPECT_EQ(r.halfWavesY, 1);
}

}  // namespace
}  // namespace plyfail::testing
