#pragma once
// Transformed expansion coefficients, hygrothermal resultants, and the
// resultants a laminate carries at given mid-plane deformations.

#include "model/AnalysisState.h"

namespace plyfail {

// Serves both effects: (ALFA11, ALFA22) -> alphaBar and (BETA11, BETA22) -> betaBar.
void EXPANS(const MaterialReals& alongFibres, const MaterialReals& acrossFibres, const PlyReals& angleRadians,
            PlyVectors& transformed, const PlyInts& material, const int& plyCount);

// Serves both effects: (deltaT, alphaBar) -> thermalResultants and
// (deltaM, betaBar) -> moistureResultants.
void THERMAL(const int& plyCount, const float& change, const StiffnessByPly& qBar,
             const PlyVectors& transformed, const InterfaceCoordinates& z, Vector6& resultants);

// On entry `deformationThenLoad` holds mid-plane strains and curvatures; on
// return it holds abd x deformation - (thermal + moisture), and `deformation`
// holds the copy of the entry values.
void RESTNTS(Vector6& deformationThenLoad, const Vector6& thermalResultants,
             const Vector6& moistureResultants, const Matrix6& abd, Vector6& deformation);

}  // namespace plyfail
