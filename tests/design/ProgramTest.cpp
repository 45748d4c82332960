// plyfail-design as a user runs it: its command line and its errors, the
// written LAMINATE analysed by plyfail-envelope, the same bytes for any
// number of threads, the statuses of a search that finds nothing or runs
// out of time, a search stopped by a signal, and the outputs checked before
// any is written.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/MaterialFiles.h"
#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {
namespace {

// Runs the program to its end with the scratch directory as its working directory, so that
// PROPERTY, FSTRS and REDUCE are found there and relative names such as t.csv or LAMINATE land
// where the test reads them back.
ProcessResult design(const ScratchDirectory& dir, std::vector<std::string> arguments) {
  return runProcess(PLYFAIL_DESIGN_EXE, arguments, dir.path());
}

// The CSV's rows without its comment lines, each as its fields.
std::vector<std::vector<std::string>> rows(const std::string& csv) {
  std::vector<std::vector<std::string>> table;
  std::istringstream in(csv);
  std::string line;
  while (std::getline(in, line)) {
    // The heading is not a comment line, so it comes back as row 0 and the laminates start at row
    // 1.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // Cells are cut at every comma, with no regard for quotes. An empty cell between two commas is
    // kept as an empty string, but one after the last comma is dropped: "a,,b" gives three fields,
    // "a,b," gives two.
    std::string cell;
    while (std::getline(cells, cell, ',')) fields.push_back(cell);
    table.push_back(fields);
  }
  return table;
}

// As a user at a terminal runs it (the progress display on the error
// output), with `signal` sent once the display shows that the search has
// begun: the program's handlers are in place by then.
ProcessResult designSignalled(const ScratchDirectory& dir, std::vector<std::string> arguments, int signal) {
  return runProcess(
      {.program = PLYFAIL_DESIGN_EXE,
       .arguments = std::move(arguments),
       .directory = dir.path(),
       .errorToTerminal = true,
       .signal =
           SignalPoint{.signal = signal, .when = SignalPoint::When::ErrorShows, .text = "plyfail-design: "},
       .limit = std::chrono::seconds(60)});
}

// A marker line, the ply count, then material and angle of each ply: here two plies at 0 degrees.
// The tests compare the file with this text byte for byte to tell whether a run has touched it.
const char* kOldLaminate =
    "Y\r\n           2\r\n           1   0.000000    \r\n           1   0.000000    \r\n";

TEST(DesignProgram, SignalStopsTheSearchAndReportsWhatIsProven) {
  // Every stack analysed, no bound: the search would take hours.
  const struct {
    int signal;
    int status;
    const char* name;
  } signals[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}};
  for (const auto& s : signals) {
    ScratchDirectory dir;
    writeMaterial(dir);
    dir.write("LAMINATE", kOldLaminate);
    const ProcessResult r =
        designSignalled(dir,
                        {"--load", "Mxx=5000", "--exhaustive", "--threads", "2", "--time-limit", "600",
                         "--lang", "en", "--write-laminate", "--csv", "t.csv"},
                        s.signal);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_EQ(r.signalled, Signalled::Sent);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, s.status);
    EXPECT_NE(r.out.find(std::string("Search interrupted (") + s.name + ")."), std::string::npos);
    EXPECT_NE(r.out.find("Proven: every stack of fewer than"), std::string::npos);
    EXPECT_NE(r.out.find("not finished"), std::string::npos);
    EXPECT_NE(r.out.find("LAMINATE not written: the search was interrupted."), std::string::npos);
    // Only the progress display, erased at the end.
    EXPECT_EQ(r.err.find('\n'), std::string::npos);
    EXPECT_EQ(r.err.substr(r.err.rfind('\r')), "\r\x1b[K");
    EXPECT_EQ(dir.read("LAMINATE"), kOldLaminate);
    EXPECT_NE(dir.read("t.csv").find("# status: interrupted"), std::string::npos);
  }
}

