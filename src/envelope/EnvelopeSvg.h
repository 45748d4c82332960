#pragma once
// The envelope as an SVG picture: the first-ply envelope inside, the
// ultimate one outside, axes through the origin named after the plane's
// resultants, the four axis intercepts labelled with their values, and the
// design loads with their reserves.

#include <string>
#include <vector>

#include "drawing/SvgCanvas.h"
#include "envelope/DesignLoads.h"
#include "envelope/Envelope.h"
#include "model/AnalysisState.h"
#include "wording/Language.h"

namespace plyfail::envelope {

// The whole document. Directions stopped early are gaps in both envelopes;
// each design load is a square on a dashed ray from the origin, with rings
// where the ray meets the envelopes and a label with its two reserves. The
// text depends on nothing but its arguments.
std::string renderEnvelopeSvg(const Envelope& envelope, const AnalysisState& input,
                              wording::Language language, const std::vector<LoadReserve>& loads = {});

}  // namespace plyfail::envelope
