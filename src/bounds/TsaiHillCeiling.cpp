// Tsai-Hill's ceiling at a face: the indices that the signs of the
// stresses allow.
#include <array>
#include <memory>

#include "bounds/FaceCeiling.h"
#include "bounds/QuadraticCeiling.h"

namespace plyfail::design {

namespace {

// sigma1^2/X^2 - sigma1 sigma2/X^2 + sigma2^2/Y^2 + tau12^2/S^2, with X and
// Y the tension or compression strengths by the signs of the reference
// stresses on the load line, of the hygrothermal stresses in the check (a
// zero stress takes the tension strength).
//
// The search does not fill the strains' image for it (usesStrains): on
// the bending panel of the README the faces it decided did not pay for
// the time it takes (55 s of CPU time for the fewest plies of
// Mxx=6000,Nyy=400 against 44 s without it).
class TsaiHillCeiling final : public QuadraticCeiling {
 public:
  TsaiHillCeiling(const StrengthTable& strengths, int material, double allowance)
      : QuadraticCeiling(allowance),
        x_{strengths(SIG11_PLUS, material), strengths(SIG11_MINUS, material)},
        y_{strengths(SIG22_PLUS, material), strengths(SIG22_MINUS, material)},
        shear_(strengths(SIG12, material)) {
    for (std::size_t i = 0; i < 2; ++i)
      for (std::size_t j = 0; j < 2; ++j) index_[i][j] = index(x_[i], y_[j]);
  }

  // Convex for every choice of strengths: 4 X^2 > Y^2.
  [[nodiscard]] bool convex() const {
    for (const auto& row : index_)
      for (const QuadraticIndex& q : row)
        if (!q.convex()) return false;
    return true;
  }

 private:
  Indices lineIndices(const IntervalBox& reference) const override { return bySigns(reference); }
  Indices hygroIndices(const IntervalBox& hygro) const override { return bySigns(hygro); }

  Indices bySigns(const IntervalBox& stresses) const {
    Indices indices;
    for (int i = 0; i < 2; ++i) {
      if (!takes(stresses[0], i)) continue;
      for (int j = 0; j < 2; ++j)
        if (takes(stresses[1], j))
          indices.add(index_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
    return indices;
  }
  // Whether a stress in the interval may take the tension (0) or the
  // compression (1) strength.
  static bool takes(const Interval& stress, int which) {
    return which == 0 ? !(stress.high < 0.0) : stress.low < 0.0;
  }
  QuadraticIndex index(double x, double y) const {
    QuadraticIndex q;
    q.a = 1.0 / (x * x), q.b = 1.0 / (y * y), q.c = -0.5 / (x * x), q.f = 1.0 / (shear_ * shear_);
    return q;
  }

  std::array<double, 2> x_, y_;
  double shear_;
  std::array<std::array<QuadraticIndex, 2>, 2> index_;  // by X (tension, compression), then Y
};

}  // namespace

std::unique_ptr<FaceCeiling> tsaiHillCeiling(const StrengthTable& strengths, int material, double allowance) {
  if (!positiveStrengths(strengths, material)) return nullptr;
  auto ceiling = std::make_unique<TsaiHillCeiling>(strengths, material, allowance);
  if (!ceiling->convex()) return nullptr;
  return ceiling;
}

}  // namespace plyfail::design
