#pragma once
// The failure history as a standalone SVG picture: the load against one
// mid-plane deformation, as the saw-tooth path of ply failures and load
// drops, each failure marked and labelled with its ply and angle, the
// first-ply failure and the ultimate load ringed with their values, rising
// from zero load, under a title naming the criterion in the reader's
// language.

#include <string>

#include "plot/History.h"
#include "plot/Wording.h"

namespace plyfail::plot {

// The whole document, ending with a newline. Nothing in it depends on the
// time, the locale or the machine, so one history always gives one text.
std::string renderSvg(const History& history, Deformation column, Language language);

}  // namespace plyfail::plot
