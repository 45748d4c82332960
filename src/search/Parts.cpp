#include "search/Parts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace plyfail::design {

namespace {

constexpr const char* kFormatWord = "plyfail-design part ";
constexpr const char* kFirstLine = "plyfail-design part 2";

// The longest line of a part: an entry of 30 positions is under 150.
constexpr std::size_t kLongestLine = 1024;
// Counts are exact in a double up to 2^53.
constexpr long long kLargestCount = 1LL << 53;

// FNV-1a over the text of the values.
class Key {
 public:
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

std::string hexadecimal(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// The words of a line, split at single blanks: a line that is not written
// as the program writes it (two blanks, a tab) has other words.
class Fields {
 public:
  explicit Fields(const std::string& line) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t blank = line.find(' ', start);
      words_.push_back(line.substr(start, blank - start));
      if (blank == std::string::npos) break;
      start = blank + 1;
    }
  }
  std::size_t size() const { return words_.size(); }
  const std::string& operator[](std::size_t k) const { return words_[k]; }

 private:
  std::vector<std::string> words_;
};

// A whole number written in decimal digits (a sign for a negative one),
// within long long.
bool whole(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

// A number as strtod reads it, the whole word.
bool decimal(const std::string& text, double& value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

}  // namespace

std::uint64_t problemKey(const Problem& p, const SearchControl& control) {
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
  key.add("loads");
  for (const Vector6& load : p.loadCases)
    for (int k = 1; k <= 6; ++k) key << load(k);
  key << static_cast<int>(p.requirement) << p.safetyFactor;
  key.add("angles");
  for (const float a : p.angles) key << a;
  key << p.balanced << p.minShare.value_or(-1.0) << p.maxRun.value_or(-1);
  key.add("surface");
  for (const float a : p.surface) key << a;
  key << p.pairs << p.disorientation.value_or(-1.0) << p.maxCoupling.value_or(-1.0) << p.maxPlies
      << p.exactPlies.value_or(-1) << control.top << p.bounds << p.roundingAllowance;
  // A plate changes every margin, a minimum stiffness the space.
  key.add("plate");
  if (p.plate) key << p.plate->a << p.plate->b;
  key.add("stiffness");
  const Problem::MinStiffness& s = p.minStiffness;
  for (const std::optional<double>& v : {s.Ex, s.Ey, s.Gxy, s.D11, s.D22, s.D66}) key << v.value_or(-1.0);
  return key.value();
}

void writePart(std::ostream& out, const PartResult& part) {
  std::ostringstream text;
  text << kFirstLine << '\n';
  char key[32];
  std::snprintf(key, sizeof key, "%016" PRIx64, part.problem);
  text << "problem " << key << '\n';
  text << "share " << part.part << ' ' << part.parts << '\n';
  for (const PartLevel& level : part.levels) {
    text << "level " << level.plies << " complete " << (level.complete ? 1 : 0) << " settled "
         << formatted("%.17g", level.settled) << " stacks " << level.stacks << " analyses " << level.analyses
         << " entries " << level.entries.size();
    if (level.undecided > 0) text << " undecided " << level.undecided;
    text << '\n';
    for (const PartEntry& entry : level.entries) {
      text << "entry " << formatted("%a", entry.reserve) << ' ' << (entry.carries ? 1 : 0) << ' ';
      for (std::size_t k = 0; k < entry.half.size(); ++k) text << (k > 0 ? "," : "") << entry.half[k];
      text << '\n';
    }
  }
  text << "end\n";
  const std::string content = text.str();
  out << content << "checksum " << hexadecimal(Key().add(content).value()) << '\n';
}

PartResult readPart(std::istream& in, const PartLimits& limits) {
  PartResult part;
  std::string line;
  int number = 0;
  Key checksum;
  // One line at a time, never longer than a part's longest: what a file
  // says is not believed before it is checked, its length included.
  auto next = [&](const char* expected) {
    ++number;
    line.clear();
    int c = 0;
    while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
      if (line.size() >= kLongestLine)
        wrong(number, "longer than " + std::to_string(kLongestLine) + " characters: not a line of a part");
      line.push_back(static_cast<char>(c));
    }
    if (c != '\n' && line.empty())
      wrong(number, std::string("the file ends where ") + expected + " was expected");
    if (!line.empty() && line.back() == '\r') line.pop_back();
  };
  // Every line but the checksum's counts in it, as written.
  auto take = [&](const char* expected) {
    next(expected);
    checksum.add(line).add("\n");
  };
  take("its first line");
  if (line != kFirstLine) {
    if (line.rfind(kFormatWord, 0) == 0)
      wrong(number, "written in another version of the format ('" + line + "'; this program reads '" +
                        kFirstLine + "')");
    wrong(number, std::string("not a part of a search (it should begin '") + kFirstLine + "')");
  }
  take("the problem's key");
  {
    const Fields f(line);
    if (f.size() != 2 || f[0] != "problem" || f[1].size() != 16 ||
        f[1].find_first_not_of("0123456789abcdef") != std::string::npos)
      wrong(number, "expected 'problem' and 16 hexadecimal digits");
    part.problem = std::strtoull(f[1].c_str(), nullptr, 16);
    if (part.problem != limits.problem)
      wrong(number, "the part was searched for another problem (the options or the data files differ)");
  }
  take("the share");
  {
    const Fields f(line);
    long long i = 0, n = 0;
    if (f.size() != 3 || f[0] != "share" || !whole(f[1], i) || !whole(f[2], n) || n < 1 || i < 1 || i > n)
      wrong(number, "expected 'share I N' with 1 <= I <= N");
    if (n > kMaxShares)
      wrong(number, "a search in " + f[2] + " parts: at most " + std::to_string(kMaxShares) +
                        " (the chunks that the parts share)");
    part.part = static_cast<int>(i);
    part.parts = static_cast<int>(n);
  }
  for (;;) {
    take("a level or 'end'");
    if (line == "end") break;
    if (!part.levels.empty() && !part.levels.back().complete)
      wrong(number, "a level after one that was not searched to the end (the search stops there)");
    const Fields f(line);
    const char* format =
        "expected 'level P complete C settled S stacks K analyses A entries E', then "
        "'undecided U' if any";
    static const char* const kWords[] = {"level",    "complete", "settled",  "stacks",
                                         "analyses", "entries",  "undecided"};
    if (f.size() != 12 && f.size() != 14) wrong(number, format);
    for (std::size_t k = 0; 2 * k < f.size(); ++k) {
      if (f[2 * k] != kWords[k]) wrong(number, format);
    }
    PartLevel level;
    level.line = number;
    long long plies = 0, complete = 0, entries = 0;
    if (!whole(f[1], plies) || !whole(f[3], complete) || !whole(f[7], level.stacks) ||
        !whole(f[9], level.analyses) || !whole(f[11], entries))
      wrong(number, format);
    if (plies < limits.fewestPlies || plies > limits.mostPlies || plies % 2 != 0)
      wrong(number, "a level of " + f[1] + " plies: the search's are even, from " +
                        std::to_string(limits.fewestPlies) + " to " + std::to_string(limits.mostPlies));
    level.plies = static_cast<int>(plies);
    if (!part.levels.empty() && level.plies <= part.levels.back().plies)
      wrong(number, "a level of " + f[1] + " plies after one of " + std::to_string(part.levels.back().plies) +
                        " (the counts are searched fewest first, each once)");
    if (complete != 0 && complete != 1) wrong(number, "'complete' is 0 or 1, not " + f[3]);
    level.complete = complete == 1;
    if (!decimal(f[5], level.settled) || !(level.settled >= 0.0 && level.settled <= 1.0))
      wrong(number, "the share settled '" + f[5] + "' is not a number from 0 to 1");
    if (level.complete != (level.settled == 1.0))
      wrong(number, level.complete ? "searched to the end, yet its share settled is " + f[5]
                                   : "not searched to the end, yet its share settled is 1");
    if (level.stacks < 0 || level.stacks > kLargestCount || level.analyses < 0 ||
        level.analyses > kLargestCount)
      wrong(number, "the stacks and analyses are counts from 0 to 2^53");
    if (f.size() == 14 &&
        (!whole(f[13], level.undecided) || level.undecided < 1 || level.undecided > level.stacks))
      wrong(number, "the undecided stacks '" + f[13] + "' are a count from 1 to the level's stacks");
    if (entries < 0 || entries > limits.top)
      wrong(number, f[11] + " entries: a part lists at most the " + std::to_string(limits.top) +
                        " stacks that the search lists (--top)");
    const std::size_t halfSize = static_cast<std::size_t>(level.plies / 2);
    for (long long e = 0; e < entries; ++e) {
      take("an entry");
      const Fields g(line);
      if (g.size() != 4 || g[0] != "entry") wrong(number, "expected 'entry R C a1,a2,...'");
      PartEntry entry;
      entry.line = number;
      if (!decimal(g[1], entry.reserve)) wrong(number, "the reserve factor '" + g[1] + "' is not a number");
      if (g[2] != "0" && g[2] != "1") wrong(number, "'carries' is 0 or 1, not " + g[2]);
      entry.carries = g[2] == "1";
      const std::size_t positions = static_cast<std::size_t>(std::count(g[3].begin(), g[3].end(), ',')) + 1;
      if (positions != halfSize)
        wrong(number,
              "the half has " + std::to_string(positions) + " plies, not " + std::to_string(halfSize));
      entry.half.reserve(halfSize);
      std::istringstream list(g[3]);
      std::string angle;
      while (std::getline(list, angle, ',')) {
        long long a = 0;
        if (!whole(angle, a)) wrong(number, "the angle position '" + angle + "' is not one");
        if (a < 0 || a >= limits.angles)
          wrong(number, "the angle position " + angle + " is past the " + std::to_string(limits.angles) +
                            " angles (positions 0 to " + std::to_string(limits.angles - 1) + ")");
        entry.half.push_back(static_cast<int>(a));
      }
      if (entry.half.size() != halfSize)
        wrong(number, "the half has " + std::to_string(entry.half.size()) + " plies, not " +
                          std::to_string(halfSize));
      level.entries.push_back(std::move(entry));
    }
    part.levels.push_back(std::move(level));
  }
  const std::uint64_t expected = checksum.value();
  next("the checksum");
  {
    const Fields f(line);
    if (f.size() != 2 || f[0] != "checksum") wrong(number, "expected 'checksum' and 16 hexadecimal digits");
    if (f[1] != hexadecimal(expected))
      wrong(number,
            "the checksum does not match the content: the file was changed or damaged after it "
            "was written");
  }
  if (in.peek() != std::char_traits<char>::eof()) wrong(number + 1, "something follows the checksum");
  return part;
}

}  // namespace plyfail::design
