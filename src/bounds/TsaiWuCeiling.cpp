// Tsai-Wu's ceiling at a face: one index, with the strains' image.
#include <memory>

#include "bounds/FaceCeiling.h"
#include "bounds/QuadraticCeiling.h"
#include "criteria/StrengthCoefficients.h"

namespace plyfail::design {

namespace {

// F1 s1 + F2 s2 + F11 s1^2 + F22 s2^2 + F66 s6^2 + 2 F12 s1 s2, with the
// coefficients as the analysis rounds them; one index everywhere.
class TsaiWuCeiling final : public QuadraticCeiling {
 public:
  TsaiWuCeiling(const TsaiWuCoefficients& f, double allowance) : QuadraticCeiling(allowance) {
    index_.a = f.f11, index_.b = f.f22, index_.c = f.f12, index_.d = f.f1, index_.e = f.f2, index_.f = f.f66;
    one_.add(index_);
  }
  TsaiWuCeiling(const TsaiWuCeiling&) = delete;
  TsaiWuCeiling& operator=(const TsaiWuCeiling&) = delete;
  [[nodiscard]] bool convex() const { return index_.convex(); }
  // The strains' image decides faces that the box of stresses leaves open.
  bool usesStrains() const override { return true; }

 private:
  Indices lineIndices(const IntervalBox&) const override { return one_; }
  Indices hygroIndices(const IntervalBox&) const override { return one_; }
  QuadraticIndex index_;
  Indices one_;
};

}  // namespace

std::unique_ptr<FaceCeiling> tsaiWuCeiling(const StrengthTable& strengths, int material, double allowance) {
  if (!positiveStrengths(strengths, material)) return nullptr;
  auto ceiling = std::make_unique<TsaiWuCeiling>(tsaiWuCoefficients(strengths, material), allowance);
  if (!ceiling->convex()) return nullptr;
  return ceiling;
}

}  // namespace plyfail::design
