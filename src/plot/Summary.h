#pragma once
// The key numbers of a failure history as a few lines of text, for
// plyfail-plot --summary.

#include <string>

#include "plot/History.h"
#include "plot/Wording.h"

namespace plyfail::plot {

// One line each: the criterion, the loaded resultant, the first-ply failure,
// the ultimate load, the last failure and the failures under temperature and
// moisture alone. Loads and deformations (those of column) are written as
// the shortest decimals that read back to the history's values.
std::string summaryText(const History& history, Deformation column, Language language);

}  // namespace plyfail::plot
