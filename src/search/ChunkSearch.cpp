// The stacks of one chunk of a ply count, on one worker: each whole half
// analysed case by case until it is ranked or cannot rank, each partial
// half ruled out when the bounds prove that none of its completions can
// rank; the stop flag looked at every step, the clock every few.

#include <algorithm>
#include <atomic>
#include <limits>

#include "evaluation/Buckling.h"
#include "evaluation/Stiffness.h"
#include "search/LevelSearch.h"

namespace plyfail::design {

namespace {

// Settled stacks are published every so many settlements (a partial half
// ruled out settles many at once), so that the threads do not contend for
// the counter.
constexpr long long kPublishEvery = 256;

// The clock is read at every eighth stack or partial half settled (the
// stop flag at each): a partial half ruled out can take well under the
// clock's own cost.
constexpr long long kStepsPerClockRead = 8;

// The progress display is refreshed at most this often, in seconds.
constexpr double kReportEvery = 0.1;

}  // namespace

// A stack's cases as far as they went (outside the unnamed namespace: a
// lambda of the class captures one).
struct CasesSoFar {
  bool failed = false;     // some case proven not carried
  bool undecided = false;  // some case carried or not as its unconverged buckling factor is

  // Case factors f taken into e's carrying and reserve factor.
  void take(const Problem& p, const CaseFactors& f, Entry& e) {
    const double reserve = caseReserve(p, f);
    if (!caseCarried(p, f)) {
      e.carries = false;
      if (caseUndecided(p, f)) {
        undecided = true;
      } else {
        failed = true;
      }
    }
    e.reserve = std::min(e.reserve, reserve);
  }
  // A stack left so is counted undecided: nothing proves that it fails.
  [[nodiscard]] bool leftUndecided() const { return undecided && !failed; }
};

// Every stack of chunk c, ranked in `list`; false when the search was
// stopped first. Its counts are kept from every case it could start with
// when threads share the chunks (search/FirstCaseTrails.h), from the
// worker's own alone on one thread, where the chunks come in the order
// that adds them up.
bool LevelSearch::searchChunk(Worker& w, int c, TopList& list, bool reportsProgress) {
  const long long analyses = w.analyses, undecided = w.undecided;
  w.trails.begin(w.firstCase, threads_ > 1);
  bool stopped = false;
  const bool finished = visitChunk(
      c, [&](const Half& half) { return visitStack(w, list, half, reportsProgress, stopped); },
      [&](const Half& partial) { return passOver(w, list, partial, reportsProgress, stopped); });
  publish(w);
  w.trails.end(w.analyses - analyses, w.undecided - undecided, w.firstCase,
               &counts_[static_cast<std::size_t>(c) * static_cast<std::size_t>(w.trails.cases())]);
  return finished && !stopped;
}

template <class Visit, class RuledOut>
inline bool LevelSearch::visitChunk(int c, Visit&& visit, RuledOut&& ruledOut) {
  if (!byCounts_) return level_.visit(c, visit, ruledOut);
  const std::size_t begin = static_cast<std::size_t>(c) * static_cast<std::size_t>(chunkLength_);
  const std::size_t end = std::min(representatives_.size(), begin + static_cast<std::size_t>(chunkLength_));
  for (std::size_t i = begin; i < end; ++i) {
    if (!visit(representatives_[i])) return false;
  }
  return true;
}

// A whole half of the chunk, settled and, when it is in the space,
// ranked; false when the search must stop first.
inline bool LevelSearch::visitStack(Worker& w, TopList& list, const Half& half, bool reportsProgress,
                                    bool& stopped) {
  if (halted(w, reportsProgress)) {
    stopped = true;
    return false;
  }
  settle(w, 1.0);
  if (!inSpace(w, half)) return true;
  ++w.stacks;
  rank(w, list, half);
  return true;
}

// Whether a partial half of the chunk is passed over, none of its
// completions visited: every one once the search is stopped (unsettled,
// at once), or those that no completion can meet the coupling limit or
// rank (settled with it).
inline bool LevelSearch::passOver(Worker& w, const TopList& list, const Half& partial, bool reportsProgress,
                                  bool& stopped) {
  if (stopped || halted(w, reportsProgress)) {
    stopped = true;
    return true;
  }
  if (!rules_.couplingExceeded(partial, {}, halfPlies_) && !ruledOut(w, list, partial)) return false;
  if (w.counter) settle(w, std::max(0.0, w.counter->completions(partial)));
  return true;
}

// Whether the search must stop, asked at every stack and every partial
// half: the stop flag each time, the clock (and the progress display and
// the look ahead) every kStepsPerClockRead.
inline bool LevelSearch::halted(Worker& w, bool reportsProgress) {
  if (shared_.stopAsked()) return true;
  if (shared_.enoughCarriers > 0 &&
      shared_.carriers.load(std::memory_order_relaxed) >= shared_.enoughCarriers) {
    shared_.stop = true;
    return true;
  }
  if (++w.steps % kStepsPerClockRead != 0) return false;
  const double now = shared_.seconds();
  if (now >= shared_.limit) {
    shared_.stop = true;
    return true;
  }
  if (reportsProgress && control_.progress && now - w.lastReport >= kReportEvery) {
    w.lastReport = now;
    publish(w);
    report(now);
  }
  if (lookAheadDue(now, reportsProgress)) shared_.lookAhead(halfPlies_, reportsProgress);
  return false;
}

bool LevelSearch::haltedBeforeStep(Worker& w, bool reportsProgress) { return halted(w, reportsProgress); }

// Whether this worker starts the look ahead now: once, when its time has
// come and nothing of the ply count carries yet, never from the thread
// that shows the progress unless it is the only one.
inline bool LevelSearch::lookAheadDue(double now, bool reportsProgress) {
  return now >= shared_.lookAheadAt && shared_.lookAhead && (!reportsProgress || threads_ == 1) &&
         shared_.carriers.load() == 0 && !shared_.lookedAhead.exchange(true);
}

// The rules that the visit of the chunk leaves to the search: the coupling
// limit (which a combination of counts leaves to its listed order) and the
// minimum stiffness.
inline bool LevelSearch::inSpace(Worker& w, const Half& half) {
  if (!byCounts_ && !rules_.couplingAllowed(half)) return false;
  if (p_.minStiffness.any()) {
    w.evaluator.setStack(half);
    if (!meetsStiffness(p_, w.evaluator.stack())) return false;
  }
  return true;
}

// The half's stack analysed and, if it can be among the best, listed.
inline void LevelSearch::rank(Worker& w, TopList& list, const Half& half) {
  Entry e;
  e.half = half;
  if (!score(w, list, e)) return;
  if (e.carries) shared_.carriers.fetch_add(1, std::memory_order_relaxed);
  list.offer(e);
  if (e.carries || !carryingOnly_) raiseBest(e.reserve);
}

// Analyses the cases of e's stack until it is settled; false when the
// stack cannot be among the best (it fails a case where only stacks that
// carry count, or its reserve so far already ranks it below the worker's
// whole list). Its reserve can only fall with more cases, and a case it
// fails stays failed, so nothing that could rank among the best is dropped.
//
// A stack kept out only by a buckling factor that did not converge is
// undecided, not failed: it is counted (Worker::undecided) so that the
// claims never say it fails; the other cases are still analysed, since
// one of them may prove that it fails.
inline bool LevelSearch::score(Worker& w, const TopList& list, Entry& e) {
  const int from = w.firstCase;
  const long long analyses = w.analyses, undecided = w.undecided;
  const bool ranks = scoreCases(w, list, e);
  if (w.trails.apart()) followTrails(w, list, from, w.analyses - analyses, w.undecided - undecided);
  ++w.scored;
  return ranks;
}

inline bool LevelSearch::scoreCases(Worker& w, const TopList& list, Entry& e) {
  w.evaluator.setStack(e.half);
  const bool firstOnly = p_.requirement == Requirement::FirstPly;
  const int cases = static_cast<int>(p_.loadCases.size());
  CasesSoFar so;
  const auto leave = [&](int k) {
    w.firstCase = k;
    if (so.leftUndecided()) ++w.undecided;
    return false;
  };
  for (int i = 0; i < cases; ++i) {
    const int k = (w.firstCase + i) % cases;
    const CaseFactors f = w.evaluator.analyse(k, firstOnly);
    ++w.analyses;
    if (w.trails.apart()) w.trails.keep(k, w.scored, f);
    so.take(p_, f, e);
    if (cannotRank(e, so.failed, list)) return leave(k);
  }
  if (carryingOnly_ && !e.carries) return leave(w.firstCase);
  if (so.leftUndecided()) ++w.undecided;
  return true;
}

// Each trail apart from the worker's taken over the stack just scored: one
// at the worker's case went as the worker went (`analyses` and `undecided`
// more, on to the worker's case now); another goes its own way.
void LevelSearch::followTrails(Worker& w, const TopList& list, int from, long long analyses,
                               long long undecided) {
  for (int s = 0; s < w.trails.cases(); ++s) {
    FirstCaseTrails::Trail& t = w.trails.trail(s);
    if (!t.followed) continue;
    if (t.firstCase == from) {
      t.firstCase = w.firstCase;
      continue;
    }
    long long ownAnalyses = 0, ownUndecided = 0;
    t.firstCase = trailStack(w, list, t.firstCase, ownAnalyses, ownUndecided);
    t.analyses += ownAnalyses - analyses;
    t.undecided += ownUndecided - undecided;
  }
  w.trails.stillApart(w.firstCase);
}

// The stack just scored as score() would have judged it from case `from`:
// its analyses and whether it was undecided added, the case the next stack
// starts with returned. The factors of a case already analysed for it are
// taken as kept; the others are analysed (and kept) now.
int LevelSearch::trailStack(Worker& w, const TopList& list, int from, long long& analyses,
                            long long& undecided) {
  const bool firstOnly = p_.requirement == Requirement::FirstPly;
  const int cases = w.trails.cases();
  Entry e;
  CasesSoFar so;
  int next = from;
  for (int i = 0; i < cases; ++i) {
    const int k = (from + i) % cases;
    if (w.trails.kept(k, w.scored) == nullptr) w.trails.keep(k, w.scored, w.evaluator.analyse(k, firstOnly));
    ++analyses;
    so.take(p_, *w.trails.kept(k, w.scored), e);
    if (cannotRank(e, so.failed, list)) {
      next = k;
      break;
    }
  }
  if (so.leftUndecided()) ++undecided;
  return next;
}

// Whether e, as far as its cases went, can no longer be among the best: a
// case failed where only carrying stacks count, or it ranks below the last
// of a full list.
inline bool LevelSearch::cannotRank(const Entry& e, bool failed, const TopList& list) const {
  if (carryingOnly_ && failed) return true;
  if (!list.full()) return false;
  const Entry& last = list.last();
  return (!e.carries && last.carries) || (e.reserve < last.reserve && (last.carries || !e.carries));
}

// Whether no completion of `partial` can be among the best. Every one's
// reserve factor is at most the bounds' ceiling: it cannot carry when the
// ceiling is below 1, and it ranks below the list's last stack
// when the ceiling is below that stack's reserve (strictly, so that an
// equal reserve, which the order of the angles would rank, is kept).
// `enough` is the largest ceiling that rules the partial half out.
inline bool LevelSearch::ruledOut(Worker& w, const TopList& list, const Half& partial) {
  if (w.bounds.empty()) return false;
  double enough = -std::numeric_limits<double>::infinity();
  if (carryingOnly_) enough = 1.0;
  if (list.full()) {
    const Entry& last = list.last();
    enough = std::max(enough, last.carries ? std::max(1.0, last.reserve) : std::min(1.0, last.reserve));
  }
  if (!(enough > -std::numeric_limits<double>::infinity())) return false;
  double ceiling = std::numeric_limits<double>::infinity();
  for (const std::unique_ptr<PartialBound>& bound : w.bounds)
    ceiling = std::min(ceiling, bound->reserveCeiling(partial, enough));
  return ceiling < enough;
}

inline void LevelSearch::publish(Worker& w) {
  addRelaxed(shared_.settled, w.unpublished);
  w.unpublished = 0.0;
}

inline void LevelSearch::settle(Worker& w, double stacks) {
  w.settled += stacks;
  w.unpublished += stacks;
  if (++w.settlements % kPublishEvery == 0) publish(w);
}

inline void LevelSearch::raiseBest(double reserve) {
  double best = shared_.bestReserve.load();
  while (reserve > best && !shared_.bestReserve.compare_exchange_weak(best, reserve)) {
  }
}

}  // namespace plyfail::design
