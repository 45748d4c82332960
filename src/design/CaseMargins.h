#pragma once
// The line under each load case of the report's best laminate: the ply,
// face and mode that govern the required failure, its reserve factor and its
// margin of safety, as plyfail-laminate --margins gives them.

#include <string>
#include <vector>

#include "design/Problem.h"
#include "design/Result.h"
#include "wording/Language.h"

namespace plyfail::design {

// One line per case of `laminate`, in the report's language, without
// indentation.
[[nodiscard]] std::vector<std::string> caseMarginLines(const Problem& problem, const Laminate& laminate,
                                                       wording::Language language);

}  // namespace plyfail::design
