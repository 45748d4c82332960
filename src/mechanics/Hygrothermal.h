#pragma once
// Transformed expansion coefficients, hygrothermal resultants, and the
// resultants a laminate carries at given mid-plane deformations.

#include "model/AnalysisState.h"

namespace plyfail {

// Serves both effects: (ALFA11, ALFA22) -> alphaBar and (BETA11, BETA22) -> betaBar.
void EXPANS(const MaterialReals& alongFibres, const MaterialReals& acrossFibres, const PlyReals& angleRadians,
            PlyVectors& transformed, const PlyInts& material, const int& plyCount);
// The same with the plies' cosines and sines given (plyDirections).
void EXPANS(const MaterialReals& alongFibres, const MaterialReals& acrossFibres, const PlyReals& cosines,
            const PlyReals& sines, PlyVectors& transformed, const PlyInts& material, const int& plyCount);

// Serves both effects: (deltaT, alphaBar) -> thermalResultants and
// (deltaM, betaBar) -> moistureResultants.
void THERMAL(const int& plyCount, const float& change, const StiffnessByPly& qBar,
             const PlyVectors& transformed, const InterfaceCoordinates& z, Vector6& resultants);

// THERMAL in parts, for the steps of a failure analysis, where the change
// never varies and a ply's terms change only with its qBar: one ply's terms
// of the six resultants; their sums over plies 1 to plyCount. Together they
// give THERMAL's values.
void resultantTerms(const int& ply, const float& change, const StiffnessByPly& qBar,
                    const PlyVectors& transformed, const InterfaceCoordinates& z, PlyResultantTerms& terms);
void THERMAL(const int& plyCount, const PlyResultantTerms& terms, Vector6& resultants);
// Both effects' sums in one pass, each as the call above gives it, in about
// the time of one.
void THERMAL(const int& plyCount, const PlyResultantTerms& thermalTerms,
             const PlyResultantTerms& moistureTerms, Vector6& thermalResultants, Vector6& moistureResultants);

// On entry `deformationThenLoad` holds mid-plane strains and curvatures; on
// return it holds abd x deformation - (thermal + moisture), and `deformation`
// holds the copy of the entry values.
void RESTNTS(Vector6& deformationThenLoad, const Vector6& thermalResultants,
             const Vector6& moistureResultants, const Matrix6& abd, Vector6& deformation);

}  // namespace plyfail
