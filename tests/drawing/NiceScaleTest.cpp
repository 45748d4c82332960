// Axis scales on 1-2-5 steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/NiceScale.h"

namespace plyfail::drawing {
namespace {

struct ScaleCase {
  double low;
  double high;
  std::vector<std::string> labels;  // every tick, low to high
};

TEST(NiceScale, CoversTheRangeWithAtMostEightIntervalsOfOneTwoOrFive) {
  // Worked by hand: the step is the smallest of ..., 1, 2, 5, 10, ... times
  // a power of ten for which the multiples of the step that enclose the
  // range are at most eight intervals apart.
  const ScaleCase cases[] = {
      {0.0, 1.0, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {0.0, 0.8, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}},
      {0.0, 620.0, {"0", "100", "200", "300", "400", "500", "600", "700"}},
      {0.0, 850.0, {"0", "200", "400", "600", "800", "1000"}},
      {-0.0003, 0.0125, {"-0.002", "0", "0.002", "0.004", "0.006", "0.008", "0.01", "0.012", "0.014"}},
      {0.0, 0.002153, {"0", "0.0005", "0.001", "0.0015", "0.002", "0.0025"}},
      {-3.2, 7.9, {"-4", "-2", "0", "2", "4", "6", "8"}},
      {3.2, 7.9, {"3", "4", "5", "6", "7", "8"}},
      {-250.0, -10.0, {"-250", "-200", "-150", "-100", "-50", "0"}},
      {0.0, 1.0e20, {"0", "2e19", "4e19", "6e19", "8e19", "1e20"}},
      {0.0, 3.0e-7, {"0", "5e-8", "1e-7", "1.5e-7", "2e-7", "2.5e-7", "3e-7"}},
      {0.0, 2500000.0, {"0", "500000", "1000000", "1500000", "2000000", "2500000"}},
      // A range of no width is widened around its value.
      {0.0, 0.0, {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6"}},
      {5.0, 5.0, {"2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE("range " + std::to_string(c.low) + " to " + std::to_string(c.high));
    const NiceScale scale = niceScale(c.low, c.high, 8);
    std::vector<std::string> labels;
    for (auto i = scale.firstIndex; i <= scale.lastIndex; ++i) labels.push_back(scale.label(i));
    EXPECT_EQ(labels, c.labels);
    EXPECT_LE(scale.low(), c.low);
    EXPECT_GE(scale.high(), c.high);
  }
}

TEST(NiceScale, TicksAreExactDecimalsNotSumsOfSteps) {
  // Seven steps of 0.1 added up give 0.7000000000000001; the tick must be
  // the double nearest 0.7, as typed.
  const NiceScale scale = niceScale(0.0, 0.8, 8);
  EXPECT_EQ(scale.tick(7), 0.7);
  EXPECT_EQ(scale.tick(3), 0.3);
  EXPECT_EQ(scale.step(), 0.1);
}

}  // namespace
}  // namespace plyfail::drawing
