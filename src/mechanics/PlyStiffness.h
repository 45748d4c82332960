#pragma once
// Reduced stiffness of each material (intact and degraded) and the
// transformed stiffness of each ply in laminate axes.

#include "model/AnalysisState.h"

namespace plyfail {

// q(:, :, m, 1) intact and q(:, :, m, 2) degraded by the factors
// (fibre, matrix, shear) of `reduction`, for materials 1 to materialCount;
// q(:, :, m, 3) with E11 intact and the matrix and shear factors alone.
void QUEW(const MaterialReals& E11, const MaterialReals& E22, const MaterialReals& NU12,
          const MaterialReals& G12, StiffnessByMaterial& q, const int& materialCount,
          const ReductionFactors& reduction);

// qBar(:, :, k) for plies 1 to plyCount; a ply whose failed flag is not 0
// uses its material's degraded state.
void QBAR(const StiffnessByMaterial& q, StiffnessByPly& qBar, const PlyReals& angleRadians,
          const PlyInts& material, const int& plyCount, const PlyInts& failed);

// qBar(:, :, ply) alone, with the plies' cosines and sines given
// (plyDirections), for the steps of a failure analysis, where a ply's
// stiffness changes only when it fails. The values are those QBAR above
// gives.
void QBAR(const int& ply, const StiffnessByMaterial& q, StiffnessByPly& qBar, const PlyReals& angleRadians,
          const PlyReals& cosines, const PlyReals& sines, const PlyInts& material, const PlyInts& failed);
// The same in a StiffnessState given.
void QBAR(const int& ply, const int& state, const StiffnessByMaterial& q, StiffnessByPly& qBar,
          const PlyReals& angleRadians, const PlyReals& cosines, const PlyReals& sines,
          const PlyInts& material);

}  // namespace plyfail
