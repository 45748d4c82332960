#pragma once
// A listed laminate as text: its stack in full and in brackets, and its
// reserve factor with the digits that tell it from its neighbours.

#include <cstddef>
#include <string>
#include <vector>

#include "evaluation/Result.h"

namespace plyfail::design {

// The whole stack, bottom ply first: "0/45/-45/90/90/-45/45/0".
[[nodiscard]] std::string fullStackText(const Laminate& laminate);
// The half in brackets, mirrored: "[0/45/-45/90]s".
[[nodiscard]] std::string compactText(const Laminate& laminate);

// `value` with `significant` significant digits.
[[nodiscard]] std::string digits(double value, int significant);

// The reserve factor of laminate i with at least `fewest` significant
// digits, and more while it would print as a neighbour in the list that
// differs: the printed values then show why the list is in its order
// (equal printed values are equal factors, ranked by the angles).
[[nodiscard]] std::string reserveText(const std::vector<Laminate>& list, std::size_t i, int fewest);

}  // namespace plyfail::design
