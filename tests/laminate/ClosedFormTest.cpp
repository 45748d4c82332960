// The report of plyfail-laminate against lamination theory worked out in
// double precision: a stack of two materials, unsymmetric and with plies at
// angles whose sine and cosine differ, so that every term of A, B and D
// matters, under a temperature and moisture change and a reference load of
// several resultants whose components differ; and laminates whose constants
// are known in closed form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "laminate/LaminateCase.h"

namespace plyfail::testing {
namespace {

// Stack entries name materials by number from 1, so 1 is the carbon and 2 the glass, and code that
// indexes `materials` subtracts 1. The bottom ply comes first: carbon at 0 degrees below, carbon
// at 45 on top, with no mirror image about the middle, which leaves B nonzero.
const LaminateCase kMixed{{{kCarbon, kCarbonStrength}, {kGlass, kGlassStrength}},
                          {{1, 0.0f}, {2, 30.0f}, {1, -60.0f}, {2, 90.0f}, {1, 45.0f}}};
// Cooling from 150 to 30 gives a temperature change of -120, so tolerances built from thermal
// terms must use magnitudes.
constexpr float kStressFree = 150.0f, kService = 30.0f, kMoisture = 0.4f;

// With `hygrothermal` false the two temperatures and the moisture stay as optionsFor() leaves
// them, and the failure test then expects no residual stress at all.
laminate::Options mixedOptions(std::initializer_list<int> criteria, bool hygrothermal = true) {
  laminate::Options options = optionsFor(criteria);
  if (hygrothermal) {
    options.stressFreeTemperature = kStressFree;
    options.serviceTemperature = kService;
    options.moisture = kMoisture;
  }
  // This must stay the same load as referenceLoad(), which the theory side uses. Vector6 is
  // indexed from 1 here, and the components not set must be zero for the two to agree.
  Vector6 load;
  load(1) = 0.8f;   // Nxx
  load(3) = -0.6f;  // Nxy
  load(5) = 0.25f;  // Myy
  options.load = load;
  return options;
}

// The load of mixedOptions() indexed from 0: Nxx at 0, Nxy at 2, Myy at 4. 0.8 and 0.8f differ by
// about 1.5e-8 of their value, far below the tolerances used here.
Vec6 referenceLoad() { return {0.8, 0.0, -0.6, 0.0, 0.25, 0.0}; }

// |actual - expected| within `relative` of `scale`.
void expectClose(double actual, double expected, double scale, double relative, const std::string& what) {
  // The caller supplies the scale because an entry that is zero or nearly so in theory would
  // otherwise get a tolerance of about zero and fail on float rounding.
  EXPECT_NEAR(actual, expected, relative * scale) << what;
}

double largest(std::initializer_list<double> values) {
  double m = 0.0;
  for (double v : values) m = std::max(m, std::fabs(v));
  return m;
}

TEST(LaminateReport, StiffnessConstantsAndExpansionFollowLaminationTheory) {
  // `r` below refers into the report that `c` owns, so `c` has to outlive it.
  const Computed c = compute(kMixed, mixedOptions({TSAI_WU}));
  const laminate::Report& r = *c.report;
  const Theory t(kMixed);
  // Stops the test here, since the inverse, constants and expansions compared below mean nothing
  // for a singular stiffness.
  ASSERT_TRUE(r.invertible);

  // The corners of A, B and D within the 6x6 matrix. Each block gets its own scale, its largest
  // entry, because the three differ in units by powers of length and one scale for all would hide
  // errors in the smaller blocks.
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{3, 3}}) {
    double scale = 0.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) scale = std::max(scale, std::fabs(t.abd[row + i][column + j]));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        expectClose(r.abd(row + i + 1, column + j + 1), t.abd[row + i][column + j], scale, 2e-6,
                    "abd(" + std::to_string(row + i + 1) + "," + std::to_string(column + j + 1) + ")");
  }
  // The qualifier is needed: the variable being declared already hides the function of the same
  // name in its own initializer. Inside this namespace `testing` means plyfail::testing, not the
  // one of GoogleTest.
  const Mat6 inverse = testing::inverse(t.abd);
  // For a positive definite matrix no entry (i,j) exceeds the root of the product of diagonal
  // entries i and j. That root also has the units of the entry, so it serves as the scale for
  // strain, coupling and curvature terms alike.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      expectClose(r.abdInverse(i + 1, j + 1), inverse[i][j],
                  std::sqrt(std::fabs(inverse[i][i] * inverse[j][j])), 1e-5,
                  "inverse(" + std::to_string(i + 1) + "," + std::to_string(j + 1) + ")");

  const double h = t.thickness();
  Mat3 a{}, d{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = t.abd[i][j], d[i][j] = t.abd[i + 3][j + 3];
  // A and D are inverted on their own, not cut out of the 6x6 inverse. With B nonzero the two
  // differ, so this fixes the constants as those of the laminate with coupling left out.
  const Mat3 ai = inverse3(a), di = inverse3(d);
  // The factors undo the thickness in A and D. For identical plies A = Q h, so 1 / (h a11) gives
  // back the modulus; D = Q h^3 / 12, so 12 / (h^3 d11) gives the same one.
  const struct {
    const char* name;
    const laminate::EngineeringConstants& actual;
    Mat3 compliance;
    double scale;
  } kinds[] = {{"in-plane", r.inPlane, ai, 1.0 / h}, {"flexural", r.flexural, di, 12.0 / (h * h * h)}};
  for (const auto& k : kinds) {
    const Mat3& s = k.compliance;
    EXPECT_NEAR(k.actual.Ex, k.scale / s[0][0], 1e-5 * k.scale / s[0][0]) << k.name;
    EXPECT_NEAR(k.actual.Ey, k.scale / s[1][1], 1e-5 * k.scale / s[1][1]) << k.name;
    EXPECT_NEAR(k.actual.Gxy, k.scale / s[2][2], 1e-5 * k.scale / s[2][2]) << k.name;
    // The thickness factor cancels in Poisson's ratios, so they are plain quotients of
    // compliances, held to an absolute tolerance.
    EXPECT_NEAR(k.actual.nuxy, -s[0][1] / s[0][0], 1e-5) << k.name;
    EXPECT_NEAR(k.actual.nuyx, -s[0][1] / s[1][1], 1e-5) << k.name;
  }

  // The resultants that would hold the plies against one degree of free expansion, put through the
  // inverse stiffness, give the laminate's own expansion per degree: three mid-plane strains, then
  // three curvatures. Moisture goes the same way per percent.
  const Vec6 perDegree = t.deformation(t.resultantsPerUnit(t.alpha));
  const Vec6 perPercent = t.deformation(t.resultantsPerUnit(t.beta));
  for (int i = 0; i < 6; ++i) {
    // Strains against the largest strain, curvatures against the largest curvature.
    const int first = i < 3 ? 0 : 3;
    expectClose(r.thermalExpansion(i + 1), perDegree[i],
                largest({perDegree[first], perDegree[first + 1], perDegree[first + 2]}), 1e-5,
                "thermal expansion " + std::to_string(i + 1));
    expectClose(r.moistureExpansion(i + 1), perPercent[i],
                largest({perPercent[first], perPercent[first + 1], perPercent[first + 2]}), 1e-5,
                "moisture expansion " + std::to_string(i + 1));
  }
}

