#include "drawing/LabelPlacer.h"

#include <algorithm>
#include <cmath>

#include "drawing/XmlText.h"

namespace plyfail::drawing {

namespace {

// An average glyph of a sans-serif face is a little over half the font size
// wide; erring wide keeps estimated boxes from touching.
constexpr double kGlyphWidth = 0.62;
constexpr double kGapToPoint = 7.0;
constexpr int kShifts = 14;

}  // namespace

// The segment is clipped to the box's slabs in x and in y in turn
// (Liang-Barsky), and something of it must remain.
bool crosses(const Box& box, double x1, double y1, double x2, double y2) {
  double enter = 0.0;
  double leave = 1.0;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;  // parallel to this slab and outside it
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

void LabelPlacer::addSegment(double x1, double y1, double x2, double y2) {
  segments_.push_back(Segment{x1, y1, x2, y2});
}

void LabelPlacer::addBox(const Box& box) { obstacles_.push_back(box); }

void LabelPlacer::addObstacle(double x, double y, double radius) {
  obstacles_.push_back(Box{x - radius, y - radius, x + radius, y + radius});
}

Box LabelPlacer::boxFor(double x, double y, Anchor anchor, double width) const {
  const double left = anchor == Anchor::Start ? x : x - width;
  return Box{left, y - 0.8 * fontSize_, left + width, y + 0.25 * fontSize_};
}

bool LabelPlacer::isFree(const Box& box, Clearance clearance) const {
  if (!box.inside(area_)) return false;
  for (const Box& other : labels_) {
    if (box.overlaps(other)) return false;
  }
  if (clearance == Clearance::Labels) return true;
  for (const Box& other : obstacles_) {
    if (box.overlaps(other)) return false;
  }
  if (clearance == Clearance::LabelsAndMarkers) return true;
  for (const Segment& segment : segments_) {
    if (crosses(box, segment.x1, segment.y1, segment.x2, segment.y2)) return false;
  }
  return true;
}

PlacedLabel LabelPlacer::place(double x, double y, std::string_view utf8Text) {
  const double width = kGlyphWidth * fontSize_ * characterCount(utf8Text);
  const double step = 1.15 * fontSize_;
  // Labels go to the right of points in the left part of the area and to
  // the left of points near its right edge, first just above the point,
  // then further up, then below.
  const bool rightFirst = x + kGapToPoint + width <= area_.right;
  const Anchor sides[2] = {rightFirst ? Anchor::Start : Anchor::End,
                           rightFirst ? Anchor::End : Anchor::Start};

  auto candidate = [&](Anchor anchor, double baseline) {
    PlacedLabel label;
    label.anchor = anchor;
    label.x = anchor == Anchor::Start ? x + kGapToPoint : x - kGapToPoint;
    label.y = baseline;
    label.box = boxFor(label.x, label.y, anchor, width);
    return label;
  };

  PlacedLabel chosen = candidate(sides[0], y - kGapToPoint);
  bool found = false;
  for (const Clearance clearance : {Clearance::All, Clearance::LabelsAndMarkers, Clearance::Labels}) {
    for (int shift = 0; shift <= kShifts && !found; ++shift) {
      for (const double baseline :
           {y - kGapToPoint - shift * step, y + kGapToPoint + fontSize_ + shift * step}) {
        for (const Anchor anchor : sides) {
          const PlacedLabel trial = candidate(anchor, baseline);
          if (isFree(trial.box, clearance)) {
            chosen = trial;
            chosen.needsLeader = shift > 0;
            found = true;
            break;
          }
        }
        if (found) break;
      }
    }
    if (found) break;
  }
  // When everything near is taken the label still goes next to its point:
  // an overlap is better than a missing label.
  labels_.push_back(chosen.box);
  return chosen;
}

}  // namespace plyfail::drawing
