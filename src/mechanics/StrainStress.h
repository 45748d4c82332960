#pragma once
// From resultants to ply stresses in material axes, always called in the
// order MIDSTRN, STRAIN, STRESS, ROTATE.

#include "model/AnalysisState.h"

namespace plyfail {

// midplane = abdInverse x (load + thermal + moisture)
void MIDSTRN(const Vector6& load, const Vector6& thermalResultants, const Vector6& moistureResultants,
             const Matrix6& abdInverse, Vector6& midplane);

// Strains (eps_x, eps_y, gam_xy) at interfaces 1 to plyCount + 1.
void STRAIN(const int& plyCount, const Vector6& midplane, const InterfaceCoordinates& z,
            InterfaceStrains& interfaceStrains);

// Laminate-axis stresses at both faces of every ply, free hygrothermal
// strains removed.
void STRESS(const int& plyCount, const float& deltaT, const float& deltaM, const PlyVectors& alphaBar,
            const PlyVectors& betaBar, const StiffnessByPly& qBar, const InterfaceStrains& interfaceStrains,
            PlyFaceStresses& stressLaminate);

// The same stresses in each ply's material axes (sigma1, sigma2, tau12).
void ROTATE(const int& plyCount, const PlyReals& angleRadians, const PlyFaceStresses& stressLaminate,
            PlyFaceStresses& stressMaterial);
// The same with the plies' cosines and sines given (plyDirections).
void ROTATE(const int& plyCount, const PlyReals& cosines, const PlyReals& sines,
            const PlyFaceStresses& stressLaminate, PlyFaceStresses& stressMaterial);

}  // namespace plyfail
