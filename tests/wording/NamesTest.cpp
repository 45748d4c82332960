// The names of criteria, failure modes, resultants and stacks, in both
// languages.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "wording/Names.h"

namespace plyfail::wording {
namespace {

// Criteria are passed as plain ints, unlike the modes below. Two of the three names are the same
// in both languages, so only the first row can reveal a mixed-up language.
TEST(Names, CriteriaAndModesInBothLanguages) {
  const struct {
    int criterion;
    const char* spanish;
    const char* english;
  } criteria[] = {
      {MAXIMUM_STRESS, "Tensión máxima", "Maximum stress"},
      {TSAI_HILL, "Tsai-Hill", "Tsai-Hill"},
      {TSAI_WU, "Tsai-Wu", "Tsai-Wu"},
  };
  for (const auto& c : criteria) {
    EXPECT_EQ(criterionName(c.criterion, Language::Spanish), c.spanish);
    EXPECT_EQ(criterionName(c.criterion, Language::English), c.english);
  }

  const struct {
    FailureMode mode;
    const char* spanish;
    const char* english;
    const char* keyword;
  } modes[] = {
      {FailureMode::FibreTension, "fibra a tracción", "fibre tension", "fibre-tension"},
      {FailureMode::FibreCompression, "fibra a compresión", "fibre compression", "fibre-compression"},
      {FailureMode::MatrixTension, "matriz a tracción", "matrix tension", "matrix-tension"},
      {FailureMode::MatrixCompression, "matriz a compresión", "matrix compression", "matrix-compression"},
      {FailureMode::Shear, "cortadura", "shear", "shear"},
  };
  for (const auto& m : modes) {
    EXPECT_EQ(modeName(m.mode, Language::Spanish), m.spanish);
    EXPECT_EQ(modeName(m.mode, Language::English), m.english);
    // The keyword takes no language: it is the English name with a hyphen for the blank, one fixed
    // text per mode.
    EXPECT_EQ(modeKeyword(m.mode), m.keyword);
  }
}

TEST(Names, FractureAngleInTheReportsSixDigits) {
  // Puck's mode C under transverse compression alone, Y' = 246, S = 68,
  // p(-) = 0.25: R_A = S / (2 p) (sqrt(1 + 2 p Y' / S) - 1) = 91.92981,
  // p_TT = p R_A / S = 0.3379773, cos^2 = 1 / (2 (1 + p_TT)): 52.3158031
  // degrees, 52.3158035 as the nearest float. Its shortest text, 52.315804,
  // was wrong in the last digit it printed.
  EXPECT_EQ(modeWithAngle(FailureMode::MatrixC, 52.3158035f, Language::English), "matrix, mode C, 52.3158°");
  EXPECT_EQ(modeWithAngle(FailureMode::MatrixC, 52.3158035f, Language::Spanish), "matriz, modo C, 52.3158°");
  EXPECT_EQ(modeWithAngle(FailureMode::MatrixB, 52.3158035f, Language::English), "matrix, mode B");
}

TEST(Names, ResultantsInTheOrderOfTheLoadVector) {
  const char* expected[] = {"Nxx", "Nyy", "Nxy", "Mxx", "Myy", "Mxy"};
  // Components count from 1 and the array from 0, hence the shift.
  for (int component = 1; component <= 6; ++component) {
    EXPECT_EQ(resultantName(component), expected[component - 1]);
  }
}

// Angles are joined by slashes from ply 1 upwards, whole ones without a decimal point.
TEST(Names, StackBottomPlyFirstWithMaterialsOnlyWhenThereAreSeveral) {
  auto s = std::make_unique<AnalysisState>();
  s->plyCount = 4;
  const float angles[] = {0.0f, 45.0f, -22.5f, 90.0f};
  const int materials[] = {1, 2, 2, 1};
  for (int ply = 1; ply <= 4; ++ply) {
    s->plies.angleDegrees(ply) = angles[ply - 1];
    s->plies.material(ply) = materials[ply - 1];
  }
  // The plies already carry materials 1 and 2, yet no number is printed. The count alone decides,
  // so it has to be set along with the plies.
  s->materialCount = 1;
  EXPECT_EQ(stackText(*s), "[0/45/-22.5/90]");
  s->materialCount = 2;
  EXPECT_EQ(stackText(*s), "[0(1)/45(2)/-22.5(2)/90(1)]");
}

}  // namespace
}  // namespace plyfail::wording
