#pragma once
// Interface coordinates, the laminate stiffness [A B; B D] and its inverse.

#include "model/AnalysisState.h"

namespace plyfail {

void ABDMATR(const int& plyCount, const float& totalThickness, InterfaceCoordinates& z,
             const StiffnessByPly& qBar, Matrix6& abd, const MaterialReals& thickness,
             const PlyInts& material);

// Gauss-Jordan elimination without row exchanges on the leading order x order
// block. Returns false, leaving `inverse` unspecified, when a pivot is zero
// or not finite, or the result is not finite: the matrix cannot be inverted
// this way and the caller must stop.
[[nodiscard]] bool INVERT(const int& order, const Matrix6& matrix, Matrix6& inverse);

}  // namespace plyfail
