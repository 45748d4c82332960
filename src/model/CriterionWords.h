#pragma once
// The failure criteria as the command lines and the tables spell them.

#include <array>
#include <optional>
#include <string_view>

#include "model/AnalysisState.h"
#include "model/Unreachable.h"

namespace plyfail {

// Indexed by FailureCriterion - 1.
inline constexpr std::array<std::string_view, kCriterionCount> kCriterionWords = {
    "max-stress", "tsai-hill", "tsai-wu", "max-strain", "hashin", "puck"};

inline std::string_view criterionWord(int criterion) {
  if (criterion < MAXIMUM_STRESS || criterion > kCriterionCount) unreachable("unknown failure criterion");
  return kCriterionWords[static_cast<std::size_t>(criterion - 1)];
}

// The criterion a word names; nullopt for any other word.
constexpr std::optional<int> criterionFromWord(std::string_view word) {
  for (std::size_t k = 0; k < kCriterionWords.size(); ++k) {
    if (kCriterionWords[k] == word) return static_cast<int>(k) + 1;
  }
  return std::nullopt;
}

}  // namespace plyfail
