#pragma once
// The reserve factor and "carried", the one definition that plyfail-design
// (its search, its report and its parts), plyfail-laminate's margins and
// the module use. A load case is carried when its failure factor reaches
// the safety factor F; its reserve factor is factor / F, and a stack's is
// the smallest over its cases. A factor that is not a number answers
// nothing: it is never carried and its reserve ranks below every other
// (-infinity), so that it can neither pass for a strong case nor hide a
// weaker one. The programs refuse such a case before they print a reserve.

#include <cmath>
#include <limits>

namespace plyfail {

// factor / F, in the precision of the caller's numbers; -infinity for a
// factor that is not a number.
template <class Real>
[[nodiscard]] Real reserveFactor(Real factor, Real safetyFactor) {
  if (std::isnan(factor)) return -std::numeric_limits<Real>::infinity();
  return factor / safetyFactor;
}

// Whether a factor reaches F; one that is not a number never does.
template <class Real>
[[nodiscard]] bool reachesSafetyFactor(Real factor, Real safetyFactor) {
  return factor >= safetyFactor;
}

}  // namespace plyfail
