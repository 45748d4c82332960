// plyfail-laminate as a user runs it: its command line, its errors, its
// languages and outputs, and the plies that fail under temperature and
// moisture alone, beside a real plyfail run on the same files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {
namespace {

// Binary mode keeps the bytes as they stand on disk. A file that cannot be opened yields an empty
// string and no error here, so it shows only in what the callers then check.
std::string source(const std::string& relative) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The program runs inside dir, so it finds the data files there without -C. Tests that need
// another working directory, or an argument kept apart from the splitting by words, call
// runProcess themselves.
ProcessResult laminate(const ScratchDirectory& dir, const std::string& arguments) {
  return runProcess(PLYFAIL_LAMINATE_EXE, words(arguments), dir.path());
}

// A directory with the four data files of an example, written by plyfail.
void runExample(const ScratchDirectory& dir, const std::string& name) {
  // The example goes in on standard input, with no arguments. ASSERT_EQ needs a function returning
  // void and leaves only this helper: after a failure here the calling test still runs on.
  ASSERT_EQ(
      runProcess(PLYFAIL_EXE, {}, dir.path(), StandardInput::fromText(source("examples/" + name))).status, 0);
}

TEST(LaminateProgram, CommandLineErrorsAreUsageErrors) {
  ScratchDirectory dir;
  // Sound data files are in place first, so that the errors below can come only from the command
  // line.
  runExample(dir, "quasi_isotropic_t300_nxx.in");

  const ProcessResult help = laminate(dir, "--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--load", "--criterion", "--stress-free-temperature", "--moisture", "--csv", "-C", "--lang"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  const ProcessResult version = laminate(dir, "--version");
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so nothing else may be printed. The literals join at compile
  // time, which requires PLYFAIL_VERSION to be a string literal itself.
  EXPECT_EQ(version.out, "plyfail-laminate " PLYFAIL_VERSION "\n");

  // Each row is a complete command line with one mistake: a malformed value, an unknown name, a
  // repetition, or an option given without or beside another that it needs or excludes. In "--load
  // Nxx=1," the trailing comma leaves an empty last item, which is refused like one without a
  // value.
  const struct {
    const char* arguments;
    const char* reason;  // what the message must name
  } wrong[] = {
      {"--load Nxx", "RESULTANT=VALUE"},
      {"--load Qxx=1", "Qxx"},
      {"--load Nxx=1,Nxx=2", "twice"},
      {"--load Nxx=one", "one"},
      {"--load Nxx=0,Myy=0", "zero"},
      {"--load Nxx=1,", "RESULTANT=VALUE"},
      {"--criterion von-mises", "--criterion"},
      {"--criterion puck,von-mises", "von-mises"},
      {"--stack [0/45", "']' is missing"},
      {"--stack [0/400]s", "400"},
      {"--material 2", "--stack"},
      {"--criterion puck,hashin,puck", "twice"},
      {"--criterion all,puck", "all stands for the first three alone"},
      {"--puck-slopes 0.3", "P+,P-"},
      {"--puck-slopes 0.3,1.5", "from 0 to 1"},
      {"--discount fibre", "--discount"},
      {"--load Nxx=1 --load Nyy=1", "--margins"},
      {"--load Nxx=1 --safety-factor 2", "--margins"},
      {"--margins", "--load"},
      {"--margins --load Nxx=1 --safety-factor 0", "above 0"},
      {"--margins --load Nxx=1 --require last", "--require"},
      {"--stress-free-temperature 100", "--service-temperature"},
      {"--stress-free-temperature 100 --service-temperature warm", "warm"},
      {"--moisture wet", "wet"},
      {"--lang fr", "--lang"},
      {"--unknown", "--unknown"},
      {"extra", "extra"},
      {"--carpet Qxx", "Qxx"},
      {"--carpet first-ply", "--load"},
      {"--carpet Ex --load Nxx=1", "--load"},
      {"--carpet first-ply --load Nxx=1 --plate 100,100", "--plate"},
      {"--carpet first-ply --load Nxx=1 --margins", "--margins"},
      {"-o picture.svg", "--carpet"},
  };
  for (const auto& w : wrong) {
    SCOPED_TRACE(w.arguments);
    const ProcessResult usage = laminate(dir, w.arguments);
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    // rfind with position 0 can match only at the start, so this asks that the message begin with
    // the program's name.
    EXPECT_EQ(usage.err.rfind("plyfail-laminate: ", 0), 0u) << usage.err;
    EXPECT_NE(usage.err.find(w.reason), std::string::npos) << usage.err;
  }
}

TEST(LaminateProgram, UnusableDataFilesAndOutputsEndWithStatusOne) {
  ScratchDirectory dir;
  runExample(dir, "quasi_isotropic_t300_nxx.in");
  // Kept to show below that a refused run leaves the other data files as they were.
  const std::string before = dir.read("LAMINATE");

  std::filesystem::remove(dir / "FSTRS");
  const ProcessResult missing = laminate(dir, "--load Nxx=1");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("FSTRS"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("missing"), std::string::npos) << missing.err;
  EXPECT_FALSE(dir.exists("FSTRS"));  // nothing is created
  EXPECT_EQ(dir.read("LAMINATE"), before);

  // From elsewhere, with -C: the same file named in its directory.
  ScratchDirectory elsewhere;
  // Started from elsewhere, the message has to carry the directory given with -C; the bare name
  // FSTRS would not tell the user where to look.
  const ProcessResult named = runProcess(PLYFAIL_LAMINATE_EXE, {"-C", dir.path().string()}, elsewhere.path());
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find((dir / "FSTRS").string()), std::string::npos) << named.err;

  // Moduli so small that the stiffness underflows single precision: it
  // cannot be inverted. (Moduli of zero are refused as PROPERTY's fault.)
  runExample(dir, "quasi_isotropic_t300_nxx.in");
  // The example was run again just above because FSTRS had been removed; only PROPERTY is then
  // replaced. 1e-38 already lies below the smallest normal float, about 1.18e-38, yet is not zero.
  dir.write("PROPERTY", "1\n1e-38 1e-38 0.28 1e-38 0 0 0 0 0.125\n");
  const ProcessResult singular = laminate(dir, "--load Nxx=1 --lang en");
  EXPECT_EQ(singular.status, 1);
  EXPECT_NE(singular.err.find("cannot be inverted"), std::string::npos) << singular.err;
  // The report on standard output states the failure as well as the error stream, and it stops
  // before the first-ply results, which need the inverse.
  EXPECT_NE(singular.out.find("cannot be inverted"), std::string::npos) << singular.out;
  EXPECT_EQ(singular.out.find("First-ply"), std::string::npos);

  // A table that cannot be written.
  runExample(dir, "quasi_isotropic_t300_nxx.in");
  // A directory holding the table's name makes opening it for writing fail whatever the user's
  // permissions, so the test does not depend on who runs it.
  std::filesystem::create_directory(dir / "table.csv");
  const ProcessResult unwritable = laminate(dir, "--load Nxx=1 --csv table.csv");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("table.csv"), std::string::npos) << unwritable.err;
}