TEST(LaminateReport, ResidualAndUnitLoadStressesFollowLaminationTheory) {
  const Computed c = compute(kMixed, mixedOptions({TSAI_WU}));
  const laminate::Report& r = *c.report;
  const Theory t(kMixed);
  const double dT = kService - kStressFree, dM = kMoisture;
  // Exact equality is fair because 30, 150 and their difference are whole numbers that a float
  // holds without rounding.
  EXPECT_EQ(r.deltaT, static_cast<float>(dT));

  const Vec6 thermal = t.resultantsPerUnit(t.alpha), moisture = t.resultantsPerUnit(t.beta);
  Vec6 hygro{};
  for (int i = 0; i < 6; ++i) {
    hygro[i] = dT * thermal[i] + dM * moisture[i];
    // The larger normal force sets one tolerance for all six components, the shear force and the
    // moments included. The change is negative, which is why largest() takes absolute values.
    EXPECT_NEAR(r.thermalResultants(i + 1), dT * thermal[i],
                1e-5 * largest({dT * thermal[0], dT * thermal[1]}));
    EXPECT_NEAR(r.moistureResultants(i + 1), dM * moisture[i],
                1e-5 * largest({dM * moisture[0], dM * moisture[1]}));
  }
  // The deformation with no mechanical load, from temperature and moisture together. It is not yet
  // a stress: the free strains of each ply must still be taken off, which the stress functions do
  // when given dT and dM.
  const Vec6 residual = t.deformation(hygro);
  const Vec6 unit = t.deformation(referenceLoad());
  for (int i = 0; i < 6; ++i) {
    const int first = i < 3 ? 0 : 3;
    expectClose(r.unitMidplane(i + 1), unit[i], largest({unit[first], unit[first + 1], unit[first + 2]}),
                1e-5, "unit mid-plane " + std::to_string(i + 1));
  }
  // A first pass finds the largest stress anywhere in the laminate, so that a component near zero
  // at one face is judged against the stress level of the whole stack. The scale from laminate
  // axes serves the unit stresses in material axes too.
  double residualScale = 0.0, unitScale = 0.0;
  for (int k = 0; k < t.plies; ++k)
    for (int f = 0; f < 2; ++f)
      for (int i = 0; i < 3; ++i) {
        residualScale = std::max(residualScale, std::fabs(t.stressMaterial(residual, k, f, dT, dM)[i]));
        unitScale = std::max(unitScale, std::fabs(t.stressLaminate(unit, k, f, 0, 0)[i]));
      }
  for (int k = 0; k < t.plies; ++k) {
    for (int f = 0; f < 2; ++f) {
      // The residual stresses need dT and dM so that free expansion is subtracted; the unit load
      // stresses get zeros because they belong to the mechanical load alone.
      const Vec3 res = t.stressMaterial(residual, k, f, dT, dM);
      const Vec3 lam = t.stressLaminate(unit, k, f, 0, 0);
      const Vec3 mat = t.stressMaterial(unit, k, f, 0, 0);
      const std::string where = "ply " + std::to_string(k + 1) + " face " + std::to_string(f + 1);
      // The report counts from 1 and the theory from 0: the upper face of ply 2 has k = 1 and f =
      // 1, so z(3) against z[2]. The lower face of ply 3 has that same z but its own stresses, as
      // the stiffness jumps between plies.
      EXPECT_NEAR(r.z(k + f + 1), t.z[k + f], 1e-7) << where;
      for (int i = 0; i < 3; ++i) {
        expectClose(r.residualStress(i + 1, k + 1, f + 1), res[i], residualScale, 2e-5, "residual, " + where);
        expectClose(r.unitStressLaminate(i + 1, k + 1, f + 1), lam[i], unitScale, 1e-5,
                    "laminate axes, " + where);
        expectClose(r.unitStressMaterial(i + 1, k + 1, f + 1), mat[i], unitScale, 1e-5,
                    "material axes, " + where);
      }
    }
  }
}

