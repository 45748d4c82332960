#pragma once
// The one-line display of a search's progress (--progress), refreshed in
// place on the error stream.

#include <ostream>

#include "search/SearchControl.h"
#include "wording/Language.h"

namespace plyfail::design {

// Overwrites the line with `progress`.
void showProgress(std::ostream& err, const Progress& progress, wording::Language language);

// Erases the line, once the search is over.
void clearProgress(std::ostream& err);

}  // namespace plyfail::design
