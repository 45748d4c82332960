/*
 * Fills the per-ply cosine and sine arrays in place; entries beyond plyCount keep their earlier
 * values.
 */
#include "mechanics/PlyDirections.h"

#include <cmath>

namespace plyfail {

void plyDirections(const PlyReals& angleRadians, const int& plyCount, PlyReals& cosines, PlyReals& sines) {
  for (int k = 1; k <= plyCount; ++k) {
    cosines(k) = std::cos(angleRadians(k));
    sines(k) = std::sin(angleRadians(k));
  }
}

}  // namespace plyfail
