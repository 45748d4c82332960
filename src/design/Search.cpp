#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "design/Bound.h"
#include "design/Buckling.h"
#include "design/Design.h"
#include "design/Evaluate.h"
#include "design/Parts.h"
#include "design/Space.h"
#include "design/Stiffness.h"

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
  Clock::time_point deadline;
  const std::atomic<int>* interrupt = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<int> nextChunk{0};
  std::atomic<int> chunksDone{0};
  std::atomic<double> bestReserve{-1.0};  // for the progress display only
  std::atomic<double> settled{0.0};       // stacks of the ply count settled, for the display
  Clock::time_point levelStart;

  // The time limit or the user: the search stops as it would at the limit.
  bool expired(Clock::time_point now) const {
    return now >= deadline || (interrupt != nullptr && interrupt->load(std::memory_order_relaxed) != 0);
  }
};

struct LevelOutcome {
  std::vector<Entry> top;
  bool complete = true;
  double settled = 1.0;
  long long stacks = 0;
  long long analyses = 0;
};

// The chunks that the threads (and the parts of a search spread over
// machines) deal out: a fixed number, so that what is analysed does not
// depend on how many share the work; the most shares a search can have.
constexpr int kChunks = kMaxShares;

// Settled stacks are published in batches, so that the threads do not
// contend for the counter at every stack.
constexpr double kPublishEvery = 64.0;

class LevelSearch {
 public:
  LevelSearch(const Problem& p, const Rules& rules, int size, bool carryingOnly, bool byCounts,
              Shared& shared)
      : p_(p),
        rules_(rules),
        size_(size),
        carryingOnly_(carryingOnly),
        shared_(shared),
        level_(rules, size, kChunks) {
    if (byCounts) {
      bool complete = true;
      representatives_ = countRepresentatives(
          rules, size, [&shared] { return shared.expired(Clock::now()); }, complete);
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
      total_ = countHalves(rules, size);
    }
  }

  // Searches the chunks of part `part` of `parts` (1 of 1: all of them).
  LevelOutcome run(int part = 0, int parts = 1) {
    std::vector<Worker> workers;
    const int threads = std::clamp(p_.threads, 1, std::max(1, chunks_));
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) workers.emplace_back(p_, rules_, size_, !byCounts_ && p_.bounds);

