#pragma once
// Places short text labels next to points so that they neither overlap each
// other nor cover a marker or a line, nor leave the allowed area. Widths are estimated
// from the number of characters, since no font is at hand.

#include <string_view>
#include <vector>

namespace plyfail::drawing {

struct Box {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool inside(const Box& area) const {
    return left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom;
  }
};

// Whether the segment from (x1, y1) to (x2, y2) passes through the box.
bool crosses(const Box& box, double x1, double y1, double x2, double y2);

enum class Anchor { Start, End };

struct PlacedLabel {
  double x = 0.0;  // the text's anchor point, on its baseline
  double y = 0.0;
  Anchor anchor = Anchor::Start;
  Box box;
  bool needsLeader = false;  // moved away from its point: join them with a line
};

class LabelPlacer {
 public:
  LabelPlacer(Box area, double fontSize) : area_(area), fontSize_(fontSize) {}

  // Points, boxes and lines that labels must not cover.
  void addObstacle(double x, double y, double radius);
  void addBox(const Box& box);
  void addSegment(double x1, double y1, double x2, double y2);
  // Places the label of the point (x, y); later labels avoid it. It never
  // covers another label when any place near its point is free of labels;
  // crossing a line, then covering a marker, are the lesser evils when
  // nothing nearer is free.
  PlacedLabel place(double x, double y, std::string_view utf8Text);

 private:
  // How much a candidate place must keep clear of: everything, or (when
  // no such place is near) only the other labels and the markers, or only
  // the other labels.
  enum class Clearance { All, LabelsAndMarkers, Labels };

  Box boxFor(double x, double y, Anchor anchor, double width) const;
  bool isFree(const Box& box, Clearance clearance) const;

  struct Segment {
    double x1, y1, x2, y2;
  };

  Box area_;
  double fontSize_;
  std::vector<Box> obstacles_;
  std::vector<Box> labels_;
  std::vector<Segment> segments_;
};

}  // namespace plyfail::drawing
