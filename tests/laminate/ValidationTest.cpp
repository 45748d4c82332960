// The plyfail-laminate rows of docs/validation.md: the published Jones and
// NASA examples recomputed by the report, compared with the published value
// within the row's tolerance and with the value the document prints, to its
// last digit. A last test checks that the document holds exactly these rows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>
#include <vector>

#include "laminate/LaminateCase.h"
#include "support/ValidationTable.h"

namespace plyfail::testing {
namespace {

// Jones, section 4.5: glass/epoxy in MPa and mm, [0/90_10/0].
const CaseMaterial kJonesGlass{{53780.0f, 17930.0f, 0.25f, 8620.0f, 0.127f, 6.3e-6f, 20.52e-6f, 0.0f, 0.0f},
                               {1035.0f, 1035.0f, 27.6f, 138.0f, 41.4f}};
// The twelve entries stand for the twelve plies, so ply 1 is a 0 degree ply and ply 2 a 90 degree
// one, the indices the residual stress rows use. The stack size of 12 also keeps this case apart
// from kNasa, with 4, in the cache of report().
const LaminateCase kJones{{kJonesGlass},
                          {{1, 0.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 90.0f},
                           {1, 0.0f}}};
// 1.524 mm, in double; dividing a resultant in N/mm by it gives the average stress in MPa that the
// rows quote.
constexpr double kJonesThickness = 12 * 0.127;

// NASA RP-1351 in psi and inches, [0/45/45/0]; the swelling coefficients
// 0.01 and 0.35 per unit mass fraction are 0.0001 and 0.0035 per percent.
const CaseMaterial kNasaCarbon{{20.01e6f, 1.301e6f, 0.3f, 1.001e6f, 0.005f, 0.0f, 0.0f, 0.0001f, 0.0035f},
                               {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
// The unit strengths of kNasaCarbon reach no row, since L13 to L15 read only the moisture
// resultants.
const LaminateCase kNasa{{kNasaCarbon}, {{1, 0.0f}, {1, 45.0f}, {1, 45.0f}, {1, 0.0f}}};

// The report of a case with a temperature change T0 to T, moisture M, and
// Nxx as the reference load under maximum stress.
const laminate::Report& report(const LaminateCase& c, float t0, float t, float moisture) {
  // Static, so the returned references stay valid after the call: a std::map does not move its
  // entries when others are added.
  static std::map<std::vector<float>, Computed> cache;
  // The laminate enters the key only through its ply count, so laminates passed here must differ
  // in that count. The exact float comparison is enough because the rows pass literal values.
  const std::vector<float> key{t0, t, moisture, static_cast<float>(c.stack.size())};
  auto found = cache.find(key);
  // Rows with the same conditions share one computation: L1 to L10 all use the key {0, 1, 0, 12},
  // and L13 to L15 use {0, 0, 0.7, 4}.
  if (found == cache.end()) {
    laminate::Options options = optionsFor({MAXIMUM_STRESS});
    options.stressFreeTemperature = t0;
    options.serviceTemperature = t;
    options.moisture = moisture;
    // With a unit Nxx as the reference load, a load factor reads directly as the Nxx at failure.
    Vector6 nxx;
    nxx(1) = 1.0f;
    options.load = nxx;
    found = cache.emplace(key, compute(c, options)).first;
  }
  return *found->second.report;
}

// A rise of exactly one degree makes the thermal resultants and residual stresses per-degree
// values without a division. The stiffness rows L1 to L4 reuse the same report.
const laminate::Report& jonesPerDegree() { return report(kJones, 0.0f, 1.0f, 0.0f); }

// Factor times the unit Nxx, over the thickness: the 37.018 MPa of L11 comes from a factor of
// about 56.42 N/mm. EXPECT is used because googletest's fatal assertions need a function returning
// void, so the row's own comparison still runs after a failed check here.
double firstPlyStress(float t0, float t) {
  const laminate::CriterionReport& c = report(kJones, t0, t, 0.0f).criteria[0];
  EXPECT_EQ(c.firstPly, laminate::FirstPlyStatus::Found);
  EXPECT_EQ(c.firstPlies.count, 10) << "the ten 90 degree plies";
  return c.firstPlyFactor / kJonesThickness;
}

using Row = ValidationRow;

// Values are lambdas, so nothing is computed while the table is initialized. The deviation column
// follows from the two before it: for L11, 37.018 / 36.68 is 1.0092, hence +0.92 %, within 2.5 %.
// In a 90 degree ply sigma 2 lies along x, and the residual stresses balance over the thickness: 2
// x 0.44094 from L7 and 10 x -0.088187 from L9 cancel to rounding.
const Row kRows[] = {
    {"L1", "Jones 4.5, SI transcription", "A11 (N/mm)", "37207", "37206.5", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(1, 1)); }},
    {"L2", "Jones 4.5, SI transcription", "A12 (N/mm)", "6976.7", "6976.71", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(1, 2)); }},
    {"L3", "Jones 4.5, SI transcription", "A22 (N/mm)", "74405", "74405.2", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(2, 2)); }},
    {"L4", "Jones 4.5, SI transcription", "A66 (N/mm)", "13137", "13136.9", "0.00 %", "0.1 %",
     [] { return double(jonesPerDegree().abd(3, 3)); }},
    {"L5", "Jones 4.5, SI transcription", "thermal Nxx / (H dT) (MPa/C)", "0.41049", "0.410489", "0.00 %",
     "0.1 %", [] { return jonesPerDegree().thermalResultants(1) / kJonesThickness; }},
    {"L6", "Jones 4.5, SI transcription", "thermal Nyy / (H dT) (MPa/C)", "0.43407", "0.434068", "0.00 %",
     "0.1 %", [] { return jonesPerDegree().thermalResultants(2) / kJonesThickness; }},
    {"L7", "Jones 4.5, SI transcription", "residual sigma 1 (= sigma x) of a 0 degree ply per degree (MPa/C)",
     "0.4409", "0.44094", "+0.01 %", "0.1 %",
     [] { return double(jonesPerDegree().residualStress(1, 1, 1)); }},
    {"L8", "Jones 4.5, SI transcription", "residual sigma 2 (= sigma y) of a 0 degree ply per degree (MPa/C)",
     "-0.1977", "-0.19768", "-0.01 %", "0.1 %",
     [] { return double(jonesPerDegree().residualStress(2, 1, 1)); }},
    {"L9", "Jones 4.5, SI transcription",
     "residual sigma 2 (= sigma x) of a 90 degree ply per degree (MPa/C)", "-0.08819", "-0.088187", "0.00 %",
     "0.1 %", [] { return double(jonesPerDegree().residualStress(2, 2, 1)); }},
    {"L10", "Jones 4.5, SI transcription",
     "residual sigma 1 (= sigma y) of a 90 degree ply per degree (MPa/C)", "0.03954", "0.039536", "-0.01 %",
     "0.1 %", [] { return double(jonesPerDegree().residualStress(1, 2, 1)); }},
    {"L11", "Jones 4.5, SI transcription",
     "first-ply factor of Nxx / H, plies 2-11 (90), no dT, maximum stress (MPa)", "36.68", "37.018",
     "+0.92 %", "2.5 %", [] { return firstPlyStress(21.0f, 21.0f); }},
    {"L12", "Jones 4.5, SI transcription", "the same after cooling 132 to 21 C (MPa)", "23.44", "23.889",
     "+1.92 %", "2.5 %", [] { return firstPlyStress(132.0f, 21.0f); }},
    {"L13", "NASA RP-1351, ex. 5", "moisture Nxx of [0/45/45/0], 0.7 % (lb/in)", "51.7", "51.73", "+0.06 %",
     "0.2 %", [] { return double(report(kNasa, 0.0f, 0.0f, 0.7f).moistureResultants(1)); }},
    {"L14", "NASA RP-1351, ex. 5", "moisture Nyy (lb/in)", "60.4", "60.36", "-0.07 %", "0.2 %",
     [] { return double(report(kNasa, 0.0f, 0.0f, 0.7f).moistureResultants(2)); }},
    {"L15", "NASA RP-1351, ex. 5", "moisture Nxy (lb/in)", "-4.3", "-4.31", "+0.23 %", "2 %",
     [] { return double(report(kNasa, 0.0f, 0.0f, 0.7f).moistureResultants(3)); }},
};

// An empty fixture; its parameter is a whole table row, so a mismatch in one row does not hide the
// others.
class LaminateValidation : public ::testing::TestWithParam<Row> {};

TEST_P(LaminateValidation, Row) { checkValidationRow(GetParam(), "plyfail-laminate"); }

// The row id becomes the last part of the test name, as in
// LaminateTable/LaminateValidation.Row/L1. Googletest requires these ids to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(LaminateTable, LaminateValidation, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.id);
                         });

// The prefix repeats the instantiation, suite and test names used above, so renaming one of them
// means changing this string as well.
TEST(LaminateValidationDocument, HoldsExactlyTheCheckedRows) {
  checkValidationDocument(kRows, "LaminateTable/LaminateValidation.Row/");
}

}  // namespace
}  // namespace plyfail::testing
