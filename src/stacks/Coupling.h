#pragma once
// Bending-twisting coupling of the symmetric stacks of one material:
// c = max(|D16| / D11, |D26| / D22), from the transformed stiffness of
// each listed angle and the plies' places through the thickness.

#include <cstdint>
#include <span>
#include <vector>

#include "stacks/Problem.h"

namespace plyfail::design {

struct CouplingRatios {
  double d16 = 0.0;  // |D16| / D11
  double d26 = 0.0;  // |D26| / D22
  double c() const { return d16 > d26 ? d16 : d26; }
};

// The terms of one angle's transformed stiffness that c reads, or their
// weighted sums over plies.
struct CouplingTerms {
  double q11, q22, q16, q26;
};

class Coupling {
 public:
  explicit Coupling(const Problem& problem);

  // The ratios of the symmetric stack whose bottom half is `half` (bottom,
  // that is outermost, ply first; positions in the list of angles).
  CouplingRatios of(std::span<const std::uint8_t> half) const;

  // A lower bound of c over every symmetric stack of `halfPlies` half
  // plies that begins with `prefix` and whose other plies hold `left` plies
  // of each angle (in any order). With `left` empty, the other plies may
  // take any angle. Exact for a whole half.
  double lowerBound(std::span<const std::uint8_t> prefix, std::span<const int> left, int halfPlies) const;

 private:
  using Terms = CouplingTerms;
  // The weighted sums of the terms over the plies of `plies`, the first
  // `halfPlies` plies of a half from the outermost.
  Terms sums(std::span<const std::uint8_t> plies, int halfPlies) const;
  std::vector<Terms> q_;  // per listed angle
  // The listed angles sorted by each term, descending: the orders in which
  // the rearrangement bounds take them.
  std::vector<int> by16_, by26_, by11_, by22_;
};

// The weight of ply k (0 outermost) of a half of `halfPlies` plies in D, in
// units of the ply thickness cubed over 3: (halfPlies - k)^3 - (halfPlies - k - 1)^3.
inline double plyWeight(int k, int halfPlies) {
  const double outer = halfPlies - k;
  const double inner = outer - 1;
  return outer * outer * outer - inner * inner * inner;
}

}  // namespace plyfail::design
