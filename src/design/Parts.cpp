/*
 * Writes what one share of a search settled as lines of text, and reads such text back, throwing
 * std::runtime_error with the line's number when it departs from the format. writePart and
 * readPart mirror each other, so a change to a line in one needs the same change in the other.
 * problemKey condenses the problem into 64 bits, by which parts of different problems can be told
 * apart; readPart only stores the key it finds and compares it with nothing.
 */
#include "design/Parts.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace plyfail::design {

namespace {

constexpr const char* kFirstLine = "plyfail-design part 1";

// FNV-1a over the text of the values.
class Key {
 public:
  // The hexadecimal form gives a double exactly, so values that differ in the last bit still give
  // different text.
  Key& operator<<(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a;", value);
    return add(text);
  }
  Key& add(const std::string& text) {
    for (const char c : text) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 1099511628211ULL;
    }
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

[[noreturn]] void wrong(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

}  // namespace

// Needs the problem as setUpProblem leaves it, with the materials read, deltaT set and the angles
// stored. The order of the values is part of the key: adding, dropping or moving one changes the
// keys, and parts written earlier no longer match. Angles count in the order given, since entries
// name them by position.
std::uint64_t problemKey(const Problem& p) {
  Key key;
  const AnalysisState& e = p.environment;
  const int m = p.material;
  const Material& t = e.materials;
  key << m << t.E11(m) << t.E22(m) << t.NU12(m) << t.G12(m) << t.ALFA11(m) << t.ALFA22(m) << t.BETA11(m)
      << t.BETA22(m) << t.thickness(m);
  for (int k = 1; k <= kStrengthCount; ++k) key << e.strengths(k, m);
  key << e.reduction(1) << e.reduction(2) << e.reduction(3) << e.criterion << e.deltaT << e.deltaM;
  if (e.criterion == PUCK) key << e.puckSlopes.tension << e.puckSlopes.compression;
  if (e.discount == DiscountRule::ByMode) key.add("by-mode");
  // The labels mark where a list of variable length begins, so its values cannot pass for those of
  // its neighbours.
  key.add("loads");
  for (const Vector6& load : p.loadCases)
    for (int k = 1; k <= 6; ++k) key << load(k);
  key << static_cast<int>(p.requirement) << p.safetyFactor;
  key.add("angles");
  for (const float a : p.angles) key << a;
  // An option not given counts as -1, which keeps the later values at their places in the
  // sequence.
  key << p.balanced << p.minShare.value_or(-1.0) << p.maxRun.value_or(-1);
  key.add("surface");
  for (const float a : p.surface) key << a;
  key << p.pairs << p.disorientation.value_or(-1.0) << p.maxCoupling.value_or(-1.0) << p.maxPlies
      << p.exactPlies.value_or(-1) << p.top << p.bounds << p.roundingAllowance;
  // A plate changes every margin, a minimum stiffness the space.
  key.add("plate");
  if (p.plate) key << p.plate->a << p.plate->b;
  key.add("stiffness");
  const Problem::MinStiffness& s = p.minStiffness;
  for (const std::optional<double>& v : {s.Ex, s.Ey, s.Gxy, s.D11, s.D22, s.D66}) key << v.value_or(-1.0);
  return key.value();
}

void writePart(std::ostream& out, const PartResult& part) {
  out << kFirstLine << '\n';
  char key[32];
  std::snprintf(key, sizeof key, "%016" PRIx64, part.problem);
  out << "problem " << key << '\n';
  out << "share " << part.part << ' ' << part.parts << '\n';
  for (const PartLevel& level : part.levels) {
    out << "level " << level.plies << " complete " << (level.complete ? 1 : 0) << " settled "
        << formatted("%.17g", level.settled) << " stacks " << level.stacks << " analyses " << level.analyses
        << " entries " << level.entries.size() << '\n';
    for (const PartEntry& entry : level.entries) {
      // A reserve of 1.5 that carries, with the half 0,1,1,0 of an 8-ply level, can read "entry
      // 0x1.8p+0 1 0,1,1,0"; the hexadecimal form brings back the same double.
      out << "entry " << formatted("%a", entry.reserve) << ' ' << (entry.carries ? 1 : 0) << ' ';
      for (std::size_t k = 0; k < entry.half.size(); ++k) out << (k > 0 ? "," : "") << entry.half[k];
      out << '\n';
    }
  }
  out << "end\n";
}

PartResult readPart(std::istream& in) {
  PartResult part;
  std::string line;
  int number = 0;
  auto next = [&](const char* expected) {
    ++number;
    if (!std::getline(in, line))
      wrong(number, std::string("the file ends where ") + expected + " was expected");
    // Accepts a part whose lines end in CRLF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  };
  next("its first line");
  if (line != kFirstLine)
    wrong(number, std::string("not a part of a search (it should begin '") + kFirstLine + "')");
  next("the problem's key");
  {
    char key[32] = {};
    // The scan alone would accept a longer line: rebuilding the line and comparing rejects
    // anything after the digits, and the length test rejects fewer than 16.
    if (std::sscanf(line.c_str(), "problem %16[0-9a-f]", key) != 1 || std::strlen(key) != 16 ||
        std::string("problem ") + key != line)
      wrong(number, "expected 'problem' and 16 hexadecimal digits");
    part.problem = std::strtoull(key, nullptr, 16);
  }
  next("the share");
  {
    std::istringstream fields(line);
    std::string word;
    // After std::ws the stream is at its end only if nothing but blanks was left, so an extra
    // field is refused.
    if (!(fields >> word >> part.part >> part.parts) || word != "share" || !(fields >> std::ws).eof() ||
        part.parts < 1 || part.part < 1 || part.part > part.parts)
      wrong(number, "expected 'share I N' with 1 <= I <= N");
  }
  for (;;) {
    next("a level or 'end'");
    if (line == "end") break;
    std::istringstream fields(line);
    PartLevel level;
    std::string words[7];
    std::string settled;
    std::size_t entries = 0;
    int complete = 0;
    // The words are compared only once every field has been read. The ply count must be even
    // because an entry holds half of the stack.
    if (!(fields >> words[0] >> level.plies >> words[1] >> complete >> words[2] >> settled >> words[3] >>
          level.stacks >> words[4] >> level.analyses >> words[5] >> entries) ||
        words[0] != "level" || words[1] != "complete" || words[2] != "settled" || words[3] != "stacks" ||
        words[4] != "analyses" || words[5] != "entries" || !(fields >> std::ws).eof() ||
        (complete != 0 && complete != 1) || level.plies < 2 || level.plies % 2 != 0 ||
        level.plies > kMaxPlies)
      wrong(number, "expected 'level P complete C settled S stacks K analyses A entries E'");
    level.complete = complete == 1;
    level.settled = std::strtod(settled.c_str(), nullptr);
    // The announced count decides which lines are entries: one too many takes 'end' for an entry,
    // one too few takes an entry for a level, and both are refused.
    for (std::size_t i = 0; i < entries; ++i) {
      next("an entry");
      std::istringstream entryFields(line);
      std::string word, reserve, angles;
      int carries = 0;
      if (!(entryFields >> word >> reserve >> carries >> angles) || word != "entry" ||
          !(entryFields >> std::ws).eof() || (carries != 0 && carries != 1))
        wrong(number, "expected 'entry R C a1,a2,...'");
      PartEntry entry;
      char* end = nullptr;
      // strtod reads the hexadecimal form, which stream extraction may not; the word must be a
      // number to its last character.
      entry.reserve = std::strtod(reserve.c_str(), &end);
      if (end == reserve.c_str() || *end != '\0')
        wrong(number, "the reserve factor '" + reserve + "' is not a number");
      entry.carries = carries == 1;
      std::istringstream list(angles);
      std::string angle;
      while (std::getline(list, angle, ',')) {
        char* stop = nullptr;
        const long a = std::strtol(angle.c_str(), &stop, 10);
        // An empty piece needs its own test, since strtol stops at once on the closing null and
        // gives 0. A number too large for a long comes back as the largest one, which the upper
        // limit rejects.
        if (angle.empty() || *stop != '\0' || a < 0 || a > 63)
          wrong(number, "the angle position '" + angle + "' is not one");
        entry.half.push_back(static_cast<int>(a));
      }
      if (static_cast<int>(entry.half.size()) * 2 != level.plies)
        wrong(number, "the half has " + std::to_string(entry.half.size()) + " plies, not " +
                          std::to_string(level.plies / 2));
      level.entries.push_back(std::move(entry));
    }
    part.levels.push_back(std::move(level));
  }
  return part;
}

}  // namespace plyfail::design
