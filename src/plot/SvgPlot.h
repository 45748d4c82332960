#pragma once
// The failure history as a standalone SVG picture: the load against one
// mid-plane deformation, as the saw-tooth path of ply failures and load
// drops, each failure marked and labelled with its ply and angle, under the
// criterion title.

#include <string>

#include "plot/History.h"

namespace plyfail::plot {

// The whole document, ending with a newline. Nothing in it depends on the
// time, the locale or the machine, so one history always gives one text.
std::string renderSvg(const History& history, Deformation column);

}  // namespace plyfail::plot
