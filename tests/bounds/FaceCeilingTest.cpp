// The quadratic criteria's ceiling at one face, against the criteria's own
// solvers: for random boxes of reference and hygrothermal stresses, points
// of each box (its corners among them) are given to the analysis's face
// solver and hygrothermal check, and no point may fail later than the
// ceiling. A weakened ceiling, that of the box's centre alone, must be
// caught by the same points.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "bounds/FaceCeiling.h"
#include "criteria/FaceFailureLoad.h"
#include "criteria/HygrothermalCheck.h"
#include "support/LaminateFixture.h"

namespace plyfail::design {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

struct Sample {
  float reference[3];
  float hygro[3];
};

// The first-ply factor that the analysis gives a face with these stresses
// alone: 0 when it fails under temperature and moisture (or Tsai-Hill gives
// up), the candidate otherwise, +infinity without one.
double factorOf(int criterion, const StrengthTable& strengths, const Sample& sample) {
  float worst = 0.0f;
  worst = std::fmax(
      worst, hygrothermalIndex(criterion, sample.hygro[0], sample.hygro[1], sample.hygro[2], strengths, 1));
  if (worst >= 1.0f) return 0.0;
  PlyFaceStresses reference, hygro;
  for (int i = 0; i < 3; ++i) {
    reference(i + 1, 1, 1) = sample.reference[i];
    hygro(i + 1, 1, 1) = sample.hygro[i];
  }
  const FaceFailureLoad r = criterion == TSAI_WU
                                ? tsaiWuFaceLoad(tsaiWuCoefficients(strengths, 1), reference, hygro, 1, 1)
                                : tsaiHillFaceLoad(strengths, 1, reference, hygro, 1, 1);
  if (r.outcome == FaceOutcome::GiveUp) return 0.0;
  if (r.outcome == FaceOutcome::NoCandidate) return kNone;
  return r.load;
}

// A point of the box: a corner for the first eight draws, then anywhere.
Sample pointOf(const FaceBox& box, int draw, std::mt19937& random) {
  std::uniform_real_distribution<double> share(0.0, 1.0);
  Sample s{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto pick = [&](const Interval& v, int bit) {
      const double w = draw < 64 ? ((draw >> bit) & 1) : share(random);
      return static_cast<float>(v.low + w * (v.high - v.low));
    };
    s.reference[i] = pick(box.reference[i], static_cast<int>(i));
    s.hygro[i] = pick(box.hygro[i], static_cast<int>(i) + 3);
  }
  return s;
}

// A random box: reference stresses of a unit load of some hundreds of MPa
// with a spread of up to a quarter, hygrothermal stresses of up to a third
// of the transverse strengths.
FaceBox randomBox(std::mt19937& random) {
  std::uniform_real_distribution<double> centre(-1.0, 1.0), spread(0.0, 0.25);
  const double scales[3] = {600.0, 60.0, 50.0};
  const double hygroScales[3] = {80.0, 14.0, 12.0};
  FaceBox box;
  for (std::size_t i = 0; i < 3; ++i) {
    const double s = scales[i] * centre(random), r = std::fabs(s) * spread(random) + 1.0;
    box.reference[i] = {s - r, s + r};
    const double h = hygroScales[i] * centre(random), q = hygroScales[i] * 0.1 * spread(random);
    box.hygro[i] = {h - q, h + q};
  }
  return box;
}

FaceBox centreOf(const FaceBox& box) {
  FaceBox c;
  for (std::size_t i = 0; i < 3; ++i) {
    const double s = 0.5 * (box.reference[i].low + box.reference[i].high);
    const double h = 0.5 * (box.hygro[i].low + box.hygro[i].high);
    c.reference[i] = {s, s};
    c.hygro[i] = {h, h};
  }
  return c;
}

class QuadraticCeiling : public ::testing::TestWithParam<int> {};

TEST_P(QuadraticCeiling, NoPointOfTheBoxFailsLater) {
  const int criterion = GetParam();
  const AnalysisState s = plyfail::testing::laminate({{1, 0.0f}}, criterion);
  const auto ceiling = faceCeiling(criterion, s.strengths, 1, 1e-3);
  ASSERT_NE(ceiling, nullptr);
  std::mt19937 random(35);
  int bounded = 0, weakenedCaught = 0, targetsRuled = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const FaceBox box = randomBox(random);
    const double c = ceiling->ceiling(box, -kNone);
    const double weakened = ceiling->ceiling(centreOf(box), -kNone);
    // Asked with a target above its ceiling, it rules the face out too.
    double targeted = c;
    if (c > 0.0 && c < kNone) {
      targeted = ceiling->ceiling(box, 1.05 * c);
      EXPECT_LT(targeted, 1.05 * c) << "trial " << trial;
      if (targeted < 1.05 * c) ++targetsRuled;
    }
    if (c < kNone) ++bounded;
    bool caught = false;
    for (int draw = 0; draw < 400; ++draw) {
      const Sample p = pointOf(box, draw, random);
      const double factor = factorOf(criterion, s.strengths, p);
      EXPECT_LE(factor, std::max(c, 0.0)) << "trial " << trial << ", draw " << draw;
      EXPECT_LE(factor, std::max(targeted, 0.0)) << "trial " << trial << ", draw " << draw;
      caught = caught || factor > std::max(weakened, 0.0);
    }
    if (c < kNone && weakened < kNone && c > weakened * 1.01) weakenedCaught += caught ? 1 : 0;
  }
  // Most boxes are bounded, and the weakened ceiling is caught on many.
  EXPECT_GT(bounded, 200);
  EXPECT_GT(targetsRuled, 200);
  EXPECT_GT(weakenedCaught, 50);
}