    // With bounds, the chunks whose first plies promise most are searched
    // first, in turn, until they give a full list (a few at most), by every
    // part alike; each other chunk starts from their best stacks, so that its
    // bounds rule out at once what cannot rank. What a chunk analyses then
    // depends on the chunk alone: the stacks counted are the same for any
    // number of threads or parts.
    std::vector<int> seeds;
    if (!workers.front().bounds.empty()) seeds = promisingChunks(workers.front());
    TopList seedList(p_.top);
    std::vector<char> isSeed(static_cast<std::size_t>(chunks_), 0);
    seedDone_ = true;
    for (const int c : seeds) {
      if (seedList.full()) break;
      Worker& w = workers.front();
      const long long before = w.stacks;
      isSeed[static_cast<std::size_t>(c)] = 1;
      seedDone_ = searchChunk(w, c, seedList, true);
      if (c % parts != part) w.stacks = before;
      if (!seedDone_) break;
    }
    seedEntries_ = seedList.entries();
    for (const Entry& e : seedEntries_) workers.front().top.offer(e);
    for (int c = 0; c < chunks_; ++c) {
      if (c % parts == part && isSeed[static_cast<std::size_t>(c)] == 0) mine_.push_back(c);
    }
    if (seedDone_) {
      std::vector<std::thread> helpers;
      for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&, t] { work(workers[static_cast<std::size_t>(t)], false); });
      work(workers[0], true);
      for (std::thread& helper : helpers) helper.join();
    }

    // Each worker kept every stack of its own that could be among the best
    // of all, so the merged list does not depend on who searched what.
    LevelOutcome outcome;
    TopList top(p_.top);
    double settled = 0.0;
    for (const Worker& w : workers) {
      for (const Entry& e : w.top.entries()) top.offer(e);
      outcome.stacks += w.stacks;
      outcome.analyses += w.analyses;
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
    Worker(const Problem& p, const Rules& rules, int size, bool withBounds) : evaluator(p), top(p.top) {
      if (withBounds) bounds = partialBounds(p, size, p.roundingAllowance);
      if (withBounds || p.maxCoupling) counter.emplace(rules, size);
    }
    Evaluator evaluator;
    TopList top;
    std::vector<std::unique_ptr<PartialBound>> bounds;
    long long stacks = 0;  // that meet every rule
    // Visited or ruled out as a prefix: those and the ones the coupling
    // limit rules out.
    double settled = 0.0;
    double unpublished = 0;               // settled, not yet added to the shared count
    std::optional<StackCounter> counter;  // the completions of a prefix that the bounds rule out
    long long analyses = 0;
    int firstCase = 0;                            // the case that last ruled a stack out: it is tried first
    Clock::time_point lastReport = Clock::now();  // of the progress display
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
    const int count = static_cast<int>(mine_.size());
    for (int i = shared_.nextChunk++; i < count; i = shared_.nextChunk++) {
      // The chunk's own list, from the first chunk's best: the stacks that
      // could rank among the best of all, whatever the other chunks hold.
      TopList list(p_.top);
      for (const Entry& e : seedEntries_) list.offer(e);
      const bool finished = searchChunk(w, mine_[static_cast<std::size_t>(i)], list, reportsProgress);
      for (const Entry& e : list.entries()) w.top.offer(e);
      if (!finished) return;
      ++shared_.chunksDone;
    }
  }

  // Every stack of chunk c, ranked in `list`; false when the search was
  // stopped first.
  bool searchChunk(Worker& w, int c, TopList& list, bool reportsProgress) {
    Clock::time_point& lastReport = w.lastReport;
    const bool finished = visitChunk(
        c,
        [&](const Half& half) {
          if (shared_.stop.load(std::memory_order_relaxed)) return false;
          const Clock::time_point now = Clock::now();
          if (shared_.expired(now)) {
            shared_.stop = true;
            return false;
          }
          if (reportsProgress && p_.progress && now - lastReport >= std::chrono::milliseconds(100)) {
            lastReport = now;
            report(now);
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
            list.offer(e);
            if (e.carries || !carryingOnly_) raiseBest(e.reserve);
          }
          return true;
        },
        [&](const Half& partial) {
          // No completion can meet the coupling limit, or none can rank.
          if (!rules_.couplingExceeded(partial, {}, size_) && !ruledOut(w, list, partial)) return false;
          // Every completion of the prefix is settled with it.
          if (w.counter) settle(w, std::max(0.0, w.counter->completions(partial)));
          return true;
        });
    shared_.settled.fetch_add(w.unpublished, std::memory_order_relaxed);
    w.unpublished = 0.0;
    return finished;
  }

  void settle(Worker& w, double stacks) {
    w.settled += stacks;
    w.unpublished += stacks;
    if (w.unpublished >= kPublishEvery) {
      shared_.settled.fetch_add(w.unpublished, std::memory_order_relaxed);
      w.unpublished = 0.0;
    }
  }

  // The chunks that may be searched first: those whose first plies have
  // the highest ceilings, highest first (the first of equals first), a
  // sixteenth of them at most so that most of the work is shared.
  std::vector<int> promisingChunks(Worker& w) {
    std::vector<std::pair<double, int>> ceilings;
    for (int c = 0; c < chunks_; ++c) {
      const Half prefix = level_.chunkPrefix(c);
      double ceiling = std::numeric_limits<double>::infinity();
      for (const std::unique_ptr<PartialBound>& bound : w.bounds)
        ceiling = std::min(ceiling, bound->reserveCeiling(prefix, -std::numeric_limits<double>::infinity()));
      // A ceiling that is not a number promises nothing.
      ceilings.push_back({std::isnan(ceiling) ? -std::numeric_limits<double>::infinity() : ceiling, c});
    }
    std::stable_sort(ceilings.begin(), ceilings.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> order;
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, chunks_ / 16));
    for (std::size_t i = 0; i < ceilings.size() && i < wanted; ++i) order.push_back(ceilings[i].second);
    return order;
  }

  // Analyses the cases of e's stack until it is settled; false when the
  // stack cannot be among the best (it fails a case where only stacks that
  // carry count, or its reserve so far already ranks it below the worker's
  // whole list). Its reserve can only fall with more cases, and a case it
  // fails stays failed, so nothing that could rank among the best is dropped.
  bool score(Worker& w, const TopList& list, Entry& e) {
    w.evaluator.setStack(e.half);
    const bool firstOnly = p_.requirement == Requirement::FirstPly;
    const int cases = static_cast<int>(p_.loadCases.size());
    for (int i = 0; i < cases; ++i) {
      const int k = (w.firstCase + i) % cases;
      const CaseFactors f = w.evaluator.analyse(k, firstOnly);
      ++w.analyses;
      const double reserve = caseReserve(p_, f);
      if (!caseCarried(p_, f)) e.carries = false;
      e.reserve = std::min(e.reserve, reserve);
      bool out = carryingOnly_ && !e.carries;
      if (!out && list.full()) {
        const Entry& last = list.last();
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

  void report(Clock::time_point now) {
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
    progress.seconds = std::chrono::duration<double>(now - shared_.start).count();
    const double levelSeconds = std::chrono::duration<double>(now - shared_.levelStart).count();
    if (levelSeconds > 0.0) progress.rate = progress.done / levelSeconds;
    if (total_ >= 0.0 && progress.rate > 0.0)
      progress.secondsLeft = std::max(0.0, total_ - progress.done) / progress.rate;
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
                                  bool carryingOnly, bool byCounts, const Shared& shared) {
  Evaluator evaluator(p);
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
                  half.size, true, kOrderBudget, [&shared] { return shared.expired(Clock::now()); });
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

void startClock(const Problem& p, Shared& shared) {
  shared.start = Clock::now();
  shared.interrupt = p.interrupt;
  // A year stands for any longer limit, which the clock could not hold.
  const double limit = std::min(p.timeLimit, 365.0 * 24 * 3600);
  shared.deadline =
      shared.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
}

// The ply counts in turn, fewest first, as far as the outcomes decide.
Result runLevels(const Problem& p, Shared& shared, const LevelSource& source) {
  const Rules rules(p);

  Result result;
  result.byCounts = orderFree(p);
  Claims& claims = result.claims;
  claims.oneCount = p.exactPlies.has_value();
  const int first = p.exactPlies ? *p.exactPlies / 2 : 1;
  const int last = p.exactPlies ? *p.exactPlies / 2 : p.maxPlies / 2;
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
    shared.nextChunk = 0;
    shared.chunksDone = 0;
    shared.bestReserve = -1.0;
    shared.settled = 0;
    shared.levelStart = Clock::now();
    const LevelOutcome outcome = source(size, carryingOnly, result.byCounts, shared);
    result.analyses += outcome.analyses;
    result.stacks = outcome.stacks;
    result.settled = outcome.settled;
    claims.settled = outcome.settled;
    claims.complete = outcome.complete;
    const bool found = !outcome.top.empty() && outcome.top.front().carries;
    claims.carrierFound = found;
    claims.fewestProven = found && !claims.oneCount;
    if (!outcome.complete) {
      const int signal = p.interrupt != nullptr ? p.interrupt->load() : 0;
      result.status = signal != 0 ? Status::Interrupted : Status::TimeLimit;
      result.signal = signal;
      result.laminates = describeAll(p, rules, outcome.top, !p.exactPlies, result.byCounts, shared);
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
  result.seconds = std::chrono::duration<double>(Clock::now() - shared.start).count();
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

Result design(const Problem& p) {
  if (const auto reason = checkProblem(p)) throw std::invalid_argument(*reason);
  Shared shared;
  startClock(p, shared);
  const Rules rules(p);
  return runLevels(p, shared, [&](int size, bool carryingOnly, bool byCounts, Shared& s) {
    LevelSearch search(p, rules, size, carryingOnly, byCounts, s);
    return search.run();
  });
}

PartResult designPart(const Problem& p, int part, int parts) {
  if (const auto reason = checkProblem(p)) throw std::invalid_argument(*reason);
  if (parts < 1 || part < 1 || part > parts || parts > kMaxShares)
    throw std::invalid_argument("--part: give I/N with 1 <= I <= N <= " + std::to_string(kMaxShares));
  Shared shared;
  startClock(p, shared);
  const Rules rules(p);
  PartResult result;
  result.part = part;
  result.parts = parts;
  result.problem = problemKey(p);
  runLevels(p, shared, [&](int size, bool carryingOnly, bool byCounts, Shared& s) {
    LevelSearch search(p, rules, size, carryingOnly, byCounts, s);
    const LevelOutcome outcome = search.run(part - 1, parts);
    PartLevel level;
    level.plies = 2 * size;
    level.complete = outcome.complete;
    level.settled = outcome.settled;
    level.stacks = outcome.stacks;
    level.analyses = outcome.analyses;
    for (const Entry& e : outcome.top) level.entries.push_back(partEntryOf(e));
    result.levels.push_back(std::move(level));
    return outcome;
  });
  return result;
}

Result mergeParts(const Problem& p, const std::vector<PartResult>& parts) {
  if (const auto reason = checkProblem(p)) throw std::invalid_argument(*reason);
  if (parts.empty()) throw std::invalid_argument("--merge: give the files of the parts");
  const int count = parts.front().parts;
  std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
  const std::uint64_t key = problemKey(p);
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
  startClock(p, shared);
  return runLevels(p, shared, [&](int size, bool, bool, Shared&) {
    LevelOutcome outcome;
    TopList top(p.top);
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
      outcome.complete = outcome.complete && level->complete;
      settled += level->settled;
    }
    outcome.top = top.entries();
    outcome.settled = outcome.complete ? 1.0 : std::min(settled, std::nextafter(1.0, 0.0));
    return outcome;
  });
}

}  // namespace plyfail::design
