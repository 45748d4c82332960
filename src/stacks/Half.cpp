// The order of half stacks: bottom ply first, by position in the list of angles.
#include "stacks/Half.h"

#include <algorithm>

namespace plyfail::design {

bool operator<(const Half& a, const Half& b) {
  return std::lexicographical_compare(a.angle.begin(), a.angle.begin() + a.size, b.angle.begin(),
                                      b.angle.begin() + b.size);
}

bool operator==(const Half& a, const Half& b) {
  return a.size == b.size && std::equal(a.angle.begin(), a.angle.begin() + a.size, b.angle.begin());
}

}  // namespace plyfail::design
