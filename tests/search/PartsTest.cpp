// A search spread over parts: every share searched on its own, its part
// written and read back as text, the parts merged, must give the report
// that one search gives, byte for byte, for any number of parts; and
// merging refuses parts that are not every share of one search.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "design/Report.h"
#include "search/Design.h"
#include "search/PartCheck.h"
#include "support/DesignProblems.h"
#include "support/LoadCases.h"
#include "support/MaterialFiles.h"
#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"
#include "support/SearchControls.h"

namespace plyfail::design {
namespace {

using namespace testing;

const SearchControl kPartsControl = plyfail::testing::answerControl();

Problem partsProblem(int criterion, std::vector<Vector6> loads) {
  return quasiIsotropicProblem(criterion, std::move(loads), 16);
}

std::string reportOf(const Problem& p, const Result& r) {
  std::ostringstream out;
  writeReport(out, p, kPartsControl, r, Language::English);
  return out.str();
}

std::vector<PartResult> partsOf(const Problem& p, int parts) {
  std::vector<PartResult> read;
  for (int i = 1; i <= parts; ++i) {
    std::stringstream file;
    writePart(file, designPart(p, kPartsControl, i, parts));
    // Read as --merge reads a file: checked whole, every entry analysed again.
    read.push_back(readCheckedPart(file, p, kPartsControl));
  }
  return read;
}

TEST(Parts, MergedPartsReportAsOneSearch) {
  std::vector<std::pair<const char*, Problem>> problems;
  {
    // Bending under maximum stress, the bounds at work: the fewest plies.
    Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
    p.balanced = true;
    p.maxRun = 3;
    p.environment.deltaT = -100.0f;
    problems.push_back({"fewest plies, bounds", p});
    // The same ranked at one ply count.
    p.exactPlies = 12;
    problems.push_back({"ranked, bounds", p});
  }
  {
    // Tsai-Wu, two cases, no bound: the chunks alone are shared.
    Problem p = partsProblem(TSAI_WU, {load({{Mxx, 60}}), load({{Myy, 30}, {Nxy, 40}})});
    p.minShare = 10.0;
    problems.push_back({"two cases, no bound", p});
  }
  {
    // In-plane: the combinations of counts are shared.
    Problem p = partsProblem(TSAI_WU, {load({{Nxx, 500}, {Nxy, 150}})});
    p.balanced = true;
    problems.push_back({"in-plane", p});
  }
  {
    // A plate: every order searched, buckling's bound on partial halves,
    // margins from strength or buckling.
    Problem p = partsProblem(TSAI_WU, {load({{Nxx, -60}})});
    p.plate = buckling::PlateSize{150.0, 120.0};
    p.maxPlies = 12;
    problems.push_back({"plate", p});
    // The same with a minimum stiffness, a rule of the space.
    p.minStiffness = {.Ex = 60000.0, .D11 = 3000.0};
    problems.push_back({"plate, minimum stiffness", p});
  }
  for (const auto& [name, p] : problems) {
    SCOPED_TRACE(name);
    const Result one = design(p, kPartsControl);
    const std::string expected = reportOf(p, one);
    // The stacks counted, and so the report, do not depend on the threads.
    SearchControl alone = kPartsControl;
    alone.threads = 1;
    EXPECT_EQ(reportOf(p, design(p, alone)), expected);
    for (const int parts : {1, 2, 3, 7}) {
      SCOPED_TRACE(parts);
      const Result merged = mergeParts(p, kPartsControl, partsOf(p, parts));
      EXPECT_EQ(reportOf(p, merged), expected);
      EXPECT_EQ(merged.stacks, one.stacks);
    }
  }
}

TEST(Parts, MergeRefusesWhatIsNotOneSearch) {
  Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
  const std::vector<PartResult> three = partsOf(p, 3);
  Problem other = p;
  other.loadCases = {load({{Mxx, 151}, {Nyy, 60}})};
  Problem plate = p;
  plate.plate = buckling::PlateSize{150.0, 120.0};
  Problem stiffer = p;
  stiffer.minStiffness.D22 = 10.0;
  const struct {
    const char* what;
    std::vector<PartResult> parts;
    const Problem& problem;
    const char* reason;
  } wrong[] = {
      {"a share missing", {three[0], three[2]}, p, "part 2/3 is missing"},
      {"a share twice", {three[0], three[1], three[1], three[2]}, p, "part 2/3 is given twice"},
      {"another problem", three, other, "another problem"},
      {"with a plate", three, plate, "another problem"},
      {"with a minimum stiffness", three, stiffer, "another problem"},
      {"another split", {three[0], three[1], partsOf(p, 2)[1]}, p, "a search in 2 parts"},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(c.what);
    try {
      (void)mergeParts(c.problem, kPartsControl, c.parts);
      ADD_FAILURE() << "merged";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// FNV-1a (64 bits), the part's checksum, written out here from its
// definition: a tampered file given the checksum that matches it.
std::string resealed(const std::string& text) {
  std::string content = text.substr(0, text.find("checksum "));
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : content) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char key[32];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return content + "checksum " + key + "\n";
}

// The text with the first occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The line that begins with `prefix`, whole with its line feed.
std::string lineOf(const std::string& text, const std::string& prefix) {
  const auto at = text.find("\n" + prefix) + 1;
  return text.substr(at, text.find('\n', at) - at + 1);
}

// Read for `p` as --merge reads it, the text must be refused for `reason`.
void expectRefused(const Problem& p, const std::string& text, const std::string& reason) {
  std::istringstream in(text);
  try {
    (void)readCheckedPart(in, p, kPartsControl);
    ADD_FAILURE() << "read: " << text;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
  }
}

TEST(Parts, EveryTamperedPartIsRefusedWithItsLineAndReason) {
  // Ranked at 12 plies: one level, four entries, each a stack analysed.
  Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
  p.balanced = true;
  p.maxRun = 3;
  p.exactPlies = 12;
  std::ostringstream written;
  writePart(written, designPart(p, kPartsControl, 1, 2));
  const std::string part = written.str();
  const std::string level = lineOf(part, "level ");
  const std::string entry = lineOf(part, "entry ");
  const std::string second = lineOf(part.substr(part.find(entry) + entry.size() - 1), "entry ");
  const std::string reserve = entry.substr(6, entry.find(' ', 6) - 6);
  const std::string positions = entry.substr(entry.rfind(' ') + 1, entry.size() - entry.rfind(' ') - 2);
  ASSERT_EQ(level.substr(0, 9), "level 12 ");
  ASSERT_EQ(std::count(positions.begin(), positions.end(), ','), 5) << entry;
  // The same digit changed in the reserve factor's last hexadecimal place.
  std::string changedReserve = reserve;
  const std::size_t p_ = changedReserve.find('p');
  changedReserve[p_ - 1] = changedReserve[p_ - 1] == '1' ? '2' : '1';
  const std::string changedEntry = replaced(entry, reserve, changedReserve);
  // The forger's entry: a stack of the space that does not carry, said to.
  const std::string forged = "entry 0x1.2p+0 1 3,1,2,0,1,2\n";

  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } tampered[] = {
      {"empty", "", "line 1: the file ends where its first line was expected"},
      {"not a part", "hello\n", "line 1: not a part of a search"},
      {"the earlier format", replaced(part, "part 2", "part 1"), "line 1: written in another version"},
      {"one digit of a reserve factor", replaced(part, entry, changedEntry),
       "the checksum does not match the content"},
      {"one digit of a reserve factor, resealed", resealed(replaced(part, entry, changedEntry)),
       "line 5: the entry says reserve factor " + changedReserve},
      {"a forged entry that carries, resealed", resealed(replaced(part, entry, forged)),
       "line 5: the entry says reserve factor 0x1.2p+0, carries every case; the analysis of its stack gives"},
      {"a verdict flipped, resealed", resealed(replaced(part, entry, replaced(entry, " 1 ", " 0 "))),
       "does not carry every case; the analysis of its stack gives"},
      {"an angle position past the list",
       resealed(replaced(part, entry, replaced(entry, positions, "4,1,2,0,1,2"))),
       "line 5: the angle position 4 is past the 4 angles"},
      {"a negative angle position",
       resealed(replaced(part, entry, replaced(entry, positions, "-1,1,2,0,1,2"))),
       "line 5: the angle position -1 is past"},
      {"a half too short", resealed(replaced(part, entry, replaced(entry, positions, "0,1"))),
       "line 5: the half has 2 plies, not 6"},
      {"a huge share", replaced(part, "share 1 2", "share 2 2147483647"),
       "line 3: a search in 2147483647 parts"},
      {"a share beyond its count", replaced(part, "share 1 2", "share 3 2"), "line 3: expected 'share I N'"},
      {"another problem's key", replaced(part, lineOf(part, "problem "), "problem 0123456789abcdef\n"),
       "line 2: the part was searched for another problem"},
      {"more entries than the search lists", replaced(part, "entries 4", "entries 2147483647"),
       "line 4: 2147483647 entries: a part lists at most the 4"},
      {"a ply count the problem does not search", resealed(replaced(part, "level 12 ", "level 14 ")),
       "line 4: a level of 14 plies: the search's are even, from 12 to 12"},
      {"an odd ply count", replaced(part, "level 12 ", "level 11 "), "line 4: a level of 11 plies"},
      {"settled to the end, but not complete", replaced(part, "complete 1", "complete 0"),
       "line 4: not searched to the end, yet its share settled is 1"},
      {"complete, but half settled", replaced(part, "settled 1 ", "settled 0.5 "),
       "line 4: searched to the end, yet its share settled is 0.5"},
      {"more stacks than the rules allow", resealed(replaced(part, " stacks ", " stacks 9999999999 x")),
       "line 4: expected 'level P"},
      {"a stack listed twice", resealed(replaced(part, entry + second, entry + entry)),
       "line 6: the stack is listed twice"},
      {"a stack that breaks a rule", resealed(replaced(part, entry, "entry 0x1p+0 1 1,1,1,1,1,1\n")),
       "line 5: the stack is not one of the search's: it breaks a layup rule"},
      {"a line far too long", replaced(part, "end\n", std::string(5000, 'x') + "\n"),
       "longer than 1024 characters"},
      {"cut before its checksum", part.substr(0, part.find("checksum ")),
       "the file ends where the checksum was expected"},
      {"something after the checksum", part + "entry 0x1p+0 1 0,0,0,0,0,0\n",
       "something follows the checksum"},
      {"a key in capitals", replaced(part, lineOf(part, "problem "), "problem 0123456789ABCDEF\n"),
       "line 2: expected 'problem' and 16 hexadecimal digits"},
      {"'complete' neither 0 nor 1", resealed(replaced(part, "complete 1", "complete 2")),
       "line 4: 'complete' is 0 or 1, not 2"},
      {"a share settled that is no number", resealed(replaced(part, "settled 1 ", "settled one ")),
       "line 4: the share settled 'one' is not a number from 0 to 1"},
      {"a count past 2^53",
       resealed(replaced(part, level,
                         "level 12 complete 1 settled 1 stacks 9007199254740993 analyses 1 entries 4\n")),
       "line 4: the stacks and analyses are counts from 0 to 2^53"},
      {"no undecided stack said to be undecided",
       resealed(replaced(part, level, level.substr(0, level.size() - 1) + " undecided 0\n")),
       "line 4: the undecided stacks '0' are a count from 1 to the level's stacks"},
      {"cut after its level line", part.substr(0, part.find(entry)),
       "line 5: the file ends where an entry was expected"},
      {"an entry without its half", resealed(replaced(part, entry, "entry 0x1p+0 1\n")),
       "line 5: expected 'entry R C a1,a2,...'"},
      {"a reserve factor that is no number",
       resealed(replaced(part, entry, replaced(entry, reserve, "0x1q"))),
       "line 5: the reserve factor '0x1q' is not a number"},
      {"a verdict neither 0 nor 1", resealed(replaced(part, entry, replaced(entry, " 1 ", " yes "))),
       "line 5: 'carries' is 0 or 1, not yes"},
      {"an empty angle position", resealed(replaced(part, entry, replaced(entry, positions, "0,,2,0,1,2"))),
       "line 5: the angle position '' is not one"},
      {"a half that ends in a comma",
       resealed(replaced(part, entry, replaced(entry, positions, "0,1,2,0,1,"))),
       "line 5: the half has 5 plies, not 6"},
      {"a checksum line of other words", replaced(part, "checksum ", "checksum  "),
       "line 10: expected 'checksum' and 16 hexadecimal digits"},
  };
  // The part as written is read back whole, and so is its copy with a
  // carriage return before every line feed: the checksum is of the lines.
  std::string crlf;
  for (const char c : part) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {part, crlf}) {
    std::istringstream in(text);
    EXPECT_EQ(readCheckedPart(in, p, kPartsControl).levels.at(0).entries.size(), 4u);
  }
  for (const auto& c : tampered) {
    SCOPED_TRACE(c.what);
    expectRefused(p, c.text, c.reason);
  }
}

// A level that claims more stacks analysed than its ply count has.
TEST(Parts, ACountBeyondTheSpaceIsRefused) {
  Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
  p.exactPlies = 4;
  std::ostringstream written;
  writePart(written, designPart(p, kPartsControl, 1, 1));
  // 4 angles, 2 plies per half: 16 halves at most.
  const std::string text = written.str();
  const auto at = text.find(" stacks ") + 8;
  std::string forged = text.substr(0, at) + "17" + text.substr(text.find(' ', at));
  expectRefused(p, resealed(forged), "line 4: 17 stacks analysed of the 16");
}

// A minimum stiffness is a rule of the space: a stack below it, given a
// true reserve factor and a sealed file, is still no stack of the search.
TEST(Parts, AStackBelowTheMinimumStiffnessIsRefused) {
  Problem p = partsProblem(MAXIMUM_STRESS, {load({{Nxx, 300}})});
  p.exactPlies = 4;
  p.minStiffness.Ex = 60000.0;
  std::ostringstream written;
  writePart(written, designPart(p, kPartsControl, 1, 1));
  const std::string part = written.str();
  // Every ply at 90: Ex is the transverse modulus.
  expectRefused(p, resealed(replaced(part, lineOf(part, "entry "), "entry 0x1p+0 1 3,3\n")),
                "line 5: the stack is not one of the search's: it is below the minimum stiffness");
}

// A search of the fewest plies: a part that skips a count, or goes on past
// a level it did not finish, is no part of the search.
TEST(Parts, LevelsAreTheCountsOfTheSearchInTurn) {
  Problem p = partsProblem(MAXIMUM_STRESS, {load({{Mxx, 150}, {Nyy, 60}})});
  p.maxPlies = 8;
  std::ostringstream written;
  writePart(written, designPart(p, kPartsControl, 1, 1));
  const std::string part = written.str();
  const std::string second = lineOf(part, "level 4 ");
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } wrong[] = {
      {"a count skipped", resealed(replaced(part, lineOf(part, "level 2 "), "")),
       "line 4: a level of 4 plies "
       "where the search's next "
       "count is 2 plies"},
      {"a count twice", resealed(replaced(part, second, second + second)),
       "a level of 4 plies after one of 4"},
      {"after an unfinished count",
       resealed(
           replaced(part, lineOf(part, "level 2 "),
                    replaced(lineOf(part, "level 2 "), "complete 1 settled 1 ", "complete 0 settled 0.5 "))),
       "line 5: a level after one that was not searched to the end"},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(c.what);
    expectRefused(p, c.text, c.reason);
  }
}

// The same through the program: parts printed, saved and merged by another
// run with the same options; and the command line's mistakes.
TEST(Parts, ProgramPartsAndMerge) {
  plyfail::testing::ScratchDirectory dir;
  plyfail::testing::writeMaterial(dir);
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--load",     "Mxx=300,Nyy=60", "--criterion",
                                          "max-stress", "--balanced",     "--max-run",
                                          "3",          "--plies",        "16"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return plyfail::testing::runProcess(PLYFAIL_DESIGN_EXE, arguments, dir.path());
  };
  const auto one = run({"--threads", "1", "--csv", "-"});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(run({"--threads", "2", "--csv", "-"}).out, one.out);
  std::vector<std::string> merge = {"--merge"};
  for (int i = 1; i <= 3; ++i) {
    const auto part = run({"--part", std::to_string(i) + "/3"});
    ASSERT_EQ(part.status, 0) << part.err;
    const std::string name = "part" + std::to_string(i);
    dir.write(name, part.out);
    merge.push_back((dir.path() / name).string());
  }
  merge.insert(merge.end(), {"--csv", "-"});
  const auto merged = run(merge);
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, one.out);

  const auto missing = run({"--merge", (dir.path() / "part1").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("part 2/3 is missing"), std::string::npos) << missing.err;
  const auto notAPart = run({"--merge", (dir.path() / "FSTRS").string()});
  EXPECT_EQ(notAPart.status, 1);
  EXPECT_NE(notAPart.err.find("FSTRS': line 1: not a part"), std::string::npos) << notAPart.err;
  // A tampered part, a directory and a named pipe: refused with the reason,
  // nothing listed; the pipe is not opened to wait for a writer.
  dir.write("tampered", replaced(dir.read("part2"), "entry 0x", "entry -0x"));
  std::filesystem::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
  for (const auto& [name, reason] : {std::pair{"tampered", "tampered': line 11: the checksum does not match"},
                                     std::pair{"folder", "folder': Is a directory"},
                                     std::pair{"pipe", "pipe': a named pipe, not a regular file"}}) {
    const auto refused = run({"--merge", (dir.path() / "part1").string(), (dir.path() / name).string(),
                              (dir.path() / "part3").string()});
    EXPECT_EQ(refused.status, 1) << name;
    EXPECT_EQ(refused.out, "") << name;
    EXPECT_NE(refused.err.find(reason), std::string::npos) << refused.err;
  }
  for (const std::vector<std::string>& usage : {std::vector<std::string>{"--part", "0/3"},
                                                {"--part", "3"},
                                                {"--part", "4/3"},
                                                {"--part", "1/257"},
                                                {"--part", "1/2", "--merge", "x"},
                                                {"--part", "1/2", "--csv", "t.csv"}}) {
    const auto refused = run(usage);
    EXPECT_EQ(refused.status, 2) << usage[1];
    EXPECT_NE(refused.err.find("--part"), std::string::npos) << refused.err;
  }
}

}  // namespace
}  // namespace plyfail::design
