/*
 * Tabulates one laminate quantity over a triangular grid of ply shares and writes the result as
 * CSV. computeCarpet drives the work: for each mix layUpMix fills one reused state, computeReport
 * analyses it, and valueOf and pointFound turn the report into a number and a validity flag. If
 * ownShares recognises the input's own stack as such a mix, the input itself goes through the same
 * analysis. writeCarpetCsv only formats the finished Carpet, so a value has to be read together
 * with its found flag.
 */
#include "laminate/Carpet.h"

#include <array>
#include <cmath>
#include <memory>

#include "datafiles/FileReaders.h"
#include "laminate/Report.h"
#include "model/Angles.h"
#include "model/CriterionWords.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::laminate {

namespace {

// Both lookups below read this one table, so a word that carpetWord gives out is also one that
// carpetQuantityFromWord accepts.
constexpr std::array<std::pair<std::string_view, CarpetQuantity>, 5> kWords = {{
    {"Ex", CarpetQuantity::Ex},
    {"Ey", CarpetQuantity::Ey},
    {"Gxy", CarpetQuantity::Gxy},
    {"nuxy", CarpetQuantity::Nuxy},
    {"first-ply", CarpetQuantity::FirstPly},
}};

// Material 1, 2 and 3 of a mix: the 0, the +-45 and the 90 degree plies.
void copyMaterial(const AnalysisState& input, int from, int to, float thickness, AnalysisState& s) {
  Material& m = s.materials;
  const Material& in = input.materials;
  m.E11(to) = in.E11(from), m.E22(to) = in.E22(from), m.NU12(to) = in.NU12(from), m.G12(to) = in.G12(from);
  m.ALFA11(to) = in.ALFA11(from), m.ALFA22(to) = in.ALFA22(from);
  m.BETA11(to) = in.BETA11(from), m.BETA22(to) = in.BETA22(from);
  // The one property not taken from the input: the caller sets the ply thickness that gives the
  // group its share.
  m.thickness(to) = thickness;
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, to) = input.strengths(k, from);
}

double valueOf(const Report& r, CarpetQuantity quantity) {
  switch (quantity) {
    case CarpetQuantity::Ex:
      return r.inPlane.Ex;
    case CarpetQuantity::Ey:
      return r.inPlane.Ey;
    case CarpetQuantity::Gxy:
      return r.inPlane.Gxy;
    case CarpetQuantity::Nuxy:
      return r.inPlane.nuxy;
    case CarpetQuantity::FirstPly:
      // computeCarpet asks for a single criterion, so its result sits at index 0.
      return r.criteria[0].firstPlyFactor;
  }
  return 0.0;
}

// The shares of the laminate in `s`, if it is a mix of the carpet's kind.
std::optional<OwnLaminate> ownShares(const AnalysisState& s) {
  const int material = s.plies.material(1);
  double t0 = 0.0, tPlus = 0.0, tMinus = 0.0, t90 = 0.0;
  for (int k = 1; k <= s.plyCount; ++k) {
    if (s.plies.material(k) != material) return std::nullopt;
    const double t = s.materials.thickness(material);
    const float angle = s.plies.angleDegrees(k);
    // Angles are compared exactly: a ply at 44.9 or at -90 degrees makes ownShares return nothing.
    if (angle == 0.0f) {
      t0 += t;
    } else if (angle == 45.0f) {
      tPlus += t;
    } else if (angle == -45.0f) {
      tMinus += t;
    } else if (angle == 90.0f) {
      t90 += t;
    } else {
      return std::nullopt;
    }
  }
  // Both sums add the same t starting from zero, so equal ply counts give identical doubles and
  // the exact test works.
  if (tPlus != tMinus) return std::nullopt;
  const double h = t0 + tPlus + tMinus + t90;
  // Eight plies of thickness t, two at each angle, give h = 8t and shares 25, 50 and 25. The value
  // and its flag are filled in later by computeCarpet.
  return OwnLaminate{100.0 * t0 / h, 100.0 * (tPlus + tMinus) / h, 100.0 * t90 / h, false, 0.0};
}

// A stiffness too is refused when the matrix was not inverted or the number is not finite. The
// first-ply status is consulted for that quantity alone, since the others are computed without a
// load.
bool pointFound(const Report& r, CarpetQuantity quantity, double value) {
  return r.invertible && std::isfinite(value) &&
         (quantity != CarpetQuantity::FirstPly || r.criteria[0].firstPly == FirstPlyStatus::Found);
}

}  // namespace

std::string_view carpetWord(CarpetQuantity quantity) {
  for (const auto& [word, q] : kWords) {
    if (q == quantity) return word;
  }
  return {};
}

std::optional<CarpetQuantity> carpetQuantityFromWord(std::string_view word) {
  for (const auto& [name, q] : kWords) {
    if (name == word) return q;
  }
  return std::nullopt;
}

