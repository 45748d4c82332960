#pragma once
// Names compared as a user types them: upper and lower case alike.

#include <cstddef>
#include <string_view>

namespace plyfail::plot {

// ASCII letters only, whatever the locale: a name of the history is ASCII.
constexpr char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerCase(a[i]) != lowerCase(b[i])) return false;
  }
  return true;
}

}  // namespace plyfail::plot
