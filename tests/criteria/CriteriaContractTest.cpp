// What the three criteria share: the load along the fibres, which plies are
// examined, which are flagged, and that every call with an intact ply flags
// at least one of them, so that the progressive loop always ends.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "criteria/CriterionFixture.h"

namespace plyfail::testing {
namespace {

template <class Criterion>
class CriterionContract : public ::testing::Test {};

using AllCriteria = ::testing::Types<MaximumStress, TsaiHill, TsaiWu>;
TYPED_TEST_SUITE(CriterionContract, AllCriteria);

TYPED_TEST(CriterionContract, FibreLoadFollowsSignOfLoadAndHygrothermalStress) {
  struct Row {
    float s1, h1, expected;
  };
  // (XT - h1) / s1 in tension, (XC + h1) / |s1| in compression; XT = 2048,
  // XC = 1024.
  const Row rows[] = {
      {16.0f, 0.0f, 128.0f},    {-16.0f, 0.0f, 64.0f},    {16.0f, 512.0f, 96.0f}, {-16.0f, 256.0f, 80.0f},
      {16.0f, -256.0f, 144.0f}, {-16.0f, -256.0f, 48.0f}, {-0.5f, 0.0f, 2048.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "s1 " << row.s1 << ", h1 " << row.h1);
    CriterionCase c = fibreOnlyCase(1);
    setFibreStress(c, 1, row.s1, row.h1);
    ASSERT_TRUE(TypeParam::run(c));
    EXPECT_FLOAT_EQ(c.failureLoad, row.expected);
    EXPECT_EQ(c.plyFailureLoad(1), c.failureLoad);
    EXPECT_EQ(c.governingPly, 1);
    EXPECT_EQ(c.failed(1), 1);
  }
}

TYPED_TEST(CriterionContract, EqualLoadsFailTogetherAndLowestPlyGoverns) {
  CriterionCase c = fibreOnlyCase(3);
  setFibreStress(c, 1, 8.0f, 0.0f);   // 256
  setFibreStress(c, 2, 16.0f, 0.0f);  // 128
  setFibreStress(c, 3, 16.0f, 0.0f);  // 128
  ASSERT_TRUE(TypeParam::run(c));
  EXPECT_FLOAT_EQ(c.failureLoad, 128.0f);
  EXPECT_EQ(c.governingPly, 2);
  EXPECT_FLOAT_EQ(c.plyFailureLoad(1), 256.0f);
  EXPECT_EQ(c.failed(1), 0);
  EXPECT_EQ(c.failed(2), 1);
  EXPECT_EQ(c.failed(3), 1);
}

TYPED_TEST(CriterionContract, FailedPliesAreSkippedAndKeepTheirLoads) {
  CriterionCase c = fibreOnlyCase(3);
  // Plies 1 and 2 would fail first, but have failed already.
  setFibreStress(c, 1, 64.0f, 0.0f);
  setFibreStress(c, 2, 64.0f, 0.0f);
  setFibreStress(c, 3, 16.0f, 0.0f);  // 128
  c.failed(1) = 2;
  c.failed(2) = 1;
  c.plyFailureLoad(1) = 7.0f;
  c.plyFailureLoad(2) = 8.0f;
  ASSERT_TRUE(TypeParam::run(c));
  EXPECT_FLOAT_EQ(c.failureLoad, 128.0f);
  EXPECT_EQ(c.governingPly, 3);
  EXPECT_EQ(c.plyFailureLoad(1), 7.0f);
  EXPECT_EQ(c.plyFailureLoad(2), 8.0f);
  EXPECT_EQ(c.failed(1), 2);
  EXPECT_EQ(c.failed(2), 1);
  EXPECT_EQ(c.failed(3), 1);
}

TYPED_TEST(CriterionContract, NoIntactPlyLeavesNoFailureAndNoFlagChange) {
  CriterionCase c = fibreOnlyCase(2);
  c.failed(1) = 2;
  c.failed(2) = 1;
  ASSERT_TRUE(TypeParam::run(c));
  EXPECT_EQ(c.failureLoad, kNoFailure);
  EXPECT_EQ(c.governingPly, 0);
  EXPECT_EQ(c.failed(1), 2);
  EXPECT_EQ(c.failed(2), 1);
  EXPECT_EQ(c.plyFailureLoad(1), -1.0f);
  EXPECT_EQ(c.plyFailureLoad(2), -1.0f);
}

TYPED_TEST(CriterionContract, PliesJustInsideTheBandFailWithTheGoverningPly) {
  const float band = TypeParam::band;
  const float inside = 100.0f * (1.0f + 0.99f * band);
  const float outside = 100.0f * (1.0f + 1.01f * band);
  CriterionCase c = fibreOnlyCase(3);
  // With s1 = 1 a ply fails at XT - h1.
  setFibreStress(c, 1, 1.0f, kFibreXt - inside);
  setFibreStress(c, 2, 1.0f, kFibreXt - 100.0f);
  setFibreStress(c, 3, 1.0f, kFibreXt - outside);
  ASSERT_TRUE(TypeParam::run(c));
  EXPECT_FLOAT_EQ(c.failureLoad, 100.0f);
  EXPECT_EQ(c.governingPly, 2);
  EXPECT_NEAR(c.plyFailureLoad(1), inside, 1.0e-3f);
  EXPECT_NEAR(c.plyFailureLoad(3), outside, 1.0e-3f);
  EXPECT_EQ(c.failed(1), 1);
  EXPECT_EQ(c.failed(2), 1);
  EXPECT_EQ(c.failed(3), 0);
}

TYPED_TEST(CriterionContract, ZeroMinimumStillFailsTheGoverningPly) {
  // Ply 1 sits exactly on its strength (h1 = XT): it fails at load 0.0, and
  // the band test (load - 0) / 0 is NaN or infinite for every ply.
  CriterionCase c = fibreOnlyCase(2);
  setFibreStress(c, 1, 1.0f, kFibreXt);
  setFibreStress(c, 2, 1.0f, 0.0f);  // 2048
  ASSERT_TRUE(TypeParam::run(c));
  EXPECT_EQ(c.failureLoad, 0.0f);
  EXPECT_EQ(c.governingPly, 1);
  EXPECT_EQ(c.failed(1), 1);
  EXPECT_EQ(c.failed(2), 0);
}

TYPED_TEST(CriterionContract, NaNStressesNeverGovern) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  {
    SCOPED_TRACE("every intact ply NaN: all of them flagged at the sentinel load");
    CriterionCase c = fibreOnlyCase(3);
    c.setReference(1, nan, nan, nan);
    c.setReference(2, nan, nan, nan);
    c.failed(3) = 2;
    c.plyFailureLoad(3) = 5.0f;
    ASSERT_TRUE(TypeParam::run(c));
    EXPECT_EQ(c.failureLoad, kNoFailure);
    EXPECT_EQ(c.governingPly, 0);
    EXPECT_EQ(c.plyFailureLoad(1), kNoFailure);
    EXPECT_EQ(c.plyFailureLoad(2), kNoFailure);
    EXPECT_EQ(c.plyFailureLoad(3), 5.0f);
    EXPECT_EQ(c.failed(1), 1);
    EXPECT_EQ(c.failed(2), 1);
    EXPECT_EQ(c.failed(3), 2);
  }
  {
    SCOPED_TRACE("a NaN ply before a finite one");
    CriterionCase c = fibreOnlyCase(2);
    c.setReference(1, nan, nan, nan);
    setFibreStress(c, 2, 16.0f, 0.0f);  // 128
    ASSERT_TRUE(TypeParam::run(c));
    EXPECT_FLOAT_EQ(c.failureLoad, 128.0f);
    EXPECT_EQ(c.governingPly, 2);
    EXPECT_EQ(c.failed(1), 0);
    EXPECT_EQ(c.failed(2), 1);
  }
}

TYPED_TEST(CriterionContract, UnstressedFaceOffersNoCandidate) {
  // However small the load's stresses elsewhere, a face with none at all
  // never fails, whatever its hygrothermal stress.
  {
    SCOPED_TRACE("an unstressed ply beside a stressed one");
    CriterionCase c = fibreOnlyCase(2);
    c.setReference(1, 0.0f, 0.0f, 0.0f);
    c.setHygro(1, 1000.0f, 0.0f, 0.0f);
    setFibreStress(c, 2, 1.0e-6f, 0.0f);  // 2.048e9
    ASSERT_TRUE(TypeParam::run(c));
    EXPECT_FLOAT_EQ(c.failureLoad, 2.048e9f);
    EXPECT_EQ(c.governingPly, 2);
    EXPECT_EQ(c.plyFailureLoad(1), kNoFailure);
    EXPECT_EQ(c.failed(1), 0);
    EXPECT_EQ(c.failed(2), 1);
  }
  {
    SCOPED_TRACE("the stressed face of a ply decides");
    CriterionCase c = fibreOnlyCase(1);
    c.setReferenceFace(1, 1, 0.0f, 0.0f, 0.0f);
    c.setReferenceFace(1, 2, -16.0f, 1.0e-20f, 1.0e-20f);  // 64
    ASSERT_TRUE(TypeParam::run(c));
    EXPECT_FLOAT_EQ(c.failureLoad, 64.0f);
    EXPECT_EQ(c.failed(1), 1);
  }
  {
    SCOPED_TRACE("no stressed face anywhere: every intact ply flagged at the sentinel");
    CriterionCase c = fibreOnlyCase(2);
    c.setReference(1, 0.0f, 0.0f, 0.0f);
    c.setReference(2, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(TypeParam::run(c));
    EXPECT_EQ(c.failureLoad, kNoFailure);
    EXPECT_EQ(c.governingPly, 0);
    EXPECT_EQ(c.failed(1), 1);
    EXPECT_EQ(c.failed(2), 1);
  }
}

// The two quadratic criteria: a load line that misses the envelope at every
// face (D < 0) gives no candidate anywhere.
template <class Criterion>
class QuadraticCriterion : public ::testing::Test {};

using QuadraticCriteria = ::testing::Types<TsaiHill, TsaiWu>;
TYPED_TEST_SUITE(QuadraticCriterion, QuadraticCriteria);

TYPED_TEST(QuadraticCriterion, NoRealRootAnywhereFlagsEveryIntactPlyAtTheSentinel) {
  // The hygrothermal shear 100 alone exceeds the shear strength 68, and a
  // load along the fibres never brings it back inside.
  CriterionCase c;
  c.plyCount = 3;
  c.setStrengths(1, 1500.0f, 1500.0f, 40.0f, 40.0f, 68.0f);
  for (int ply = 1; ply <= 3; ++ply) {
    c.setReference(ply, 10.0f, 0.0f, 0.0f);
    c.setHygro(ply, 0.0f, 0.0f, 100.0f);
  }
  c.failed(3) = 2;
  c.plyFailureLoad(3) = 5.0f;
  ASSERT_TRUE(TypeParam::run(c));
  EXPECT_EQ(c.failureLoad, kNoFailure);
  EXPECT_EQ(c.governingPly, 0);
  EXPECT_EQ(c.plyFailureLoad(1), kNoFailure);
  EXPECT_EQ(c.plyFailureLoad(2), kNoFailure);
  EXPECT_EQ(c.plyFailureLoad(3), 5.0f);
  EXPECT_EQ(c.failed(1), 1);
  EXPECT_EQ(c.failed(2), 1);
  EXPECT_EQ(c.failed(3), 2);
}

}  // namespace
}  // namespace plyfail::testing