// ---- Failure of each face by each criterion's closed form ------------------

struct Expected {
  // Stays false for a criterion that expectedFace() has no case for.
  bool found = false;
  double factor = 0.0;
  int component = 0;  // maximum stress: 1, 2, 3
  // Differs from `factor`: this one multiplies residual and load stresses together, while `factor`
  // multiplies the load stresses with the residual ones held fixed.
  double strengthRatio = 0.0;
  double index = 0.0;  // of the residual stresses
};

// `h` is the residual stress and `s` the stress per unit load, both in material axes, so failure
// is sought along h + factor * s. Compressive strengths are positive magnitudes.
Expected expectedFace(int criterion, const std::array<float, 5>& x, const Vec3& h, const Vec3& s) {
  const double XT = x[0], XC = x[1], YT = x[2], YC = x[3], S = x[4];
  Expected e;
  const Vec3 total{h[0] + s[0], h[1] + s[1], h[2] + s[2]};
  switch (criterion) {
    case MAXIMUM_STRESS: {
      const double tension[] = {XT, YT, S}, compression[] = {XC, YC, S};
      e.factor = std::numeric_limits<double>::infinity();
      e.strengthRatio = std::numeric_limits<double>::infinity();
      for (int i = 0; i < 3; ++i) {
        // Solves h + load * s = strength on the side that the load pushes towards. With YT = 40,
        // YC = 246 and h = 30, s = 20 gives (40 - 30) / 20 = 0.5, while s = -20 gives (246 + 30) /
        // 20 = 13.8.
        const double load = s[i] > 0 ? (tension[i] - h[i]) / s[i] : (compression[i] + h[i]) / -s[i];
        // The component with the smallest factor fails first, and its number later picks the
        // expected failure mode. A tie keeps the lower component.
        if (load < e.factor) e.factor = load, e.component = i + 1;
        // For h = 30 and s = 20 the total is 50, so against a strength of 40 the ratio is 0.8
        // where the factor is 0.5.
        e.strengthRatio =
            std::min(e.strengthRatio, total[i] > 0 ? tension[i] / total[i] : compression[i] / -total[i]);
        e.index = std::max(e.index, h[i] > 0 ? h[i] / tension[i] : -h[i] / compression[i]);
      }
      e.found = true;
      break;
    }
    case TSAI_HILL: {
      // The strengths follow the signs of the stress in question: of the load stress for the
      // factor, of the total for the strength ratio and of the residual stress for the index.
      const double X = s[0] < 0 ? XC : XT, Y = s[1] < 0 ? YC : YT;
      // Putting h + factor * s into the criterion and setting it to 1 gives a quadratic in the
      // factor: `a` holds the terms in s alone, `b` the products of s and h, and `cc` those in h
      // less 1.
      const double a = (s[0] * s[0] - s[0] * s[1]) / (X * X) + s[1] * s[1] / (Y * Y) + s[2] * s[2] / (S * S);
      const double b = (2 * s[0] * h[0] - s[0] * h[1] - s[1] * h[0]) / (X * X) + 2 * s[1] * h[1] / (Y * Y) +
                       2 * s[2] * h[2] / (S * S);
      const double cc =
          (h[0] * h[0] - h[0] * h[1]) / (X * X) + h[1] * h[1] / (Y * Y) + h[2] * h[2] / (S * S) - 1;
      e.factor = (-b + std::sqrt(b * b - 4 * a * cc)) / (2 * a);  // the positive root: cc < 0
      e.found = true;
      const double Xr = total[0] < 0 ? XC : XT, Yr = total[1] < 0 ? YC : YT;
      // Each term is of second degree in the stress, so scaling the total by R scales the index by
      // R squared and the ratio is one over its root: an index of 0.25 gives 2.
      e.strengthRatio = 1 / std::sqrt((total[0] * total[0] - total[0] * total[1]) / (Xr * Xr) +
                                      total[1] * total[1] / (Yr * Yr) + total[2] * total[2] / (S * S));
      const double Xh = h[0] < 0 ? XC : XT, Yh = h[1] < 0 ? YC : YT;
      e.index = (h[0] * h[0] - h[0] * h[1]) / (Xh * Xh) + h[1] * h[1] / (Yh * Yh) + h[2] * h[2] / (S * S);
      break;
    }
    case TSAI_WU: {
      // The linear terms carry the difference between tension and compression. The carbon has 1500
      // both ways along the fibre, so its f1 is zero.
      const double f1 = 1 / XT - 1 / XC, f11 = 1 / (XT * XC), f2 = 1 / YT - 1 / YC, f22 = 1 / (YT * YC);
      // This f12 keeps the quadratic form positive definite, as f11 f22 - f12^2 = 3/4 f11 f22, so
      // `a` is positive for any nonzero stress.
      const double f66 = 1 / (S * S), f12 = -std::sqrt(f11 * f22) / 2;
      // A symmetric form in two stresses: (s, s) gives the squared term, twice (s, h) the cross
      // term and (h, h) the constant one.
      const auto quadratic = [&](const Vec3& u, const Vec3& v) {
        return f11 * u[0] * v[0] + f22 * u[1] * v[1] + f66 * u[2] * v[2] + f12 * (u[0] * v[1] + u[1] * v[0]);
      };
      const double a = quadratic(s, s), b = f1 * s[0] + f2 * s[1] + 2 * quadratic(s, h),
                   cc = f1 * h[0] + f2 * h[1] + quadratic(h, h) - 1;
      e.factor = (-b + std::sqrt(b * b - 4 * a * cc)) / (2 * a);
      e.found = true;
      const double ra = quadratic(total, total), rb = f1 * total[0] + f2 * total[1];
      // The linear terms rule out the one-over-root shortcut of Tsai-Hill, so this solves ra R^2 +
      // rb R - 1 = 0 for its positive root.
      e.strengthRatio = (-rb + std::sqrt(rb * rb + 4 * ra)) / (2 * ra);
      e.index = f1 * h[0] + f2 * h[1] + quadratic(h, h);
      break;
    }
  }
  return e;
}

