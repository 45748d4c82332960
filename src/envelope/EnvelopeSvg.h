#pragma once
// The envelope as an SVG picture: the first-ply envelope inside, the
// ultimate one outside, axes through the origin named after the plane's
// resultants, the four axis intercepts labelled with their values.

#include <string>

#include "drawing/SvgCanvas.h"
#include "envelope/Envelope.h"
#include "model/AnalysisState.h"
#include "wording/Language.h"

namespace plyfail::envelope {

// The whole document. Directions stopped early are gaps in both envelopes;
// the text depends on nothing but its arguments.
std::string renderEnvelopeSvg(const Envelope& envelope, const AnalysisState& input,
                              wording::Language language);

}  // namespace plyfail::envelope
