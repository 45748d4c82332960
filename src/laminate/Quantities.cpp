/*
 * Gathers the numbers of a computed report into sets and gives each set the scale its texts are
 * judged by. Matrix blocks and ply-face tables are first flattened into plain lists, since the
 * order of values within a set carries no meaning here. Sets made by quantity() are scaled by
 * their own largest magnitude, while z, the coupling blocks and the six-component vectors take a
 * scale derived from other data. The per-criterion sets are added last, in the order of the
 * report's criteria.
 */
#include "laminate/Quantities.h"

#include <cmath>

namespace plyfail::laminate {

using wording::largestMagnitude;

namespace {

QuantityText quantity(const std::vector<double>& values) {
  return QuantityText(values, largestMagnitude(values));
}

// The 3x3 block of a 6x6 matrix from row and column `first`.
std::vector<double> block(const Matrix6& m, int firstRow, int firstColumn) {
  std::vector<double> values;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) values.push_back(m(firstRow + i, firstColumn + j));
  }
  return values;
}

// `lengthScale` turns the second part into the units of the first: H/2
// for curvatures against strains, 2/H for moments against forces.
StrainsAndCurvatures vectorQuantity(const Vector6& v, double lengthScale) {
  std::vector<double> first, second;
  for (int k = 1; k <= 3; ++k) first.push_back(v(k));
  for (int k = 4; k <= 6; ++k) second.push_back(v(k));
  // The larger of the two parts, compared in the units of the first, sets both scales. With H = 4
  // the factor for strains is 2: strains up to 0.001 and curvatures up to 0.002 give max(0.001,
  // 0.004) = 0.004 for the strains and 0.004 / 2 = 0.002 for the curvatures.
  const double scale = std::max(largestMagnitude(first), largestMagnitude(second) * lengthScale);
  return {QuantityText(first, scale), QuantityText(second, scale / lengthScale)};
}

// `value` is anything callable as (component, ply, face), all counted from 1, so both the stress
// tables and a lambda fit.
template <class Stresses>
std::vector<double> faceValues(const AnalysisState& s, int components, const Stresses& value) {
  std::vector<double> values;
  for (int k = 1; k <= s.plyCount; ++k) {
    for (int face = 1; face <= 2; ++face) {
      for (int c = 1; c <= components; ++c) values.push_back(value(c, k, face));
    }
  }
  return values;
}

}  // namespace

ReportQuantities reportQuantities(const Report& r, const AnalysisState& s) {
  const double halfThickness = s.totalThickness / 2.0;
  std::vector<double> z;
  for (int k = 1; k <= s.plyCount + 1; ++k) z.push_back(r.z(k));

  const std::vector<double> a = block(r.abd, 1, 1), d = block(r.abd, 4, 4);
  const std::vector<double> ia = block(r.abdInverse, 1, 1), id = block(r.abdInverse, 4, 4);
  // B gets no scale of its own: in a symmetric laminate it is nothing but rounding residue, which
  // its own largest value would make look significant. With A up to 100 and D up to 4 its scale is
  // sqrt(400) = 20.
  std::vector<double> coupling = block(r.abd, 1, 4);
  std::vector<double> inverseCoupling = block(r.abdInverse, 1, 4);
  const std::vector<double> lower = block(r.abdInverse, 4, 1);
  inverseCoupling.insert(inverseCoupling.end(), lower.begin(), lower.end());

  std::vector<double> moduli, ratios;
  for (const EngineeringConstants& c : {r.inPlane, r.flexural}) {
    moduli.insert(moduli.end(), {c.Ex, c.Ey, c.Gxy});
    ratios.insert(ratios.end(), {c.nuxy, c.nuyx});
  }

  std::vector<double> unitStress = faceValues(s, 3, r.unitStressLaminate);
  const std::vector<double> material = faceValues(s, 3, r.unitStressMaterial);
  unitStress.insert(unitStress.end(), material.begin(), material.end());
  std::vector<double> unitStrain = faceValues(s, 3, r.unitStrainLaminate);
  const std::vector<double> materialStrain = faceValues(s, 3, r.unitStrainMaterial);
  unitStrain.insert(unitStrain.end(), materialStrain.begin(), materialStrain.end());
  std::vector<double> stiffness;
  // Runs over the whole material list, so a material that no ply uses still counts towards the
  // shared scale.
  for (int m = 1; m <= s.materialCount; ++m) {
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) stiffness.push_back(r.q(i, j, m, StiffnessState::Intact));
  }
  for (int k = 1; k <= s.plyCount; ++k) {
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) stiffness.push_back(r.qBar(i, j, k));
  }

  // The initialisers are matched to the members of ReportQuantities by position alone. Many
  // neighbours have the same type, so a swapped pair would still compile and print with the wrong
  // scale.
  ReportQuantities q{
      QuantityText(z, halfThickness),
      quantity(a),
      QuantityText(coupling, std::sqrt(largestMagnitude(a) * largestMagnitude(d))),
      quantity(d),
      quantity(ia),
      quantity(id),
      QuantityText(inverseCoupling, std::sqrt(largestMagnitude(ia) * largestMagnitude(id))),
      quantity(moduli),
      quantity(ratios),
      vectorQuantity(r.thermalExpansion, halfThickness),
      vectorQuantity(r.moistureExpansion, halfThickness),
      vectorQuantity(r.unitMidplane, halfThickness),
      vectorQuantity(r.thermalResultants, 1.0 / halfThickness),
      vectorQuantity(r.moistureResultants, 1.0 / halfThickness),
      quantity(faceValues(s, 3, r.residualStress)),
      quantity(unitStress),
      quantity(unitStrain),
      quantity(stiffness),
      {},
      {},
      {},
  };
  for (int c = 0; c < r.criterionCount; ++c) {
    const CriterionReport& report = r.criteria[static_cast<std::size_t>(c)];
    q.residualIndex.push_back(QuantityText::ofRatios(
        faceValues(s, 1, [&report](int, int k, int face) { return report.residualIndex(k, face); })));
    // Plies without a factor or ratio are left out, because their fields still hold the default 0.
    // Without a load both lists stay empty.
    std::vector<double> factors, ratioValues;
    for (int k = 1; k <= s.plyCount; ++k) {
      if (report.plies(k).found) factors.push_back(report.plies(k).factor);
      if (report.plies(k).hasStrengthRatio) ratioValues.push_back(report.plies(k).strengthRatio);
    }
    if (report.firstPly == FirstPlyStatus::Found) factors.push_back(report.firstPlyFactor);
    q.factor.push_back(QuantityText::ofRatios(factors));
    q.strengthRatio.push_back(QuantityText::ofRatios(ratioValues));
  }
  return q;
}

}  // namespace plyfail::laminate
