#pragma once
// Pulling the parts of a rendered plot back out of its SVG text, to check
// its structure without depending on the exact bytes.

#include <regex>
#include <string>
#include <vector>

namespace plyfail::plot::testing {

inline int countOccurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++count;
  return count;
}

struct PixelPoint {
  double x = 0.0;
  double y = 0.0;
};

// The vertices of the history path, in order ("M x y L x y ...").
inline std::vector<PixelPoint> pathVertices(const std::string& svg) {
  std::smatch match;
  std::vector<PixelPoint> vertices;
  if (!std::regex_search(svg, match, std::regex("<path id=\"history\" d=\"([^\"]*)\""))) return vertices;
  const std::string d = match[1];
  const std::regex vertex("[ML] (-?[0-9.]+) (-?[0-9.]+)");
  for (auto it = std::sregex_iterator(d.begin(), d.end(), vertex); it != std::sregex_iterator(); ++it) {
    vertices.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return vertices;
}

struct Tick {
  double pixel = 0.0;
  double value = 0.0;
};

// The ticks of one axis (which = "x" or "y"): each tick mark's position
// paired with the value of the label written next to it.
inline std::vector<Tick> ticks(const std::string& svg, const std::string& which) {
  const std::regex mark("<line class=\"" + which + "-tick-mark\" x1=\"(-?[0-9.]+)\" y1=\"(-?[0-9.]+)\"");
  const std::regex label("<text class=\"" + which + "-tick\"[^>]*>([^<]*)</text>");
  std::vector<Tick> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator(); ++it) {
    found.push_back({std::stod((*it)[which == "x" ? 1 : 2]), 0.0});
  }
  std::size_t k = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator();
       ++it, ++k) {
    if (k < found.size()) found[k].value = std::stod((*it)[1]);
  }
  if (k != found.size()) found.clear();  // marks and labels must pair up
  return found;
}

// Maps data values to pixels along an axis, from its first and last tick.
struct AxisFromTicks {
  Tick first;
  Tick last;
  double pixel(double value) const {
    return first.pixel + (value - first.value) / (last.value - first.value) * (last.pixel - first.pixel);
  }
};

inline std::vector<std::string> textsOfClass(const std::string& svg, const std::string& cls) {
  const std::regex text("<text class=\"" + cls + "\"[^>]*>([^<]*)</text>");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

}  // namespace plyfail::plot::testing
