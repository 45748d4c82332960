#pragma once
// The criteria by failure mode: maximum strain, Hashin (1980) and Puck's
// action-plane criterion in its plane-stress form. Each is a few families
// of modes (fibre and matrix; maximum strain also shear). Within a family
// the active mode follows from the signs of the stresses (and, for Puck's
// compressive modes, from the ratio of shear to transverse stress), and
// within a mode the failure condition is a quadratic form of the stresses.
// Along a load line sigma = h + factor x s a family changes mode only where
// a linear function of the stresses changes sign, so the load factor is
// found exactly: the line is cut at those points, and in each piece the
// active mode's quadratic in the factor is solved in closed form.
//
// Stresses are taken as the analysis holds them (float) and worked in
// double; the factor is rounded to float once, as Tsai-Wu's is.

#include "model/AnalysisState.h"
#include "model/FailureMode.h"

namespace plyfail {

// What one material's criterion needs, derived once per material: the five
// strengths; for maximum strain the Poisson ratios that turn stresses into
// strains times a modulus; for Puck the inclination parameters and the
// quantities derived from them.
struct ModeAllowables {
  int criterion = 0;
  double xt = 0.0, xc = 0.0, yt = 0.0, yc = 0.0, s = 0.0;
  double nu12 = 0.0, nu21 = 0.0;  // maximum strain: nu21 = nu12 E22 / E11
  double pTension = 0.0;          // Puck: p(+) against transverse-shear stress
  double pCompression = 0.0;      // Puck: p(-) against transverse-shear stress
  double rTransverse = 0.0;       // Puck: R_A, fracture resistance of the transverse plane
  double pTransverse = 0.0;       // Puck: p(-) of the transverse plane, p(-) R_A / S
  double tauC = 0.0;              // Puck: the shear at the boundary of modes B and C, alone
};

// For MAXIMUM_STRAIN, HASHIN or PUCK.
[[nodiscard]] ModeAllowables modeAllowables(int criterion, const StrengthTable& strengths,
                                            const Material& materials, const PuckSlopes& slopes,
                                            int material);

// A stress state's failure index (at least 1: failed) and the mode of the
// family that gives it, the largest over the families (fibre first on a
// tie). Maximum strain and Puck's indices grow as the stresses do (Puck's
// stress exposure); Hashin's as their squares.
struct ModeIndex {
  double index = 0.0;
  FailureMode mode = FailureMode::FibreTension;
};
[[nodiscard]] ModeIndex modeIndex(const ModeAllowables& a, double sigma1, double sigma2, double tau12);

// R such that R times the stress state meets the criterion (the smallest
// over the families); false when no multiple does (no stress).
[[nodiscard]] bool modeStrengthRatio(const ModeAllowables& a, double sigma1, double sigma2, double tau12,
                                     double& ratio);

// Puck's fracture-plane angle in degrees at a stress state of mode C,
// cos^2 theta = [(R_A tau12 / (S sigma2))^2 + 1] / (2 (1 + p(-) of the
// transverse plane)); 0 in any other mode (the plane of the fibres and the
// thickness).
[[nodiscard]] double puckFractureAngle(const ModeAllowables& a, double sigma1, double sigma2, double tau12);

// The smallest factor >= 0 at which h + factor x s meets the criterion, the
// mode active there and, in Puck's mode C, the fracture angle; not found
// when no factor below 1.0e20 does. A face already failed at h fails at 0.
struct ModeFaceFailure {
  bool found = false;
  float factor = 0.0f;
  FailureMode mode = FailureMode::FibreTension;
  float fractureAngle = 0.0f;
};
[[nodiscard]] ModeFaceFailure modeFaceFailure(const ModeAllowables& a, const PlyFaceStresses& stressMaterial,
                                              const PlyFaceStresses& hygroStress, int ply, int face);

// The analysis's step under a criterion by mode, as MAXSTRS is under
// maximum stress: for every intact ply the smaller factor of its faces into
// plyFailureLoad and its mode into failureMode (a FailureMode), the
// smallest into failureLoad (1.0e20 when none) with its ply, and every
// intact ply within 1 % of it flagged 1.
void modeCriterionFailure(int criterion, int plyCount, float& failureLoad, const StrengthTable& strengths,
                          const Material& materials, const PuckSlopes& slopes,
                          const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
                          const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad,
                          PlyInts& failed, PlyInts& failureMode);

}  // namespace plyfail
