#pragma once
// Interface coordinates, the laminate stiffness [A B; B D] and its inverse.

#include "model/AnalysisState.h"

namespace plyfail {

// The interface coordinates z, then abd summed ply by ply from the bottom.
void ABDMATR(const int& plyCount, const float& totalThickness, InterfaceCoordinates& z,
             const StiffnessByPly& qBar, Matrix6& abd, const MaterialReals& thickness,
             const PlyInts& material);

// ABDMATR in parts, for the steps of a failure analysis, where z never
// changes and a ply's terms change only with its qBar: the coordinates; one
// ply's terms (z1 - z0, z1^2 - z0^2 and z1^3 - z0^3 times qBar); the sums of
// the terms of plies 1 to plyCount. Together they give ABDMATR's values.
void interfaceCoordinates(const int& plyCount, const float& totalThickness, const MaterialReals& thickness,
                          const PlyInts& material, InterfaceCoordinates& z);
void stiffnessTerms(const int& ply, const InterfaceCoordinates& z, const StiffnessByPly& qBar,
                    PlyStiffnessTerms& terms);
void ABDMATR(const int& plyCount, const PlyStiffnessTerms& terms, Matrix6& abd);

// Gauss-Jordan elimination without row exchanges on the leading order x order
// block. Returns false, leaving `inverse` unspecified, when a pivot is zero
// or not finite, or the result is not finite: the matrix cannot be inverted
// this way and the caller must stop.
[[nodiscard]] bool INVERT(const int& order, const Matrix6& matrix, Matrix6& inverse);

}  // namespace plyfail
