/*
 * Turns a search result and a rank into the laminate to write and how much is proven about it.
 * Results with no answer leave early, so the last cases only grade a laminate that is listed.
 */
#include "search/Choice.h"

namespace plyfail::design {

Choice chooseLaminate(const Result& result, int rank) {
  Choice choice;
  if (result.status == Status::Interrupted) {
    choice.kind = ChoiceKind::Interrupted;
    return choice;
  }
  // No stack up to the ply limit carries: the strongest listed are no answer.
  if (result.status == Status::NoneCarries || result.laminates.empty()) return choice;
  // The lower bound matters: rank 0 would pass the size test, then give index -1.
  if (rank < 1 || static_cast<std::size_t>(rank) > result.laminates.size()) {
    choice.kind = ChoiceKind::FewerListed;
    return choice;
  }
  choice.index = static_cast<std::size_t>(rank - 1);
  const Laminate& l = result.laminates[choice.index];
  if (result.status == Status::Optimum || result.status == Status::Ranked) {
    choice.kind = ChoiceKind::Proven;
  } else if (!l.carries) {
    choice.kind = ChoiceKind::DoesNotCarry;
  } else if (result.claims.fewestProven && static_cast<int>(l.stack.size()) == result.claims.plies) {
    choice.kind = ChoiceKind::FewestCount;
  } else {
    choice.kind = ChoiceKind::Carrying;
  }
  return choice;
}

}  // namespace plyfail::design