TEST(LaminateReport, FailureOfEveryFaceFollowsEachCriterionsClosedForm) {
  for (const bool hygrothermal : {true, false}) {
    const Computed c = compute(kMixed, mixedOptions({MAXIMUM_STRESS, TSAI_HILL, TSAI_WU}, hygrothermal));
    const laminate::Report& r = *c.report;
    const Theory t(kMixed);
    // Zero changes make the residual stresses zero as well, so the second pass runs the same
    // formulas with h = 0.
    const double dT = hygrothermal ? kService - kStressFree : 0.0, dM = hygrothermal ? kMoisture : 0.0;
    Vec6 hygro{};
    const Vec6 thermal = t.resultantsPerUnit(t.alpha), moisture = t.resultantsPerUnit(t.beta);
    for (int i = 0; i < 6; ++i) hygro[i] = dT * thermal[i] + dM * moisture[i];
    const Vec6 residual = t.deformation(hygro), unit = t.deformation(referenceLoad());

    for (int n = 0; n < 3; ++n) {
      const laminate::CriterionReport& report = r.criteria[static_cast<std::size_t>(n)];
      SCOPED_TRACE(std::string(hygrothermal ? "with" : "without") + " residual stresses, criterion " +
                   std::to_string(report.criterion));
      // A precondition of the closed forms: had the residual stresses failed a face by themselves,
      // the constant term would no longer be negative and the root taken above could be the wrong
      // one.
      ASSERT_EQ(report.residualFailures.count, 0);
      double smallest = std::numeric_limits<double>::infinity();
      int smallestPly = 0;
      for (int k = 0; k < t.plies; ++k) {
        const auto& strength =
            kMixed.materials[static_cast<std::size_t>(kMixed.stack[k].first - 1)].strengths;
        for (int f = 0; f < 2; ++f) {
          const Expected e =
              expectedFace(report.criterion, strength, t.stressMaterial(residual, k, f, dT, dM),
                           t.stressMaterial(unit, k, f, 0, 0));
          const laminate::FaceFailure& actual = report.faces(k + 1, f + 1);
          const std::string where = "ply " + std::to_string(k + 1) + " face " + std::to_string(f + 1);
          ASSERT_TRUE(actual.found) << where;
          EXPECT_NEAR(actual.factor, e.factor, 2e-5 * std::fabs(e.factor)) << where;
          ASSERT_TRUE(actual.hasStrengthRatio) << where;
          EXPECT_NEAR(actual.strengthRatio, e.strengthRatio, 2e-5 * e.strengthRatio) << where;
          // An absolute tolerance, because without residual stresses the index is zero.
          EXPECT_NEAR(report.residualIndex(k + 1, f + 1), e.index, 1e-5) << where;
          if (!hygrothermal) {
            // With h = 0 the total is the load stress itself, so both ways of scaling must agree.
            // Both values come from the report, hence the tighter float comparison.
            EXPECT_FLOAT_EQ(actual.strengthRatio, actual.factor) << where << ": no residual stress";
          }
          if (report.criterion == MAXIMUM_STRESS) {
            // The sign of the load stress in the critical component tells tension from
            // compression; shear has one mode for both signs.
            const double s = t.stressMaterial(unit, k, f, 0, 0)[static_cast<std::size_t>(e.component - 1)];
            const FailureMode modes[3][2] = {{FailureMode::FibreTension, FailureMode::FibreCompression},
                                             {FailureMode::MatrixTension, FailureMode::MatrixCompression},
                                             {FailureMode::Shear, FailureMode::Shear}};
            EXPECT_EQ(actual.mode, modes[e.component - 1][s < 0 ? 1 : 0]) << where;
          }
          // Tracks the weakest face over the whole stack, with plies numbered from 1 as in the
          // report.
          if (std::fabs(e.factor) < smallest) smallest = std::fabs(e.factor), smallestPly = k + 1;
        }
      }
      ASSERT_EQ(report.firstPly, laminate::FirstPlyStatus::Found);
      EXPECT_NEAR(std::fabs(report.firstPlyFactor), smallest, 2e-5 * smallest);
      // The report can list several plies as first to fail, with `count` entries in use, so the
      // ply found here has to be among them rather than be the sole one.
      const auto& plies = report.firstPlies;
      EXPECT_NE(std::find(plies.ply.begin(), plies.ply.begin() + plies.count, smallestPly),
                plies.ply.begin() + plies.count);
    }
  }
}

