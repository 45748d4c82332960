// The by-mode discount on a cross-ply laminate whose second failure it
// changes, against a hand solution.

#include <gtest/gtest.h>

#include <vector>

#include "driver/Analysis.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

// The failures under load of the first loaded resultant, in order.
class FailureList final : public HistorySink {
 public:
  struct Failure {
    float factor;
    int ply;
  };
  std::vector<Failure> failures;

  void failure(int component, float loadFactor, float, const Vector6&, int ply, float) override {
    if (component == 1) failures.push_back({loadFactor, ply});
  }
  void loadDrop(int, float, const Vector6&) override {}
};

// [0/90]s of plies 1 thick with E11 = 100, E22 = 10, NU12 = 0 (so x and y
// decouple: each direction is four springs side by side), X = X' = 1000,
// Y = Y' = 10, every retention factor 0.01, under Nxx = 1, Nyy = 0.05 by
// maximum stress. Intact, A11 = A22 = 2 (100 + 10) = 220: the 90 degree
// plies carry sigma2 = 10 f / 220 and fail first, in matrix tension, at
// f = 220. Then A11 = 200 + 2 (0.01 x 10) = 200.2 under either rule, and
// the 0 degree plies' sigma1 = 100 f / 200.2 reaches X at f = 2002.
// Discounting all moduli, the 90 degree plies keep E11 = 1 along y, so
// A22 = 20 + 2 = 22 and the 0 degree plies' sigma2 = 10 x 0.05 f / 22
// reaches Y at f = 440, first. By mode, they keep E11 = 100, A22 = 220,
// sigma2 = f / 440 reaches Y only at f = 4400: the fibres fail first, at 2002.
TEST(DiscountByMode, CrossPlySecondFailureFollowsTheRule) {
  constexpr testing::Lamina kSpring{100.0f, 10.0f, 0.0f, 5.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  for (const auto& [rule, second] :
       {std::pair{DiscountRule::AllModuli, 440.0}, std::pair{DiscountRule::ByMode, 2002.0}}) {
    SCOPED_TRACE(rule == DiscountRule::ByMode ? "by mode" : "all moduli");
    AnalysisState s =
        testing::laminate({{1, 0}, {1, 90}, {1, 90}, {1, 0}}, MAXIMUM_STRESS, 0.01f, 0.01f, 0.01f);
    testing::setMaterial(s, 1, kSpring);
    s.totalThickness = 4.0f;
    const float strengths[] = {1000.0f, 1000.0f, 10.0f, 10.0f, 20.0f};
    for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = strengths[k - 1];
    s.load(2) = 0.05f;
    s.discount = rule;
    FailureList list;
    EXPECT_EQ(runAnalysis(s, list, nullptr), Ending::Normal);
    ASSERT_EQ(list.failures.size(), 4u);
    EXPECT_EQ(list.failures[0].ply, 2);
    EXPECT_EQ(list.failures[1].ply, 3);
    EXPECT_NEAR(list.failures[0].factor, 220.0, 220.0 * 1e-6);
    EXPECT_EQ(list.failures[2].ply, 1);
    EXPECT_EQ(list.failures[3].ply, 4);
    EXPECT_NEAR(list.failures[2].factor, second, second * 1e-6);
  }
}

}  // namespace
}  // namespace plyfail
