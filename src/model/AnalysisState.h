#pragma once
// All the data of one analysis. Whoever runs an analysis owns one instance
// (one per thread when several run at once); every routine of the mechanics,
// criteria and dialogue receives the fields it needs as separate arguments,
// by reference.

#include "model/FixedArray.h"
#include "model/PlyState.h"

namespace plyfail {

inline constexpr int kMaxMaterials = 5;
inline constexpr int kMaxPlies = 60;
inline constexpr int kMaxSymmetricPlies = kMaxPlies / 2;
inline constexpr int kMaxInterfaces = kMaxPlies + 1;
inline constexpr int kStrengthCount = 5;

// In-plane components: (x, y, xy) in laminate axes, (1, 2, 12) in material
// axes; shear strains are engineering strains.
using Matrix3 = FixedArray<float, 3, 3>;  // (row, column)
using Vector3 = FixedArray<float, 3>;
// Resultants (Nxx, Nyy, Nxy, Mxx, Myy, Mxy) and mid-plane deformations
// (eps_x0, eps_y0, gam_xy0, k_x, k_y, k_xy).
using Vector6 = FixedArray<float, 6>;
using Matrix6 = FixedArray<float, 6, 6>;  // rows resultants, columns deformations

using MaterialReals = FixedArray<float, kMaxMaterials>;
using PlyReals = FixedArray<float, kMaxPlies>;
using PlyInts = FixedArray<int, kMaxPlies>;
using StiffnessByMaterial = FixedArray<float, 3, 3, kMaxMaterials, 3>;  // (row, column, material, state)
// The arrays that the strain and stress chain walks ply by ply keep the ply
// (or interface) index fastest in storage, whatever its place in the index
// list, so that the chain's loops over the plies run through contiguous
// memory and vectorise.
using StiffnessByPly = OrderedArray<float, 3, 3, 3, kMaxPlies>;  // (row, column, ply)
using PlyVectors = OrderedArray<float, 2, 3, kMaxPlies>;         // (component, ply)
using InterfaceCoordinates = FixedArray<float, kMaxInterfaces>;
using InterfaceStrains = OrderedArray<float, 2, 3, kMaxInterfaces>;      // (component, interface)
using PlyFaceStresses = OrderedArray<float, 2, 3, kMaxPlies, 2>;         // (component, ply, face)
using PlyFaceReals = FixedArray<float, kMaxPlies, 2>;                    // (ply, face)
using StrengthTable = FixedArray<float, kStrengthCount, kMaxMaterials>;  // (strength, material)
using ReductionFactors = FixedArray<float, 3>;                           // fibre, matrix, shear
// One ply's share of the laminate stiffness sums, (row, column, integral)
// with integrals A, B, D; and of the hygrothermal resultant sums,
// (resultant, coefficient).
using PlyStiffnessTerms = FixedArray<float, 3, 3, 3, kMaxPlies>;
using PlyResultantTerms = FixedArray<float, 6, 3, kMaxPlies>;

// Strength numbers within a material's column of the strength table.
enum Strength { SIG11_PLUS = 1, SIG11_MINUS = 2, SIG22_PLUS = 3, SIG22_MINUS = 4, SIG12 = 5 };

// Nine parallel arrays, one per property, indexed by material number.
struct Material {
  MaterialReals E11, E22, NU12, G12;
  MaterialReals ALFA11, ALFA22, BETA11, BETA22;
  MaterialReals thickness;
};

// Parallel arrays indexed by ply number; ply 1 is the bottom ply.
struct Ply {
  PlyInts material;
  PlyReals angleDegrees;
  PlyReals angleRadians;
  PlyInts failed;  // a PlyState: intact, failed in the current step, discounted earlier
};

// The dialogue offers the first three; the companions and the module also
// the criteria by failure mode (criteria/ModeCriteria.h).
enum FailureCriterion {
  MAXIMUM_STRESS = 1,
  TSAI_HILL = 2,
  TSAI_WU = 3,
  MAXIMUM_STRAIN = 4,
  HASHIN = 5,
  PUCK = 6
};
inline constexpr int kCriterionCount = 6;

// Puck's inclination parameters p(+) and p(-) of the fracture envelope
// against transverse-shear stress, for tension and compression on the
// fracture plane; the defaults are those recommended for glass fibres.
struct PuckSlopes {
  float tension = 0.30f;
  float compression = 0.25f;
};

// How a failed ply is discounted. AllModuli scales E11, E22 and G12 by the
// retention factors whatever the mode (the dialogue's rule); ByMode does so
// for a fibre failure only and, for a matrix or shear failure, keeps E11.
enum class DiscountRule { AllModuli, ByMode };

struct AnalysisState {
  // Input, written by the dialogue.
  int materialCount = 0;
  Material materials;
  StrengthTable strengths;
  ReductionFactors reduction;
  int plyCount = 0;
  Ply plies;
  char symmetricFlag = ' ';
  float totalThickness = 0.0f;
  float stressFreeTemperature = 0.0f;
  float serviceTemperature = 0.0f;
  float deltaT = 0.0f;
  float deltaM = 0.0f;
  Vector6 load;
  int criterion = 0;
  PuckSlopes puckSlopes;
  DiscountRule discount = DiscountRule::AllModuli;

  // Derived by the laminate mechanics.
  StiffnessByMaterial q;
  StiffnessByPly qBar;
  PlyVectors alphaBar;
  PlyVectors betaBar;
  InterfaceCoordinates z;
  Matrix6 abd;
  Matrix6 abdInverse;
  Vector6 thermalResultants;
  Vector6 moistureResultants;
  Vector6 midplane;
  InterfaceStrains interfaceStrains;
  PlyFaceStresses stressLaminate;
  PlyFaceStresses stressMaterial;

  // Progressive failure.
  Vector6 referenceLoad;
  PlyFaceStresses hygroStress;
  PlyFaceReals hygroIndex;
  int hygroFailure = 0;
  int hygroWorstPly = 0;
  int hygroWorstFace = 0;
  float savedDeltaT = 0.0f;
  float savedDeltaM = 0.0f;
  Vector6 savedThermalResultants;
  Vector6 savedMoistureResultants;
  float failureLoad = 0.0f;
  PlyReals plyFailureLoad;
  int governingPly = 0;
  int governingComponent = 0;
  // Each ply's mode at its own failure load (a FailureMode), written by the
  // criteria by mode, and by every criterion under the by-mode discount or
  // when recordsFailureModes asks; with the latter two, also the face (1 or
  // 2) that governs it (0 under temperature and moisture alone).
  PlyInts plyFailureMode;
  PlyInts plyFailureFace;
  bool recordsFailureModes = false;
  int failureCount = 0;  // plies failed so far

  // Set up by the failure loop at its start and reused by every step: the
  // cosine and sine of each ply angle; the StiffnessState that qBar holds
  // for each ply, so that a step transforms again only the plies that
  // failed since the last one; and each ply's terms of the laminate
  // stiffness and of the thermal and moisture resultants, which change only
  // with its qBar.
  PlyReals angleCosines;
  PlyReals angleSines;
  PlyInts qBarState;
  PlyStiffnessTerms stiffnessTerms;
  PlyResultantTerms thermalTerms;
  PlyResultantTerms moistureTerms;
};

}  // namespace plyfail
