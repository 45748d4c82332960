// The placed plies' faces: the hygrothermal stresses of each angle, each
// case's strains and curvatures, and each face's box, asked in the order
// most likely to rule the partial half out first.
#include "bounds/PlacedFaces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plyfail::design {

// The steps below are defined inline: they are the bound's inner loop, and
// each is called from this file only.

inline void PlacedFaces::hygroStresses(const Half& partial, int placed, const PlaneBox& plane,
                                       HygroStresses& hygro) const {
  // The entry after the last load case holds the strains under temperature and moisture alone.
  const std::size_t hygroAt = loads_.size();
  double scale = 0.0;
  for (int i = 0; i < 3; ++i) {
    hygro.centre[i] = 0.5 * (plane.low[hygroAt][i] + plane.high[hygroAt][i]);
    hygro.radius[i] = 0.5 * (plane.high[hygroAt][i] - plane.low[hygroAt][i]);
    scale = std::max(scale, std::fabs(hygro.centre[i]) + hygro.radius[i]);
  }
  // These stresses depend on the angle and not on the ply's height, so each placed angle is
  // computed once. Entries of angles not placed keep their initial values and are not read for
  // this partial half.
  std::array<bool, kMaxBoundAngles> seen{};
  for (int k = 0; k < placed; ++k) {
    const std::size_t angle = partial.angle[static_cast<std::size_t>(k)];
    if (seen[angle]) continue;
    seen[angle] = true;
    hygroStressOf(angle, scale, hygro);
  }
}

inline void PlacedFaces::hygroStressOf(std::size_t angle, double scale, HygroStresses& hygro) const {
  const AngleTerms& t = terms_[angle];
  const V3 centre = times(t.toMaterial, hygro.centre);
  for (std::size_t i = 0; i < 3; ++i) {
    double radius = 0.0;
    for (std::size_t j = 0; j < 3; ++j) radius += std::fabs(t.toMaterial[i][j]) * hygro.radius[j];
    // Sized by both terms of the subtraction below, not by their difference, which may cancel to
    // almost nothing while the rounding error stays.
    const double widening = allowance_ * (t.rowSums[i] * scale + std::fabs(t.freeStress[i]));
    hygro.widening[angle][i] = widening;
    radius += widening;
    const double value = centre[i] - t.freeStress[i];
    hygro.stress[angle][i] = {value - radius, value + radius};
  }
}

// Fills caseStrains_, which the faces asked about later in the same call read. The curvature is
// D0^-1 M and its radius the spread matrix times |D0^-1 M|.
inline void PlacedFaces::caseStrains(const PlaneBox& plane, const CurvatureSpread& d) {
  const double halfThickness = -z_[0];
  for (std::size_t c = 0; c < loads_.size(); ++c) {
    CaseStrains& e = caseStrains_[c];
    for (int i = 0; i < 3; ++i) {
      e.strain[i] = 0.5 * (plane.low[c][i] + plane.high[c][i]);
      e.strainRadius[i] = 0.5 * (plane.high[c][i] - plane.low[c][i]);
    }
    e.curvature = times(d.inverse, loads_[c].second);
    e.curvatureRadius = times(d.spread, absolute(e.curvature));
    // Bounds the strain at every height, since no face lies farther from the mid-plane than
    // halfThickness; one scale per case then serves all its faces.
    e.scale = 0.0;
    for (int i = 0; i < 3; ++i)
      e.scale = std::max(e.scale, std::fabs(e.strain[i]) + e.strainRadius[i] +
                                      halfThickness * (std::fabs(e.curvature[i]) + e.curvatureRadius[i]));
  }
}

// Stops at the first ceiling below factorEnough. That value need not be the least, but it still
// bounds the stack, which fails as soon as one face does. Otherwise the result is the least over
// all faces asked.
inline double PlacedFaces::leastFaceCeiling(const Half& partial, int placed, const HygroStresses& hygro,
                                            double factorEnough) {
  // One box for every face, each of its members written anew: clearing a
  // fresh one per face took a tenth of the search's time.
  FaceBox box;
  // The face that ruled out the last partial half often rules out the
  // next: it is tried first. Which face rules a partial half out changes
  // nothing but the time taken.
  double ceiling = std::numeric_limits<double>::infinity();
  if (lastRulingApplies(partial, placed)) {
    ceiling = faceCeilingAt(lastRuling_, partial, hygro, box, factorEnough);
    if (ceiling < factorEnough) return ceiling;
  }
  std::array<int, kMaxHalf> order{};
  const int asked = pliesToAsk(partial, placed, order);
  for (FaceAt at; at.loadCase < static_cast<int>(loads_.size()); ++at.loadCase) {
    for (int i = 0; i < asked; ++i) {
      at.ply = order[static_cast<std::size_t>(i)];
      for (at.face = 0; at.face < 4; ++at.face) {
        ceiling = std::min(ceiling, faceCeilingAt(at, partial, hygro, box, factorEnough));
        if (ceiling < factorEnough) {
          lastRuling_ = at;
          return ceiling;
        }
      }
    }
  }
  return ceiling;
}

