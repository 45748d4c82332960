/*
 * Turns numbers, angles and codes into short texts, with the ply texts built on shortNumber. Plies
 * and resultant components count from 1, while the arrays holding names and ply lists count from
 * 0.
 */
#include "envelope/Describe.h"

#include <charconv>

#include "model/HistoryLayout.h"
#include "model/Unreachable.h"

namespace plyfail::envelope {

std::string number(double value) {
  char text[32];
  // Nine digits with sign, point and an exponent such as e-308 take 16 characters, so the buffer
  // is ample.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
  return std::string(text, written.ptr);
}

std::string shortNumber(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string_view criterionName(int criterion) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return "Maximum stress";
    case TSAI_HILL:
      return "Tsai-Hill";
    case TSAI_WU:
      return "Tsai-Wu";
  }
  unreachable("unknown failure criterion");
}

std::string_view resultantName(int component) {
  // The component must be 1 to 6; nothing here checks it.
  return kResultantNames[static_cast<std::size_t>(component - 1)];
}

std::string stackText(const AnalysisState& s) {
  std::string text = "[";
  for (int i = 1; i <= s.plyCount; ++i) {
    if (i > 1) text += '/';
    text += shortNumber(s.plies.angleDegrees(i));
    // One material gives [0/90], two give [0(1)/90(2)].
    if (s.materialCount > 1) text += "(" + std::to_string(s.plies.material(i)) + ")";
  }
  return text + "]";
}

std::string plyListText(const PlyList& plies, const AnalysisState& s) {
  if (plies.count == 0) return "none";
  std::string text;
  for (int i = 0; i < plies.count; ++i) {
    const int ply = plies.ply[static_cast<std::size_t>(i)];
    if (i > 0) text += ", ";
    text += std::to_string(ply) + " (" + shortNumber(s.plies.angleDegrees(ply)) + ")";
  }
  return text;
}

}  // namespace plyfail::envelope
