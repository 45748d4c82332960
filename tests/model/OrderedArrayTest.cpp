#include <gtest/gtest.h>

#include <set>

#include "model/AnalysisState.h"

namespace plyfail {
namespace {

// The chain's kernels walk the plies of one component and face through a
// pointer: the ply index must be the contiguous one, and every index triple
// must still have a place of its own.
TEST(OrderedArray, ThePlyIndexIsContiguousAndEveryEntryHasItsOwnPlace) {
  PlyFaceStresses stresses;
  std::set<const float*> places;
  for (int face = 1; face <= 2; ++face) {
    for (int component = 1; component <= 3; ++component) {
      for (int ply = 1; ply <= kMaxPlies; ++ply) {
        EXPECT_EQ(&stresses(component, ply, face), &stresses(component, 1, face) + (ply - 1));
        places.insert(&stresses(component, ply, face));
      }
    }
  }
  EXPECT_EQ(places.size(), static_cast<std::size_t>(PlyFaceStresses::size));
  EXPECT_EQ(&stresses(1, 1, 1), stresses.data());

  StiffnessByPly qBar;
  EXPECT_EQ(&qBar(2, 3, 7), &qBar(2, 3, 1) + 6);
  EXPECT_EQ(&qBar(2, 1, 1), &qBar(1, 1, 1) + kMaxPlies);  // then the rows, then the columns
  EXPECT_EQ(&qBar(1, 2, 1), &qBar(1, 1, 1) + 3 * kMaxPlies);
  InterfaceStrains strains;
  EXPECT_EQ(&strains(3, kMaxInterfaces), &strains(3, 1) + (kMaxInterfaces - 1));

  // Plain arrays keep the first index fastest.
  Matrix6 matrix;
  EXPECT_EQ(&matrix(2, 1), &matrix(1, 1) + 1);
}

}  // namespace
}  // namespace plyfail
