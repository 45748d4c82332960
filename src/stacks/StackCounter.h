#pragma once
// How many halves of one ply count the rules allow, counted without listing
// them, and how many of them begin with a given prefix.

#include <cstddef>
#include <functional>
#include <memory>

#include "stacks/Half.h"
#include "stacks/Rules.h"

namespace plyfail::design {

// How many halves of `halfPlies` plies the rules allow, the coupling aside,
// counted without listing them: a count over the plies placed so far,
// keeping of them only what the rules still ask about (the last angle and
// its run, whether it waits for its partner, each pair's difference and
// each angle's count up to its minimum). Below 0 when that takes more than
// `maxStates` states, or when `expired` (asked now and then; may be empty)
// says to stop first. Exact up to 2^53.
double countHalves(const Rules& rules, int halfPlies, std::size_t maxStates = std::size_t{1} << 18,
                   const std::function<bool()>& expired = {});

// The same count, kept for a level so that the completions of any prefix
// can be had: the stacks settled when a prefix is ruled out whole.
class StackCounter {
 public:
  // `expired` (may be empty) is asked now and then while new states are
  // counted: when it says yes, the count is given up (as with too many
  // states). It must outlive the counter.
  StackCounter(const Rules& rules, int halfPlies, std::size_t maxStates = std::size_t{1} << 18,
               std::function<bool()> expired = {});
  ~StackCounter();
  StackCounter(StackCounter&&) noexcept;
  // The halves the rules allow (< 0: more states than allowed).
  double total();
  // The halves that the rules allow and begin with `prefix`, a prefix that
  // the rules allow so far (< 0: more states than allowed).
  double completions(const Half& prefix);

 private:
  class Memo;
  std::unique_ptr<Memo> memo_;
};

}  // namespace plyfail::design
