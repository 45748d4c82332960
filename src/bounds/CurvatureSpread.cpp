// The first-order perturbation bound on the curvatures, which holds exactly.
#include "bounds/CurvatureSpread.h"

#include <algorithm>
#include <cmath>

namespace plyfail::design {

namespace {

// D0: the placed plies' share and the inner plies' at the central choice.
M3 nominalStiffness(const M3& fixed, double innerWeight, const M3& central) {
  M3 nominal = fixed;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) nominal[i][j] += innerWeight * central[i][j];
  return nominal;
}

// G: entry by entry the largest |D0^-1 (Q_a - Q_c)| over the angles, times
// the inner weight.
M3 growthOf(const M3& inverse, double innerWeight, const std::vector<AngleTerms>& terms, const M3& central) {
  M3 g{};
  if (!(innerWeight > 0.0)) return g;
  for (const AngleTerms& t : terms) {
    M3 deviation = t.qBar;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) deviation[i][j] -= central[i][j];
    const M3 scaled = times(inverse, deviation);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) g[i][j] = std::max(g[i][j], innerWeight * std::fabs(scaled[i][j]));
  }
  return g;
}

// (I - G)^-1, when it exists with no negative entry.
bool nonnegativeResolvent(const M3& g, M3& resolvent) {
  M3 complement{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) complement[i][j] = (i == j ? 1.0 : 0.0) - g[i][j];
  if (!invert(complement, resolvent)) return false;
  for (const V3& row : resolvent)
    for (const double x : row)
      if (x < 0.0) return false;
  return true;
}

}  // namespace

CurvatureSpread curvatureSpread(const M3& fixed, double innerWeight, const std::vector<AngleTerms>& terms,
                                const M3& central) {
  CurvatureSpread r;
  if (!invert(nominalStiffness(fixed, innerWeight, central), r.inverse)) return r;
  const M3 g = growthOf(r.inverse, innerWeight, terms, central);
  M3 resolvent;
  if (!nonnegativeResolvent(g, resolvent)) return r;
  r.spread = times(resolvent, g);
  r.valid = true;
  return r;
}

}  // namespace plyfail::design
