// Retention factors judged by the degraded stiffness they give: positive,
// and no term larger than the intact ply's.

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/RetentionFactors.h"

namespace plyfail {
namespace {

struct Lamina {
  float e11, e22, nu12, g12;
};
constexpr Lamina kT300{181000.0f, 10300.0f, 0.28f, 7170.0f};
constexpr Lamina kGlass{38600.0f, 8270.0f, 0.26f, 4140.0f};

struct Materials {
  int count = 0;
  MaterialReals e11, e22, nu12, g12;
  void add(const Lamina& l) {
    ++count;
    e11(count) = l.e11, e22(count) = l.e22, nu12(count) = l.nu12, g12(count) = l.g12;
  }
};

std::optional<RetentionFault> faultOf(const Materials& m, float f, float g, float s) {
  ReductionFactors reduction;
  reduction(1) = f, reduction(2) = g, reduction(3) = s;
  return retentionFault(m.count, m.e11, m.e22, m.nu12, m.g12, reduction);
}

TEST(RetentionFactors, SoundFactorsPass) {
  Materials m;
  m.add(kT300);
  m.add(kGlass);
  const float sound[][3] = {
      {1.0f, 1.0f, 1.0f},     // nothing lost: the intact stiffness itself
      {0.01f, 0.01f, 0.01f},  // f = g: a scaled copy of the intact stiffness
      {1.0f, 0.0f, 0.0f},     // only the fibres left
      {1.0f, 0.2f, 0.3f},    {0.9f, 0.2f, 0.3f},
      {0.0f, 1.0f, 0.5f},  // the zero-fibre limit: Q11 = Q12 = Q22 = 0, whatever g
      {0.0f, 0.0f, 0.0f},
  };
  for (const auto& factors : sound) {
    SCOPED_TRACE(::testing::Message() << factors[0] << " " << factors[1] << " " << factors[2]);
    EXPECT_FALSE(faultOf(m, factors[0], factors[1], factors[2]));
  }
}

TEST(RetentionFactors, UnsoundFactorsAreRefusedWithTheMaterialAndTheTerm) {
  Materials m;
  m.add(kT300);
  using Kind = RetentionFault::Kind;
  struct Row {
    const char* what;
    float f, g, s;
    Kind kind;
    const char* term;
  };
  const Row rows[] = {
      // f E11 = 181 against NU12^2 g E22 = 807.52: Q11 would be negative.
      {"fibres broken, matrix whole", 0.001f, 1.0f, 1.0f, Kind::NotPositive, ""},
      // Just above that limit Q12 = 0.28 g E22 / (1 - 807.52 / 905) is nine
      // times the intact one.
      {"just above the limit", 0.005f, 1.0f, 1.0f, Kind::Stiffer, "Q12"},
      // Any f < 1 with g = 1 raises Q12 and Q22 a little (here 0.05 %).
      {"a little fibre lost", 0.9f, 1.0f, 1.0f, Kind::Stiffer, "Q12"},
      {"fibre above 1", 1.01f, 0.5f, 0.5f, Kind::Stiffer, "Q11"},
      {"shear above 1", 1.0f, 1.0f, 1.01f, Kind::Stiffer, "Q66"},
      {"negative matrix", 1.0f, -0.01f, 0.5f, Kind::NotPositive, ""},
      {"negative shear", 1.0f, 0.5f, -0.01f, Kind::NotPositive, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<RetentionFault> fault = faultOf(m, row.f, row.g, row.s);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, row.kind);
    EXPECT_EQ(fault->material, 1);
    if (row.kind == Kind::Stiffer) {
      EXPECT_STREQ(fault->term, row.term);
    }
  }
}

TEST(RetentionFactors, TheFirstUnsoundMaterialIsNamed) {
  // r = NU12^2 E22 / E11 is 0.0045 for T300 and 0.0145 for the glass. With
  // f = 0.01 and g = 0.5, g (1 - r + r / f) is 0.72 for the carbon, whose
  // Q12 and Q22 shrink, and 1.22 for the glass, whose Q12 and Q22 grow.
  Materials m;
  m.add(kT300);
  m.add(kGlass);
  const std::optional<RetentionFault> fault = faultOf(m, 0.01f, 0.5f, 1.0f);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->material, 2);
  EXPECT_EQ(fault->kind, RetentionFault::Kind::Stiffer);
  EXPECT_STREQ(fault->term, "Q12");
}

TEST(RetentionFactors, LargestMatrixFactorIsTheBoundary) {
  // Just below the reported bound the factors pass, just above they fail.
  for (const Lamina& lamina : {kT300, kGlass}) {
    for (const float f : {0.001f, 0.01f, 0.1f, 0.5f, 0.9f}) {
      SCOPED_TRACE(::testing::Message() << "E11 " << lamina.e11 << ", f " << f);
      Materials m;
      m.add(lamina);
      const std::optional<RetentionFault> fault = faultOf(m, f, 1.0f, 0.5f);
      ASSERT_TRUE(fault);
      ASSERT_TRUE(fault->largestMatrixFactor);
      const double bound = *fault->largestMatrixFactor;
      EXPECT_FALSE(faultOf(m, f, static_cast<float>(bound * (1.0 - 1.0e-6)), 0.5f));
      EXPECT_TRUE(faultOf(m, f, static_cast<float>(bound * (1.0 + 1.0e-6)), 0.5f));
    }
  }
  // f = 0.9 on T300: g (1 - r + r / f) = 1 with r = 0.28^2 10300 / 181000.
  Materials m;
  m.add(kT300);
  const double r = 0.28 * 0.28 * 10300.0 / 181000.0;
  EXPECT_NEAR(*faultOf(m, 0.9f, 1.0f, 1.0f)->largestMatrixFactor, 0.9 / (0.9 * (1.0 - r) + r), 1.0e-6);
  // No matrix factor repairs a fibre factor above 1.
  EXPECT_FALSE(faultOf(m, 1.01f, 0.5f, 0.5f)->largestMatrixFactor);
}

}  // namespace
}  // namespace plyfail
