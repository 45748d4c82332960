// A ply count in chunks: counted, dealt out to the workers, the most
// promising chunks searched first, the workers' lists merged.

#include "search/LevelSearch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <tuple>

#include "search/ShareOut.h"

namespace plyfail::design {

namespace {

// The chunks searched first, in rounds of this many side by side: each
// round starts from the best stacks of the rounds before. A fixed number,
// so that what is analysed does not depend on how many threads share them.
constexpr std::size_t kSeedRound = 8;

// Partial counts of the stacks of a level kept at most, for its total and
// for the completions of the prefixes that the bounds rule out.
constexpr std::size_t kCountedStates = std::size_t{1} << 18;

}  // namespace

LevelSearch::Worker::Worker(const Problem& p, const SearchControl& control, const Rules& rules, int halfPlies,
                            bool withBounds, Shared& shared)
    : evaluator(p, shared.interrupt), top(control.top), trails(static_cast<int>(p.loadCases.size())) {
  if (withBounds) bounds = partialBounds(p, halfPlies, p.roundingAllowance);
  if (withBounds || p.maxCoupling)
    counter.emplace(rules, halfPlies, kCountedStates, [&shared] { return shared.expired(); });
}

LevelSearch::LevelSearch(const Problem& p, const SearchControl& control, const Rules& rules, int halfPlies,
                         bool carryingOnly, bool byCounts, Shared& shared)
    : p_(p),
      control_(control),
      rules_(rules),
      halfPlies_(halfPlies),
      carryingOnly_(carryingOnly),
      shared_(shared),
      level_(rules, halfPlies, kChunks) {
  if (byCounts) {
    listCombinations();
  } else {
    countStacks();
  }
}

// One stack per combination of counts, the combinations dealt out in
// chunks of equal length.
void LevelSearch::listCombinations() {
  bool complete = true;
  representatives_ = countRepresentatives(
      rules_, halfPlies_, [this] { return shared_.expired(); }, complete);
  if (!complete) {
    // Out of time before the combinations were all listed: nothing of
    // this ply count is settled.
    representatives_.clear();
    shared_.stop = true;
  }
  const int n = static_cast<int>(representatives_.size());
  chunkLength_ = std::max(1, n / kChunks);
  chunks_ = (n + chunkLength_ - 1) / chunkLength_;
  byCounts_ = true;
  total_ = static_cast<double>(representatives_.size());
}

// Every stack, in the level's own chunks; their number counted, not listed.
void LevelSearch::countStacks() {
  chunks_ = level_.chunkCount();
  total_ = countHalves(rules_, halfPlies_, kCountedStates, [this] { return shared_.expired(); });
}

LevelOutcome LevelSearch::run(int part, int parts) {
  std::vector<Worker> workers = makeWorkers();
  counts_.assign(static_cast<std::size_t>(chunks_) * p_.loadCases.size(), ChunkCount{});
  // With bounds, the chunks whose first plies promise most are searched
  // first (searchFirstChunks), by every part alike; each other chunk
  // starts from their best stacks, so that its bounds rule out at once
  // what cannot rank. What a chunk analyses then depends on the chunk
  // alone: the stacks counted are the same for any number of threads or
  // parts.
  std::vector<int> order;
  std::size_t seeds = 0;
  if (!workers.front().bounds.empty()) std::tie(order, seeds) = promisingChunks(workers);
  std::vector<char> isSeed(static_cast<std::size_t>(chunks_), 0);
  searchFirstChunks(workers, order, seeds, part, parts, isSeed);
  workers.front().top.offerAll(seedEntries_);
  if (order.empty()) {
    for (int c = 0; c < chunks_; ++c) order.push_back(c);
  }
  chooseOwnChunks(order, isSeed, part, parts);
  if (seedDone_) searchOwnChunks(workers);
  return outcomeOf(workers);
}

std::vector<LevelSearch::Worker> LevelSearch::makeWorkers() {
  std::vector<Worker> workers;
  const int threads = std::clamp(control_.threads, 1, std::max(1, chunks_));
  threads_ = threads;
  workers.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t)
    workers.emplace_back(p_, control_, rules_, halfPlies_, !byCounts_ && p_.bounds, shared_);
  return workers;
}

