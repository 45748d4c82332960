#pragma once
// A worker tries first, at each stack, the case that last ruled a stack
// out, so what a chunk analyses depends on the case it starts with: on the
// chunks the worker searched before it. On one thread those come in the
// order of the search; on several, in the order the threads take them. So
// that the count does not depend on the threads, a chunk searched beside
// others is followed from every case it could start with: what its
// analyses and undecided stacks would come to from each, and the case it
// would leave for the next chunk. The search then adds the chunks up in the
// order one thread searches them (LevelSearch::countInOrder).
//
// The stacks ranked do not depend on the order of the cases (a stack that
// cannot rank after some of its cases cannot after all of them), only the
// number of analyses spent on a stack left early, and whether it was left
// as undecided. The trails of two starts meet once a stack leaves both at
// the same case; from there they cost nothing more.

#include <cstddef>
#include <vector>

#include "evaluation/Result.h"

namespace plyfail::design {

// What one chunk came to from one case tried first.
struct ChunkCount {
  bool known = false;  // followed from that case
  long long analyses = 0;
  long long undecided = 0;
  int nextCase = 0;  // the case the next chunk starts with
};

class FirstCaseTrails {
 public:
  explicit FirstCaseTrails(int cases)
      : cases_(cases),
        trail_(static_cast<std::size_t>(cases)),
        seen_(static_cast<std::size_t>(cases), -1),
        factors_(static_cast<std::size_t>(cases)) {}

  // Where a trail stands beside the worker's own: the case it tries first,
  // and its counts less the worker's since the chunk began.
  struct Trail {
    bool followed = false;
    int firstCase = 0;
    long long analyses = 0;
    long long undecided = 0;
  };

  [[nodiscard]] int cases() const { return cases_; }

  // A chunk begins with the worker at `firstCase`; with `everyStart`, it is
  // followed from every case, else from the worker's alone.
  void begin(int firstCase, bool everyStart) {
    for (int s = 0; s < cases_; ++s) trail_[at(s)] = {everyStart || s == firstCase, s, 0, 0};
    apart_ = everyStart && cases_ > 1;
  }
  // Some trail tries another case first than the worker: the factors of
  // the stack's cases are kept for it.
  [[nodiscard]] bool apart() const { return apart_; }
  Trail& trail(int s) { return trail_[at(s)]; }
  void stillApart(int workerCase) {
    apart_ = false;
    for (const Trail& t : trail_) apart_ = apart_ || (t.followed && t.firstCase != workerCase);
  }

  // The chunk's counts from each start followed, the worker's own being
  // `analyses` and `undecided`, and its case now `workerCase` (where every
  // trail is once none is apart: they are then no longer stepped).
  void end(long long analyses, long long undecided, int workerCase, ChunkCount* counts) const {
    for (int s = 0; s < cases_; ++s) {
      const Trail& t = trail_[at(s)];
      counts[s] = {t.followed, analyses + t.analyses, undecided + t.undecided,
                   apart_ ? t.firstCase : workerCase};
    }
  }

  // The factors of case k of stack number `stack` of the worker's, when
  // kept (a stamp per case says which stack they belong to), else null.
  [[nodiscard]] const CaseFactors* kept(int k, long long stack) const {
    return seen_[at(k)] == stack ? &factors_[at(k)] : nullptr;
  }
  void keep(int k, long long stack, const CaseFactors& f) {
    seen_[at(k)] = stack;
    factors_[at(k)] = f;
  }

 private:
  static std::size_t at(int k) { return static_cast<std::size_t>(k); }

  int cases_;
  std::vector<Trail> trail_;
  std::vector<long long> seen_;
  std::vector<CaseFactors> factors_;
  bool apart_ = false;
};

}  // namespace plyfail::design