// ---- Laminates whose constants are known ----------------------------------

TEST(LaminateReport, ConstantsOfLaminatesKnownInClosedForm) {
  const Lamina& l = kCarbon;
  // The minor Poisson's ratio by reciprocity, widened to double before multiplying. At 90 degrees
  // the laminate's x axis runs across the fibres, so this is the nuxy of that case.
  const double nu21 = double{l.NU12} * l.E22 / l.E11;
  struct Case {
    const char* name;
    std::vector<std::pair<int, float>> stack;
    double Ex, Ey, Gxy, nuxy;  // in-plane and flexural alike
  };
  const Case cases[] = {
      {"[0]4", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, l.E11, l.E22, l.G12, l.NU12},
      {"[90]4", {{1, 90}, {1, 90}, {1, 90}, {1, 90}}, l.E22, l.E11, l.G12, nu21},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Computed c = compute({{{l, kCarbonStrength}}, k.stack}, optionsFor({TSAI_WU}));
    const laminate::Report& r = *c.report;
    // Identical plies give A = Q h and D = Q h^3 / 12, so stretching and bending yield the same
    // constants and one set of expected values covers both.
    for (const laminate::EngineeringConstants& e : {r.inPlane, r.flexural}) {
      EXPECT_NEAR(e.Ex, k.Ex, 1e-5 * k.Ex);
      EXPECT_NEAR(e.Ey, k.Ey, 1e-5 * k.Ey);
      EXPECT_NEAR(e.Gxy, k.Gxy, 1e-5 * k.Gxy);
      EXPECT_NEAR(e.nuxy, k.nuxy, 1e-5 * k.nuxy);
      EXPECT_NEAR(e.nuyx, k.nuxy * k.Ey / k.Ex, 1e-5 * k.nuxy);  // reciprocity
    }
    // Every ply alike: the laminate expands as its plies do, with no curvature.
    const double along[] = {l.ALFA11, l.ALFA22}, swell[] = {l.BETA11, l.BETA22};
    const bool crossed = k.stack.front().second == 90.0f;
    EXPECT_NEAR(r.thermalExpansion(1), along[crossed ? 1 : 0], 1e-5 * l.ALFA22);
    EXPECT_NEAR(r.thermalExpansion(2), along[crossed ? 0 : 1], 1e-5 * l.ALFA22);
    EXPECT_NEAR(r.moistureExpansion(1), swell[crossed ? 1 : 0], 1e-5 * l.BETA22);
    EXPECT_NEAR(r.moistureExpansion(2), swell[crossed ? 0 : 1], 1e-5 * l.BETA22);
    // Starts at 3 so that the shear strain is covered along with the three curvatures.
    for (int i = 3; i <= 6; ++i) EXPECT_NEAR(r.thermalExpansion(i), 0.0, 1e-9);
  }

  // Quasi-isotropic [0/45/-45/90]s: isotropic in its plane.
  const Computed q = compute(
      {{{l, kCarbonStrength}}, {{1, 0}, {1, 45}, {1, -45}, {1, 90}, {1, 90}, {1, -45}, {1, 45}, {1, 0}}},
      optionsFor({TSAI_WU}));
  // Bending is left out on purpose of the checks that follow: D weights plies by their distance
  // from the middle, so the outer 0 degree plies make the flexural constants depend on direction.
  const laminate::EngineeringConstants& e = q.report->inPlane;
  EXPECT_NEAR(e.Ey, e.Ex, 1e-5 * e.Ex);
  // An isotropic material has G = E / (2 (1 + nu)), so a ratio of 0.3 would make G equal E / 2.6.
  EXPECT_NEAR(e.Gxy, e.Ex / (2.0 * (1.0 + e.nuxy)), 1e-5 * e.Gxy);
  EXPECT_NEAR(q.report->thermalExpansion(2), q.report->thermalExpansion(1),
              1e-5 * q.report->thermalExpansion(1));
}

}  // namespace
}  // namespace plyfail::testing