// --stack in place of LAMINATE: the same report, byte for byte, as LAMINATE
// holding that stack, without the file; in plyfail-envelope too.
TEST(LaminateProgram, StackOptionIsTheLaminateFilesStack) {
  ScratchDirectory dir;
  runExample(dir, "quasi_isotropic_t300_nxx.in");
  const std::string options =
      "--load Nxx=100,Nxy=50 --criterion all --stress-free-temperature 177 "
      "--service-temperature 22";
  const ProcessResult fromFile = laminate(dir, options);
  // With the table on standard output and the picture in E.svg, the envelope's numbers can be
  // compared through out alone.
  const std::string envelopeOptions = "--directions 12 --csv - -o E.svg";
  const ProcessResult envelopeFromFile = runProcess(PLYFAIL_ENVELOPE_EXE, words(envelopeOptions), dir.path());
  ASSERT_EQ(fromFile.status, 0);
  ASSERT_EQ(envelopeFromFile.status, 0) << envelopeFromFile.err;
  // Both reference runs are done; from here on a run that still needed LAMINATE would fail instead
  // of quietly reading it.
  std::filesystem::remove(dir.path() / "LAMINATE");
  // Three spellings of the same eight plies, 0, 45, -45, 90, 90, -45, 45, 0: the s mirrors the
  // first four, ±45 stands for 45 then -45, and 90_2 for two plies at 90.
  for (const char* stack : {"[0/45/-45/90]s", "[0/±45/90]s", "[0/45/-45/90_2/-45/45/0]"}) {
    SCOPED_TRACE(stack);
    std::vector<std::string> arguments = words(options);
    arguments.insert(arguments.end(), {"--stack", stack, "--material", "1"});
    const ProcessResult fromOption = runProcess(PLYFAIL_LAMINATE_EXE, arguments, dir.path());
    ASSERT_EQ(fromOption.status, 0) << fromOption.err;
    EXPECT_EQ(fromOption.out, fromFile.out);
  }
  std::vector<std::string> arguments = words(envelopeOptions);
  // Here --material is left out, and the output must still equal that of the run from the file.
  arguments.insert(arguments.end(), {"--stack", "[0/±45/90]s"});
  const ProcessResult envelopeFromOption = runProcess(PLYFAIL_ENVELOPE_EXE, arguments, dir.path());
  ASSERT_EQ(envelopeFromOption.status, 0) << envelopeFromOption.err;
  EXPECT_EQ(envelopeFromOption.out, envelopeFromFile.out);
  // Status 1 and not 2: the command line is well formed, and only the data files can tell that
  // there is no material 2.
  const ProcessResult unknown = laminate(dir, "--stack [0/90]s --material 2");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("--material 2 names none"), std::string::npos) << unknown.err;
}

