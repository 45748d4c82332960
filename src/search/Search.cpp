#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "bounds/Bound.h"
#include "evaluation/Buckling.h"
#include "evaluation/Evaluate.h"
#include "evaluation/Stiffness.h"
#include "search/Design.h"
#include "search/Parts.h"
#include "stacks/Space.h"

namespace plyfail::design {

namespace {

using Clock = std::chrono::steady_clock;

// atomic<double>::fetch_add of C++20, written out: not every C++ library
// that builds the programs has it yet.
void addRelaxed(std::atomic<double>& total, double amount) {
  double seen = total.load(std::memory_order_relaxed);
  while (!total.compare_exchange_weak(seen, seen + amount, std::memory_order_relaxed)) {
  }
}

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
  // A stack offered again (from another list that holds it) is kept once.
  void offer(const Entry& e) {
    if (full() && !ranksBefore(e, last())) return;
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), e, ranksBefore);
    if (at != entries_.begin() && (at - 1)->half == e.half) return;
    entries_.insert(at, e);
    if (entries_.size() > size_) entries_.pop_back();
  }

 private:
  std::size_t size_;
  std::vector<Entry> entries_;
};

// What the threads share while they search one ply count.
struct Shared {
  Clock::time_point start;
  double limit = 0.0;             // seconds of search
  std::function<double()> clock;  // the problem's, or empty for the steady clock
  const std::atomic<int>* interrupt = nullptr;
  const std::atomic<bool>* cancelled = nullptr;  // set by the search a look ahead works beside
  std::atomic<bool> stop{false};
  std::atomic<int> chunksDone{0};
  std::atomic<double> bestReserve{-1.0};  // for the progress display only
  // Written by every thread now and then: on a cache line of its own, so
  // that the flags every step reads are not thrown out with it.
  alignas(64) std::atomic<double> settled{0.0};  // stacks of the ply count settled, for the display
  double levelStart = 0.0;                       // seconds
  alignas(64) std::atomic<int> carriers{0};      // stacks of the ply count found to carry every case
  int enoughCarriers = 0;                        // stop once this many carry (0: never)
  // The look ahead (lookAhead below): asked for once, from a searching
  // thread, when the clock reads lookAheadAt and no stack of the ply count
  // being searched carries yet; by a thread that does not show the
  // progress, unless it is the only one (which then shows the look
  // ahead's: `showsProgress`). Empty: none.
  std::function<void(int size, bool showsProgress)> lookAhead;
  double lookAheadAt = std::numeric_limits<double>::infinity();
  std::atomic<bool> lookedAhead{false};

  double seconds() const {
    if (clock) return clock();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  // The user asked to stop, or a thread found the search must: cheap
  // enough to ask at every step.
  bool stopAsked() {
    if (stop.load(std::memory_order_relaxed)) return true;
    if (interrupt != nullptr && interrupt->load(std::memory_order_relaxed) != 0) stop = true;
    if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) stop = true;
    return stop.load(std::memory_order_relaxed);
  }
  // The user or the time limit: the search stops as it would at the limit.
  // Once true, true for the rest of the search.
  bool expired() {
    if (stopAsked()) return true;
    if (seconds() >= limit) stop = true;
    return stop.load(std::memory_order_relaxed);
  }
};

struct LevelOutcome {
  std::vector<Entry> top;
  bool complete = true;
  double settled = 1.0;
  long long stacks = 0;
  long long analyses = 0;
  // Stacks that may carry every case but for a buckling factor that did
  // not converge: the count's claims cannot rule them out.
  long long undecided = 0;
};

// The chunks that the threads (and the parts of a search spread over
// machines) deal out: a fixed number, so that what is analysed does not
// depend on how many share the work; the most shares a search can have.
constexpr int kChunks = kMaxShares;

// Settled stacks are published every so many settlements (a partial half
// ruled out settles many at once), so that the threads do not contend for
// the counter.
constexpr long long kPublishEvery = 256;

// The clock is read at every eighth stack or partial half settled (the
// stop flag at each): a partial half ruled out can take well under the
// clock's own cost.
constexpr long long kStepsPerClockRead = 8;

// The chunks searched first, in rounds of this many side by side: each
// round starts from the best stacks of the rounds before. A fixed number,
// so that what is analysed does not depend on how many threads share them.
constexpr std::size_t kSeedRound = 8;

