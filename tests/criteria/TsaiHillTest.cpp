// Tsai-Hill: strengths chosen by the sign of the reference stress, a zero
// stress as it is, the choice among the two roots, the limit above which a
// root is no candidate, and giving up.

#include <gtest/gtest.h>

#include <cmath>

#include "criteria/CriterionFixture.h"

namespace plyfail::testing {
namespace {

// The Tsai-Hill index with the strengths X, Y, S given.
double tsaiHillIndex(double sigma1, double sigma2, double tau12, double x, double y, double s) {
  return (sigma1 / x) * (sigma1 / x) - sigma1 * sigma2 / (x * x) + (sigma2 / y) * (sigma2 / y) +
         (tau12 / s) * (tau12 / s);
}

TEST(TsaiHill, WithoutHygrothermalStressTheLoadIsOneOverRootOfA) {
  // With h = 0 the roots are +-1/sqrt(A), A being the index of the reference
  // stress itself. Material 2 has strengths far apart, so that the wrong
  // choice of X or Y shows; a zero stress drops its terms, whatever the
  // size of the others.
  struct Row {
    const char* what;
    int material;
    float s1, s2, s6;
    double x, y;  // strengths the signs select
  };
  const Row rows[] = {
      {"tension, tension", 1, 10.0f, 0.5f, 2.0f, 1500, 40},
      {"compression, compression", 1, -10.0f, -0.5f, -2.0f, 1200, 246},
      {"tension, compression", 1, 10.0f, -0.5f, 2.0f, 1500, 246},
      {"compression, tension", 1, -10.0f, 0.5f, 2.0f, 1200, 40},
      {"zero sigma1", 2, 0.0f, -0.5f, 2.0f, 0.1, 5},
      {"zero sigma2", 2, -1.0f, 0.0f, 2.0f, 10, 0.05},
      {"zero shear under a small sigma1", 1, 1.0e-4f, 0.0f, 0.0f, 1500, 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CriterionCase c;
    c.setStrengths(1, 1500.0f, 1200.0f, 40.0f, 246.0f, 68.0f);
    c.setStrengths(2, 0.1f, 10.0f, 0.05f, 5.0f, 68.0f);
    c.material(1) = row.material;
    c.setReference(1, row.s1, row.s2, row.s6);
    ASSERT_TRUE(TsaiHill::run(c));
    const double a = tsaiHillIndex(row.s1, row.s2, row.s6, row.x, row.y, 68.0);
    EXPECT_NEAR(c.failureLoad, 1.0 / std::sqrt(a), 1.0e-6 / std::sqrt(a));
    EXPECT_EQ(c.failed(1), 1);
  }
}

TEST(TsaiHill, WithHygrothermalStressTheLoadReachesTheEnvelope) {
  struct Row {
    float s1, s2, s6, h1, h2, h6;
    double x, y;
  };
  const Row rows[] = {
      {10.0f, 0.5f, 2.0f, -100.0f, 10.0f, 15.0f, 1500, 40},
      {-10.0f, -0.5f, -2.0f, 50.0f, -20.0f, 10.0f, 1200, 246},
      // A zero sigma1 counts as tension: X = XT meets h1 in B and C.
      {0.0f, 0.5f, 2.0f, -100.0f, 10.0f, 15.0f, 1500, 40},
  };
  for (const Row& row : rows) {
    CriterionCase c;
    c.setStrengths(1, 1500.0f, 1200.0f, 40.0f, 246.0f, 68.0f);
    c.setReference(1, row.s1, row.s2, row.s6);
    c.setHygro(1, row.h1, row.h2, row.h6);
    ASSERT_TRUE(TsaiHill::run(c));
    const double load = c.failureLoad;
    EXPECT_GT(load, 0.0);
    EXPECT_NEAR(tsaiHillIndex(row.h1 + load * row.s1, row.h2 + load * row.s2, row.h6 + load * row.s6, row.x,
                              row.y, 68.0),
                1.0, 1.0e-6);
  }
}

TEST(TsaiHill, BothRootsPositiveTakesTheSmaller) {
  // The hygrothermal stress lies beyond the strength that the reference
  // stress selects, so both roots (+-X - h1) / s1 are positive.
  struct Row {
    float s1, h1, expected;
  };
  const Row rows[] = {
      {-16.0f, 1088.0f, 4.0f},  // X = XC: (1024 - 1088) / -16 and (-1024 - 1088) / -16 = 132
      {16.0f, -2112.0f, 4.0f},  // X = XT: (-2048 + 2112) / 16 and (2048 + 2112) / 16 = 260
  };
  for (const Row& row : rows) {
    CriterionCase c = fibreOnlyCase(1);
    setFibreStress(c, 1, row.s1, row.h1);
    ASSERT_TRUE(TsaiHill::run(c));
    EXPECT_FLOAT_EQ(c.failureLoad, row.expected);
  }
}

TEST(TsaiHill, BothRootsNegativeGivesUpWithoutFlagging) {
  // Ply 2 lies beyond XT and the load drives it further out: roots
  // (2048 - 2112) / 16 and (-2048 - 2112) / 16.
  CriterionCase c = fibreOnlyCase(3);
  setFibreStress(c, 1, 16.0f, 0.0f);  // would fail at 128
  setFibreStress(c, 2, 16.0f, 2112.0f);
  setFibreStress(c, 3, 16.0f, 0.0f);
  c.failed(3) = 2;
  EXPECT_FALSE(TsaiHill::run(c));
  EXPECT_EQ(c.failed(1), 0);
  EXPECT_EQ(c.failed(2), 0);
  EXPECT_EQ(c.failed(3), 2);
}

TEST(TsaiHill, LoadOfExactlyTenToTheTenIsAcceptedAndAnyLargerIsNoCandidate) {
  // Along the fibres with s1 = 1 and no hygrothermal stress the load is XT.
  const float limit = 1.0e10f;
  const float larger = std::nextafter(limit, 2.0f * limit);
  {
    CriterionCase c = fibreOnlyCase(1);
    c.setStrengths(1, limit, limit, 1.0e30f, 1.0e30f, 1.0e30f);
    ASSERT_TRUE(TsaiHill::run(c));
    EXPECT_EQ(c.failureLoad, limit);
    EXPECT_EQ(c.failed(1), 1);
  }
  {
    SCOPED_TRACE("the ply beyond the limit comes first and does not stop the search");
    CriterionCase c = fibreOnlyCase(2);
    c.setStrengths(1, larger, larger, 1.0e30f, 1.0e30f, 1.0e30f);
    c.setStrengths(2, kFibreXt, kFibreXc, 1.0e30f, 1.0e30f, 1.0e30f);
    c.material(2) = 2;
    setFibreStress(c, 2, 16.0f, 0.0f);  // 128
    ASSERT_TRUE(TsaiHill::run(c));
    EXPECT_FLOAT_EQ(c.failureLoad, 128.0f);
    EXPECT_EQ(c.governingPly, 2);
    EXPECT_EQ(c.plyFailureLoad(1), kNoFailure);
    EXPECT_EQ(c.failed(1), 0);
    EXPECT_EQ(c.failed(2), 1);
  }
  {
    SCOPED_TRACE("alone beyond the limit: flagged at the sentinel, as with no real root");
    CriterionCase c = fibreOnlyCase(1);
    c.setStrengths(1, larger, larger, 1.0e30f, 1.0e30f, 1.0e30f);
    ASSERT_TRUE(TsaiHill::run(c));
    EXPECT_EQ(c.failureLoad, kNoFailure);
    EXPECT_EQ(c.governingPly, 0);
    EXPECT_EQ(c.failed(1), 1);
  }
}

TEST(TsaiHill, BothRootsNegativeAfterAFaceBeyondTheLimitStillGivesUp) {
  CriterionCase c = fibreOnlyCase(2);
  c.setStrengths(2, 2.0e10f, 2.0e10f, 1.0e30f, 1.0e30f, 1.0e30f);
  c.material(1) = 2;                     // 2.0e10: no candidate
  setFibreStress(c, 2, 16.0f, 2112.0f);  // beyond XT = 2048, driven further out
  EXPECT_FALSE(TsaiHill::run(c));
  EXPECT_EQ(c.failed(1), 0);
  EXPECT_EQ(c.failed(2), 0);
}

}  // namespace
}  // namespace plyfail::testing