TEST(DesignProgram, OutputsAreCheckedBeforeAnyIsWritten) {
  ScratchDirectory dir;
  writeMaterial(dir);
  dir.write("LAMINATE", kOldLaminate);
  std::filesystem::create_directory(dir / "table");
  // The CSV path is a directory: refused before the search, LAMINATE untouched.
  const ProcessResult folder =
      design(dir, {"--load", "Nxx=400", "--csv", "table", "--write-laminate", "--max-plies", "8"});
  // Status 1 is for files that cannot be read or written, 2 for mistakes in the options, as the
  // empty name further down.
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, "");
  EXPECT_NE(folder.err.find("cannot write '"), std::string::npos);
  EXPECT_NE(folder.err.find("table': Is a directory"), std::string::npos) << folder.err;
  EXPECT_EQ(dir.read("LAMINATE"), kOldLaminate);

  // A directory that does not exist: the system's reason, not a number.
  const ProcessResult missing =
      design(dir, {"--load", "Nxx=400", "--csv", "no/such/t.csv", "--max-plies", "8"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("t.csv': No such file or directory"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.err.find("fatal error"), std::string::npos);

  // An empty name is refused as a wrong option, with status 2, and not as a file that fails to
  // open.
  const ProcessResult empty = design(dir, {"--load", "Nxx=400", "--csv", ""});
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("--csv"), std::string::npos);
  EXPECT_EQ(empty.out, "");

  // What a killed save left behind goes with the next save of that file.
  dir.write(".LAMINATE.a1B2c3", "half a laminate");
  // Two leftovers that differ only in what follows ".LAMINATE.": the save must remove the first
  // and leave the second, which it did not make.
  dir.write(".LAMINATE.notmine", "another program's");
  const ProcessResult saved =
      design(dir, {"--load", "Nxx=400", "--write-laminate", "--csv", "t.csv", "--lang", "en"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_FALSE(std::filesystem::exists(dir / ".LAMINATE.a1B2c3"));
  EXPECT_TRUE(std::filesystem::exists(dir / ".LAMINATE.notmine"));
  EXPECT_NE(dir.read("LAMINATE"), kOldLaminate);
}

TEST(DesignProgram, WrongInputNamesTheOption) {
  ScratchDirectory dir;
  writeMaterial(dir);
  const struct {
    std::vector<std::string> arguments;
    const char* named;
  } wrong[] = {
      {{}, "--load"},
      {{"--load", "Nxx=0,Mxx=0"}, "--load"},
      {{"--load", "Qxx=3"}, "--load"},
      {{"--load", "Nxx=3", "--angles", "0,45,0"}, "--angles"},
      {{"--load", "Nxx=3", "--angles", "0,95"}, "--angles"},
      {{"--load", "Nxx=3", "--angles", "0,45,90", "--balanced"}, "--balanced"},
      {{"--load", "Nxx=3", "--min-share", "30"}, "--min-share"},
      {{"--load", "Nxx=3", "--plies", "6", "--min-share", "20"}, "--min-share"},
      {{"--load", "Nxx=3", "--safety-factor", "0"}, "--safety-factor"},
      {{"--load", "Nxx=3", "--max-plies", "7"}, "--max-plies"},
      {{"--load", "Nxx=3", "--max-plies", "62"}, "--max-plies"},
      {{"--load", "Nxx=3", "--plies", "8", "--max-plies", "10"}, "--plies"},
      {{"--load", "Nxx=3", "--max-run", "1"}, "--max-run"},
      {{"--load", "Nxx=3", "--material", "2"}, "--material"},
      {{"--load", "Nxx=3", "--surface", "30"}, "--surface"},
      {{"--load", "Nxx=3", "--disorientation", "-5"}, "--disorientation"},
      {{"--load", "Nxx=3", "--max-coupling", "-1"}, "--max-coupling"},
      {{"--load", "Nxx=3", "--plate", "200"}, "--plate"},
      {{"--load", "Nxx=3", "--plate", "200,-1"}, "--plate"},
      {{"--load", "Nxx=3", "--min-stiffness", "Ez=3"}, "--min-stiffness"},
      {{"--load", "Nxx=3", "--min-stiffness", "Ex=0"}, "--min-stiffness"},
      {{"--load", "Nxx=3", "--min-stiffness", "D11=3,D11=4"}, "--min-stiffness"},
      {{"--load", "Nxx=3", "--rank", "2"}, "--rank"},
      {{"--load", "Nxx=3", "--write-laminate", "--rank", "6"}, "--rank"},
      {{"--load", "Nxx=3", "--write-laminate", "--top", "2", "--rank", "0"}, "--rank"},
  };
  for (const auto& w : wrong) {
    const ProcessResult r = design(dir, w.arguments);
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(w.named), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  ScratchDirectory empty;
  const ProcessResult missing = design(empty, {"--load", "Nxx=3"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("PROPERTY"), std::string::npos);
}

TEST(DesignProgram, WrittenLaminateIsAnalysedAsSearched) {
  ScratchDirectory dir;
  writeMaterial(dir);
  // With a load of Nxx = 1 the load factor is itself the Nxx reached at failure, so the factors in
  // the table can be compared as text with the envelope's X coordinates. The safety factor of 300
  // then makes the search look for a stack that carries Nxx = 300.
  const ProcessResult r =
      design(dir, {"--load", "Nxx=1", "--safety-factor", "300", "--angles", "90,45,-45,0", "--balanced",
                   "--require", "ultimate", "--write-laminate", "--csv", "design.csv", "--lang", "en",
                   "--stress-free-temperature", "177", "--service-temperature", "22"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("LAMINATE now holds laminate 1"), std::string::npos);
  const auto table = rows(dir.read("design.csv"));
  ASSERT_GE(table.size(), 2u);
  // These two headings pin the layout, since the fields below are taken by number: 1 is the ply
  // count, 2 the stack, 7 and 8 the first-ply and ultimate factors of case 1.
  EXPECT_EQ(table[0][0], "rank");
  EXPECT_EQ(table[0][7], "first_ply_1");
  const std::vector<std::string>& winner = table[1];

  // The LAMINATE written is the winner's whole stack, and plyfail-envelope,
  // which reads it as plyfail does, finds the same factors along Nxx.
  std::string stack;
  std::istringstream laminate(dir.read("LAMINATE"));
  std::string line;
  std::getline(laminate, line);
  // getline removes the line feed only, so the carriage return is still there.
  EXPECT_EQ(line, "Y\r");
  std::getline(laminate, line);
  EXPECT_EQ(std::stoi(line), std::stoi(winner[1]));
  int material = 0;
  float angle = 0.0f;
  while (laminate >> material >> angle) {
    EXPECT_EQ(material, 1);
    std::ostringstream text;
    // A stream prints the shortest form by default, 45 and not 45.000000, which is how the table
    // writes its angles.
    text << angle;
    stack += (stack.empty() ? "" : "/") + text.str();
  }
  EXPECT_EQ(stack, winner[2]);

  // The envelope reads the LAMINATE just written in the same directory. It is given the same two
  // temperatures, because the residual stresses from cooling, 22 - 177 = -145 degrees, enter the
  // failure loads.
  const ProcessResult envelope =
      runProcess(PLYFAIL_ENVELOPE_EXE,
                 {"--directions", "4", "--csv", "-", "-o", "e.svg", "--stress-free-temperature", "177",
                  "--service-temperature", "22"},
                 dir.path());
  ASSERT_EQ(envelope.status, 0) << envelope.err;
  const auto directions = rows(envelope.out);
  // Header, then the direction at 0 degrees: angle, X and Y at the first
  // ply failure, its plies and angles, X and Y at the ultimate load.
  ASSERT_GE(directions.size(), 2u);
  EXPECT_EQ(directions[1][0], "0");
  EXPECT_EQ(directions[1][1], winner[7]);
  // Field 5 is X at the ultimate load: after the angle come X and Y at first-ply failure, then the
  // plies and their angles.
  EXPECT_EQ(directions[1][5], winner[8]);
}

// The stack that LAMINATE holds, "0/45/-45/90/..." as the CSV writes it.
std::string laminateStack(const ScratchDirectory& dir) {
  std::istringstream laminate(dir.read("LAMINATE"));
  std::string marker;
  int plies = 0, material = 0;
  float angle = 0.0f;
  laminate >> marker >> plies;
  std::string stack;
  while (laminate >> material >> angle) {
    std::ostringstream text;
    text << angle;
    stack += (stack.empty() ? "" : "/") + text.str();
  }
  return stack;
}

TEST(DesignProgram, RankChoosesTheLaminateWritten) {
  ScratchDirectory dir;
  writeMaterial(dir);
  const std::vector<std::string> problem = {"--load", "Mxx=40,Nxx=100",   "--plies", "8",    "--lang",
                                            "en",     "--write-laminate", "--csv",   "t.csv"};
  for (const char* rank : {"1", "3"}) {
    std::vector<std::string> arguments = problem;
    arguments.insert(arguments.end(), {"--rank", rank});
    const ProcessResult r = design(dir, arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("LAMINATE now holds laminate ") + rank + ":"), std::string::npos);
    const auto table = rows(dir.read("t.csv"));
    ASSERT_GE(table.size(), 4u);
    EXPECT_EQ(laminateStack(dir), table[static_cast<std::size_t>(std::stoi(rank))][2]);
  }
  // Fewer listed than asked for: LAMINATE is left as it was.
  dir.write("LAMINATE", kOldLaminate);
  const ProcessResult few = design(dir, {"--load", "Nxx=1", "--angles", "0", "--max-plies", "2", "--top", "3",
                                         "--write-laminate", "--rank", "2", "--lang", "en"});
  EXPECT_EQ(few.status, 1);
  EXPECT_NE(few.err.find("--rank 2: only 1 laminate is listed; LAMINATE left as it was"), std::string::npos)
      << few.err;
  EXPECT_EQ(dir.read("LAMINATE"), kOldLaminate);
}

TEST(DesignProgram, SameBytesForAnyThreadCount) {
  ScratchDirectory dir;
  writeMaterial(dir);
  const std::vector<std::string> problem = {
      "--load", "Mxx=40,Nxx=100", "--load", "Myy=15,Nxy=40", "--max-run", "3", "--top", "6", "--csv", "-"};
  std::vector<std::string> one = problem, three = problem;
  one.insert(one.end(), {"--threads", "1"});
  three.insert(three.end(), {"--threads", "3"});
  const ProcessResult a = design(dir, one);
  const ProcessResult b = design(dir, three);
  ASSERT_EQ(a.status, 0) << a.err;
  // The whole output is compared, comment lines included, so neither the thread count nor a
  // running time may appear in it.
  EXPECT_EQ(a.out, b.out);
  // The progress display is for a terminal only.
  EXPECT_EQ(a.err, "");
  // The heading and the six laminates asked for with --top.
  EXPECT_EQ(rows(a.out).size(), 7u);
  // The same holds for the report in words, printed when no table is asked for.
  EXPECT_EQ(design(dir, {"--load", "Mxx=40", "--threads", "1"}).out,
            design(dir, {"--load", "Mxx=40", "--threads", "2"}).out);
}

TEST(DesignProgram, StatusesOfASearchThatDoesNotFinishWell) {
  ScratchDirectory dir;
  writeMaterial(dir);
  const ProcessResult none = design(dir, {"--load", "Mxx=5000", "--max-plies", "6", "--lang", "en"});
  EXPECT_EQ(none.status, 3);
  EXPECT_NE(none.out.find("No stack of at most 6 plies carries every case"), std::string::npos);
  EXPECT_NE(none.out.find("1. 6 plies"), std::string::npos);

  const ProcessResult late = design(dir, {"--load", "Mxx=5000", "--exhaustive", "--time-limit", "0.2",
                                          "--threads", "1", "--lang", "en", "--csv", "t.csv"});
  EXPECT_EQ(late.status, 4);
  EXPECT_NE(late.out.find("Time limit reached"), std::string::npos);
  EXPECT_NE(dir.read("t.csv").find("# status: time-limit"), std::string::npos);

  // Twelve angles without a moment: far too many combinations of counts to
  // list at 60 plies, and the limit holds while they are listed.
  const ProcessResult many =
      runProcess(PLYFAIL_DESIGN_EXE,
                 {"--load", "Nxx=1e6", "--angles", "0,15,30,45,60,75,90,-15,-30,-45,-60,-75", "--time-limit",
                  "0.5", "--threads", "1"},
                 dir.path(), StandardInput::fromText(""), std::chrono::seconds(30));
  EXPECT_FALSE(many.timedOut);
  EXPECT_EQ(many.status, 4);
}

}  // namespace
}  // namespace plyfail::testing
