#pragma once
// LAMINATE as --write-laminate writes it: the chosen stack as the stack
// file holds it, and the report's sentence on what became of the file.

#include <string>

#include "evaluation/Result.h"
#include "search/Choice.h"
#include "wording/Language.h"

namespace plyfail::design {

// The stack as LAMINATE holds it, formed in full before the file is
// touched.
[[nodiscard]] std::string laminateContent(const Laminate& laminate, int material);

// What became of LAMINATE, as the choice says.
[[nodiscard]] std::string laminateSentence(const Choice& choice, const Result& result,
                                           wording::Language language);

}  // namespace plyfail::design
