#pragma once
// The carpet plot as an SVG picture: the quantity against the share of the
// +-45 degree plies, one line for each share of 0 degree plies (the rest at
// 90 degrees), each line labelled with its share.

#include <string>

#include "laminate/Carpet.h"
#include "wording/Language.h"

namespace plyfail::laminate {

// The whole document; the text depends on nothing but its arguments.
std::string renderCarpetSvg(const Carpet& carpet, wording::Language language);

}  // namespace plyfail::laminate
