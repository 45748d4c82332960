#pragma once
// Which listed laminate --write-laminate writes (the K-th, --rank K), and
// what its rank and ply count are proven to be: the one rule that the
// program and the Python module follow.

#include <cstddef>

#include "evaluation/Result.h"

namespace plyfail::design {

enum class ChoiceKind {
  Proven,        // of a finished search: the K-th of the proven ranking
  FewestCount,   // stopped at the time limit: its ply count is proven the fewest, its rank is not
  Carrying,      // stopped at the time limit: it carries every case; neither count nor rank is proven
  Interrupted,   // none: the user stopped the search
  NoWinner,      // none: no listed stack carries every case (or none is listed)
  FewerListed,   // none: fewer than K laminates are listed
  DoesNotCarry,  // none: the K-th listed, of a search stopped at the time limit, does not carry
};

struct Choice {
  ChoiceKind kind = ChoiceKind::NoWinner;
  std::size_t index = 0;  // in Result::laminates, when one is chosen
  bool chosen() const {
    return kind == ChoiceKind::Proven || kind == ChoiceKind::FewestCount || kind == ChoiceKind::Carrying;
  }
};

// The laminate of rank `rank` (from 1) that may be written, or why none.
[[nodiscard]] Choice chooseLaminate(const Result& result, int rank);

}  // namespace plyfail::design
