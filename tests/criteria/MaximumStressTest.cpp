// Maximum stress: which strength each component is checked against, the
// zero reference stress that offers no candidate, and which candidate governs
// a tie.

#include <gtest/gtest.h>

#include "criteria/CriterionFixture.h"

namespace plyfail::testing {
namespace {

CriterionCase carbonEpoxyPly() {
  CriterionCase c;
  c.setStrengths(1, 1500.0f, 1200.0f, 40.0f, 246.0f, 68.0f);
  return c;
}

TEST(MaximumStress, TransverseAndShearStrengthChosenBySignOfReferenceStress) {
  struct Row {
    int component;
    float s, h, expected;
  };
  // Only the named component is loaded; the zero components offer no
  // candidate.
  const Row rows[] = {
      {2, 0.5f, 0.0f, 80.0f},       // YT / s
      {2, -0.5f, 0.0f, 492.0f},     // YC / |s|
      {2, 0.5f, -20.0f, 120.0f},    // (YT - h) / s
      {2, -0.5f, -20.0f, 452.0f},   // (YC + h) / |s|
      {3, 2.0f, 0.0f, 34.0f},       // S / |s| for either sign
      {3, -2.0f, 0.0f, 34.0f},      // the same strength in negative shear
      {3, 2.0f, 20.0f, 24.0f},      // (S - h) / s
      {3, -2.0f, 20.0f, 44.0f},     // (S + h) / |s|
      {1, -10.0f, 300.0f, 150.0f},  // (XC + h) / |s|
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "component " << row.component << ", s " << row.s << ", h " << row.h);
    CriterionCase c = carbonEpoxyPly();
    for (int face = 1; face <= 2; ++face) {
      c.reference(row.component, 1, face) = row.s;
      c.hygro(row.component, 1, face) = row.h;
    }
    MaximumStress::run(c);
    EXPECT_FLOAT_EQ(c.failureLoad, row.expected);
    EXPECT_EQ(c.governingComponent, row.component);
    EXPECT_EQ(c.governingPly, 1);
    EXPECT_EQ(c.failed(1), 1);
  }
}

TEST(MaximumStress, ZeroReferenceStressOffersNoCandidate) {
  // Whatever its hygrothermal stress, a component that the load leaves
  // unstressed never reaches its strength, however small the others are.
  struct Row {
    const char* what;
    float s1, s2, s6, h1, h2;
    float expected;
    int component;
  };
  const Row rows[] = {
      {"zero sigma1 beside a tiny sigma2", 0.0f, 1.0e-6f, 0.0f, 0.0f, 0.0f, 4.0e7f, 2},
      {"zero sigma2 near its strength", 1.0e-6f, 0.0f, 0.0f, 0.0f, 39.0f, 1.5e9f, 1},
      {"zero sigma1 and sigma2, tiny shear", 0.0f, 0.0f, -1.0e-7f, 1400.0f, -200.0f, 6.8e8f, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CriterionCase c = carbonEpoxyPly();
    c.setReference(1, row.s1, row.s2, row.s6);
    c.setHygro(1, row.h1, row.h2, 0.0f);
    MaximumStress::run(c);
    EXPECT_FLOAT_EQ(c.failureLoad, row.expected);
    EXPECT_EQ(c.governingComponent, row.component);
  }
}

TEST(MaximumStress, TieKeepsFirstCandidateMet) {
  // With XT = 1500, YT = 40, S = 80 each of these stresses fails at exactly 80.
  constexpr float s1 = 18.75f, s2 = 0.5f, s6 = 1.0f;
  struct FaceStress {
    float s1, s2, s6;
  };
  struct Row {
    const char* what;
    int plyCount;
    FaceStress stress[2][2];  // [ply][face]; zero components offer no candidate
    int ply, component;
  };
  const Row rows[] = {
      {"sigma1 before sigma2 and tau12", 1, {{{s1, s2, s6}, {s1, s2, s6}}}, 1, 1},
      {"sigma2 before tau12", 1, {{{0, s2, s6}, {0, s2, s6}}}, 1, 2},
      {"face 1 before face 2", 1, {{{0, 0, s6}, {s1, s2, s6}}}, 1, 3},
      {"lower ply before a later face 1", 2, {{{0, 0, 0}, {0, 0, s6}}, {{s1, s2, s6}, {0, 0, 0}}}, 1, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CriterionCase c;
    c.plyCount = row.plyCount;
    c.setStrengths(1, 1500.0f, 1200.0f, 40.0f, 246.0f, 80.0f);
    for (int ply = 1; ply <= row.plyCount; ++ply) {
      for (int face = 1; face <= 2; ++face) {
        const FaceStress& s = row.stress[ply - 1][face - 1];
        c.setReferenceFace(ply, face, s.s1, s.s2, s.s6);
      }
    }
    MaximumStress::run(c);
    EXPECT_EQ(c.failureLoad, 80.0f);
    EXPECT_EQ(c.governingPly, row.ply);
    EXPECT_EQ(c.governingComponent, row.component);
  }
}

}  // namespace
}  // namespace plyfail::testing