namespace plyfail::testing {
namespace {

// Each material's Q and each ply's Qbar as lamination theory gives them;
// the strains per unit load are the mid-plane's at the face's z, and in the
// ply's axes they give back its stresses through Q.
TEST(LaminateReport, PlyStiffnessAndStrainsFollowLaminationTheory) {
  const Computed c = compute(kMixed, mixedOptions({TSAI_WU}));
  const laminate::Report& r = *c.report;
  const Theory t(kMixed);
  for (int m = 1; m <= 2; ++m) {
    const Mat3 q = reducedStiffness(kMixed.materials[static_cast<std::size_t>(m - 1)].lamina);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        expectClose(r.q(i + 1, j + 1, m, StiffnessState::Intact), q[i][j], q[0][0], 1e-6,
                    "Q of " + std::to_string(m));
  }
  for (int k = 0; k < t.plies; ++k) {
    // The sum of both direct stiffnesses sets the scale, since at 90 degrees the first one alone
    // is the weak, transverse direction.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        expectClose(r.qBar(i + 1, j + 1, k + 1), t.qBar[k][i][j], t.qBar[k][0][0] + t.qBar[k][1][1], 1e-5,
                    "Qbar of ply " + std::to_string(k + 1));
    const int m = kMixed.stack[static_cast<std::size_t>(k)].first;
    for (int face = 1; face <= 2; ++face) {
      const double z = t.z[static_cast<std::size_t>(k + face - 1)];
      const std::string where = "ply " + std::to_string(k + 1) + " face " + std::to_string(face);
      for (int i = 1; i <= 3; ++i) {
        // Built from the report's own mid-plane values, whose agreement with theory the residual
        // and unit load test covers; z comes from the theory.
        const double strain = double{r.unitMidplane(i)} + z * r.unitMidplane(i + 3);
        // The small added term keeps the tolerance above zero when the strain itself is zero.
        expectClose(r.unitStrainLaminate(i, k + 1, face), strain, std::fabs(strain) + 1e-12, 1e-5, where);
      }
      double scale = 0.0;
      for (int i = 1; i <= 3; ++i)
        scale = std::max(scale, std::fabs(double{r.unitStressMaterial(i, k + 1, face)}));
      for (int i = 1; i <= 3; ++i) {
        double stress = 0.0;
        // Q, strain and stress all come from the report, so this checks that they agree with each
        // other. No free strain has to be subtracted, because the unit load brings no temperature
        // or moisture change.
        for (int j = 1; j <= 3; ++j)
          stress += double{r.q(i, j, m, StiffnessState::Intact)} * r.unitStrainMaterial(j, k + 1, face);
        expectClose(stress, r.unitStressMaterial(i, k + 1, face), scale, 1e-5, where + " Q eps");
      }
    }
  }
}

}  // namespace
}  // namespace plyfail::testing
