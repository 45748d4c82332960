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
#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// What a part of `problem` searched under `control` may hold (the key, the
// angles, the top, the ply counts).
[[nodiscard]] PartLimits partLimits(const Problem& problem, const SearchControl& control);

// The largest file that a part of a search under `control` can be, in
// bytes: a larger one is refused unread.
[[nodiscard]] std::size_t largestPart(const SearchControl& control);

// Reads and checks one part for `problem` searched under `control` (a
// problem and control that checkSearch accepts, its angles as LAMINATE
// keeps them); the analyses look at control.interrupt. Throws std::runtime_error
// naming the line and the reason ("line 6: the reserve factor ... is not
// what the analysis of the stack gives ...").
[[nodiscard]] PartResult readCheckedPart(std::istream& in, const Problem& problem,
                                         const SearchControl& control);

}  // namespace plyfail::design
