// The bounds that apply to a problem: one provider per kind of bound.
#include "bounds/Bound.h"

#include "bounds/BucklingBound.h"
#include "bounds/FirstPlyBound.h"

namespace plyfail::design {

std::vector<std::unique_ptr<PartialBound>> partialBounds(const Problem& p, int halfPlies, double allowance) {
  std::vector<std::unique_ptr<PartialBound>> bounds;
  if (auto firstPly = firstPlyBound(p, halfPlies, allowance)) bounds.push_back(std::move(firstPly));
  if (p.plate) bounds.push_back(bucklingBound(p, halfPlies, allowance));
  return bounds;
}

}  // namespace plyfail::design
