#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "design/Bound.h"
#include "design/Design.h"
#include "design/Evaluate.h"
#include "design/Space.h"

namespace plyfail::design {

namespace {

using Clock = std::chrono::steady_clock;

// A stack of the level being searched, as far as its analyses went.
struct Entry {
  Half half;
  bool carries = true;
  double reserve = std::numeric_limits<double>::infinity();
};

// The ranking: stacks that carry every case first, then the larger
// reserve factor, then the order of the list of angles, bottom ply first.
bool ranksBefore(const Entry& a, const Entry& b) {
  if (a.carries != b.carries) return a.carries;
  if (a.reserve != b.reserve) return a.reserve > b.reserve;
  return a.half < b.half;
}

// The best `size` entries offered so far, best first.
class TopList {
 public:
  explicit TopList(int size) : size_(static_cast<std::size_t>(size)) {}
  bool full() const { return entries_.size() >= size_; }
  const Entry& last() const { return entries_.back(); }
  const std::vector<Entry>& entries() const { return entries_; }
  void offer(const Entry& e) {
    if (full() && !ranksBefore(e, last())) return;
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, ranksBefore), e);
    if (entries_.size() > size_) entries_.pop_back();
  }

 private:
  std::size_t size_;
  std::vector<Entry> entries_;
};

// What the threads share while they search one ply count.
struct Shared {
  Clock::time_point start;
  Clock::time_point deadline;
  std::atomic<bool> stop{false};
  std::atomic<int> nextChunk{0};
  std::atomic<int> chunksDone{0};
  std::atomic<double> bestReserve{-1.0};  // for the progress display only
};

struct LevelOutcome {
  std::vector<Entry> top;
  bool complete = true;
  double settled = 1.0;
  long long stacks = 0;
  long long analyses = 0;
};

class LevelSearch {
 public:
  LevelSearch(const Problem& p, const Rules& rules, int size, bool carryingOnly, bool byCounts,
              Shared& shared)
      : p_(p),
        rules_(rules),
        size_(size),
        carryingOnly_(carryingOnly),
        shared_(shared),
        level_(rules, size, std::max(1, p.threads) * 32) {
    if (byCounts) {
      bool complete = true;
      representatives_ = countRepresentatives(
          rules, size, [&shared] { return Clock::now() >= shared.deadline; }, complete);
      if (!complete) {
        // Out of time before the combinations were all listed: nothing of
        // this ply count is settled.
        representatives_.clear();
        shared.stop = true;
      }
      const int n = static_cast<int>(representatives_.size());
      chunkLength_ = std::max(1, n / (std::max(1, p.threads) * 32));
      chunks_ = (n + chunkLength_ - 1) / chunkLength_;
      byCounts_ = true;
    } else {
      chunks_ = level_.chunkCount();
    }
  }

  LevelOutcome run() {
    const int threads = std::clamp(p_.threads, 1, std::max(1, chunks_));
    std::vector<Worker> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) workers.emplace_back(p_, size_, !byCounts_ && p_.bounds);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
      helpers.emplace_back([&, t] { work(workers[static_cast<std::size_t>(t)], false); });
    work(workers[0], true);
    for (std::thread& helper : helpers) helper.join();