TEST(LaminateProgram, LanguagesTableAndDirectory) {
  ScratchDirectory dir;
  runExample(dir, "quasi_isotropic_t300_nxx.in");
  ScratchDirectory elsewhere;
  const std::string from = dir.path().string();

  // No --lang is given, and the report is expected in Spanish. The English run below differs only
  // in --lang, so the plies and the factor 46.6775 must be the same in both.
  const ProcessResult spanish = runProcess(
      PLYFAIL_LAMINATE_EXE,
      {"-C", from, "--load", "Nxx=1", "--stress-free-temperature", "177", "--service-temperature", "22"},
      elsewhere.path());
  ASSERT_EQ(spanish.status, 0) << spanish.err;
  EXPECT_NE(
      spanish.out.find("Primer fallo de lámina (Tsai-Wu): láminas 4 (90), 5 (90), factor 46.6775, matriz a "
                       "tracción\n"),
      std::string::npos)
      << spanish.out;
  const ProcessResult english = runProcess(PLYFAIL_LAMINATE_EXE,
                                           {"-C", from, "--load", "Nxx=1", "--stress-free-temperature", "177",
                                            "--service-temperature", "22", "--lang", "en"},
                                           elsewhere.path());
  ASSERT_EQ(english.status, 0);
  EXPECT_NE(
      english.out.find("First-ply failure (Tsai-Wu): plies 4 (90), 5 (90), factor 46.6775, matrix tension\n"),
      std::string::npos);
  EXPECT_EQ(english.out.find("lámina"), std::string::npos);

  // A relative table goes beside the data files; the report still comes.
  const ProcessResult table =
      runProcess(PLYFAIL_LAMINATE_EXE,
                 {"-C", from, "--load", "Nxx=1", "--criterion", "all", "--csv", "t.csv"}, elsewhere.path());
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("Tsai-Hill"), std::string::npos);
  // Read from the data directory although the program was started in elsewhere; the check further
  // down makes sure that no copy landed there.
  const std::string csv = dir.read("t.csv");
  // The header fixes the column order for readers of the table. "all" gives three criteria,
  // max-stress, tsai-hill and tsai-wu, each with its own four columns: factor, mode, strength
  // ratio and index.
  EXPECT_EQ(
      csv.substr(0, csv.find('\n')),
      "ply,face,z,sigma_x,sigma_y,tau_xy,sigma_1,sigma_2,tau_12,residual_sigma_1,residual_sigma_2,"
      "residual_tau_12,factor_max-stress,mode_max-stress,strength_ratio_max-stress,index_max-stress,"
      "factor_tsai-hill,mode_tsai-hill,strength_ratio_tsai-hill,index_tsai-hill,factor_tsai-wu,mode_tsai-wu,"
      "strength_ratio_tsai-wu,index_tsai-wu,eps_x,eps_y,gam_xy,eps_1,eps_2,gam_12,qbar_11,qbar_12,qbar_16,"
      "qbar_22,qbar_26,qbar_66,q_11,q_12,q_22,q_66");
  // One header line and 8 plies x 2 faces = 16 rows. Counting newlines also requires the last row
  // to end with one.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 16);  // a row per ply and face
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "t.csv"));

  // On the standard output the table comes alone; the same bytes every time.
  const ProcessResult piped =
      runProcess(PLYFAIL_LAMINATE_EXE, {"-C", from, "--load", "Nxx=1", "--criterion", "all", "--csv", "-"},
                 elsewhere.path());
  ASSERT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, csv);
}

