#pragma once
// The stresses of a face as the image of its box of strains: all three
// follow the same strains, a smaller set than the box of stresses. Under a
// convex index the least value over the image is bounded from below by a
// tangent plane at a point of the box.

#include <array>

#include "bounds/FaceCeiling.h"
#include "bounds/QuadraticIndex.h"

namespace plyfail::design {

// The stresses of a face as the image of a box of strains e at load factor
// t: sigma = P e + offset + d, with e in the box hygro + t reference and
// |d| at most hygroWidening + t referenceWidening.
struct StrainImage {
  std::array<std::array<double, 3>, 3> p{};
  IntervalBox strains;
  std::array<double, 3> offset{}, widening{};
};

// The image at load factor t >= 0.
[[nodiscard]] inline StrainImage imageAt(const FaceBox::Strains& s, double t) {
  StrainImage image;
  image.p = s.toMaterial;
  for (std::size_t i = 0; i < 3; ++i) {
    image.strains[i] = {s.hygro[i].low + t * s.reference[i].low, s.hygro[i].high + t * s.reference[i].high};
    image.offset[i] = s.hygroOffset[i];
    image.widening[i] = s.hygroWidening[i] + t * s.referenceWidening[i];
  }
  return image;
}

// Whether the index reaches `threshold` everywhere in the image, from the
// cheapest argument that decides it. The corner of the box that the
// gradient at the centre points away from is often the least point; where
// the gradient at that corner points into the box along some strains,
// those are freed and the stationary point along them taken (one step of
// an active set). A point of the box whose index is below the threshold
// decides no, a tangent bound at it above the threshold yes; only when
// neither does is the least point searched for face by face.
[[nodiscard]] bool imageReaches(const QuadraticIndex& q, const StrainImage& image, double threshold);

}  // namespace plyfail::design