    // Each worker kept every stack of its own that could be among the best
    // of all, so the merged list does not depend on who searched what.
    LevelOutcome outcome;
    TopList top(p_.top);
    for (const Worker& w : workers) {
      for (const Entry& e : w.top.entries()) top.offer(e);
      outcome.stacks += w.stacks;
      outcome.analyses += w.analyses;
    }
    outcome.top = top.entries();
    const int done = shared_.chunksDone.load();
    outcome.complete = !shared_.stop.load() && done == chunks_;
    outcome.settled = chunks_ == 0 ? (outcome.complete ? 1.0 : 0.0) : static_cast<double>(done) / chunks_;
    return outcome;
  }

 private:
  struct Worker {
    Worker(const Problem& p, int size, bool withBounds) : evaluator(p), top(p.top) {
      if (withBounds) bounds = partialBounds(p, size, p.roundingAllowance);
    }
    Evaluator evaluator;
    TopList top;
    std::vector<std::unique_ptr<PartialBound>> bounds;
    long long stacks = 0;
    long long analyses = 0;
    int firstCase = 0;  // the case that last ruled a stack out: it is tried first
  };

  template <class Visit, class RuledOut>
  bool visitChunk(int c, Visit&& visit, RuledOut&& ruledOut) {
    if (!byCounts_) return level_.visit(c, visit, ruledOut);
    const std::size_t begin = static_cast<std::size_t>(c) * static_cast<std::size_t>(chunkLength_);
    const std::size_t end = std::min(representatives_.size(), begin + static_cast<std::size_t>(chunkLength_));
    for (std::size_t i = begin; i < end; ++i) {
      if (!visit(representatives_[i])) return false;
    }
    return true;
  }

  void work(Worker& w, bool reportsProgress) {
    Clock::time_point lastReport = Clock::now();
    for (int c = shared_.nextChunk++; c < chunks_; c = shared_.nextChunk++) {
      const bool finished = visitChunk(
          c,
          [&](const Half& half) {
            if (shared_.stop.load(std::memory_order_relaxed)) return false;
            const Clock::time_point now = Clock::now();
            if (now >= shared_.deadline) {
              shared_.stop = true;
              return false;
            }
            if (reportsProgress && p_.progress && now - lastReport >= std::chrono::milliseconds(100)) {
              lastReport = now;
              report(now);
            }
            ++w.stacks;
            Entry e;
            e.half = half;
            if (score(w, e)) {
              w.top.offer(e);
              if (e.carries || !carryingOnly_) raiseBest(e.reserve);
            }
            return true;
          },
          [&](const Half& partial) { return ruledOut(w, partial); });
      if (!finished) return;
      ++shared_.chunksDone;
    }
  }

  // Analyses the cases of e's stack until it is settled; false when the
  // stack cannot be among the best (it fails a case where only stacks that
  // carry count, or its reserve so far already ranks it below the worker's
  // whole list). Its reserve can only fall with more cases, and a case it
  // fails stays failed, so nothing that could rank among the best is dropped.
  bool score(Worker& w, Entry& e) {
    w.evaluator.setStack(e.half);
    const bool firstOnly = p_.requirement == Requirement::FirstPly;
    const int cases = static_cast<int>(p_.loadCases.size());
    for (int i = 0; i < cases; ++i) {
      const int k = (w.firstCase + i) % cases;
      const CaseFactors f = w.evaluator.analyse(k, firstOnly);
      ++w.analyses;
      const float factor = requiredFactor(f, p_.requirement);
      const double reserve =
          std::isnan(factor) ? -std::numeric_limits<double>::infinity() : factor / p_.safetyFactor;
      if (!(factor >= p_.safetyFactor)) e.carries = false;
      e.reserve = std::min(e.reserve, reserve);
      bool out = carryingOnly_ && !e.carries;
      if (!out && w.top.full()) {
        const Entry& last = w.top.last();
        out = (!e.carries && last.carries) || (e.reserve < last.reserve && (last.carries || !e.carries));
      }
      if (out) {
        w.firstCase = k;
        return false;
      }
    }
    return true;
  }

  // Whether no completion of `partial` can be among the best. Every one's
  // reserve factor is at most the bounds' ceiling: it cannot carry when the
  // ceiling is below 1, and it ranks below the worker's last listed stack
  // when the ceiling is below that stack's reserve (strictly, so that an
  // equal reserve, which the order of the angles would rank, is kept).
  // `enough` is the largest ceiling that rules the partial half out.
  bool ruledOut(Worker& w, const Half& partial) {
    if (w.bounds.empty()) return false;
    double enough = -std::numeric_limits<double>::infinity();
    if (carryingOnly_) enough = 1.0;
    if (w.top.full()) {
      const Entry& last = w.top.last();
      enough = std::max(enough, last.carries ? std::max(1.0, last.reserve) : std::min(1.0, last.reserve));
    }
    if (!(enough > -std::numeric_limits<double>::infinity())) return false;
    double ceiling = std::numeric_limits<double>::infinity();
    for (const std::unique_ptr<PartialBound>& bound : w.bounds)
      ceiling = std::min(ceiling, bound->reserveCeiling(partial, enough));
    return ceiling < enough;
  }

  void raiseBest(double reserve) {
    double best = shared_.bestReserve.load();
    while (reserve > best && !shared_.bestReserve.compare_exchange_weak(best, reserve)) {
    }
  }

  void report(Clock::time_point now) {
    Progress progress;
    progress.plies = 2 * size_;
    progress.settled = chunks_ == 0 ? 1.0 : static_cast<double>(shared_.chunksDone.load()) / chunks_;
    progress.bestReserve = shared_.bestReserve.load();
    progress.seconds = std::chrono::duration<double>(now - shared_.start).count();
    p_.progress(progress);
  }

  const Problem& p_;
  const Rules& rules_;
  int size_;
  bool carryingOnly_;
  Shared& shared_;
  Level level_;
  bool byCounts_ = false;
  std::vector<Half> representatives_;
  int chunkLength_ = 1;
  int chunks_ = 0;
};

