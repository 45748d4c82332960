/*
 * Writes the report as comma-separated text in a single pass: one heading row, then two rows per
 * ply. The headings and the rows are produced by separate code that must agree, so a column added,
 * moved or made conditional in one needs the same change in the other. Values that do not exist
 * leave an empty field, which keeps later columns in place.
 */
#include "laminate/ReportCsv.h"

#include <string>

#include "laminate/Text.h"
#include "model/CriterionWords.h"
#include "wording/Names.h"

namespace plyfail::laminate {

using wording::modeKeyword;

void writeCsv(std::ostream& out, const Report& r, const AnalysisState& s, const BucklingSection* buckling) {
  out << "ply,face,z,sigma_x,sigma_y,tau_xy,sigma_1,sigma_2,tau_12,residual_sigma_1,residual_sigma_2,"
         "residual_tau_12";
  for (int c = 0; c < r.criterionCount; ++c) {
    const std::string name(criterionWord(r.criteria[static_cast<std::size_t>(c)].criterion));
    out << ",factor_" << name << ",mode_" << name << ",strength_ratio_" << name << ",index_" << name;
    if (r.criteria[static_cast<std::size_t>(c)].criterion == PUCK) out << ",fracture_angle_" << name;
  }
  out << ",eps_x,eps_y,gam_xy,eps_1,eps_2,gam_12,qbar_11,qbar_12,qbar_16,qbar_22,qbar_26,qbar_66,q_11,q_12,q_"
         "22,"
         "q_66";
  if (buckling) out << bucklingSectionHeadings();
  out << '\n';
  // The plate's columns do not depend on the ply, so they are built once and repeated on each row.
  const std::string bucklingColumns = buckling ? bucklingSectionColumns(*buckling) : std::string();
  for (int k = 1; k <= s.plyCount; ++k) {
    for (int face = 1; face <= 2; ++face) {
      // Face 1 is the ply's lower interface and face 2 its upper one: ply 3 has z(3) and z(4).
      out << k << ',' << face << ',' << exact(r.z(k + face - 1));
      for (const PlyFaceStresses* stresses : {&r.unitStressLaminate, &r.unitStressMaterial}) {
        for (int c = 1; c <= 3; ++c) out << ',' << (r.loaded ? exact((*stresses)(c, k, face)) : "");
      }
      for (int c = 1; c <= 3; ++c) out << ',' << exact(r.residualStress(c, k, face));
      for (int c = 0; c < r.criterionCount; ++c) {
        const CriterionReport& report = r.criteria[static_cast<std::size_t>(c)];
        const FaceFailure& f = report.faces(k, face);
        const bool found = r.loaded && f.found;
        // The strength ratio has its own condition, as a face can have one without a load factor.
        // The residual index needs no load and is written regardless.
        out << ',' << (found ? exact(f.factor) : "") << ',' << (found ? modeKeyword(f.mode) : "") << ','
            << (r.loaded && f.hasStrengthRatio ? exact(f.strengthRatio) : "") << ','
            << exact(report.residualIndex(k, face));
        if (report.criterion == PUCK) out << ',' << (found ? exact(f.fractureAngle) : "");
      }
      for (const PlyFaceStresses* strains : {&r.unitStrainLaminate, &r.unitStrainMaterial}) {
        for (int c = 1; c <= 3; ++c) out << ',' << (r.loaded ? exact((*strains)(c, k, face)) : "");
      }
      // Index 3 is the shear component, so {1, 3} lands under qbar_16 and {3, 3} under qbar_66.
      for (const auto& [i, j] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 3}})
        out << ',' << exact(r.qBar(i, j, k));
      const int m = s.plies.material(k);
      for (const auto& [i, j] : {std::pair{1, 1}, {1, 2}, {2, 2}, {3, 3}})
        out << ',' << exact(r.q(i, j, m, StiffnessState::Intact));
      out << bucklingColumns << '\n';
    }
  }
}

}  // namespace plyfail::laminate
