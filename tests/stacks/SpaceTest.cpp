// The stack space against the layup rules as stated: every half of a few
// plies listed one by one and its whole stack checked
// (tests/support/DesignBruteForce.h). A level's chunks, taken in turn, must
// visit exactly those halves, each once and in the order of the list of
// angles; the counter must count them, for the level and for every prefix
// that the rules allow so far.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stacks/Space.h"
#include "support/DesignBruteForce.h"
#include "support/LaminateFixture.h"

namespace plyfail::design {
namespace {

// A space of carbon plies at these angles, under the rules that `rules` sets.
template <class SetRules>
Problem space(std::vector<float> angles, SetRules&& rules) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, TSAI_WU);
  p.angles = std::move(angles);
  rules(p);
  return p;
}

// Spaces under the rules, each named for what it tests.
std::vector<std::pair<const char*, Problem>> spaces() {
  const std::vector<float> four = {0, 45, -45, 90};
  return {
      {"balanced runs", space(four, [](Problem& p) { p.balanced = true, p.maxRun = 2; })},
      {"share and surface", space(four,
                                  [](Problem& p) {
                                    p.minShare = 20.0, p.surface = {45, -45};
                                  })},
      {"pairs", space(four, [](Problem& p) { p.maxRun = 3, p.pairs = true; })},
      {"six angles",
       space({0, 30, -30, 60, -60, 90}, [](Problem& p) { p.pairs = true, p.disorientation = 30.0; })},
  };
}

Half halfOf(const std::vector<int>& plies) {
  Half half;
  half.size = static_cast<int>(plies.size());
  for (std::size_t k = 0; k < plies.size(); ++k) half.angle[k] = static_cast<std::uint8_t>(plies[k]);
  return half;
}

// Every half of `halfPlies` plies whose whole stack meets the rules, in the
// order of the list of angles, bottom ply first.
std::vector<Half> allowedHalves(const Problem& p, int halfPlies) {
  std::vector<Half> halves;
  brute_force::forEachHalf(static_cast<int>(p.angles.size()), halfPlies, [&](const std::vector<int>& half) {
    if (brute_force::meetsRules(p, brute_force::wholeStack(p, half))) halves.push_back(halfOf(half));
  });
  return halves;
}

std::string text(const Half& half) {
  std::string s;
  for (const std::uint8_t a : half.plies()) s += std::to_string(a) + " ";
  return s;
}

TEST(Space, ChunksOfALevelVisitEveryAllowedHalfOnceInOrder) {
  for (const auto& [name, p] : spaces()) {
    const Rules rules(p);
    for (int halfPlies = 1; halfPlies <= 5; ++halfPlies) {
      const std::vector<Half> expected = allowedHalves(p, halfPlies);
      for (const int wanted : {1, 5, 64}) {
        const Level level(rules, halfPlies, wanted);
        std::vector<Half> visited;
        for (int chunk = 0; chunk < level.chunkCount(); ++chunk) {
          const Half prefix = level.chunkPrefix(chunk);
          level.visit(chunk, [&](const Half& half) {
            EXPECT_TRUE(std::equal(prefix.plies().begin(), prefix.plies().end(), half.angle.begin()))
                << text(half) << "outside chunk " << chunk;
            visited.push_back(half);
            return true;
          });
        }
        ASSERT_EQ(visited.size(), expected.size()) << name << ", " << halfPlies << " plies, " << wanted;
        for (std::size_t i = 0; i < visited.size(); ++i)
          EXPECT_EQ(visited[i], expected[i])
              << name << ": " << text(visited[i]) << "for " << text(expected[i]);
      }
    }
  }
}

TEST(Space, CounterCountsTheHalvesOfEveryPrefix) {
  for (const auto& [name, p] : spaces()) {
    const Rules rules(p);
    const int angles = static_cast<int>(p.angles.size());
    for (int halfPlies = 2; halfPlies <= 5; ++halfPlies) {
      const std::vector<Half> expected = allowedHalves(p, halfPlies);
      std::map<std::string, double> byPrefix;  // by the prefix's text
      for (const Half& half : expected)
        for (int k = 1; k <= 2; ++k) {
          Half prefix = half;
          prefix.size = k;
          ++byPrefix[text(prefix)];
        }
      StackCounter counter(rules, halfPlies);
      EXPECT_EQ(counter.total(), static_cast<double>(expected.size())) << name << ", " << halfPlies;
      // Every prefix of one or two plies that the rules allow so far, with
      // or without a completion.
      for (int k = 1; k <= 2; ++k) {
        brute_force::forEachHalf(angles, k, [&](const std::vector<int>& plies) {
          const Half prefix = halfOf(plies);
          const bool runs = k < 2 || plies[0] != plies[1] || rules.runAllowed(2);
          for (int j = 0; j < k; ++j)
            if (!rules.placeAllowed(prefix, j)) return;
          if (!runs) return;
          const auto found = byPrefix.find(text(prefix));
          const double listed = found == byPrefix.end() ? 0.0 : found->second;
          EXPECT_EQ(counter.completions(prefix), listed) << name << ", " << halfPlies << ": " << text(prefix);
        });
      }
    }
  }
}

}  // namespace
}  // namespace plyfail::design
