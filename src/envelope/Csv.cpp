/*
 * Turns a computed envelope into text: '#' lines that record the analysis input and the
 * design-load reserves, then a header and one row per direction. No analysis runs here; factors
 * are multiplied by each direction's reference load and formatted. writeCsv drives the file-local
 * helpers, and statusText words the ending both in the rows and in load cases without a factor.
 */
#include "envelope/Csv.h"

#include <string>

#include "model/Unreachable.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::envelope {

namespace {

using wording::number;
using wording::resultantName;
using wording::shortNumber;
using wording::stackText;

// The resultant pair at a load factor, as the loop scales the reference
// load: factor times reference value, in single precision.
std::string pair(float factor, const Direction& d) {
  return number(factor * d.x) + "," + number(factor * d.y);
}

// The ';' keeps the whole list inside one CSV field. Two calls on the same list, one per value of
// angles, give entries that match by position: plies 3 and 4 at 90 degrees become "3;4" and
// "90;90".
std::string joinedPlies(const PlyList& plies, const AnalysisState& s, bool angles) {
  std::string text;
  for (int i = 0; i < plies.count; ++i) {
    const int ply = plies.ply[static_cast<std::size_t>(i)];
    if (i > 0) text += ';';
    text += angles ? shortNumber(s.plies.angleDegrees(ply)) : std::to_string(ply);
  }
  return text;
}

}  // namespace

std::string_view statusText(Ending ending) {
  switch (ending) {
    case Ending::Normal:
      return "complete";
    case Ending::Hygrothermal:
      return "hygrothermal-end";
    case Ending::NoSolution:
      return "no-solution";
    case Ending::SingularStiffness:
      return "singular-stiffness";
    case Ending::Stopped:
      break;  // the envelope's sink follows every analysis to its end
  }
  unreachable("unknown end of the analysis");
}

// The envelope needs at least one result, because hygrothermalPlies() reads the front one, and
// directions must be as long as results, since the rows pair them by index.
void writeCsv(std::ostream& out, const Envelope& e, const AnalysisState& s, std::string_view version,
              const std::vector<LoadReserve>& reserves) {
  const std::string x(resultantName(e.plane.x));
  const std::string y(resultantName(e.plane.y));
  out << "# plyfail-envelope " << version << '\n'
      << "# criterion: " << wording::criterionName(s.criterion, wording::Language::English) << '\n';
  // Only where they are not the dialogue's analysis, so that its tables stay as they were.
  if (s.criterion == PUCK)
    out << "# Puck's slopes p+ " << shortNumber(s.puckSlopes.tension) << ", p- "
        << shortNumber(s.puckSlopes.compression) << '\n';
  if (s.discount == DiscountRule::ByMode)
    out << "# " << wording::byModeDiscountText(wording::Language::English) << '\n';
  out << "# laminate: " << s.plyCount << " plies " << stackText(s) << " (bottom ply first), thickness "
      << number(s.totalThickness) << '\n'
      << "# stress-free temperature " << number(s.stressFreeTemperature) << ", service temperature "
      << number(s.serviceTemperature) << ", moisture " << number(s.deltaM) << " %\n"
      << "# plane " << x << "," << y << ": " << e.directions.size()
      << " directions, reference load (cos, sin) of the angle\n"
      << "# plies failed under temperature and moisture alone, before any load: "
      << plyListText(e.hygrothermalPlies(), s) << '\n'
      << "# directions stopped early: " << e.stoppedEarlyCount() << '\n';
  for (std::size_t k = 0; k < reserves.size(); ++k) {
    const LoadReserve& r = reserves[k];
    out << "# load case " << k + 1 << ": " << x << "=" << shortNumber(r.load.x) << "," << y << "="
        << shortNumber(r.load.y) << "; ";
    // found() also requires that the analysis did not stop early, so a case whose plies failed
    // before a singular stiffness prints no factor, with the ending as the reason.
    if (r.found()) {
      out << "first-ply factor " << number(r.result.firstFactor) << ", ultimate factor "
          << number(r.result.ultimateFactor) << '\n';
    } else {
      out << "no factor (" << statusText(r.result.ending) << ")\n";
    }
  }
  out << "angle," << x << "_first," << y << "_first,first_plies,first_ply_angles," << x << "_ultimate," << y
      << "_ultimate," << x << "_last," << y << "_last,status\n";
  for (std::size_t k = 0; k < e.results.size(); ++k) {
    const Direction& d = e.directions[k];
    const DirectionResult& r = e.results[k];
    out << number(d.angleDegrees) << ',';
    // Looser than found() above: a direction that stopped early after a failure under load keeps
    // its values, and the status column tells it apart.
    if (r.failedUnderLoad) {
      out << pair(r.firstFactor, d) << ',' << joinedPlies(r.firstPlies, s, false) << ','
          << joinedPlies(r.firstPlies, s, true) << ',' << pair(r.ultimateFactor, d) << ','
          << pair(r.lastFactor, d);
    } else {
      // Seven commas separate the eight empty fields; with the one after the angle and the one
      // before the status, the row has nine, like the header.
      out << ",,,,,,,";
    }
    out << ',' << statusText(r.ending) << '\n';
  }
}

}  // namespace plyfail::envelope