// Runs job(worker, i, first) for every i in [0, n) once, on every worker
// at once (`first`: the calling thread's, which shows the progress), until
// the jobs are done or one returns false.
template <class Worker, class Job>
void shareOut(std::vector<Worker>& workers, int n, Job&& job) {
  std::atomic<int> next{0};
  std::atomic<bool> halted{false};
  auto take = [&](Worker& w, bool first) {
    for (int i = next++; i < n && !halted.load(); i = next++) {
      if (!job(w, i, first)) halted = true;
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t used = std::min(workers.size(), static_cast<std::size_t>(std::max(n, 1)));
  for (std::size_t t = 1; t < used; ++t) helpers.emplace_back([&, t] { take(workers[t], false); });
  take(workers.front(), true);
  for (std::thread& helper : helpers) helper.join();
}

class LevelSearch {
 public:
  LevelSearch(const Problem& p, const SearchControl& control, const Rules& rules, int size, bool carryingOnly,
              bool byCounts, Shared& shared)
      : p_(p),
        control_(control),
        rules_(rules),
        size_(size),
        carryingOnly_(carryingOnly),
        shared_(shared),
        level_(rules, size, kChunks) {
    if (byCounts) {
      bool complete = true;
      representatives_ = countRepresentatives(
          rules, size, [&shared] { return shared.expired(); }, complete);
      if (!complete) {
        // Out of time before the combinations were all listed: nothing of
        // this ply count is settled.
        representatives_.clear();
        shared.stop = true;
      }
      const int n = static_cast<int>(representatives_.size());
      chunkLength_ = std::max(1, n / kChunks);
      chunks_ = (n + chunkLength_ - 1) / chunkLength_;
      byCounts_ = true;
      total_ = static_cast<double>(representatives_.size());
    } else {
      chunks_ = level_.chunkCount();
      total_ = countHalves(rules, size, std::size_t{1} << 18, [&shared] { return shared.expired(); });
    }
  }

  // Searches the chunks of part `part` of `parts` (1 of 1: all of them).
  LevelOutcome run(int part = 0, int parts = 1) {
    std::vector<Worker> workers;
    const int threads = std::clamp(control_.threads, 1, std::max(1, chunks_));
    threads_ = threads;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
      workers.emplace_back(p_, control_, rules_, size_, !byCounts_ && p_.bounds, shared_);

    // With bounds, the chunks whose first plies promise most are searched
    // first, in rounds of kSeedRound side by side, until they give a full
    // list (a sixteenth of the chunks at most), by every part alike; each
    // other chunk starts from their best stacks, so that its bounds rule out
    // at once what cannot rank. What a chunk analyses then depends on the
    // chunk alone: the stacks counted are the same for any number of threads
    // or parts.
    std::vector<int> order;
    std::size_t seeds = 0;
    if (!workers.front().bounds.empty()) std::tie(order, seeds) = promisingChunks(workers);
    TopList seedList(control_.top);
    std::vector<char> isSeed(static_cast<std::size_t>(chunks_), 0);
    seedDone_ = !shared_.stopAsked();
    for (std::size_t begin = 0; seedDone_ && begin < seeds && !seedList.full(); begin += kSeedRound) {
      const std::size_t round = std::min(kSeedRound, seeds - begin);
      std::vector<TopList> lists(round, seedList);
      std::atomic<bool> finished{true};
      shareOut(workers, static_cast<int>(round), [&](Worker& w, int i, bool first) {
        const int c = order[begin + static_cast<std::size_t>(i)];
        const long long before = w.stacks;
        const bool done = searchChunk(w, c, lists[static_cast<std::size_t>(i)], first);
        if (c % parts != part) w.stacks = before;
        if (!done) finished = false;
        return done;
      });
      seedDone_ = finished.load();
      for (std::size_t i = 0; i < round; ++i) {
        isSeed[static_cast<std::size_t>(order[begin + i])] = 1;
        for (const Entry& e : lists[i].entries()) seedList.offer(e);
      }
    }
    seedEntries_ = seedList.entries();
    for (const Entry& e : seedEntries_) workers.front().top.offer(e);
    // The rest in the order of their promise, when it is known: the most
    // promising (and often the longest) first, so that the threads end
    // together and the best stacks come early.
    if (order.empty()) {
      for (int c = 0; c < chunks_; ++c) order.push_back(c);
    }
    for (const int c : order) {
      if (c % parts == part && isSeed[static_cast<std::size_t>(c)] == 0) mine_.push_back(c);
    }
    if (seedDone_) {
      shareOut(workers, static_cast<int>(mine_.size()), [&](Worker& w, int i, bool first) {
        // The chunk's own list, from the first chunks' best: the stacks that
        // could rank among the best of all, whatever the other chunks hold.
        TopList list(control_.top);
        for (const Entry& e : seedEntries_) list.offer(e);
        const bool finished = searchChunk(w, mine_[static_cast<std::size_t>(i)], list, first);
        for (const Entry& e : list.entries()) w.top.offer(e);
        if (finished) ++shared_.chunksDone;
        return finished;
      });
    }

    // Each worker kept every stack of its own that could be among the best
    // of all, so the merged list does not depend on who searched what.
    LevelOutcome outcome;
    TopList top(control_.top);
    double settled = 0.0;
    for (const Worker& w : workers) {
      for (const Entry& e : w.top.entries()) top.offer(e);
      outcome.stacks += w.stacks;
      outcome.analyses += w.analyses;
      outcome.undecided += w.undecided;
      settled += w.settled;
    }
    outcome.top = top.entries();
    const int done = shared_.chunksDone.load();
    outcome.complete = !shared_.stop.load() && seedDone_ && done == static_cast<int>(mine_.size());
    // The share of the stacks settled, each once: analysed to the end or
    // ruled out. Without a count of them, the share of the chunks finished.
    if (outcome.complete) {
      outcome.settled = 1.0;
    } else if (total_ > 0.0) {
      outcome.settled = std::min(settled / total_, 1.0);
    } else {
      outcome.settled = chunks_ == 0 ? 0.0 : static_cast<double>(done) / chunks_;
    }
    if (!outcome.complete && outcome.settled >= 1.0) outcome.settled = std::nextafter(1.0, 0.0);
    return outcome;
  }

 private:
  struct Worker {
    Worker(const Problem& p, const SearchControl& control, const Rules& rules, int size, bool withBounds,
           Shared& shared)
        : evaluator(p, shared.interrupt), top(control.top) {
      if (withBounds) bounds = partialBounds(p, size, p.roundingAllowance);
      if (withBounds || p.maxCoupling)
        counter.emplace(rules, size, std::size_t{1} << 18, [&shared] { return shared.expired(); });
    }
    Evaluator evaluator;
    TopList top;
    std::vector<std::unique_ptr<PartialBound>> bounds;
    long long stacks = 0;  // that meet every rule
    // Visited or ruled out as a prefix: those and the ones the coupling
    // limit rules out.
    double settled = 0.0;
    double unpublished = 0;               // settled, not yet added to the shared count
    long long settlements = 0;            // calls of settle()
    std::optional<StackCounter> counter;  // the completions of a prefix that the bounds rule out
    long long analyses = 0;
    long long undecided = 0;  // stacks kept out only by an unconverged buckling factor
    int firstCase = 0;        // the case that last ruled a stack out: it is tried first
    long long steps = 0;      // stacks and partial halves settled: the clock is read every few
    double lastReport = 0.0;  // of the progress display, in seconds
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

  // Whether the search must stop, asked at every stack and every partial
  // half: the stop flag each time, the clock (and the progress display)
  // every kStepsPerClockRead.
  bool halted(Worker& w, bool reportsProgress) {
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
    if (reportsProgress && control_.progress && now - w.lastReport >= 0.1) {
      w.lastReport = now;
      publish(w);
      report(now);
    }
    if (now >= shared_.lookAheadAt && shared_.lookAhead && (!reportsProgress || threads_ == 1) &&
        shared_.carriers.load() == 0 && !shared_.lookedAhead.exchange(true))
      shared_.lookAhead(size_, reportsProgress);
    return false;
  }

  // Every stack of chunk c, ranked in `list`; false when the search was
  // stopped first.
  bool searchChunk(Worker& w, int c, TopList& list, bool reportsProgress) {
    bool stopped = false;
    const bool finished = visitChunk(
        c,
        [&](const Half& half) {
          if (halted(w, reportsProgress)) {
            stopped = true;
            return false;
          }
          settle(w, 1.0);
          if (!byCounts_ && !rules_.couplingAllowed(half)) return true;
          if (p_.minStiffness.any()) {
            w.evaluator.setStack(half);
            if (!meetsStiffness(p_, w.evaluator.stack())) return true;
          }
          ++w.stacks;
          Entry e;
          e.half = half;
          if (score(w, list, e)) {
            if (e.carries) shared_.carriers.fetch_add(1, std::memory_order_relaxed);
            list.offer(e);
            if (e.carries || !carryingOnly_) raiseBest(e.reserve);
          }
          return true;
        },
        [&](const Half& partial) {
          // Stopped: this partial half and every one after it are passed
          // over unsettled, at once.
          if (stopped || halted(w, reportsProgress)) {
            stopped = true;
            return true;
          }
          // No completion can meet the coupling limit, or none can rank.
          if (!rules_.couplingExceeded(partial, {}, size_) && !ruledOut(w, list, partial)) return false;
          // Every completion of the prefix is settled with it.
          if (w.counter) settle(w, std::max(0.0, w.counter->completions(partial)));
          return true;
        });
    publish(w);
    return finished && !stopped;
  }

  void publish(Worker& w) {
    addRelaxed(shared_.settled, w.unpublished);
    w.unpublished = 0.0;
  }

  void settle(Worker& w, double stacks) {
    w.settled += stacks;
    w.unpublished += stacks;
    if (++w.settlements % kPublishEvery == 0) publish(w);
  }

  // Every chunk, those whose first plies have the highest ceilings first
  // (the first of equals first), and how many of them may be searched
  // first: a sixteenth at most, so that most of the work is shared. The
  // ceilings (with a plate, a buckling solve each) are computed on every
  // worker at once; stopped before they are all known, none is searched
  // first and the order is left empty.
  std::pair<std::vector<int>, std::size_t> promisingChunks(std::vector<Worker>& workers) {
    std::vector<std::pair<double, int>> ceilings(static_cast<std::size_t>(chunks_));
    std::atomic<bool> stopped{false};
    shareOut(workers, chunks_, [&](Worker& w, int c, bool first) {
      if (halted(w, first)) {
        stopped = true;
        return false;
      }
      const Half prefix = level_.chunkPrefix(c);
      double ceiling = std::numeric_limits<double>::infinity();
      for (const std::unique_ptr<PartialBound>& bound : w.bounds)
        ceiling = std::min(ceiling, bound->reserveCeiling(prefix, -std::numeric_limits<double>::infinity()));
      // A ceiling that is not a number promises nothing.
      ceilings[static_cast<std::size_t>(c)] = {
          std::isnan(ceiling) ? -std::numeric_limits<double>::infinity() : ceiling, c};
      return true;
    });
    if (stopped.load()) return {{}, 0};
    std::stable_sort(ceilings.begin(), ceilings.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> order;
    for (const auto& ceiling : ceilings) order.push_back(ceiling.second);
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, chunks_ / 16));
    return {order, std::min(wanted, order.size())};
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
  bool score(Worker& w, const TopList& list, Entry& e) {
    w.evaluator.setStack(e.half);
    const bool firstOnly = p_.requirement == Requirement::FirstPly;
    const int cases = static_cast<int>(p_.loadCases.size());
    bool failed = false;     // some case proven not carried
    bool undecided = false;  // some case carried or not as its unconverged buckling factor is
    const auto leave = [&](int k) {
      w.firstCase = k;
      if (undecided && !failed) ++w.undecided;
      return false;
    };
    for (int i = 0; i < cases; ++i) {
      const int k = (w.firstCase + i) % cases;
      const CaseFactors f = w.evaluator.analyse(k, firstOnly);
      ++w.analyses;
      const double reserve = caseReserve(p_, f);
      if (!caseCarried(p_, f)) {
        e.carries = false;
        if (caseUndecided(p_, f)) {
          undecided = true;
        } else {
          failed = true;
        }
      }
      e.reserve = std::min(e.reserve, reserve);
      bool out = carryingOnly_ && failed;
      if (!out && list.full()) {
        const Entry& last = list.last();
        out = (!e.carries && last.carries) || (e.reserve < last.reserve && (last.carries || !e.carries));
      }
      if (out) return leave(k);
    }
    if (carryingOnly_ && !e.carries) return leave(w.firstCase);
    if (undecided && !failed) ++w.undecided;
    return true;
  }

  // Whether no completion of `partial` can be among the best. Every one's
  // reserve factor is at most the bounds' ceiling: it cannot carry when the
  // ceiling is below 1, and it ranks below the list's last stack
  // when the ceiling is below that stack's reserve (strictly, so that an
  // equal reserve, which the order of the angles would rank, is kept).
  // `enough` is the largest ceiling that rules the partial half out.
  bool ruledOut(Worker& w, const TopList& list, const Half& partial) {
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

  void raiseBest(double reserve) {
    double best = shared_.bestReserve.load();
    while (reserve > best && !shared_.bestReserve.compare_exchange_weak(best, reserve)) {
    }
  }

  void report(double now) {
    Progress progress;
    progress.plies = 2 * size_;
    progress.done = shared_.settled.load();
    progress.total = total_;
    if (total_ > 0.0) {
      progress.settled = std::min(progress.done / total_, 1.0);
    } else {
      progress.settled = chunks_ == 0 ? 1.0 : static_cast<double>(shared_.chunksDone.load()) / chunks_;
    }
    progress.bestReserve = shared_.bestReserve.load();
    progress.seconds = now;
    const double levelSeconds = now - shared_.levelStart;
    if (levelSeconds > 0.0) progress.rate = progress.done / levelSeconds;
    if (total_ >= 0.0 && progress.rate > 0.0)
      progress.secondsLeft = std::max(0.0, total_ - progress.done) / progress.rate;
    control_.progress(progress);
  }

  const Problem& p_;
  const SearchControl& control_;
  const Rules& rules_;
  int size_;
  bool carryingOnly_;
  Shared& shared_;
  Level level_;
  bool byCounts_ = false;
  std::vector<Half> representatives_;
  int chunkLength_ = 1;
  int chunks_ = 0;
  int threads_ = 1;       // the workers of run()
  double total_ = -1.0;   // the stacks (or combinations) of the ply count; < 0 unknown
  bool seedDone_ = true;  // the chunks searched first were searched to the end
  std::vector<Entry> seedEntries_;
  std::vector<int> mine_;  // the other chunks of this part
};

// Steps of the search for the order of smallest coupling of one listed
// combination of counts: enough to finish it for the spaces of ordinary
// rules, bounded so that the listing never waits long on one.
constexpr long long kOrderBudget = 2'000'000;

std::vector<Laminate> describeAll(const Problem& p, const Rules& rules, const std::vector<Entry>& entries,
                                  bool carryingOnly, bool byCounts, Shared& shared) {
  Evaluator evaluator(p, shared.interrupt);
  std::vector<Laminate> laminates;
  for (const Entry& e : entries) {
    if (carryingOnly && !e.carries) continue;
    Half half = e.half;
    bool smallest = false;
    if (byCounts) {
      // The factors do not depend on the order: of the orders of these
      // counts that meet the rules, the one an engineer would lay up, with
      // the least bending-twisting coupling.
      std::array<int, 64> counts{};
      for (const std::uint8_t a : half.plies()) ++counts[a];
      const Order order =
          orderOf(rules, std::span<const int>(counts.data(), static_cast<std::size_t>(rules.angleCount())),
                  half.size, true, kOrderBudget, [&shared] { return shared.expired(); });
      if (order.found) half = order.half;
      smallest = order.found && order.exact;
    }
    Laminate l = describe(p, half, evaluator);
    const CouplingRatios ratios = rules.coupling().of(half.plies());
    l.d16Ratio = ratios.d16;
    l.d26Ratio = ratios.d26;
    l.orderByCoupling = byCounts;
    l.smallestCoupling = smallest;
    laminates.push_back(std::move(l));
  }
  return laminates;
}

}  // namespace

bool orderFree(const Problem& p) {
  // A plate's buckling and D's stiffness depend on the order of the plies.
  if (p.plate || p.minStiffness.bending()) return false;
  return std::all_of(p.loadCases.begin(), p.loadCases.end(), [](const Vector6& load) {
    return load(4) == 0.0f && load(5) == 0.0f && load(6) == 0.0f;
  });
}

namespace {

// Where the outcome of each ply count comes from: a search of its chunks
// (of one part), or the files of the parts.
using LevelSource = std::function<LevelOutcome(int size, bool carryingOnly, bool byCounts, Shared& shared)>;

void startClock(const SearchControl& control, Shared& shared) {
  shared.start = Clock::now();
  shared.interrupt = control.interrupt;
  shared.clock = control.clock;
  shared.limit = control.timeLimit;
}

// Carrying stacks of more plies than the count being proven, found by a
// look ahead: the listing when the proof runs out of time first.
struct Ahead {
  std::mutex guard;
  int size = 0;  // half plies; 0: none found
  std::vector<Entry> entries;
  std::thread thread;  // with more than one worker, the look ahead's own
  std::atomic<bool> cancel{false};
  // Stops the look ahead and waits for it: what it found so far stands.
  void finish() {
    cancel = true;
    if (thread.joinable()) thread.join();
  }
  ~Ahead() { finish(); }
};

// When the clock reads this share of the time limit and no stack of the
// count being proven carries yet, one thread looks ahead for a while, at
// most this other share, while the others go on proving.
constexpr double kLookAheadAt = 0.25;
constexpr double kLookAheadShare = 0.2;

// The look ahead: the counts above `proving`, up to the largest, searched
// for stacks that carry every case, by bisection (a count where some carry
// within its time is tried lower, one where none is found higher), each
// count given half of the time that is left, the largest first. What it
// finds proves nothing; it is listed only if the proof stops first.
void lookAhead(const Problem& p, const SearchControl& control, const Rules& rules, bool byCounts, int proving,
               bool showsProgress, Shared& main, Ahead& ahead) {
  const double end = std::min(main.limit, main.seconds() + kLookAheadShare * main.limit);
  SearchControl one = control;
  one.threads = 1;
  if (!showsProgress) one.progress = {};
  int low = proving + 1, high = p.maxPlies / 2;
  bool top = true;
  while (low <= high && !main.stopAsked()) {
    const int size = top ? high : low + (high - low) / 2;
    const double now = main.seconds();
    if (now >= end || ahead.cancel.load()) return;
    bool carries = false;
    if (rules.countsPossible(size)) {
      Shared s;
      s.start = main.start;
      s.clock = main.clock;
      s.interrupt = main.interrupt;
      s.cancelled = &ahead.cancel;
      s.limit = now + (end - now) / 2;
      s.levelStart = now;
      s.enoughCarriers = control.top;
      LevelSearch search(p, one, rules, size, true, byCounts, s);
      const LevelOutcome outcome = search.run();
      carries = !outcome.top.empty() && outcome.top.front().carries;
      if (carries) {
        const std::lock_guard<std::mutex> lock(ahead.guard);
        ahead.size = size;
        ahead.entries = outcome.top;
      }
    }
    if (carries) {
      high = size - 1;
      top = false;
    } else if (top) {
      --high;  // no count above carries within its time: the next lower is the top
      if (!rules.countsPossible(size)) continue;
      return;
    } else {
      low = size + 1;
    }
  }
}

// What an ended search can still claim once some stacks of a count could
// not be decided (their buckling factor did not converge): nothing that
// they could contradict.
void settleUndecided(Result& result) {
  Claims& claims = result.claims;
  // Undecided stacks of the listed count leave its ranking open, not the
  // proof that fewer plies fail.
  if (claims.undecidedAt < claims.plies) claims.fewestProven = false;
  claims.noneCarriesUpTo = 0;
  if (claims.failsBelow > claims.undecidedAt) claims.failsBelow = claims.undecidedAt;
  if (result.status == Status::Optimum || result.status == Status::Ranked ||
      result.status == Status::NoneCarries)
    result.status = Status::Undecided;
}

// The ply counts in turn, fewest first, as far as the outcomes decide.
// `lookAheadAllowed`: a search of every share (not a part, nor a merge).
Result runLevels(const Problem& p, const SearchControl& control, Shared& shared, const LevelSource& source,
                 bool lookAheadAllowed = false) {
  const Rules rules(p);
  Result result;
  Ahead ahead;  // after `result`, which its thread reads
  result.byCounts = orderFree(p);
  Claims& claims = result.claims;
  claims.oneCount = p.exactPlies.has_value();
  const int first = p.exactPlies ? *p.exactPlies / 2 : 1;
  const int last = p.exactPlies ? *p.exactPlies / 2 : p.maxPlies / 2;
  if (lookAheadAllowed && !p.exactPlies) {
    shared.lookAheadAt = kLookAheadAt * control.timeLimit;
    shared.lookAhead = [&](int size, bool showsProgress) {
      if (control.threads <= 1) {
        lookAhead(p, control, rules, result.byCounts, size, showsProgress, shared, ahead);
        return;
      }
      // On a thread of its own beside the workers, so that none of them
      // waits for it at the end of a count; joined (finish()) before
      // `ahead` is read. Asked for once, by one worker, and the workers
      // of a count are joined before anything else touches `ahead`.
      ahead.thread = std::thread(
          [&, size] { lookAhead(p, control, rules, result.byCounts, size, false, shared, ahead); });
    };
  }
  // Below the first count searched, nothing is known with --plies; without
  // it, every count below the one searched has been completed.
  auto stop = [&](Status status, int size) {
    result.status = status;
    claims.plies = 2 * size;
    if (!claims.oneCount) claims.failsBelow = 2 * size;
  };
  for (int size = first; size <= last; ++size) {
    result.plies = 2 * size;
    stop(Status::Optimum, size);
    if (!rules.countsPossible(size)) {
      if (size == last) {
        result.settled = 1.0;
        claims.settled = 1.0;
        claims.complete = true;
        if (p.exactPlies) {
          result.status = Status::Ranked;
        } else {
          result.status = Status::NoneCarries;
          claims.noneCarriesUpTo = 2 * size;
        }
      }
      continue;
    }
    // Below the last ply count only the stacks that carry every case count;
    // at the last, the strongest are listed whether they carry or not.
    const bool carryingOnly = size < last;
    shared.chunksDone = 0;
    shared.bestReserve = -1.0;
    shared.settled = 0;
    shared.carriers = 0;
    shared.levelStart = shared.seconds();
    const LevelOutcome outcome = source(size, carryingOnly, result.byCounts, shared);
    result.analyses += outcome.analyses;
    result.stacks = outcome.stacks;
    result.settled = outcome.settled;
    claims.settled = outcome.settled;
    claims.complete = outcome.complete;
    if (outcome.undecided > 0) {
      // Stacks that may carry: the count is not settled, whatever else is.
      if (claims.undecidedAt == 0) claims.undecidedAt = 2 * size;
      claims.complete = false;
      const double undecidedShare =
          outcome.stacks > 0 ? static_cast<double>(outcome.undecided) / static_cast<double>(outcome.stacks)
                             : 1.0;
      claims.settled = std::min(std::nextafter(1.0, 0.0), std::max(0.0, claims.settled - undecidedShare));
    }
    const bool found = !outcome.top.empty() && outcome.top.front().carries;
    claims.carrierFound = found;
    claims.fewestProven = found && !claims.oneCount;
    if (!outcome.complete) {
      const int signal = control.interrupt != nullptr ? control.interrupt->load() : 0;
      result.status = signal != 0 ? Status::Interrupted : Status::TimeLimit;
      result.signal = signal;
      ahead.finish();
      const std::lock_guard<std::mutex> lock(ahead.guard);
      if (!found && ahead.size > 0) {
        claims.carrierAhead = 2 * ahead.size;
        result.laminates = describeAll(p, rules, ahead.entries, true, result.byCounts, shared);
      } else {
        result.laminates = describeAll(p, rules, outcome.top, !p.exactPlies, result.byCounts, shared);
      }
      break;
    }
    if (p.exactPlies) {
      result.status = Status::Ranked;
      result.laminates = describeAll(p, rules, outcome.top, false, result.byCounts, shared);
      break;
    }
    if (found) {
      result.status = Status::Optimum;
      result.laminates = describeAll(p, rules, outcome.top, true, result.byCounts, shared);
      break;
    }
    if (size == last) {
      result.status = Status::NoneCarries;
      claims.noneCarriesUpTo = 2 * size;
      result.laminates = describeAll(p, rules, outcome.top, false, result.byCounts, shared);
    }
  }
  if (claims.undecidedAt > 0) settleUndecided(result);
  ahead.finish();
  result.seconds = shared.seconds();
  return result;
}

Entry entryOf(const PartEntry& e) {
  Entry entry;
  entry.half.size = static_cast<int>(e.half.size());
  for (std::size_t k = 0; k < e.half.size(); ++k) entry.half.angle[k] = static_cast<std::uint8_t>(e.half[k]);
  entry.carries = e.carries;
  entry.reserve = e.reserve;
  return entry;
}

PartEntry partEntryOf(const Entry& e) {
  PartEntry entry;
  entry.half.assign(e.half.angle.begin(), e.half.angle.begin() + e.half.size);
  entry.carries = e.carries;
  entry.reserve = e.reserve;
  return entry;
}

}  // namespace

Result design(const Problem& p, const SearchControl& control) {
  if (const auto reason = checkSearch(p, control)) throw std::invalid_argument(*reason);
  Shared shared;
  startClock(control, shared);
  const Rules rules(p);
  return runLevels(
      p, control, shared,
      [&](int size, bool carryingOnly, bool byCounts, Shared& s) {
        LevelSearch search(p, control, rules, size, carryingOnly, byCounts, s);
        return search.run();
      },
      true);
}

PartResult designPart(const Problem& p, const SearchControl& control, int part, int parts) {
  if (const auto reason = checkSearch(p, control)) throw std::invalid_argument(*reason);
  if (parts < 1 || part < 1 || part > parts || parts > kMaxShares)
    throw std::invalid_argument("--part: give I/N with 1 <= I <= N <= " + std::to_string(kMaxShares));
  Shared shared;
  startClock(control, shared);
  const Rules rules(p);
  PartResult result;
  result.part = part;
  result.parts = parts;
  result.problem = problemKey(p, control);
  runLevels(p, control, shared, [&](int size, bool carryingOnly, bool byCounts, Shared& s) {
    LevelSearch search(p, control, rules, size, carryingOnly, byCounts, s);
    const LevelOutcome outcome = search.run(part - 1, parts);
    PartLevel level;
    level.plies = 2 * size;
    level.complete = outcome.complete;
    level.settled = outcome.settled;
    level.stacks = outcome.stacks;
    level.analyses = outcome.analyses;
    level.undecided = outcome.undecided;
    for (const Entry& e : outcome.top) level.entries.push_back(partEntryOf(e));
    result.levels.push_back(std::move(level));
    return outcome;
  });
  return result;
}

Result mergeParts(const Problem& p, const SearchControl& control, const std::vector<PartResult>& parts) {
  if (const auto reason = checkSearch(p, control)) throw std::invalid_argument(*reason);
  if (parts.empty()) throw std::invalid_argument("--merge: give the files of the parts");
  const int count = parts.front().parts;
  std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
  const std::uint64_t key = problemKey(p, control);
  for (const PartResult& part : parts) {
    const std::string which = "part " + std::to_string(part.part) + "/" + std::to_string(part.parts);
    if (part.problem != key)
      throw std::invalid_argument(which +
                                  " was searched for another problem (the options or the data files differ)");
    if (part.parts != count)
      throw std::invalid_argument(which + " is of a search in " + std::to_string(part.parts) +
                                  " parts, the first file's of one in " + std::to_string(count));
    if (seen[static_cast<std::size_t>(part.part)]++ > 0)
      throw std::invalid_argument(which + " is given twice");
  }
  for (int i = 1; i <= count; ++i) {
    if (seen[static_cast<std::size_t>(i)] == 0)
      throw std::invalid_argument("part " + std::to_string(i) + "/" + std::to_string(count) + " is missing");
  }
  Shared shared;
  startClock(control, shared);
  return runLevels(p, control, shared, [&](int size, bool, bool, Shared&) {
    LevelOutcome outcome;
    TopList top(control.top);
    double settled = 0.0;
    for (const PartResult& part : parts) {
      const auto level = std::find_if(part.levels.begin(), part.levels.end(),
                                      [size](const PartLevel& l) { return l.plies == 2 * size; });
      if (level == part.levels.end())
        throw std::invalid_argument("part " + std::to_string(part.part) + "/" + std::to_string(part.parts) +
                                    " did not search the stacks of " + std::to_string(2 * size) + " plies");
      for (const PartEntry& e : level->entries) top.offer(entryOf(e));
      outcome.stacks += level->stacks;
      outcome.analyses += level->analyses;
      outcome.undecided += level->undecided;
      outcome.complete = outcome.complete && level->complete;
      settled += level->settled;
    }
    outcome.top = top.entries();
    outcome.settled = outcome.complete ? 1.0 : std::min(settled, std::nextafter(1.0, 0.0));
    return outcome;
  });
}

}  // namespace plyfail::design
