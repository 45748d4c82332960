#include "envelope/DirectionResult.h"

#include "wording/NumberText.h"

namespace plyfail::envelope {

std::string plyListText(const PlyList& plies, const AnalysisState& s) {
  if (plies.count == 0) return "none";
  std::string text;
  for (int i = 0; i < plies.count; ++i) {
    const int ply = plies.ply[static_cast<std::size_t>(i)];
    if (i > 0) text += ", ";
    text += std::to_string(ply) + " (" + wording::shortNumber(s.plies.angleDegrees(ply)) + ")";
  }
  return text;
}

void ResultSink::failure(int component, float loadFactor, float, const Vector6&, int ply, float) {
  DirectionResult& r = result_;
  if (component == 0) {
    // Under temperature and moisture alone. Those before any load are the
    // laminate's own; those after a load drop belong to this direction's
    // history but carry no load factor.
    if (!r.failedUnderLoad) r.hygrothermalPlies.add(ply);
    inFirstStep_ = false;
    return;
  }
  if (!r.failedUnderLoad) {
    r.failedUnderLoad = true;
    r.firstFactor = loadFactor;
    inFirstStep_ = true;
  }
  if (inFirstStep_) r.firstPlies.add(ply);
  if (ultimate_.offer(loadFactor)) r.ultimateFactor = loadFactor;
  r.lastFactor = loadFactor;
}

void ResultSink::loadDrop(int, float, const Vector6&) { inFirstStep_ = false; }

}  // namespace plyfail::envelope
