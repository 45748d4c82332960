#pragma once
// How the design tests that check answers search: a few laminates listed,
// on two threads, with no time limit to speak of (the answer is under test,
// not the clock: a sanitizer build runs many times slower).

#include "search/SearchControl.h"

namespace plyfail::testing {

inline design::SearchControl answerControl() {
  design::SearchControl c;
  c.top = 4;
  c.threads = 2;
  c.timeLimit = 1e9;
  return c;
}

}  // namespace plyfail::testing
