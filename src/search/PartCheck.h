#pragma once
// A part file is evidence, not truth: before --merge or merge_design()
// uses any of it, a part is read whole for the problem it is merged for and
// checked, its format and version, its problem's key, its checksum and
// every number in range (search/Parts.h), its levels the ply counts that
// the search goes through in turn, and every entry it lists analysed again:
// a stack of the search's space whose reserve factor and verdict are what
// its analysis gives, bit for bit. So no corrupted or forged entry can be
// listed, written to LAMINATE or decide a claim.

#include <cstddef>
#include <istream>

#include "search/Parts.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// What a part of `problem` may hold (the key, the angles, the top, the
// ply counts).
[[nodiscard]] PartLimits partLimits(const Problem& problem);

// The largest file that a part of `problem` can be, in bytes: a larger one
// is refused unread.
[[nodiscard]] std::size_t largestPart(const Problem& problem);

// Reads and checks one part for `problem` (a problem that checkProblem
// accepts, its angles as LAMINATE keeps them). Throws std::runtime_error
// naming the line and the reason ("line 6: the reserve factor ... is not
// what the analysis of the stack gives ...").
[[nodiscard]] PartResult readCheckedPart(std::istream& in, const Problem& problem);

}  // namespace plyfail::design
