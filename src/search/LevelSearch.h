#pragma once
// The search of one ply count: its stacks dealt out in chunks to the
// threads, the most promising chunks first, each stack ranked or ruled out
// by its analyses, each partial half by the bounds.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "bounds/Bound.h"
#include "evaluation/Evaluate.h"
#include "search/FirstCaseTrails.h"
#include "search/Parts.h"
#include "search/Ranking.h"
#include "search/SearchControl.h"
#include "search/Shared.h"
#include "stacks/Problem.h"
#include "stacks/Space.h"

namespace plyfail::design {

// What the search of a ply count (or of one part's share of it) settled.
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
inline constexpr int kChunks = kMaxShares;

class LevelSearch {
 public:
  // The stacks of 2 * halfPlies plies; `carryingOnly`: only those that
  // carry every case may rank; `byCounts`: one stack per combination of
  // counts (orderFree). Counts the level's stacks (or lists its
  // combinations) as `shared`'s clock allows.
  LevelSearch(const Problem& p, const SearchControl& control, const Rules& rules, int halfPlies,
              bool carryingOnly, bool byCounts, Shared& shared);

  // Searches the chunks of part `part` of `parts` (0 of 1: all of them).
  [[nodiscard]] LevelOutcome run(int part = 0, int parts = 1);

 private:
  // A thread's own analysis, bounds, counts and list of the best.
  struct Worker {
    Worker(const Problem& p, const SearchControl& control, const Rules& rules, int halfPlies, bool withBounds,
           Shared& shared);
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
    FirstCaseTrails trails;   // the chunk's counts from every case it could start with
    long long scored = 0;     // stacks analysed, which the trails' kept factors are stamped with
    long long steps = 0;      // stacks and partial halves settled: the clock is read every few
    double lastReport = 0.0;  // of the progress display, in seconds
  };

  // The level in chunks (LevelSearch.cpp).
  void listCombinations();
  void countStacks();
  [[nodiscard]] std::vector<Worker> makeWorkers();
  [[nodiscard]] std::pair<std::vector<int>, std::size_t> promisingChunks(std::vector<Worker>& workers);
  void searchFirstChunks(std::vector<Worker>& workers, const std::vector<int>& order, std::size_t seeds,
                         int part, int parts, std::vector<char>& isSeed);
  [[nodiscard]] std::vector<TopList> searchSeedRound(std::vector<Worker>& workers, std::span<const int> round,
                                                     const TopList& seedList, int part, int parts);
  void chooseOwnChunks(const std::vector<int>& order, const std::vector<char>& isSeed, int part, int parts);
  void searchOwnChunks(std::vector<Worker>& workers);
  [[nodiscard]] LevelOutcome outcomeOf(const std::vector<Worker>& workers) const;
  void countInOrder(LevelOutcome& outcome) const;
  [[nodiscard]] double settledShare(bool complete, double settled, int chunksDone) const;

  // The stacks of one chunk (ChunkSearch.cpp).
  bool searchChunk(Worker& w, int c, TopList& list, bool reportsProgress);
  template <class Visit, class RuledOut>
  bool visitChunk(int c, Visit&& visit, RuledOut&& ruledOut);
  bool visitStack(Worker& w, TopList& list, const Half& half, bool reportsProgress, bool& stopped);
  bool passOver(Worker& w, const TopList& list, const Half& partial, bool reportsProgress, bool& stopped);
  bool halted(Worker& w, bool reportsProgress);
  // halted(), for the steps of the level's other files.
  bool haltedBeforeStep(Worker& w, bool reportsProgress);
  bool lookAheadDue(double now, bool reportsProgress);
  bool inSpace(Worker& w, const Half& half);
  void rank(Worker& w, TopList& list, const Half& half);
  bool score(Worker& w, const TopList& list, Entry& e);
  bool scoreCases(Worker& w, const TopList& list, Entry& e);
  void followTrails(Worker& w, const TopList& list, int from, long long analyses, long long undecided);
  int trailStack(Worker& w, const TopList& list, int from, long long& analyses, long long& undecided);
  [[nodiscard]] bool cannotRank(const Entry& e, bool failed, const TopList& list) const;
  bool ruledOut(Worker& w, const TopList& list, const Half& partial);
  void publish(Worker& w);
  void settle(Worker& w, double stacks);
  void raiseBest(double reserve);

  // Where the level stands, for the display (LevelProgress.cpp).
  void report(double now);

  const Problem& p_;
  const SearchControl& control_;
  const Rules& rules_;
  int halfPlies_;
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
  // The chunks searched first, in the order one thread searches them.
  std::vector<int> seedOrder_;
  // Per chunk and case tried first (chunk * cases + case): what it counted.
  std::vector<ChunkCount> counts_;
};

}  // namespace plyfail::design
