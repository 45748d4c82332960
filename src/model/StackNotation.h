#pragma once
// A stack in the notation the reports print, bottom ply first: "[0/45/-45/90]s"
// (s: the half mirrored), "[0/±45/90]s" (±a: +a then -a), "[(0/90)2]s" (a
// group repeated), "[0/90₂]s" or "[0/90_2]s" (a ply repeated), "[45]8" (the
// whole list repeated), "[0/45/-45/90/90/-45/45/0]" (every ply).

#include <string>
#include <string_view>
#include <vector>

namespace plyfail {

// The angles in degrees, or the reason the text is not a stack (with the
// place it goes wrong).
struct StackNotation {
  std::vector<float> angles;
  std::string error;  // empty when the text is a stack
};

[[nodiscard]] StackNotation parseStackNotation(std::string_view text);

}  // namespace plyfail
