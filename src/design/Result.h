#pragma once
// What a laminate design finds, and what it has proven.

#include <vector>

#include "driver/ProgressiveFailure.h"

namespace plyfail::design {

// One load case of one stack, as the whole analysis gives it.
struct CaseFactors {
  float firstPly = 0.0f;  // first failure under load; 0 when a ply fails under temperature and moisture first
  float ultimate = 0.0f;  // the largest factor at which a ply fails under load; 0 without one
  Ending ending = Ending::Normal;
};

struct Laminate {
  std::vector<int> half;     // the bottom half, bottom ply first, as positions in Problem::angles
  std::vector<float> stack;  // every ply's angle in degrees, bottom ply first
  std::vector<CaseFactors> cases;
  bool carries = false;   // every case reaches its factor F
  double reserve = 0.0;   // the smallest over the cases of factor / F
  int governingCase = 0;  // the case that gives it (0-based; the first of equals)
};

enum class Status {
  Optimum,      // the fewest plies that carry every case, every smaller count ruled out
  Ranked,       // the strongest stacks of the asked ply count (exactPlies)
  NoneCarries,  // no stack up to maxPlies carries every case: the strongest of maxPlies
  TimeLimit,    // stopped at the time limit: see provenBelow and settled
};

struct Result {
  Status status = Status::Optimum;
  int plies = 0;  // the ply count of the laminates listed (searched, for TimeLimit)
  // Every stack with fewer plies than this is ruled out (fails some case).
  int provenBelow = 0;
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
