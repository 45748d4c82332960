#pragma once
// The per-ply table for a spreadsheet: a header row, then one row per ply
// and face, bottom ply first, values with 9 significant digits.

#include <ostream>

#include "laminate/BucklingSection.h"
#include "laminate/Report.h"
#include "model/AnalysisState.h"

namespace plyfail::laminate {

// Columns: ply, face, z; sigma_x, sigma_y, tau_xy, sigma_1, sigma_2, tau_12
// per unit of the reference load (empty without a load); the residual
// stresses in material axes; then for each criterion factor_C, mode_C,
// strength_ratio_C (the face's own, empty without a load or a failure) and
// index_C (the residual stresses' failure index), C as --criterion spells it
// (and fracture_angle_puck after Puck's);
// the strains per unit load eps_x, eps_y, gam_xy, eps_1, eps_2, gam_12
// (empty without a load), the ply's Qbar (qbar_11 ... qbar_66) and its
// material's Q (q_11, q_12, q_22, q_66); with a plate, its buckling columns
// (bucklingSectionHeadings) last.
void writeCsv(std::ostream& out, const Report& report, const AnalysisState& input,
              const BucklingSection* buckling = nullptr);

}  // namespace plyfail::laminate
