#pragma once
// The lightest laminate that carries the loads: the search over the space
// of stacks, fewest plies first, with what it proves.

#include <optional>
#include <string>
#include <vector>

#include "evaluation/Result.h"
#include "search/Parts.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// Why the problem cannot be searched ("--angles: 45 is listed twice"), or
// nothing. Named after the option that sets the wrong value.
std::optional<std::string> checkProblem(const Problem& problem);
// Why the search cannot run so ("--top: at least 1"), or nothing.
std::optional<std::string> checkControl(const SearchControl& control);
// Both, in the order of the options' checks: the problem's rules, then
// the control, then whether each case is answered on the thinnest stacks.
std::optional<std::string> checkSearch(const Problem& problem, const SearchControl& control);

// Why a listed laminate of the result cannot be shown: a load case it does
// not answer in single precision ("--load: load case 2: no ply fails at a
// load factor that ..."), or nothing. checkProblem tries each case on the
// thinnest stacks; a thicker stack, failed in part, can still overflow.
std::optional<std::string> unansweredCase(const Result& result);

// The whole search. Throws std::invalid_argument with checkSearch's reason
// for a problem that cannot be searched so. The result does not depend on
// control.threads (unless the time limit stops the search).
Result design(const Problem& problem, const SearchControl& control);

// The search of the `part`-th (1-based) of `parts` shares of the chunks of
// every ply count, as far as its share decides: merged, the parts of one
// problem give what design() gives, the stacks counted and listed alike.
// Throws std::invalid_argument as design() does, or for a wrong share.
PartResult designPart(const Problem& problem, const SearchControl& control, int part, int parts);
// Throws std::invalid_argument when the parts are not every share of one
// search of `problem`, once each.
Result mergeParts(const Problem& problem, const SearchControl& control, const std::vector<PartResult>& parts);

// The angle as LAMINATE keeps it, once written and read back: the angles of
// a problem are taken so, so that a written stack analyses as searched.
float storedAngle(float degrees);

// Whether the reduction by counts applies: no moment in any load case.
bool orderFree(const Problem& problem);

}  // namespace plyfail::design
