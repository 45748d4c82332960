// A part's key and its writing; search/PartReader.cpp reads one back.

#include "search/Parts.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "search/PartText.h"

namespace plyfail::design {

namespace {

// The problem's values, each written exactly (%a) and ended, into FNV-1a.
class Key {
 public:
  // Integers, flags and floats all convert to double here, so one format serves every value. The
  // semicolon keeps neighbouring values from running together.
  Key& operator<<(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a;", value);
    return add(text);
  }
  Key& add(const std::string& text) {
    hash_.add(text);
    return *this;
  }
  std::uint64_t value() const { return hash_.value(); }

 private:
  Fnv1a hash_;
};

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void writeLevel(std::ostream& text, const PartLevel& level) {
  // Seventeen significant digits bring a double back unchanged.
  text << "level " << level.plies << " complete " << (level.complete ? 1 : 0) << " settled "
       << formatted("%.17g", level.settled) << " stacks " << level.stacks << " analyses " << level.analyses
       << " entries " << level.entries.size();
  if (level.undecided > 0) text << " undecided " << level.undecided;
  text << '\n';
  for (const PartEntry& entry : level.entries) {
    text << "entry " << formatted("%a", entry.reserve) << ' ' << (entry.carries ? 1 : 0) << ' ';
    // A half of positions 0, 2 and 1 is written as 0,2,1.
    for (std::size_t k = 0; k < entry.half.size(); ++k) text << (k > 0 ? "," : "") << entry.half[k];
    text << '\n';
  }
}

}  // namespace

// The key depends on the order of the values as well as on the values: moving, adding or dropping
// one changes the key, and parts written before no longer match.
std::uint64_t problemKey(const Problem& p, const SearchControl& control) {
  Key key;
  const AnalysisState& e = p.environment;
  const int m = p.material;
  const Material& t = e.materials;
  key << m << t.E11(m) << t.E22(m) << t.NU12(m) << t.G12(m) << t.ALFA11(m) << t.ALFA22(m) << t.BETA11(m)
      << t.BETA22(m) << t.thickness(m);
  for (int k = 1; k <= kStrengthCount; ++k) key << e.strengths(k, m);
  key << e.reduction(1) << e.reduction(2) << e.reduction(3) << e.criterion << e.deltaT << e.deltaM;
  // The slopes count only under this criterion, so under another one a difference in them leaves
  // the key alone.
  if (e.criterion == PUCK) key << e.puckSlopes.tension << e.puckSlopes.compression;
  if (e.discount == DiscountRule::ByMode) key.add("by-mode");
  // Such words mark where a list of varying length begins, so that its values are not taken for
  // those of its neighbours.
  key.add("loads");
  for (const Vector6& load : p.loadCases)
    for (int k = 1; k <= 6; ++k) key << load(k);
  key << static_cast<int>(p.requirement) << p.safetyFactor;
  key.add("angles");
  for (const float a : p.angles) key << a;
  // An absent optional enters as -1, which keeps the number of values fixed.
  key << p.balanced << p.minShare.value_or(-1.0) << p.maxRun.value_or(-1);
  key.add("surface");
  for (const float a : p.surface) key << a;
  // The length of the list enters because it decides which stacks a part keeps. The threads and
  // the time limit stay out, so parts run with different ones share a key.
  key << p.pairs << p.disorientation.value_or(-1.0) << p.maxCoupling.value_or(-1.0) << p.maxPlies
      << p.exactPlies.value_or(-1) << control.top << p.bounds << p.roundingAllowance;
  // A plate changes every reserve factor, a minimum stiffness the space.
  key.add("plate");
  if (p.plate) key << p.plate->a << p.plate->b;
  key.add("stiffness");
  const Problem::MinStiffness& s = p.minStiffness;
  for (const std::optional<double>& v : {s.Ex, s.Ey, s.Gxy, s.D11, s.D22, s.D66}) key << v.value_or(-1.0);
  return key.value();
}

void writePart(std::ostream& out, const PartResult& part) {
  // The text is gathered in memory first, so that the checksum covers exactly the characters sent
  // to the stream, from the first line through "end" and its line feed. The checksum's own line is
  // left out, which is why a reader fetches that line with next and the others with take.
  std::ostringstream text;
  text << kPartFirstLine << '\n';
  text << "problem " << hexadecimal(part.problem) << '\n';
  text << "share " << part.part << ' ' << part.parts << '\n';
  for (const PartLevel& level : part.levels) writeLevel(text, level);
  text << "end\n";
  const std::string content = text.str();
  out << content << "checksum " << hexadecimal(Fnv1a().add(content).value()) << '\n';
}

}  // namespace plyfail::design
