#pragma once
// The boxes that the texts of an SVG picture take, estimated from the
// characters as a sans-serif face sets them (DejaVu Sans widths, in font
// sizes), for tests that no two labels of a picture overlap. The estimate
// errs wide for digits, which most labels are.

#include <cstddef>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace plyfail::testing {

struct TextBox {
  std::string text;
  double left, top, right, bottom;
  bool overlaps(const TextBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

inline double glyphWidth(char32_t c) {
  if (c >= U'0' && c <= U'9') return 0.636;
  switch (c) {
    case U'.':
    case U',':
    case U' ':
      return 0.318;
    case U'-':
      return 0.361;
    case U'(':
    case U')':
      return 0.39;
    case U':':
    case U';':
      return 0.337;
    case U'=':
    case U'+':
      return 0.838;
    case U'%':
      return 0.95;
    default:
      break;
  }
  if (c >= U'A' && c <= U'Z') return 0.70;
  return 0.6;  // lower case, accented letters, degree sign, Greek
}

// The code points of UTF-8 text, entities &amp; &lt; &gt; &quot; taken as one character.
inline std::u32string codePoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '&') {
      const std::size_t end = utf8.find(';', i);
      out += U'&';
      i = end == std::string::npos ? i + 1 : end + 1;
      continue;
    }
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out += static_cast<char32_t>(c < 0x80 ? c : 0x100);  // any non-ASCII letter-like
    i += length;
  }
  return out;
}

inline std::vector<TextBox> textBoxes(const std::string& svg) {
  std::vector<TextBox> boxes;
  static const std::regex element(R"re(<text([^>]*)>([\s\S]*?)</text>)re");
  static const std::regex attribute(R"re(([\w-]+)="([^"]*)")re");
  static const std::regex tag(R"re(<title>[\s\S]*?</title>|<[^>]*>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    std::map<std::string, std::string> attributes;
    const std::string inside = (*it)[1];
    for (auto a = std::sregex_iterator(inside.begin(), inside.end(), attribute); a != std::sregex_iterator();
         ++a) {
      attributes[(*a)[1]] = (*a)[2];
    }
    const std::string text = std::regex_replace(std::string((*it)[2]), tag, "");
    const double size = attributes.count("font-size") ? std::stod(attributes["font-size"]) : 12.0;
    const double x = std::stod(attributes["x"]);
    const double y = std::stod(attributes["y"]);
    double width = 0.0;
    for (const char32_t c : codePoints(text)) width += glyphWidth(c) * size;
    const std::string anchor = attributes.count("text-anchor") ? attributes["text-anchor"] : "start";
    const double left = anchor == "start" ? x : anchor == "end" ? x - width : x - width / 2.0;
    TextBox box{text, left, y - 0.76 * size, left + width, y + 0.24 * size};
    if (attributes["transform"].find("rotate(-90") != std::string::npos) {
      // Turned a quarter anticlockwise about its anchor point.
      box = TextBox{text, x - 0.76 * size, y - (left + width - x), x + 0.24 * size, y - (left - x)};
    }
    boxes.push_back(box);
  }
  return boxes;
}

// Every pair of texts that overlap, as "A / B".
inline std::vector<std::string> overlappingTexts(const std::string& svg) {
  const std::vector<TextBox> boxes = textBoxes(svg);
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (boxes[i].overlaps(boxes[j])) pairs.push_back(boxes[i].text + " / " + boxes[j].text);
    }
  }
  return pairs;
}

}  // namespace plyfail::testing