// The stress boxes that the strains of a face give, component by component.
void boxTheStresses(FaceBox& box) {
  const FaceBox::Strains& s = box.strains;
  for (std::size_t i = 0; i < 3; ++i) {
    double reference = 0.0, referenceRadius = s.referenceWidening[i], hygro = s.hygroOffset[i],
           hygroRadius = s.hygroWidening[i];
    for (std::size_t j = 0; j < 3; ++j) {
      const double p = s.toMaterial[i][j];
      reference += p * 0.5 * (s.reference[j].low + s.reference[j].high);
      referenceRadius += std::fabs(p) * 0.5 * (s.reference[j].high - s.reference[j].low);
      hygro += p * 0.5 * (s.hygro[j].low + s.hygro[j].high);
      hygroRadius += std::fabs(p) * 0.5 * (s.hygro[j].high - s.hygro[j].low);
    }
    box.reference[i] = {reference - referenceRadius, reference + referenceRadius};
    box.hygro[i] = {hygro - hygroRadius, hygro + hygroRadius};
  }
}

// A random face given as the image of strains: P of the sizes of a carbon
// ply's T Qbar (MPa per unit strain), strains of a few thousandths under
// the unit load and a few tenths of a thousandth under temperature and
// moisture, small widenings.
FaceBox randomImage(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0), spread(0.0, 0.3);
  const double rows[3] = {120000.0, 9000.0, 6000.0};
  FaceBox box;
  FaceBox::Strains& s = box.strains;
  s.known = true;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) s.toMaterial[i][j] = rows[i] * unit(random);
    const double e = 2e-3 * unit(random), r = std::fabs(e) * spread(random) + 1e-5;
    s.reference[i] = {e - r, e + r};
    const double h = 3e-4 * unit(random), q = 2e-5 * spread(random);
    s.hygro[i] = {h - q, h + q};
    s.hygroOffset[i] = 10.0 * unit(random);
    s.referenceWidening[i] = 0.2 * spread(random);
    s.hygroWidening[i] = 0.05 * spread(random);
  }
  boxTheStresses(box);
  return box;
}

// The face at the centre of its strains, without widening.
FaceBox imageCentreOf(const FaceBox& box) {
  FaceBox c = box;
  FaceBox::Strains& s = c.strains;
  for (std::size_t j = 0; j < 3; ++j) {
    const double e = 0.5 * (s.reference[j].low + s.reference[j].high);
    const double h = 0.5 * (s.hygro[j].low + s.hygro[j].high);
    s.reference[j] = {e, e};
    s.hygro[j] = {h, h};
    s.referenceWidening[j] = s.hygroWidening[j] = 0.0;
  }
  boxTheStresses(c);
  return c;
}

