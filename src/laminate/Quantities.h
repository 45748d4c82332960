#pragma once
// Which numbers of the report make one quantity, printed alike by one rule
// (wording/NumberText.h): each block of the stiffness and of its inverse,
// the engineering moduli and ratios, each expansion and resultant vector,
// the stress tables, and each criterion's columns.

#include <vector>

#include "laminate/Report.h"
#include "model/AnalysisState.h"
#include "wording/NumberText.h"

namespace plyfail::laminate {

using wording::QuantityText;

// Strains and curvatures of one vector (or forces and moments): a
// curvature k adds the strain k H/2 at the faces, so the two parts share
// one scale in strain (or force) units.
struct StrainsAndCurvatures {
  QuantityText strains;
  QuantityText curvatures;
  const QuantityText& of(int component) const { return component <= 3 ? strains : curvatures; }
};

struct ReportQuantities {
  QuantityText z;
  QuantityText a, b, d;  // B against the geometric mean of A's and D's scales
  // The inverse's blocks: strains per force, curvatures per moment, and the
  // two coupling blocks.
  QuantityText inverseA, inverseD, inverseCoupling;
  QuantityText moduli, ratios;  // Ex, Ey, Gxy in-plane and flexural; the Poisson ratios
  StrainsAndCurvatures thermalExpansion, moistureExpansion, unitMidplane;
  StrainsAndCurvatures thermalResultants, moistureResultants;
  QuantityText residualStress, unitStress;
  QuantityText unitStrain;  // per unit load, laminate and ply axes together
  QuantityText stiffness;   // the materials' Q and the plies' Qbar
  // Per criterion shown, in the report's order.
  std::vector<QuantityText> residualIndex, factor, strengthRatio;

  const QuantityText& inverse(int row, int column) const {
    if (row <= 3 && column <= 3) return inverseA;
    if (row > 3 && column > 3) return inverseD;
    return inverseCoupling;
  }
};

ReportQuantities reportQuantities(const Report& report, const AnalysisState& input);

}  // namespace plyfail::laminate
