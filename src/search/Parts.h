#pragma once
// A search spread over machines: each part searches its share of the
// chunks of every ply count and writes what it decided in a small text
// file; merging the parts gives the result that one search would give.
//
// The file, line by line (every number as C's printf writes it; reserve
// factors in hexadecimal, %a, so that they are read back exactly):
//
//   plyfail-design part 2           the format's version
//   problem 0123456789abcdef        the problem's key: merged parts must agree
//   share I N                       the I-th of N shares (1-based, N <= 256)
//   level P complete C settled S stacks K analyses A entries E [undecided U]
//                                   C: 1 when the share was searched to the
//                                   end, exactly when S, the share of its
//                                   stacks settled, is 1; U: the stacks of
//                                   the share that only an unconverged
//                                   buckling factor kept out (written when
//                                   there are any)
//   entry R C a1,a2,...             E times: reserve factor R (%a), carries
//                                   every case C (0 or 1), the half's angles
//                                   as positions in the list, bottom (outer)
//                                   ply first
//   ...                             one level block per ply count searched,
//                                   fewest first; none after a level that is
//                                   not complete (the search stops there)
//   end
//   checksum 0123456789abcdef       FNV-1a (64 bits) of every line above,
//                                   each with its line feed
//
// No line is longer than 1024 characters; a carriage return before a line
// feed is not part of the line. A part travels between machines and
// folders, so a file is evidence, not truth: search/PartCheck.h reads one
// for a problem and checks it whole.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// The shares a search can be spread over: the chunks of a ply count, which
// the parts deal out between them.
inline constexpr int kMaxShares = 256;

struct PartEntry {
  std::vector<int> half;
  bool carries = false;
  double reserve = 0.0;
  int line = 0;  // where the file holds it (0: not read from a file)
};

// What a part decided of one ply count: its best stacks (every stack of
// its share that could be among the best of all), the stacks it analysed
// and whether its share was searched to the end.
struct PartLevel {
  int plies = 0;
  bool complete = true;
  double settled = 1.0;
  long long stacks = 0;
  long long analyses = 0;
  long long undecided = 0;
  std::vector<PartEntry> entries;
  int line = 0;  // where the file holds it (0: not read from a file)
};

struct PartResult {
  int part = 1;  // 1-based
  int parts = 1;
  std::uint64_t problem = 0;
  std::vector<PartLevel> levels;  // in the order searched
};

// A key of everything that decides a search's result: the material, the
// loads, the requirement, the space and its rules, the number listed.
std::uint64_t problemKey(const Problem& problem, const SearchControl& control);

void writePart(std::ostream& out, const PartResult& part);

// What a part may hold for the problem it is read for, checked line by line
// as it is read, before anything is allocated from what the file says.
struct PartLimits {
  std::uint64_t problem = 0;  // the key the file must give
  int angles = 64;            // angle positions are 0 to angles - 1
  int top = 5;                // entries per ply count at most
  int fewestPlies = 2;        // the ply counts of its levels
  int mostPlies = kMaxPlies;
};
// Reads a part: every line of the format with every number in range, the
// key and the checksum. Throws std::runtime_error naming the line and what
// is wrong with it ("line 7: the angle position 4 is past the 4 angles").
PartResult readPart(std::istream& in, const PartLimits& limits);

}  // namespace plyfail::design
