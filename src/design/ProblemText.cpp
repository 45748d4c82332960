/*
 * Formats the problem's numbers, angles, loads and wanted stiffnesses as short pieces of text; an
 * empty list of angles, or no stiffness asked for, gives an empty string.
 */
#include "design/ProblemText.h"

#include <charconv>
#include <optional>
#include <utility>

#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::design {

std::string brief(double value) {
  char text[32];
  // std::to_chars writes no closing null, so written.ptr marks the end; 1234567 becomes
  // 1.23457e+06.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

std::string angleList(const std::vector<float>& angles, std::string_view separator) {
  std::string text;
  for (std::size_t a = 0; a < angles.size(); ++a) {
    if (a > 0) text += separator;
    text += wording::shortNumber(angles[a]);
  }
  return text;
}

std::string loadText(const Vector6& load) {
  return wording::loadText(load, wording::LoadLayout::Compact, wording::shortNumber);
}

std::string stiffnessText(const Problem& p) {
  const Problem::MinStiffness& m = p.minStiffness;
  std::string text;
  for (const StiffnessName& s : kStiffnessNames) {
    // s.wanted points to a member of MinStiffness, so one loop serves every name and skips those
    // without a value.
    if (const std::optional<double>& value = m.*(s.wanted))
      text += std::string(text.empty() ? " " : ", ") + std::string(s.name) + ' ' + brief(*value);
  }
  return text;
}

}  // namespace plyfail::design
