#pragma once
// What plyfail-laminate reports about a laminate: its stack, stiffness,
// engineering constants and expansion, the residual stresses of a
// temperature and moisture change, and under a reference load the stresses
// of every ply and how far each is from failing. Every number comes from the
// analysis's own mechanics and criteria routines, called on an analysis
// state exactly as the first step of the progressive failure calls them, so
// that the first-ply factor is the analysis's own first failure load.

#include <array>

#include "model/AnalysisState.h"
#include "model/FailureMode.h"
#include "model/PlyList.h"

namespace plyfail::laminate {

// One face of one ply under one criterion, at the reference load.
struct FaceFailure {
  // The criterion's own closed form gives a load factor at this face: false
  // when the load line misses the envelope (no real root), or, under
  // Tsai-Hill, when no root is usable.
  bool found = false;
  float factor = 0.0f;  // multiple of the reference load at failure, residual stresses held
  FailureMode mode = FailureMode::FibreTension;
  // Strength ratio of the whole stress at one reference load, residual
  // stresses included: those stresses times `strengthRatio` reach the
  // envelope. None when no multiple of them does (no stress at the face,
  // say). Not a load factor: the residual stresses are scaled too.
  bool hasStrengthRatio = false;
  float strengthRatio = 0.0f;
  // Puck's mode C: the angle of the fracture plane, degrees (0 otherwise).
  float fractureAngle = 0.0f;
};

// One ply under one criterion: the smaller factor of its two faces.
struct PlyFailure {
  bool found = false;
  float factor = 0.0f;
  int face = 0;
  FailureMode mode = FailureMode::FibreTension;
  bool hasStrengthRatio = false;
  float strengthRatio = 0.0f;  // the smaller of its two faces'
  float fractureAngle = 0.0f;  // that face's
};

enum class FirstPlyStatus {
  Found,       // under load, at `factor`
  Residual,    // some plies fail under temperature and moisture alone
  NoSolution,  // Tsai-Hill: a face has no usable root; the analysis stops there
  NoFailure,   // no face of any ply meets the envelope along the load
};

struct CriterionReport {
  int criterion = 0;
  // Failure index of the residual stresses at each face (at least 1:
  // the ply fails under temperature and moisture alone).
  PlyFaceReals residualIndex;
  PlyList residualFailures;  // plies with an index of at least 1 at a face
  // Those the analysis fails first, before any load: the largest index and
  // those as large (it then analyses the weakened laminate again).
  PlyList residualFirst;

  // With a load only.
  FixedArray<FaceFailure, kMaxPlies, 2> faces;
  FixedArray<PlyFailure, kMaxPlies> plies;
  FirstPlyStatus firstPly = FirstPlyStatus::NoFailure;
  float firstPlyFactor = 0.0f;                           // the analysis's first failure load
  PlyList firstPlies;                                    // the plies the analysis fails together there
  FailureMode firstPlyMode = FailureMode::FibreTension;  // the mode of the governing ply
  float firstPlyFractureAngle = 0.0f;                    // its fracture angle (Puck's mode C)
};

// The laminate's engineering constants, in-plane from the inverse of A or
// flexural from the inverse of D.
struct EngineeringConstants {
  float Ex = 0.0f, Ey = 0.0f, Gxy = 0.0f, nuxy = 0.0f, nuyx = 0.0f;
};

struct Report {
  // The stack: the state's plies and materials; z(k) and z(k + 1) bound ply k.
  InterfaceCoordinates z;
  Matrix6 abd;
  // Each material's reduced stiffness Q in its own axes, (row, column,
  // material, StiffnessState::Intact), and each intact ply's Qbar in
  // laminate axes.
  StiffnessByMaterial q;
  StiffnessByPly qBar;
  // False when the stiffness cannot be inverted (impossible material data):
  // then only the stack and abd mean anything.
  bool invertible = false;
  Matrix6 abdInverse;
  EngineeringConstants inPlane;
  EngineeringConstants flexural;
  // Mid-plane strains and curvatures per degree and per 1 % of moisture.
  Vector6 thermalExpansion;
  Vector6 moistureExpansion;

  // The change of temperature and moisture, as the analysis holds them.
  float deltaT = 0.0f;
  float deltaM = 0.0f;
  Vector6 thermalResultants;
  Vector6 moistureResultants;
  PlyFaceStresses residualStress;  // material axes

  bool loaded = false;
  Vector6 referenceLoad;
  // Per unit of the reference load, residual stresses excluded.
  Vector6 unitMidplane;
  PlyFaceStresses unitStressLaminate;
  PlyFaceStresses unitStressMaterial;
  // The strains at each face per unit of the reference load, (eps_x,
  // eps_y, gam_xy) and (eps_1, eps_2, gam_12), shear strains engineering.
  PlyFaceStresses unitStrainLaminate;
  PlyFaceStresses unitStrainMaterial;

  int criterionCount = 0;
  std::array<CriterionReport, kCriterionCount> criteria;
};

// The report of the laminate in `input` (data files read, deltaT and deltaM
// set), under `referenceLoad` unless it is null, for the criteria listed
// (any of the FailureCriterion values, each at most once, in the order given). `work` is
// overwritten; nothing is allocated.
void computeReport(const AnalysisState& input, const Vector6* referenceLoad, const int* criteria,
                   int criterionCount, AnalysisState& work, Report& report);

}  // namespace plyfail::laminate
