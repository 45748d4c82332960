#pragma once
// What a laminate design finds, and what it has proven.

#include <limits>
#include <vector>

#include "driver/ProgressiveFailure.h"
#include "evaluation/Claims.h"

namespace plyfail::design {

// One load case of one stack, as the whole analysis gives it.
struct CaseFactors {
  float firstPly = 0.0f;  // first failure under load; 0 when a ply fails under temperature and moisture first
  float ultimate = 0.0f;  // the ultimate load's factor (model/UltimateLoad.h); 0 without one
  Ending ending = Ending::Normal;
  // With a plate: the multiple of the case's Nxx, Nyy, Nxy at which it
  // buckles; +infinity when it does not (nothing in compression), or
  // without a plate.
  double buckling = std::numeric_limits<double>::infinity();
  // False when the buckling factor's refinement hit its finest level before
  // its estimate met the tolerance: `buckling` is then the Ritz factor, an
  // upper bound, which may rule the stack out but never lets it carry. A
  // factor proven above both F and the strength's factor is not refined
  // (it decides nothing): `buckling` is then a coarse Ritz factor.
  bool bucklingConverged = true;
};

struct Laminate {
  std::vector<int> half;     // the bottom half, bottom ply first, as positions in Problem::angles
  std::vector<float> stack;  // every ply's angle in degrees, bottom ply first
  std::vector<CaseFactors> cases;
  bool carries = false;  // every case reaches its factor F
  // The smallest over the cases of the case's reserve factor: factor / F,
  // or with a plate the smaller of that and buckling factor / F.
  double reserve = 0.0;
  int governingCase = 0;  // the case that gives it (0-based; the first of equals)
  double d16Ratio = 0.0;  // bending-twisting coupling |D16| / D11
  double d26Ratio = 0.0;  // and |D26| / D22
  // Without a moment, the order listed for its counts is the one of
  // smallest coupling among those that meet the rules, proven so
  // (`smallestCoupling`), or the best that the search for it found.
  bool orderByCoupling = false;
  bool smallestCoupling = false;
};

enum class Status {
  Optimum,      // the fewest plies that carry every case, every smaller count ruled out
  Ranked,       // the strongest stacks of the asked ply count (exactPlies)
  NoneCarries,  // no stack up to maxPlies carries every case: the strongest of maxPlies
  TimeLimit,    // stopped at the time limit: see claims
  Interrupted,  // stopped by a signal (Result::signal): see claims
  // Ended, but some stacks could not be decided: their buckling factor did
  // not converge, and its Ritz upper bound does not rule them out, so they
  // may carry every case; see claims (Claims::undecidedAt)
  Undecided,
};

struct Result {
  Status status = Status::Optimum;
  int plies = 0;           // the ply count of the laminates listed (searched, for TimeLimit)
  Claims claims;           // what the search settled: every output states its proofs from here
  int signal = 0;          // for Interrupted
  double settled = 1.0;    // share of the `plies` space settled
  long long stacks = 0;    // stacks of the `plies` space analysed (or served by their counts)
  long long analyses = 0;  // analyses run in all
  // Without a moment in any case, the factors of a stack depend on its ply
  // counts alone: one stack stands for each combination of counts.
  bool byCounts = false;
  std::vector<Laminate> laminates;  // ranked: reserve factor, then the angles' order
  double seconds = 0.0;
};

}  // namespace plyfail::design
