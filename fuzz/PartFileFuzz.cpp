// A part file of any bytes, read for one problem as --merge reads it. The
// first byte chooses whether the rest is taken as it is or first given the
// checksum that matches it (so that the fuzzer reaches the checks behind
// the checksum: the numbers, the levels, the re-analysis of every entry).
//
// What must hold whatever the bytes: no crash, no undefined behaviour and
// no allocation beyond what the problem allows; a refusal names its line;
// a part that is accepted holds only what the problem allows, every entry
// what a fresh analysis of its stack gives, and writes back to a part that
// reads the same; merged, it never claims a count proven with a listed
// laminate that does not carry every case.

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "PartFileProblem.h"
#include "evaluation/Evaluate.h"
#include "search/Design.h"
#include "search/PartCheck.h"

namespace {

using namespace plyfail::design;

// The text with its checksum line replaced by the one that matches it
// (FNV-1a over everything before "checksum ").
std::string resealed(std::string text) {
  const std::size_t at = text.find("checksum ");
  if (at != std::string::npos) text.resize(at);
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char line[40];
  std::snprintf(line, sizeof line, "checksum %016" PRIx64 "\n", hash);
  return text + line;
}

const Problem& problem() {
  static const Problem p = [] {
    Problem q = plyfail::fuzz::partFileProblem();
    for (float& a : q.angles) a = storedAngle(a);
    FUZZ_CHECK(!checkSearch(q, plyfail::fuzz::partFileControl()),
               "the fuzz target's problem must be one that can be searched");
    return q;
  }();
  return p;
}

void checkAccepted(const Problem& p, const SearchControl& control, const PartResult& part) {
  FUZZ_CHECK(part.problem == problemKey(p, control), "an accepted part is of this problem");
  FUZZ_CHECK(part.parts >= 1 && part.parts <= kMaxShares && part.part >= 1 && part.part <= part.parts,
             "an accepted share is within its count");
  Evaluator evaluator(p, nullptr);
  for (const PartLevel& level : part.levels) {
    FUZZ_CHECK(level.plies >= 2 && level.plies <= p.maxPlies, "a level is a count of the search");
    FUZZ_CHECK(static_cast<int>(level.entries.size()) <= control.top, "a level lists at most the top");
    for (const PartEntry& e : level.entries) {
      FUZZ_CHECK(static_cast<int>(e.half.size()) * 2 == level.plies, "an entry is a half of its count");
      Half half;
      half.size = static_cast<int>(e.half.size());
      for (std::size_t k = 0; k < e.half.size(); ++k) {
        FUZZ_CHECK(e.half[k] >= 0 && e.half[k] < static_cast<int>(p.angles.size()),
                   "an angle position is within the list");
        half.angle[k] = static_cast<std::uint8_t>(e.half[k]);
      }
      FUZZ_CHECK(describe(p, half, evaluator).carries == e.carries, "an entry's verdict is its analysis's");
    }
  }
  // Written again, the part reads back the same.
  std::stringstream again;
  writePart(again, part);
  const PartResult reread = readCheckedPart(again, p, control);
  FUZZ_CHECK(reread.levels.size() == part.levels.size(), "a written part reads back whole");
  // Merged alone (a search in one part), no claim rests on a forged entry.
  if (part.parts == 1) {
    try {
      const Result merged = mergeParts(p, control, {part});
      if (merged.claims.fewestProven)
        FUZZ_CHECK(!merged.laminates.empty() && merged.laminates.front().carries,
                   "a count proven the fewest is shown by a laminate that carries every case");
    } catch (const std::invalid_argument&) {
      // A part that stopped before the search's end cannot be merged alone.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool reseal = (data[0] & 1) != 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (reseal) text = resealed(std::move(text));
  const Problem& p = problem();
  const SearchControl control = plyfail::fuzz::partFileControl();
  std::istringstream in(text);
  PartResult part;
  try {
    part = readCheckedPart(in, p, control);
  } catch (const std::runtime_error& refusal) {
    const std::string what = refusal.what();
    FUZZ_CHECK(what.rfind("line ", 0) == 0, "a refusal names its line");
    return 0;
  }
  checkAccepted(p, control, part);
  return 0;
}