// The remembered place comes from another partial half, so its ply may not be placed now, or may
// no longer be the first of its angle when only those count. Its ceiling is always computed
// afresh.
inline bool PlacedFaces::lastRulingApplies(const Half& partial, int placed) const {
  return lastRuling_.ply < placed && (face_->everyFace() || isOutermost(partial, lastRuling_.ply)) &&
         lastRuling_.loadCase < static_cast<int>(loads_.size());
}

// Ply 0 is the outermost, so the first ply of each angle is the one farthest out. Angles 0, 1, 0,
// 1, 2 give the order 0, 1, 4, then 2, 3 if every face is asked; the result is 5, or else 3.
inline int PlacedFaces::pliesToAsk(const Half& partial, int placed, std::array<int, kMaxHalf>& order) const {
  int outermost = 0;
  std::array<bool, kMaxBoundAngles> first{};
  for (int k = 0; k < placed; ++k) {
    const std::size_t angle = partial.angle[static_cast<std::size_t>(k)];
    if (!first[angle]) order[static_cast<std::size_t>(outermost++)] = k;
    first[angle] = true;
  }
  int asked = outermost;
  if (face_->everyFace()) {
    for (int k = 0; k < placed; ++k) {
      if (std::find(order.begin(), order.begin() + outermost, k) == order.begin() + outermost)
        order[static_cast<std::size_t>(asked++)] = k;
    }
  }
  return asked;
}

inline double PlacedFaces::faceCeilingAt(const FaceAt& at, const Half& partial, const HygroStresses& hygro,
                                         FaceBox& box, double factorEnough) const {
  const CaseStrains& e = caseStrains_[static_cast<std::size_t>(at.loadCase)];
  const std::size_t angle = partial.angle[static_cast<std::size_t>(at.ply)];
  const AngleTerms& t = terms_[angle];
  // Faces 0 and 1 are the ply's outer surface and its mirror image in the other half, 2 and 3 the
  // inner surface and its image. With z_ starting -4, -3, ply 0 gives z = -4, 4, -3, 3.
  const double bottom = z_[static_cast<std::size_t>(at.ply + at.face / 2)];
  const double z = at.face % 2 == 0 ? bottom : -bottom;
  box.hygro = hygro.stress[angle];
  V3 centre, radius;
  for (int i = 0; i < 3; ++i) {
    centre[i] = e.strain[i] + z * e.curvature[i];
    // |z| keeps the radius from turning negative on the side where z is.
    radius[i] = e.strainRadius[i] + std::fabs(z) * e.curvatureRadius[i];
  }
  const V3 stress = times(t.toMaterial, centre);
  for (std::size_t i = 0; i < 3; ++i) {
    const double widening = allowance_ * t.rowSums[i] * e.scale;
    double spread = widening;
    for (std::size_t j = 0; j < 3; ++j) spread += std::fabs(t.toMaterial[i][j]) * radius[j];
    box.reference[i] = {stress[i] - spread, stress[i] + spread};
  }
  // Without this call strains.known keeps its default, false, in the shared box.
  if (face_->usesStrains()) faceStrains(t, e, hygro, angle, centre, radius, box.strains);
  return face_->ceiling(box, factorEnough);
}

// Reuses the widenings of the stress intervals, so both descriptions of the face allow the same
// rounding. The free stress enters negated because the offset is added.
inline void PlacedFaces::faceStrains(const AngleTerms& t, const CaseStrains& e, const HygroStresses& hygro,
                                     std::size_t angle, const V3& centre, const V3& radius,
                                     FaceBox::Strains& strains) const {
  strains.known = true;
  strains.toMaterial = t.toMaterial;
  for (std::size_t i = 0; i < 3; ++i) {
    strains.reference[i] = {centre[i] - radius[i], centre[i] + radius[i]};
    strains.referenceWidening[i] = allowance_ * t.rowSums[i] * e.scale;
    strains.hygro[i] = {hygro.centre[i] - hygro.radius[i], hygro.centre[i] + hygro.radius[i]};
    strains.hygroWidening[i] = hygro.widening[angle][i];
    strains.hygroOffset[i] = -t.freeStress[i];
  }
}

inline bool PlacedFaces::isOutermost(const Half& partial, int k) {
  for (int j = 0; j < k; ++j)
    if (partial.angle[static_cast<std::size_t>(j)] == partial.angle[static_cast<std::size_t>(k)])
      return false;
  return true;
}

// The first two steps must precede the last, which reads their results. The hygrothermal stresses
// last for this call only, while lastRuling_ carries over to the next.
double PlacedFaces::leastCeiling(const Half& partial, int placed, const PlaneBox& plane,
                                 const CurvatureSpread& d, double factorEnough) {
  HygroStresses hygro{};
  hygroStresses(partial, placed, plane, hygro);
  caseStrains(plane, d);
  return leastFaceCeiling(partial, placed, hygro, factorEnough);
}

}  // namespace plyfail::design
