// Reading a part: its grammar (search/Parts.h), a line kind at a time,
// every number checked for range as it is read.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "search/PartText.h"
#include "search/Parts.h"

namespace plyfail::design {

namespace {

constexpr const char* kFormatWord = "plyfail-design part ";
constexpr const char* kLevelGrammar =
    "expected 'level P complete C settled S stacks K analyses A entries E', then 'undecided U' if any";
// Counts are exact in a double up to 2^53.
constexpr long long kLargestCount = 1LL << 53;

// plyfail-design part 2
void readFirstLine(PartLines& lines) {
  lines.take("its first line");
  const std::string& line = lines.line();
  if (line == kPartFirstLine) return;
  if (line.rfind(kFormatWord, 0) == 0)
    refuseLine(lines.number(), "written in another version of the format ('" + line +
                                   "'; this program reads '" + kPartFirstLine + "')");
  refuseLine(lines.number(),
             std::string("not a part of a search (it should begin '") + kPartFirstLine + "')");
}

// problem 0123456789abcdef
std::uint64_t readProblemKey(PartLines& lines, const PartLimits& limits) {
  lines.take("the problem's key");
  const Fields f(lines.line());
  if (f.size() != 2 || f[0] != "problem" || f[1].size() != 16 ||
      f[1].find_first_not_of("0123456789abcdef") != std::string::npos)
    refuseLine(lines.number(), "expected 'problem' and 16 hexadecimal digits");
  const std::uint64_t key = std::strtoull(f[1].c_str(), nullptr, 16);
  if (key != limits.problem)
    refuseLine(lines.number(),
               "the part was searched for another problem (the options or the data files differ)");
  return key;
}

// share I N
void readShare(PartLines& lines, PartResult& part) {
  lines.take("the share");
  const Fields f(lines.line());
  long long i = 0, n = 0;
  if (f.size() != 3 || f[0] != "share" || !whole(f[1], i) || !whole(f[2], n) || n < 1 || i < 1 || i > n)
    refuseLine(lines.number(), "expected 'share I N' with 1 <= I <= N");
  if (n > kMaxShares)
    refuseLine(lines.number(), "a search in " + f[2] + " parts: at most " + std::to_string(kMaxShares) +
                                   " (the chunks that the parts share)");
  part.part = static_cast<int>(i);
  part.parts = static_cast<int>(n);
}

// The level line's words, as the grammar spells them: a keyword before each
// number, the undecided stacks last and only when there are any.
void checkLevelWords(const Fields& f, int at) {
  static const char* const kWords[] = {"level",    "complete", "settled",  "stacks",
                                       "analyses", "entries",  "undecided"};
  if (f.size() != 12 && f.size() != 14) refuseLine(at, kLevelGrammar);
  for (std::size_t k = 0; 2 * k < f.size(); ++k) {
    if (f[2 * k] != kWords[k]) refuseLine(at, kLevelGrammar);
  }
}

// A number of the level line: a whole one, or the line is not the grammar's.
long long levelNumber(const std::string& word, int at) {
  long long value = 0;
  if (!whole(word, value)) refuseLine(at, kLevelGrammar);
  return value;
}

// One of the problem's ply counts, after the level before it.
int checkedPlies(const std::string& word, long long plies, const PartLimits& limits, const PartResult& part,
                 int at) {
  if (plies < limits.fewestPlies || plies > limits.mostPlies || plies % 2 != 0)
    refuseLine(at, "a level of " + word + " plies: the search's are even, from " +
                       std::to_string(limits.fewestPlies) + " to " + std::to_string(limits.mostPlies));
  if (!part.levels.empty() && plies <= part.levels.back().plies)
    refuseLine(at, "a level of " + word + " plies after one of " + std::to_string(part.levels.back().plies) +
                       " (the counts are searched fewest first, each once)");
  return static_cast<int>(plies);
}

bool checkedComplete(const std::string& word, long long complete, int at) {
  if (complete != 0 && complete != 1) refuseLine(at, "'complete' is 0 or 1, not " + word);
  return complete == 1;
}

// A share from 0 to 1, the whole of it exactly when the level is complete.
double checkedSettled(const std::string& word, bool complete, int at) {
  double settled = 0.0;
  if (!decimal(word, settled) || !(settled >= 0.0 && settled <= 1.0))
    refuseLine(at, "the share settled '" + word + "' is not a number from 0 to 1");
  if (complete != (settled == 1.0))
    refuseLine(at, complete ? "searched to the end, yet its share settled is " + word
                            : "not searched to the end, yet its share settled is 1");
  return settled;
}

void checkCounts(const PartLevel& level, int at) {
  if (level.stacks < 0 || level.stacks > kLargestCount || level.analyses < 0 ||
      level.analyses > kLargestCount)
    refuseLine(at, "the stacks and analyses are counts from 0 to 2^53");
}

long long checkedUndecided(const std::string& word, long long stacks, int at) {
  long long undecided = 0;
  if (!whole(word, undecided) || undecided < 1 || undecided > stacks)
    refuseLine(at, "the undecided stacks '" + word + "' are a count from 1 to the level's stacks");
  return undecided;
}

int checkedEntries(const std::string& word, long long entries, const PartLimits& limits, int at) {
  if (entries < 0 || entries > limits.top)
    refuseLine(at, word + " entries: a part lists at most the " + std::to_string(limits.top) +
                       " stacks that the search lists (--top)");
  return static_cast<int>(entries);
}

// level P complete C settled S stacks K analyses A entries E [undecided U]:
// the level without its entries, and how many follow.
PartLevel readLevelLine(const PartLines& lines, const PartLimits& limits, const PartResult& part,
                        int& entries) {
  const int at = lines.number();
  const Fields f(lines.line());
  checkLevelWords(f, at);
  const auto number = [&](std::size_t k) { return levelNumber(f[k], at); };
  const long long plies = number(1), complete = number(3);
  PartLevel level;
  level.line = at;
  level.stacks = number(7);
  level.analyses = number(9);
  const long long listed = number(11);
  level.plies = checkedPlies(f[1], plies, limits, part, at);
  level.complete = checkedComplete(f[3], complete, at);
  level.settled = checkedSettled(f[5], level.complete, at);
  checkCounts(level, at);
  if (f.size() == 14) level.undecided = checkedUndecided(f[13], level.stacks, at);
  entries = checkedEntries(f[11], listed, limits, at);
  return level;
}

double checkedReserve(const std::string& word, int at) {
  double reserve = 0.0;
  if (!decimal(word, reserve)) refuseLine(at, "the reserve factor '" + word + "' is not a number");
  return reserve;
}

bool checkedCarries(const std::string& word, int at) {
  if (word != "0" && word != "1") refuseLine(at, "'carries' is 0 or 1, not " + word);
  return word == "1";
}

void checkHalfPlies(std::size_t listed, std::size_t halfPlies, int at) {
  if (listed != halfPlies)
    refuseLine(at, "the half has " + std::to_string(listed) + " plies, not " + std::to_string(halfPlies));
}

int checkedPosition(const std::string& word, const PartLimits& limits, int at) {
  long long a = 0;
  if (!whole(word, a)) refuseLine(at, "the angle position '" + word + "' is not one");
  if (a < 0 || a >= limits.angles)
    refuseLine(at, "the angle position " + word + " is past the " + std::to_string(limits.angles) +
                       " angles (positions 0 to " + std::to_string(limits.angles - 1) + ")");
  return static_cast<int>(a);
}

// a1,a2,...: as many positions as the half has plies, counted by their
// commas before any is read, and each a position in the list of angles.
std::vector<int> checkedHalf(const std::string& word, std::size_t halfPlies, const PartLimits& limits,
                             int at) {
  checkHalfPlies(static_cast<std::size_t>(std::count(word.begin(), word.end(), ',')) + 1, halfPlies, at);
  std::vector<int> half;
  half.reserve(halfPlies);
  std::istringstream list(word);
  std::string position;
  while (std::getline(list, position, ',')) half.push_back(checkedPosition(position, limits, at));
  // A list that ends in a comma reads one position short.
  checkHalfPlies(half.size(), halfPlies, at);
  return half;
}

// entry R C a1,a2,...
PartEntry readEntry(PartLines& lines, int plies, const PartLimits& limits) {
  lines.take("an entry");
  const int at = lines.number();
  const Fields f(lines.line());
  if (f.size() != 4 || f[0] != "entry") refuseLine(at, "expected 'entry R C a1,a2,...'");
  PartEntry entry;
  entry.line = at;
  entry.reserve = checkedReserve(f[1], at);
  entry.carries = checkedCarries(f[2], at);
  entry.half = checkedHalf(f[3], static_cast<std::size_t>(plies / 2), limits, at);
  return entry;
}

// A level line and its entries, or false at 'end'. The search stops at the
// first level it does not finish, so nothing but 'end' may follow one.
bool readLevel(PartLines& lines, const PartLimits& limits, PartResult& part) {
  lines.take("a level or 'end'");
  if (lines.line() == "end") return false;
  if (!part.levels.empty() && !part.levels.back().complete)
    refuseLine(lines.number(), "a level after one that was not searched to the end (the search stops there)");
  int entries = 0;
  PartLevel level = readLevelLine(lines, limits, part, entries);
  for (int e = 0; e < entries; ++e) level.entries.push_back(readEntry(lines, level.plies, limits));
  part.levels.push_back(std::move(level));
  return true;
}

// checksum 0123456789abcdef: of every line before it, the last of the file.
void readChecksum(PartLines& lines) {
  const std::uint64_t expected = lines.checksum();
  lines.next("the checksum");
  const Fields f(lines.line());
  if (f.size() != 2 || f[0] != "checksum")
    refuseLine(lines.number(), "expected 'checksum' and 16 hexadecimal digits");
  if (f[1] != hexadecimal(expected))
    refuseLine(
        lines.number(),
        "the checksum does not match the content: the file was changed or damaged after it was written");
  if (lines.more()) refuseLine(lines.number() + 1, "something follows the checksum");
}

}  // namespace

PartResult readPart(std::istream& in, const PartLimits& limits) {
  PartLines lines(in);
  PartResult part;
  readFirstLine(lines);
  part.problem = readProblemKey(lines, limits);
  readShare(lines, part);
  while (readLevel(lines, limits, part)) {
  }
  readChecksum(lines);
  return part;
}

}  // namespace plyfail::design
