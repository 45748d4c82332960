#pragma once
// Whether retention factors give every material a sound degraded stiffness.
// A failed ply keeps f E11, g E22 and s G12 with its Poisson ratio NU12
// unchanged, so its minor Poisson ratio NU12 g E22 / (f E11) grows as f
// shrinks against g: with f E11 <= NU12^2 g E22 the degraded reduced
// stiffness is no longer positive, and above that limit Q12 and Q22 can far
// exceed the intact ply's. Factors are refused when, for some material, the
// degraded stiffness is not positive (semi-definite) or has a term larger
// in magnitude than the intact one. The typed factors and those of the
// REDUCE file are judged by this one check.
//
// A fibre factor of exactly 0 gives the limit the stiffness tends to as f
// goes to 0 (Q11 = Q12 = Q22 = 0, Q66 = s G12; mechanics/PlyStiffness.cpp):
// that matrix is positive semi-definite and no term exceeds the intact one,
// so it passes, whatever g. Small positive f with g > 0 does not.

#include <optional>

#include "model/AnalysisState.h"

namespace plyfail {

struct RetentionFault {
  enum class Kind {
    NotPositive,  // f E11 <= NU12^2 g E22 (with f > 0), or a negative factor
    Stiffer,      // a degraded term larger in magnitude than the intact one
  };
  Kind kind = Kind::NotPositive;
  int material = 0;
  // For Stiffer: the first term that grows, of "Q11", "Q12", "Q22", "Q66".
  const char* term = "";
  // The largest matrix factor that would pass with the fibre and shear
  // factors as given; absent when no matrix factor would (a fibre or shear
  // factor above 1, or a negative one).
  std::optional<double> largestMatrixFactor;
};

// The first material, in order, whose degraded stiffness the factors make
// unsound; nothing when every material's is sound.
[[nodiscard]] std::optional<RetentionFault> retentionFault(int materialCount, const MaterialReals& E11,
                                                           const MaterialReals& E22,
                                                           const MaterialReals& NU12,
                                                           const MaterialReals& G12,
                                                           const ReductionFactors& reduction);

}  // namespace plyfail