// Every chunk, those whose first plies have the highest ceilings first
// (the first of equals first), and how many of them may be searched
// first: a sixteenth at most, so that most of the work is shared. The
// ceilings (with a plate, a buckling solve each) are computed on every
// worker at once; stopped before they are all known, none is searched
// first and the order is left empty.
std::pair<std::vector<int>, std::size_t> LevelSearch::promisingChunks(std::vector<Worker>& workers) {
  std::vector<std::pair<double, int>> ceilings(static_cast<std::size_t>(chunks_));
  std::atomic<bool> stopped{false};
  shareOut(workers, chunks_, [&](Worker& w, int c, bool first) {
    if (haltedBeforeStep(w, first)) {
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

// The first `seeds` chunks of `order`, in rounds of kSeedRound side by
// side, until they give a full list; their best stacks (seedEntries_) are
// where every other chunk starts.
void LevelSearch::searchFirstChunks(std::vector<Worker>& workers, const std::vector<int>& order,
                                    std::size_t seeds, int part, int parts, std::vector<char>& isSeed) {
  TopList seedList(control_.top);
  seedDone_ = !shared_.stopAsked();
  for (std::size_t begin = 0; seedDone_ && begin < seeds && !seedList.full(); begin += kSeedRound) {
    const std::span<const int> round(order.data() + begin, std::min(kSeedRound, seeds - begin));
    const std::vector<TopList> lists = searchSeedRound(workers, round, seedList, part, parts);
    for (std::size_t i = 0; i < round.size(); ++i) {
      isSeed[static_cast<std::size_t>(round[i])] = 1;
      seedOrder_.push_back(round[i]);
      seedList.offerAll(lists[i].entries());
    }
  }
  seedEntries_ = seedList.entries();
}

// One round of the first chunks, each from the list of the rounds before.
// Every part searches them; only a chunk of its own counts its stacks.
std::vector<TopList> LevelSearch::searchSeedRound(std::vector<Worker>& workers, std::span<const int> round,
                                                  const TopList& seedList, int part, int parts) {
  std::vector<TopList> lists(round.size(), seedList);
  std::atomic<bool> finished{true};
  shareOut(workers, static_cast<int>(round.size()), [&](Worker& w, int i, bool first) {
    const int c = round[static_cast<std::size_t>(i)];
    const long long before = w.stacks;
    const bool done = searchChunk(w, c, lists[static_cast<std::size_t>(i)], first);
    if (c % parts != part) w.stacks = before;
    if (!done) finished = false;
    return done;
  });
  seedDone_ = finished.load();
  return lists;
}

// The chunks of this part not searched first, in the order of their
// promise when it is known: the most promising (and often the longest)
// first, so that the threads end together and the best stacks come early.
void LevelSearch::chooseOwnChunks(const std::vector<int>& order, const std::vector<char>& isSeed, int part,
                                  int parts) {
  for (const int c : order) {
    if (c % parts == part && isSeed[static_cast<std::size_t>(c)] == 0) mine_.push_back(c);
  }
}

void LevelSearch::searchOwnChunks(std::vector<Worker>& workers) {
  shareOut(workers, static_cast<int>(mine_.size()), [&](Worker& w, int i, bool first) {
    // The chunk's own list, from the first chunks' best: the stacks that
    // could rank among the best of all, whatever the other chunks hold.
    TopList list(control_.top);
    list.offerAll(seedEntries_);
    const bool finished = searchChunk(w, mine_[static_cast<std::size_t>(i)], list, first);
    w.top.offerAll(list.entries());
    if (finished) ++shared_.chunksDone;
    return finished;
  });
}

// Each worker kept every stack of its own that could be among the best of
// all, so the merged list does not depend on who searched what.
LevelOutcome LevelSearch::outcomeOf(const std::vector<Worker>& workers) const {
  LevelOutcome outcome;
  TopList top(control_.top);
  double settled = 0.0;
  for (const Worker& w : workers) {
    top.offerAll(w.top.entries());
    outcome.stacks += w.stacks;
    settled += w.settled;
  }
  outcome.top = top.entries();
  countInOrder(outcome);
  const int done = shared_.chunksDone.load();
  outcome.complete = !shared_.stop.load() && seedDone_ && done == static_cast<int>(mine_.size());
  outcome.settled = settledShare(outcome.complete, settled, done);
  return outcome;
}

// The analyses and undecided stacks of the chunks, added up in the order
// one thread searches them, each from the case the chunk before it left:
// what one thread counts, whoever searched each chunk.
void LevelSearch::countInOrder(LevelOutcome& outcome) const {
  const std::size_t cases = p_.loadCases.size();
  int firstCase = 0;
  const auto add = [&](int c) {
    const ChunkCount& count =
        counts_[static_cast<std::size_t>(c) * cases + static_cast<std::size_t>(firstCase)];
    // Not searched (the search stopped first).
    if (!count.known) return;
    outcome.analyses += count.analyses;
    outcome.undecided += count.undecided;
    firstCase = count.nextCase;
  };
  for (const int c : seedOrder_) add(c);
  for (const int c : mine_) add(c);
}

// The share of the stacks settled, each once: analysed to the end or ruled
// out. Without a count of them, the share of the chunks finished. Whole
// only when the level is complete.
double LevelSearch::settledShare(bool complete, double settled, int chunksDone) const {
  if (complete) return 1.0;
  double share = 0.0;
  if (total_ > 0.0) {
    share = std::min(settled / total_, 1.0);
  } else {
    share = chunks_ == 0 ? 0.0 : static_cast<double>(chunksDone) / chunks_;
  }
  return share >= 1.0 ? std::nextafter(1.0, 0.0) : share;
}

}  // namespace plyfail::design
