#include "design/StackText.h"

#include <charconv>

#include "wording/NumberText.h"

namespace plyfail::design {

namespace {

// The angles of the first `plies` plies, bottom first, '/' between them.
std::string plyAngles(const Laminate& l, std::size_t plies) {
  std::string text;
  for (std::size_t k = 0; k < plies; ++k) {
    if (k > 0) text += '/';
    text += wording::shortNumber(l.stack[k]);
  }
  return text;
}

}  // namespace

std::string fullStackText(const Laminate& l) { return plyAngles(l, l.stack.size()); }

std::string compactText(const Laminate& l) { return "[" + plyAngles(l, l.stack.size() / 2) + "]s"; }

std::string digits(double value, int significant) {
  char text[40];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, significant);
  return std::string(text, written.ptr);
}

std::string reserveText(const std::vector<Laminate>& list, std::size_t i, int fewest) {
  const double value = list[i].reserve;
  // Equal factors print alike: the run of equal ones is told apart from the
  // stacks just before and after it.
  std::size_t first = i, last = i;
  while (first > 0 && list[first - 1].reserve == value) --first;
  while (last + 1 < list.size() && list[last + 1].reserve == value) ++last;
  for (int n = fewest; n < 17; ++n) {
    const std::string text = digits(value, n);
    const bool clash = (first > 0 && digits(list[first - 1].reserve, n) == text) ||
                       (last + 1 < list.size() && digits(list[last + 1].reserve, n) == text);
    if (!clash) return text;
  }
  return digits(value, 17);
}

}  // namespace plyfail::design