// A point of the image: strains at corners of their boxes for the first 64
// draws (widenings at their ends), then anywhere.
Sample imagePointOf(const FaceBox& box, int draw, std::mt19937& random) {
  std::uniform_real_distribution<double> share(0.0, 1.0);
  const FaceBox::Strains& s = box.strains;
  const auto pick = [&](double low, double high, int bit) {
    const double w = draw < 64 ? ((draw >> bit) & 1) : share(random);
    return low + w * (high - low);
  };
  std::array<double, 3> reference{}, hygro{};
  for (std::size_t j = 0; j < 3; ++j) {
    reference[j] = pick(s.reference[j].low, s.reference[j].high, static_cast<int>(j));
    hygro[j] = pick(s.hygro[j].low, s.hygro[j].high, static_cast<int>(j) + 3);
  }
  Sample p{};
  for (std::size_t i = 0; i < 3; ++i) {
    double r = pick(-s.referenceWidening[i], s.referenceWidening[i], static_cast<int>(i) + 1);
    double h = s.hygroOffset[i] + pick(-s.hygroWidening[i], s.hygroWidening[i], static_cast<int>(i) + 2);
    for (std::size_t j = 0; j < 3; ++j) {
      r += s.toMaterial[i][j] * reference[j];
      h += s.toMaterial[i][j] * hygro[j];
    }
    p.reference[i] = static_cast<float>(r);
    p.hygro[i] = static_cast<float>(h);
  }
  return p;
}

// With the strains known the ceiling is at most that of the stress boxes
// alone, often well below it, and still no point of the image fails later.
// A weakened ceiling, that of the centre of the strains alone, is caught.
TEST_P(QuadraticCeiling, TheImageOfTheStrainsIsTighterAndHolds) {
  const int criterion = GetParam();
  const AnalysisState s = plyfail::testing::laminate({{1, 0.0f}}, criterion);
  const auto ceiling = faceCeiling(criterion, s.strengths, 1, 1e-3);
  ASSERT_NE(ceiling, nullptr);
  std::mt19937 random(36);
  int bounded = 0, tighter = 0, weakenedCaught = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const FaceBox box = randomImage(random);
    FaceBox stressesOnly = box;
    stressesOnly.strains.known = false;
    const double c = ceiling->ceiling(box, -kNone), loose = ceiling->ceiling(stressesOnly, -kNone);
    EXPECT_LE(c, loose * (1.0 + 1e-6)) << "trial " << trial;
    if (c < kNone) ++bounded;
    if (c > 0.0 && c < 0.9 * loose) ++tighter;
    const double weakened = ceiling->ceiling(imageCentreOf(box), -kNone);
    bool caught = false;
    for (int draw = 0; draw < 400; ++draw) {
      const double factor = factorOf(criterion, s.strengths, imagePointOf(box, draw, random));
      EXPECT_LE(factor, std::max(c, 0.0)) << "trial " << trial << ", draw " << draw;
      caught = caught || factor > std::max(weakened, 0.0);
    }
    if (c < kNone && weakened < kNone && c > weakened * 1.01) weakenedCaught += caught ? 1 : 0;
  }
  EXPECT_GT(bounded, 200);
  EXPECT_GT(tighter, 30);
  EXPECT_GT(weakenedCaught, 30);
}

INSTANTIATE_TEST_SUITE_P(Criteria, QuadraticCeiling, ::testing::Values(TSAI_WU, TSAI_HILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == TSAI_WU ? "TsaiWu" : "TsaiHill");
                         });

TEST(FaceCeiling, OnlyTheCriteriaWithAnArgumentHaveOne) {
  const AnalysisState s = plyfail::testing::laminate({{1, 0.0f}}, TSAI_WU);
  for (const int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU})
    EXPECT_NE(faceCeiling(criterion, s.strengths, 1, 1e-3), nullptr) << criterion;
  // A criterion the bound does not know is searched exhaustively.
  EXPECT_EQ(faceCeiling(TSAI_WU + 1, s.strengths, 1, 1e-3), nullptr);
  // Tsai-Hill's envelope is convex only when 4 X^2 > Y^2 for every choice.
  StrengthTable weak = s.strengths;
  weak(SIG11_MINUS, 1) = 100.0f;
  weak(SIG22_MINUS, 1) = 246.0f;
  EXPECT_EQ(faceCeiling(TSAI_HILL, weak, 1, 1e-3), nullptr);
  EXPECT_NE(faceCeiling(TSAI_WU, weak, 1, 1e-3), nullptr);
}

}  // namespace
}  // namespace plyfail::design
