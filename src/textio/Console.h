#pragma once
// The three console streams of a run, injectable so that tests and fuzzers
// can drive a whole run in one process.

#include <iosfwd>

#include "textio/LineChannel.h"

namespace plyfail {

struct Console {
  LineChannel& in;    // unit 5: every typed line is one record
  std::ostream& out;  // unit 6: prompts, messages, listings
  std::ostream& err;  // fatal messages
};

}  // namespace plyfail