// Needs shares of at least 0 with share0 + share45 <= 100; beyond that share90 turns negative, its
// plies are dropped and the rest exceed the wanted thickness. With a total of 2 and shares 50 and
// 40, half is 1 and the plies are 0.5, 0.2, 0.2 and 0.1 thick.
void layUpMix(const AnalysisState& input, int share0, int share45, AnalysisState& s) {
  s = input;
  const int from = input.plies.material(1);
  const double half = input.totalThickness / 2.0;
  const int share90 = 100 - share0 - share45;
  copyMaterial(input, from, 1, static_cast<float>(half * share0 / 100.0), s);
  // Divided by 200 because the +45 and the -45 ply each take half of this share.
  copyMaterial(input, from, 2, static_cast<float>(half * share45 / 200.0), s);
  copyMaterial(input, from, 3, static_cast<float>(half * share90 / 100.0), s);
  s.materialCount = 3;
  std::vector<std::pair<int, float>> plies;  // material, angle; the bottom half
  if (share0 > 0) plies.push_back({1, 0.0f});
  if (share45 > 0) plies.insert(plies.end(), {{2, 45.0f}, {2, -45.0f}});
  if (share90 > 0) plies.push_back({3, 90.0f});
  const int n = static_cast<int>(plies.size());
  s.plyCount = 2 * n;
  s.symmetricFlag = 'Y';
  for (int k = 1; k <= n; ++k) {
    const auto& [material, degrees] = plies[static_cast<std::size_t>(k - 1)];
    // Ply k and its mirror image: with n = 4, ply 1 pairs with 8 and ply 4 with 5.
    for (const int ply : {k, 2 * n + 1 - k}) {
      s.plies.material(ply) = material;
      s.plies.angleDegrees(ply) = degrees;
      s.plies.angleRadians(ply) = degreesToRadians(degrees);
    }
  }
  s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
}

Carpet computeCarpet(const AnalysisState& input, CarpetQuantity quantity, const Vector6& load,
                     int criterion) {
  Carpet carpet;
  carpet.quantity = quantity;
  carpet.material = input.plies.material(1);
  carpet.thickness = input.totalThickness;
  carpet.criterion = criterion;
  carpet.load = load;
  // Analysis states and the report are tens of kilobytes each: on the heap.
  const auto mix = std::make_unique<AnalysisState>();
  const auto work = std::make_unique<AnalysisState>();
  const auto report = std::make_unique<Report>();
  const bool loaded = quantity == CarpetQuantity::FirstPly;
  // With a step of 10 this gives 11 + 10 + ... + 1 = 66 points, from all 90 degree plies to all
  // +-45.
  for (int share45 = 0; share45 <= 100; share45 += kCarpetStep) {
    for (int share0 = 0; share0 + share45 <= 100; share0 += kCarpetStep) {
      layUpMix(input, share0, share45, *mix);
      computeReport(*mix, loaded ? &load : nullptr, &criterion, 1, *work, *report);
      CarpetPoint point{share0, share45, 100 - share0 - share45, false, 0.0};
      point.value = valueOf(*report, quantity);
      point.found = pointFound(*report, quantity, point.value);
      carpet.points.push_back(point);
    }
  }
  // The data files' laminate as the report gives it.
  carpet.own = ownShares(input);
  if (carpet.own) {
    // The input as it stands, not a regrouped mix, so the value belongs to the actual ply order.
    computeReport(input, loaded ? &load : nullptr, &criterion, 1, *work, *report);
    carpet.own->value = valueOf(*report, quantity);
    carpet.own->found = pointFound(*report, quantity, carpet.own->value);
  }
  return carpet;
}

void writeCarpetCsv(std::ostream& out, const Carpet& c, std::string_view version) {
  out << "# plyfail-laminate " << version << " carpet of " << carpetWord(c.quantity) << '\n'
      << "# material " << c.material << ", thickness " << wording::number(c.thickness)
      << ", stacks [0/45/-45/90]s with the plies' thicknesses in the proportion of the shares\n";
  if (c.quantity == CarpetQuantity::FirstPly) {
    out << "# criterion " << criterionWord(c.criterion) << ", reference load";
    for (int k = 1; k <= 6; ++k) {
      if (c.load(k) != 0.0f)
        out << ' ' << wording::resultantName(k) << '=' << wording::shortNumber(c.load(k));
    }
    out << ", value: the multiple of it at the first ply failure\n";
  }
  if (c.own) {
    out << "# this laminate (of the data files, or --stack): shares " << wording::number(c.own->share0) << ','
        << wording::number(c.own->share45) << ',' << wording::number(c.own->share90) << ", "
        << carpetWord(c.quantity) << ' ' << (c.own->found ? wording::number(c.own->value) : "none") << '\n';
  }
  out << "share_0,share_45,share_90," << carpetWord(c.quantity) << '\n';
  for (const CarpetPoint& p : c.points) {
    // A mix without a value keeps its row with an empty last field, so the grid stays complete.
    out << p.share0 << ',' << p.share45 << ',' << p.share90 << ','
        << (p.found ? wording::number(p.value) : "") << '\n';
  }
}

}  // namespace plyfail::laminate
