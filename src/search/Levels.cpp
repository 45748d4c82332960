#include "search/Levels.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "search/Design.h"
#include "search/Listing.h"
#include "search/LookAhead.h"

namespace plyfail::design {

namespace {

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

// One search over the counts, from the first to the last, into a result.
class LevelRun {
 public:
  LevelRun(const Problem& p, const SearchControl& control, Shared& shared, const LevelSource& source)
      : p_(p),
        control_(control),
        shared_(shared),
        source_(source),
        rules_(p),
        first_(p.exactPlies ? *p.exactPlies / 2 : 1),
        last_(p.exactPlies ? *p.exactPlies / 2 : p.maxPlies / 2) {}

  Result run(bool lookAheadAllowed) {
    result_.byCounts = orderFree(p_);
    claims().oneCount = p_.exactPlies.has_value();
    if (lookAheadAllowed && !p_.exactPlies) allowLookAhead();
    for (int halfPlies = first_; halfPlies <= last_; ++halfPlies) {
      if (searchCount(halfPlies)) break;
    }
    if (claims().undecidedAt > 0) settleUndecided(result_);
    ahead_.finish();
    result_.seconds = shared_.seconds();
    return std::move(result_);
  }

 private:
  Claims& claims() { return result_.claims; }

  // Lets a worker start the look ahead (once) at its time.
  void allowLookAhead() {
    shared_.lookAheadAt = kLookAheadAt * control_.timeLimit;
    shared_.lookAhead = [this](int halfPlies, bool showsProgress) {
      if (control_.threads <= 1) {
        lookAhead(p_, control_, rules_, result_.byCounts, halfPlies, showsProgress, shared_, ahead_);
        return;
      }
      // On a thread of its own beside the workers, so that none of them
      // waits for it at the end of a count; joined (finish()) before
      // `ahead_` is read. Asked for once, by one worker, and the workers
      // of a count are joined before anything else touches `ahead_`.
      ahead_.thread = std::thread([this, halfPlies] {
        lookAhead(p_, control_, rules_, result_.byCounts, halfPlies, false, shared_, ahead_);
      });
    };
  }

  // The stacks of 2 * halfPlies plies; true when the search ends there.
  bool searchCount(int halfPlies) {
    result_.plies = 2 * halfPlies;
    standAt(Status::Optimum, halfPlies);
    if (!rules_.countsPossible(halfPlies)) {
      if (halfPlies == last_) endWithoutStacks(halfPlies);
      return false;
    }
    // Below the last ply count only the stacks that carry every case count;
    // at the last, the strongest are listed whether they carry or not.
    const bool carryingOnly = halfPlies < last_;
    shared_.beginLevel();
    const LevelOutcome outcome = source_(halfPlies, carryingOnly, result_.byCounts, shared_);
    takeCounts(halfPlies, outcome);
    return ends(halfPlies, outcome);
  }

  // Below the first count searched, nothing is known with --plies; without
  // it, every count below the one searched has been completed.
  void standAt(Status status, int halfPlies) {
    result_.status = status;
    claims().plies = 2 * halfPlies;
    if (!claims().oneCount) claims().failsBelow = 2 * halfPlies;
  }

  // The last count, which the rules leave without a stack.
  void endWithoutStacks(int halfPlies) {
    result_.settled = 1.0;
    claims().settled = 1.0;
    claims().complete = true;
    if (p_.exactPlies) {
      result_.status = Status::Ranked;
    } else {
      result_.status = Status::NoneCarries;
      claims().noneCarriesUpTo = 2 * halfPlies;
    }
  }

  // What the count's outcome settled, in the result's counts and claims.
  void takeCounts(int halfPlies, const LevelOutcome& outcome) {
    result_.analyses += outcome.analyses;
    result_.stacks = outcome.stacks;
    result_.settled = outcome.settled;
    claims().settled = outcome.settled;
    claims().complete = outcome.complete;
    if (outcome.undecided > 0) countUndecided(halfPlies, outcome);
    const bool found = !outcome.top.empty() && outcome.top.front().carries;
    claims().carrierFound = found;
    claims().fewestProven = found && !claims().oneCount;
  }

  // Stacks that may carry: the count is not settled, whatever else is.
  void countUndecided(int halfPlies, const LevelOutcome& outcome) {
    if (claims().undecidedAt == 0) claims().undecidedAt = 2 * halfPlies;
    claims().complete = false;
    const double undecidedShare =
        outcome.stacks > 0 ? static_cast<double>(outcome.undecided) / static_cast<double>(outcome.stacks)
                           : 1.0;
    claims().settled = std::min(std::nextafter(1.0, 0.0), std::max(0.0, claims().settled - undecidedShare));
  }

  // Whether the count ends the search, and if so with what status and
  // which laminates listed.
  bool ends(int halfPlies, const LevelOutcome& outcome) {
    if (!outcome.complete) {
      endStopped(outcome);
      return true;
    }
    if (p_.exactPlies) {
      result_.status = Status::Ranked;
      result_.laminates = listed(outcome.top, false);
      return true;
    }
    if (claims().carrierFound) {
      result_.status = Status::Optimum;
      result_.laminates = listed(outcome.top, true);
      return true;
    }
    if (halfPlies == last_) {
      result_.status = Status::NoneCarries;
      claims().noneCarriesUpTo = 2 * halfPlies;
      result_.laminates = listed(outcome.top, false);
    }
    return false;
  }

  // Stopped by the user or the time limit: the best found so far, or,
  // when none of them carries, what the look ahead found.
  void endStopped(const LevelOutcome& outcome) {
    const int signal = control_.interrupt != nullptr ? control_.interrupt->load() : 0;
    result_.status = signal != 0 ? Status::Interrupted : Status::TimeLimit;
    result_.signal = signal;
    ahead_.finish();
    const std::lock_guard<std::mutex> lock(ahead_.guard);
    if (!claims().carrierFound && ahead_.halfPlies > 0) {
      claims().carrierAhead = 2 * ahead_.halfPlies;
      result_.laminates = listed(ahead_.entries, true);
    } else {
      result_.laminates = listed(outcome.top, !p_.exactPlies);
    }
  }

  std::vector<Laminate> listed(const std::vector<Entry>& entries, bool carryingOnly) {
    return describeAll(p_, rules_, entries, carryingOnly, result_.byCounts, shared_);
  }

  const Problem& p_;
  const SearchControl& control_;
  Shared& shared_;
  const LevelSource& source_;
  const Rules rules_;
  const int first_, last_;  // the counts searched, in half plies
  Result result_;
  Ahead ahead_;  // after `result_`, which its thread reads
};

}  // namespace

void startClock(const SearchControl& control, Shared& shared) {
  shared.start = Shared::Clock::now();
  shared.interrupt = control.interrupt;
  shared.clock = control.clock;
  shared.limit = control.timeLimit;
}

Result runLevels(const Problem& p, const SearchControl& control, Shared& shared, const LevelSource& source,
                 bool lookAheadAllowed) {
  return LevelRun(p, control, shared, source).run(lookAheadAllowed);
}

}  // namespace plyfail::design