// The plies whose residual stresses alone reach an index of 1 are named,
// and among them those that plyfail's history fails first, at load 0.
TEST(LaminateProgram, NamesThePliesThatFailUnderTemperatureAlone) {
  ScratchDirectory dir;
  runExample(dir, "crossply_t300_thermal_cracking.in");
  std::string first;
  std::istringstream history(dir.read("FAILURE.txt"));
  for (std::string line; std::getline(history, line);) {
    // Matches a history line whose load is exactly zero and captures its last two numbers, the ply
    // and its angle, the angle printed with a closing point. A line ending in "2  90." adds "2
    // (90)". getline leaves a carriage return in place, hence the optional \r.
    static const std::regex record(R"(^ 0\.000000E\+00 .* +(\d+) +(-?\d+)\.\r?$)");
    std::smatch match;
    if (!std::regex_match(line, match, record)) continue;
    first += (first.empty() ? "plies " : ", ") + match[1].str() + " (" + match[2].str() + ")";
  }
  // Pins the text gathered from plyfail's history before it is used below; an empty string there
  // would weaken the comparison between the two programs.
  ASSERT_EQ(first, "plies 2 (90), 5 (90)");

  const ProcessResult report = laminate(dir,
                                        "--criterion max-stress --stress-free-temperature 177 "
                                        "--service-temperature -40 --load Nxx=1 --lang en");
  ASSERT_EQ(report.status, 0) << report.err;
  // Cooled by 217 degrees, every ply of this [0/90/0]s is cracked across its
  // fibres by the residual stresses alone; the 90 degree plies most.
  EXPECT_NE(report.out.find(
                "Plies whose residual stresses alone reach an index of 1 (Maximum stress): plies 1 (0), "
                "2 (90), 3 (0), 4 (0), 5 (90), 6 (0)\n"),
            std::string::npos)
      << report.out;
  // All six plies reach an index of 1, but plyfail fails only those with the largest index first.
  // Splicing first into the expected sentence ties this report to the history plyfail wrote.
  EXPECT_NE(report.out.find(
                "First-ply failure (Maximum stress): plies 1 (0), 2 (90), 3 (0), 4 (0), 5 (90), 6 (0) "
                "reach an index of 1 under temperature and moisture alone; before any load the analysis "
                "fails " +
                first + " first (the largest index) and analyses the weakened laminate again\n"),
            std::string::npos)
      << report.out;
}

// The README's worked report: each command block of its plyfail-laminate
// section, run in a directory of the worked run, prints every line of the
// output block that follows it, in order ("..." stands for lines left out).
TEST(LaminateProgram, ReadmeExcerptsAreWhatTheProgramPrints) {
  const std::string readme = source("README.md");
  const std::size_t start = readme.find("## The laminate ply by ply: plyfail-laminate");
  ASSERT_NE(start, std::string::npos);
  // The section runs to the next heading of the same level. If it is the last one, find gives npos
  // and substr cuts the huge length at the end of the text.
  const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);

  ScratchDirectory dir;
  runExample(dir, "quasi_isotropic_t300_nxx.in");
  const std::string bin = std::filesystem::path(PLYFAIL_LAMINATE_EXE).parent_path().string();
  int pairs = 0;
  // The offsets are the lengths of the fences: 6 for the opening of a command block, 8 for that of
  // an output block, 4 for a closing fence.
  for (std::size_t at = 0; (at = section.find("```sh\n", at)) != std::string::npos;) {
    const std::size_t commandEnd = section.find("```\n", at + 6);
    const std::string commands = section.substr(at + 6, commandEnd - at - 6);
    const std::size_t text = section.find("```text\n", commandEnd);
    at = commandEnd + 4;
    // A command block with no output block before the next command block is skipped and never run.
    // After the last command block the inner find gives npos, which is not below text, so that
    // block still counts.
    if (text == std::string::npos || section.find("```sh\n", at) < text) continue;
    const std::size_t textEnd = section.find("```\n", text + 8);
    std::istringstream expected(section.substr(text + 8, textEnd - text - 8));
    SCOPED_TRACE(commands);
    // Putting the program's directory first in PATH lets the commands run by bare name, as the
    // README writes them. All blocks share dir, so files made by one are there for the next. The
    // status is that of the block's last command.
    const ProcessResult run =
        runProcess("bash", {"-c", "PATH='" + bin + "':\"$PATH\"\n" + commands}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t from = 0;
    for (std::string line; std::getline(expected, line);) {
      if (line == "...") continue;
      // A hit must be a whole line: the newline is part of the search, and the character before it
      // must be a newline or the start of the output.
      const std::size_t found = run.out.find(line + "\n", from);
      EXPECT_TRUE(found != std::string::npos && (found == 0 || run.out[found - 1] == '\n'))
          << "not printed (in this order): " << line;
      // Moving from past each hit enforces the order. After a miss it stays put, so the remaining
      // lines are still checked and each missing one is reported.
      if (found != std::string::npos) from = found + line.size();
    }
    ++pairs;
  }
  // Without this count a changed fence or heading could leave the loop with nothing to compare and
  // the test would pass. Adding or removing an example with output in that section means changing
  // the number.
  EXPECT_EQ(pairs, 6);
}

}  // namespace
}  // namespace plyfail::testing
