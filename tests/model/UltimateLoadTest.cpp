// The ultimate load is the failure under load of largest magnitude, the
// earlier one on a tie; a factor that is not a number never replaces one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/UltimateLoad.h"

namespace plyfail {
namespace {

struct Sequence {
  const char* what;
  std::vector<float> factors;
  int ultimate;  // the position of the ultimate failure in `factors`
};

TEST(UltimateLoad, IsTheFailureOfLargestMagnitudeTheEarlierOnATie) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Sequence> sequences = {
      {"the peak, not the last", {5.1f, 17.9f, 6.7f, 3.6f}, 1},
      {"a tie keeps the earlier", {2.0f, 3.0f, 3.0f}, 1},
      {"a tie of opposite signs keeps the earlier", {-3.0f, 3.0f}, 0},
      {"a negative factor competes by magnitude", {2.0f, -3.0f, 2.5f}, 1},
      {"a smaller positive factor does not replace a larger negative one", {-1.0e-4f, 5.0e-5f}, 0},
      {"a factor that is not a number never replaces one", {1.0f, nan, 0.5f}, 0},
      {"the first is taken even when it is not a number", {nan, 4.0f}, 0},
  };
  for (const Sequence& s : sequences) {
    UltimateLoad<float> ultimate;
    int found = -1;
    for (int k = 0; k < static_cast<int>(s.factors.size()); ++k) {
      if (ultimate.offer(s.factors[static_cast<std::size_t>(k)])) found = k;
    }
    EXPECT_EQ(found, s.ultimate) << s.what;
  }
}

}  // namespace
}  // namespace plyfail
