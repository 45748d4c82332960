// The maximum-stress criterion's ceiling at a face: each component on its own.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "bounds/FaceCeiling.h"

namespace plyfail::design {

namespace {

constexpr double kNoCeiling = std::numeric_limits<double>::infinity();

// The largest load factor at which hygro + factor x reference can first
// reach the strengths of one maximum-stress component, for any values in
// the intervals; +infinity when the reference stress may vanish (the
// component then offers no candidate).
double componentCeiling(const Interval& reference, const Interval& hygro, double tension,
                        double compression) {
  if (reference.low > 0.0) {
    const double room = tension - hygro.low;
    return room > 0.0 ? room / reference.low : room / reference.high;
  }
  if (reference.high < 0.0) {
    const double room = std::max(std::fabs(compression + hygro.low), std::fabs(compression + hygro.high));
    return room / -reference.high;
  }
  return kNoCeiling;
}

// Maximum stress: each component fails on its own, at (X_t - h) / s or
// |(X_c + h) / s|, and the face at the least of them.
class MaximumStressCeiling final : public FaceCeiling {
 public:
  MaximumStressCeiling(const StrengthTable& strengths, int material)
      : tension_{strengths(SIG11_PLUS, material), strengths(SIG22_PLUS, material),
                 strengths(SIG12, material)},
        compression_{strengths(SIG11_MINUS, material), strengths(SIG22_MINUS, material),
                     strengths(SIG12, material)} {}

  double ceiling(const FaceBox& box, double) const override {
    double ceiling = kNoCeiling;
    for (std::size_t i = 0; i < 3; ++i)
      ceiling =
          std::min(ceiling, componentCeiling(box.reference[i], box.hygro[i], tension_[i], compression_[i]));
    return ceiling;
  }

 private:
  std::array<double, 3> tension_, compression_;
};

}  // namespace

std::unique_ptr<FaceCeiling> maximumStressCeiling(const StrengthTable& strengths, int material) {
  return std::make_unique<MaximumStressCeiling>(strengths, material);
}

}  // namespace plyfail::design
