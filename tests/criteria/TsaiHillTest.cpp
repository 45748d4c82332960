// Tsai-Hill: strengths chosen by the sign of the reference stress, the
// stand-in for a zero stress, the choice among the two roots and the two
// ways of giving up.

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
  // choice of X or Y, or a wrong stand-in for a zero stress, shows.
  struct Row {
    const char* what;
    int material;
    float s1, s2, s6;
    double x, y;                 // strengths the signs select
    double used1, used2, used6;  // stresses after the zero stand-in
  };
  const Row rows[] = {
      {"tension, tension", 1, 10.0f, 0.5f, 2.0f, 1500, 40, 10, 0.5, 2},
      {"compression, compression", 1, -10.0f, -0.5f, -2.0f, 1200, 246, -10, -0.5, -2},
      {"tension, compression", 1, 10.0f, -0.5f, 2.0f, 1500, 246, 10, -0.5, 2},
      {"compression, tension", 1, -10.0f, 0.5f, 2.0f, 1200, 40, -10, 0.5, 2},
      {"zero sigma1 takes XT and 0.01", 2, 0.0f, -0.5f, 2.0f, 0.1, 5, 0.01, -0.5, 2},
      {"zero sigma2 takes YT and 0.01", 2, -1.0f, 0.0f, 2.0f, 10, 0.05, -1, 0.01, 2},
      {"all zero", 1, 0.0f, 0.0f, 0.0f, 1500, 40, 0.01, 0.01, 0.01},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CriterionCase c;
    c.setStrengths(1, 1500.0f, 1200.0f, 40.0f, 246.0f, 68.0f);
    c.setStrengths(2, 0.1f, 10.0f, 0.05f, 5.0f, 68.0f);
    c.material(1) = row.material;
    c.setReference(1, row.s1, row.s2, row.s6);
    ASSERT_TRUE(TsaiHill::run(c));
    const double a = tsaiHillIndex(row.used1, row.used2, row.used6, row.x, row.y, 68.0);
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

TEST(TsaiHill, LoadOfExactlyTenToTheTenIsAcceptedAndAnyLargerGivesUp) {
  // Along the fibres with s1 = 1 and no hygrothermal stress the load is XT.
  const float limit = 1.0e10f;
  {
    CriterionCase c = fibreOnlyCase(1);
    c.setStrengths(1, limit, limit, 1.0e30f, 1.0e30f, 1.0e30f);
    ASSERT_TRUE(TsaiHill::run(c));
    EXPECT_EQ(c.failureLoad, limit);
    EXPECT_EQ(c.failed(1), 1);
  }
  {
    CriterionCase c = fibreOnlyCase(1);
    const float larger = std::nextafter(limit, 2.0f * limit);
    c.setStrengths(1, larger, larger, 1.0e30f, 1.0e30f, 1.0e30f);
    EXPECT_FALSE(TsaiHill::run(c));
    EXPECT_EQ(c.failed(1), 0);
  }
}

}  // namespace
}  // namespace plyfail::testing
