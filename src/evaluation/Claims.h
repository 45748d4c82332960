#pragma once
// What a search has settled, and nothing more. The report, the CSV table
// and the Python module all state their proofs from here, so that no
// output can claim what the search did not settle.

#include <string>
#include <vector>

#include "wording/Language.h"

namespace plyfail::design {

struct Claims {
  // Only `plies` was searched (--plies): nothing is known of other counts.
  bool oneCount = false;
  // Every stack that meets the rules and has fewer plies than this fails
  // some case (0: nothing is claimed of other counts).
  int failsBelow = 0;
  int plies = 0;              // the ply count searched last; its stacks are listed
  bool complete = false;      // every stack of `plies` settled (the ranking is final)
  double settled = 0.0;       // the share of the stacks of `plies` settled, 0 to 1
  bool carrierFound = false;  // some stack of `plies` carries every case
  // `plies` is the fewest that carries every case: a stack of it carries
  // them and every count below fails (never with oneCount).
  bool fewestProven = false;
  // No stack of at most this many plies that meets the rules carries every
  // case (0: not claimed).
  int noneCarriesUpTo = 0;
  // Stopped before any stack of `plies` was found to carry: stacks of this
  // many plies (more) were found to carry every case by looking ahead, and
  // are listed; nothing is proven of their count or rank (0: none).
  int carrierAhead = 0;
  // The fewest plies of a count some of whose stacks could not be decided:
  // their buckling factor did not converge and its Ritz upper bound does
  // not rule them out. Nothing is claimed of that count or above but what
  // holds whatever they are (0: every stack decided).
  int undecidedAt = 0;
};

// The claims as sentences, each a whole statement, in the report's
// language; the CSV and the module take the English ones.
std::vector<std::string> claimSentences(const Claims& claims, wording::Language language);

// The share as printed: one decimal, rounded down, so that an unfinished
// count never reads 100.0 %.
std::string settledPercent(double share);

}  // namespace plyfail::design