std::vector<Laminate> describeAll(const Problem& p, const std::vector<Entry>& entries, bool carryingOnly) {
  Evaluator evaluator(p);
  std::vector<Laminate> laminates;
  for (const Entry& e : entries) {
    if (carryingOnly && !e.carries) continue;
    laminates.push_back(describe(p, e.half, evaluator));
  }
  return laminates;
}

}  // namespace

bool orderFree(const Problem& p) {
  return std::all_of(p.loadCases.begin(), p.loadCases.end(), [](const Vector6& load) {
    return load(4) == 0.0f && load(5) == 0.0f && load(6) == 0.0f;
  });
}

Result design(const Problem& p) {
  if (const auto reason = checkProblem(p)) throw std::invalid_argument(*reason);
  Shared shared;
  shared.start = Clock::now();
  // A year stands for any longer limit, which the clock could not hold.
  const double limit = std::min(p.timeLimit, 365.0 * 24 * 3600);
  shared.deadline =
      shared.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
  const Rules rules(p);

  Result result;
  result.byCounts = orderFree(p);
  const int first = p.exactPlies ? *p.exactPlies / 2 : 1;
  const int last = p.exactPlies ? *p.exactPlies / 2 : p.maxPlies / 2;
  for (int size = first; size <= last; ++size) {
    result.plies = 2 * size;
    result.provenBelow = 2 * size;
    if (!rules.countsPossible(size)) continue;
    // Below the last ply count only the stacks that carry every case count;
    // at the last, the strongest are listed whether they carry or not.
    const bool carryingOnly = size < last;
    shared.nextChunk = 0;
    shared.chunksDone = 0;
    shared.bestReserve = -1.0;
    LevelSearch search(p, rules, size, carryingOnly, result.byCounts, shared);
    const LevelOutcome outcome = search.run();
    result.analyses += outcome.analyses;
    result.stacks = outcome.stacks;
    result.settled = outcome.settled;
    const bool found = !outcome.top.empty() && outcome.top.front().carries;
    if (!outcome.complete) {
      result.status = Status::TimeLimit;
      result.laminates = describeAll(p, outcome.top, !p.exactPlies);
      break;
    }
    if (p.exactPlies) {
      result.status = Status::Ranked;
      result.laminates = describeAll(p, outcome.top, false);
      break;
    }
    if (found) {
      result.status = Status::Optimum;
      result.laminates = describeAll(p, outcome.top, true);
      break;
    }
    if (size == last) {
      result.status = Status::NoneCarries;
      result.provenBelow = 2 * size + 2;
      result.laminates = describeAll(p, outcome.top, false);
    }
  }
  if (p.exactPlies && result.laminates.empty() && result.status != Status::TimeLimit)
    result.status = Status::Ranked;
  if (!p.exactPlies && result.status == Status::Optimum && result.laminates.empty()) {
    // Every ply count was empty under the rules.
    result.status = Status::NoneCarries;
    result.provenBelow = p.maxPlies + 2;
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - shared.start).count();
  return result;
}

}  // namespace plyfail::design
