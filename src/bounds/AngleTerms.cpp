// The terms of a ply at one angle: its rotation, stiffness, the map to
// material stresses and the stress that holds it at its free strain.
#include "bounds/AngleTerms.h"

#include <cmath>

#include "mechanics/PlyStiffness.h"
#include "model/Angles.h"

namespace plyfail::design {

namespace {

// The cosine and sine of a listed angle, exact at 0 and 90 degrees.
void directionOf(float degrees, double& c, double& s) {
  const float theta = degreesToRadians(degrees);
  c = std::cos(static_cast<double>(theta)), s = std::sin(static_cast<double>(theta));
  if (theta == 0.0f) c = 1.0, s = 0.0;
  if (theta == 1.5707964f) c = 0.0, s = 1.0;
}

// The hygrothermal free strain of the ply in laminate axes.
V3 freeStrain(const AnalysisState& e, int m, double c, double s) {
  const double c2 = c * c, s2 = s * s;
  auto expansion = [&](double along, double across) {
    return V3{c2 * along + s2 * across, s2 * along + c2 * across, 2.0 * c * s * (along - across)};
  };
  const double dT = e.deltaT, dM = e.deltaM;
  const V3 alpha = expansion(e.materials.ALFA11(m), e.materials.ALFA22(m));
  const V3 beta = expansion(e.materials.BETA11(m), e.materials.BETA22(m));
  return {alpha[0] * dT + beta[0] * dM, alpha[1] * dT + beta[1] * dM, alpha[2] * dT + beta[2] * dM};
}

AngleTerms termsAt(const AnalysisState& e, int m, const ReducedStiffness<double>& q, float degrees) {
  double c = 0.0, s = 0.0;
  directionOf(degrees, c, s);
  const double c2 = c * c, s2 = s * s;
  AngleTerms t;
  const TransformedStiffness<double> b = transformedStiffness(q, c, s);
  t.qBar = {{{b.q11, b.q12, b.q16}, {b.q12, b.q22, b.q26}, {b.q16, b.q26, b.q66}}};
  const M3 rotation = {{{c2, s2, 2.0 * s * c}, {s2, c2, -2.0 * s * c}, {-s * c, s * c, c2 - s2}}};
  t.toMaterial = times(rotation, t.qBar);
  t.freeForce = times(t.qBar, freeStrain(e, m, c, s));
  t.freeStress = times(rotation, t.freeForce);
  for (int i = 0; i < 3; ++i)
    t.rowSums[i] =
        std::fabs(t.toMaterial[i][0]) + std::fabs(t.toMaterial[i][1]) + std::fabs(t.toMaterial[i][2]);
  return t;
}

}  // namespace

std::vector<AngleTerms> angleTerms(const Problem& p) {
  const AnalysisState& e = p.environment;
  const int m = p.material;
  const ReducedStiffness<double> q = reducedStiffness<double>(e.materials.E11(m), e.materials.E22(m),
                                                              e.materials.NU12(m), e.materials.G12(m));
  std::vector<AngleTerms> terms;
  for (const float degrees : p.angles) terms.push_back(termsAt(e, m, q, degrees));
  return terms;
}

M3 centralStiffness(const std::vector<AngleTerms>& terms) {
  const int angles = static_cast<int>(terms.size());
  M3 central{};
  for (const AngleTerms& t : terms)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) central[i][j] += t.qBar[i][j] / angles;
  return central;
}

}  // namespace plyfail::design
