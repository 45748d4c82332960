// Which criteria have a ceiling at a face.
#include "bounds/FaceCeiling.h"

namespace plyfail::design {

std::unique_ptr<FaceCeiling> faceCeiling(int criterion, const StrengthTable& strengths, int material,
                                         double allowance) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return maximumStressCeiling(strengths, material);
    case TSAI_HILL:
      return tsaiHillCeiling(strengths, material, allowance);
    case TSAI_WU:
      return tsaiWuCeiling(strengths, material, allowance);
    default:
      // A criterion without a proven bound: every stack is analysed.
      return nullptr;
  }
}

}  // namespace plyfail::design
