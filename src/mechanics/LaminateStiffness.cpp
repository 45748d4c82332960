#include "mechanics/LaminateStiffness.h"

#include <cmath>

namespace plyfail {

void interfaceCoordinates(const int& plyCount, const float& totalThickness, const MaterialReals& thickness,
                          const PlyInts& material, InterfaceCoordinates& z) {
  // Ply 1 is the bottom ply; the interfaces are stacked upwards from the
  // lower face, so the upper face lands on +H/2 only up to rounding.
  z(1) = -(totalThickness / 2.0f);
  for (int k = 2; k <= plyCount + 1; ++k) {
    z(k) = z(k - 1) + thickness(material(k - 1));
  }
}

void stiffnessTerms(const int& ply, const InterfaceCoordinates& z, const StiffnessByPly& qBar,
                    PlyStiffnessTerms& terms) {
  const int k = ply;
  const float z0 = z(k);
  const float z1 = z(k + 1);
  const float first = z1 - z0;
  const float second = z1 * z1 - z0 * z0;
  const float third = z1 * z1 * z1 - z0 * z0 * z0;
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 3; ++i) {
      terms(i, j, 1, k) = first * qBar(i, j, k);
      terms(i, j, 2, k) = second * qBar(i, j, k);
      terms(i, j, 3, k) = third * qBar(i, j, k);
    }
  }
}

void ABDMATR(const int& plyCount, const PlyStiffnessTerms& terms, Matrix6& abd) {
  // The 27 sums run side by side, each over the plies in order from 0.0.
  float sum[PlyStiffnessTerms::size / kMaxPlies] = {};
  constexpr int kPerPly = PlyStiffnessTerms::size / kMaxPlies;
  for (int k = 1; k <= plyCount; ++k) {
    const float* ply = &terms(1, 1, 1, k);
    for (int t = 0; t < kPerPly; ++t) sum[t] += ply[t];
  }
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      // Where terms(i, j, integral, 1) lies among the 27.
      const int at = (i - 1) + 3 * (j - 1);
      const float a = sum[at];
      // The 1/2 and 1/3 of the through-thickness integrals are applied once
      // to the finished sums. B is kept as summed even for a symmetric stack,
      // where it is only rounding noise.
      const float b = sum[at + 9] / 2.0f;
      const float d = sum[at + 18] / 3.0f;
      abd(i, j) = a;
      abd(i, j + 3) = b;
      abd(i + 3, j) = b;
      abd(i + 3, j + 3) = d;
    }
  }
}

void ABDMATR(const int& plyCount, const float& totalThickness, InterfaceCoordinates& z,
             const StiffnessByPly& qBar, Matrix6& abd, const MaterialReals& thickness,
             const PlyInts& material) {
  interfaceCoordinates(plyCount, totalThickness, thickness, material, z);
  PlyStiffnessTerms terms;
  for (int k = 1; k <= plyCount; ++k) stiffnessTerms(k, z, qBar, terms);
  ABDMATR(plyCount, terms, abd);
}

bool INVERT(const int& order, const Matrix6& matrix, Matrix6& inverse) {
  const int n = order;
  // Augmented matrix [matrix | identity], reduced in place to [identity | inverse];
  // stored by rows, since the elimination walks along them.
  OrderedArray<float, 2, 6, 12> work;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      work(i, j) = matrix(i, j);
    }
    for (int j = n + 1; j <= 2 * n; ++j) {
      work(i, j) = 0.0f;
    }
    work(i, n + i) = 1.0f;
  }

  // No pivot search: the laminate stiffness has positive-definite A and D
  // blocks while any ply is intact, so its diagonal pivots stay positive.
  // A zero or non-finite pivot still ends the inversion, since going on
  // would only spread infinities and NaNs through every later stress.
  // No relative-size test is made: the A and D blocks differ by powers of
  // the user's length unit, so a small pivot is not a sign of singularity.
  for (int i = 1; i <= n; ++i) {
    const float pivot = work(i, i);
    if (pivot == 0.0f || !std::isfinite(pivot)) return false;
    // Columns left of the pivot are already final (0, or 1 on the diagonal).
    for (int j = i; j <= 2 * n; ++j) {
      work(i, j) = work(i, j) / pivot;
    }
    const float* __restrict pivotRow = &work(i, 1);
    for (int r = 1; r <= n; ++r) {
      if (r == i) continue;
      float* __restrict row = &work(r, 1);
      const float factor = row[i - 1];
      for (int j = i - 1; j < 2 * n; ++j) row[j] = row[j] - factor * pivotRow[j];
    }
  }

  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const float entry = work(i, n + j);
      if (!std::isfinite(entry)) return false;
      inverse(i, j) = entry;
    }
  }
  return true;
}

}  // namespace plyfail
