// Every file a program writes goes through the one safe save: a run killed
// at any point of a save leaves the old bytes or the new ones (never an
// empty or a half-written file), the next run that writes the file removes
// what the killed one left beside it, and a named pipe, a device or a
// directory in place of an input or an output is refused with the reason,
// never opened to wait. The kills are deterministic: the save's test hook
// (PLYFAIL_TEST_KILL_SAVE_AFTER=N) kills the program once N bytes of its
// temporary file are written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {
namespace {

// One output of one program, and the command line that writes it.
struct Output {
  const char* what;
  const char* exe;
  std::vector<std::string> arguments;
  const char* file;  // in the working directory
  std::string input = {};
};

std::string example(const char* name) {
  std::ifstream in(std::string(PLYFAIL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kAnswers = example("quasi_isotropic_t300_nxx.in");

const std::vector<Output> kOutputs = {
    {"plyfail-laminate --csv",
     PLYFAIL_LAMINATE_EXE,
     {"--load", "Nxx=100", "--csv", "table.csv"},
     "table.csv"},
    {"plyfail-laminate --margins --csv",
     PLYFAIL_LAMINATE_EXE,
     {"--margins", "--load", "Nxx=100", "--csv", "margins.csv"},
     "margins.csv"},
    {"plyfail-laminate --carpet -o",
     PLYFAIL_LAMINATE_EXE,
     {"--carpet", "Ex", "-o", "carpet.svg"},
     "carpet.svg"},
    {"plyfail-envelope --csv",
     PLYFAIL_ENVELOPE_EXE,
     {"--directions", "8", "--csv", "e.csv", "-o", "-"},
     "e.csv"},
    {"plyfail-envelope -o", PLYFAIL_ENVELOPE_EXE, {"--directions", "8", "-o", "e.svg"}, "e.svg"},
    {"plyfail-plot -o", PLYFAIL_PLOT_EXE, {"FAILURE.txt", "-o", "history.svg"}, "history.svg"},
    {"plyfail-design --csv",
     PLYFAIL_DESIGN_EXE,
     {"--load", "Nxx=100", "--max-plies", "8", "--angles", "0,90", "--csv", "d.csv"},
     "d.csv"},
    {"plyfail-design --write-laminate",
     PLYFAIL_DESIGN_EXE,
     {"--load", "Nxx=100", "--max-plies", "8", "--angles", "0,90", "--write-laminate"},
     "LAMINATE"},
    // The dialogue's first save: PROPERTY, typed and confirmed.
    {"plyfail's data files", PLYFAIL_EXE, {}, "PROPERTY", kAnswers},
};

// A directory holding the four data files and the history of the example.
void prepare(const ScratchDirectory& dir) {
  const ProcessResult run = runProcess(PLYFAIL_EXE, {}, dir.path(), StandardInput::fromText(kAnswers));
  ASSERT_EQ(run.status, 0) << run.err;
}

std::vector<std::string> leftovers(const ScratchDirectory& dir, const std::string& file) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("." + file + ".", 0) == 0) found.push_back(name);
  }
  return found;
}

// A named pipe, or a directory, where the file was.
bool placeInstead(const std::filesystem::path& path, bool pipe) {
  std::filesystem::remove(path);
  if (pipe) return ::mkfifo(path.c_str(), 0644) == 0;
  return std::filesystem::create_directory(path);
}

TEST(OutputFiles, AKilledSaveLeavesTheOldBytesAndTheNextRunTheNew) {
  for (const Output& o : kOutputs) {
    SCOPED_TRACE(o.what);
    // The new bytes: a run that is not killed, from the same files.
    const ScratchDirectory reference;
    prepare(reference);
    if (std::string(o.file) == "LAMINATE") reference.write(o.file, "old\r\n");
    const ProcessResult whole =
        runProcess(o.exe, o.arguments, reference.path(), StandardInput::fromText(o.input));
    ASSERT_EQ(whole.signal, 0) << whole.err;
    const std::string fresh = reference.read(o.file);
    ASSERT_GT(fresh.size(), 4u);
    for (const long long bytes :
         {0LL, 1LL, static_cast<long long>(fresh.size() / 2), static_cast<long long>(fresh.size())}) {
      SCOPED_TRACE(bytes);
      const ScratchDirectory dir;
      prepare(dir);
      dir.write(o.file, "old\r\n");
      const ProcessResult killed =
          runProcess({.program = o.exe,
                      .arguments = o.arguments,
                      .directory = dir.path(),
                      .input = StandardInput::fromText(o.input),
                      .environment = {{"PLYFAIL_TEST_KILL_SAVE_AFTER", std::to_string(bytes)}}});
      EXPECT_EQ(killed.signal, SIGKILL) << killed.err;
      EXPECT_EQ(dir.read(o.file), "old\r\n");
      EXPECT_EQ(leftovers(dir, o.file).size(), 1u);
      // The next run of the same program writes the file whole, and removes
      // the leftover of the killed one.
      const ProcessResult next = runProcess(o.exe, o.arguments, dir.path(), StandardInput::fromText(o.input));
      EXPECT_EQ(next.status, whole.status) << next.err;
      EXPECT_EQ(dir.read(o.file), fresh);
      EXPECT_TRUE(leftovers(dir, o.file).empty());
    }
  }
}

TEST(OutputFiles, APipeOrADirectoryInPlaceOfAnOutputIsRefusedNotWaitedOn) {
  for (const Output& o : kOutputs) {
    if (std::string(o.exe) == PLYFAIL_EXE) continue;  // the dialogue's saves: tests/driver
    for (const bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(o.what) + (pipe ? ", a named pipe" : ", a directory"));
      const ScratchDirectory dir;
      prepare(dir);
      const std::filesystem::path path = dir.path() / o.file;
      ASSERT_TRUE(placeInstead(path, pipe));
      const ProcessResult run = runProcess(o.exe, o.arguments, dir.path(), StandardInput::fromText(o.input),
                                           std::chrono::seconds(30));
      ASSERT_FALSE(run.timedOut) << "the run waits on " << o.file;
      EXPECT_EQ(run.status, 1) << run.err;
      const std::string reason = pipe ? "a named pipe, not a regular file" : "Is a directory";
      EXPECT_NE(run.err.find(std::string(o.file) + "': " + reason), std::string::npos) << run.err;
      EXPECT_EQ(pipe, std::filesystem::is_fifo(path));
    }
  }
}

// The inputs of the companions: each data file, the history and a part.
TEST(OutputFiles, APipeOrADirectoryInPlaceOfAnInputIsRefusedNotWaitedOn) {
  const struct {
    const char* what;
    const char* exe;
    std::vector<std::string> arguments;
    const char* file;
  } inputs[] = {
      {"PROPERTY", PLYFAIL_LAMINATE_EXE, {}, "PROPERTY"},
      {"FSTRS", PLYFAIL_ENVELOPE_EXE, {"--directions", "4", "-o", "-"}, "FSTRS"},
      {"REDUCE", PLYFAIL_DESIGN_EXE, {"--load", "Nxx=100", "--max-plies", "4"}, "REDUCE"},
      {"LAMINATE", PLYFAIL_LAMINATE_EXE, {}, "LAMINATE"},
      {"the history", PLYFAIL_PLOT_EXE, {"FAILURE.txt", "-o", "-"}, "FAILURE.txt"},
      {"a part", PLYFAIL_DESIGN_EXE, {"--load", "Nxx=100", "--merge", "part"}, "part"},
  };
  for (const auto& i : inputs) {
    for (const bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(i.what) + (pipe ? ", a named pipe" : ", a directory"));
      const ScratchDirectory dir;
      prepare(dir);
      const std::filesystem::path path = dir.path() / i.file;
      ASSERT_TRUE(placeInstead(path, pipe));
      const ProcessResult run =
          runProcess(i.exe, i.arguments, dir.path(), StandardInput::fromText(""), std::chrono::seconds(30));
      ASSERT_FALSE(run.timedOut) << "the run waits on " << i.file;
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(i.file), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
    }
  }
}

// A table or picture named after a data file the program reads, by its
// name, another path or a link, is refused before anything is written: it
// would replace the data the run was computed from. plyfail-design's
// --write-laminate alone replaces LAMINATE, as asked.
TEST(OutputFiles, AnOutputInPlaceOfADataFileTheRunReadsIsRefused) {
  const ScratchDirectory dir;
  prepare(dir);
  std::filesystem::create_symlink("PROPERTY", dir.path() / "link.csv");
  const struct {
    const char* exe;
    std::vector<std::string> arguments;
    const char* file;
  } cases[] = {
      {PLYFAIL_LAMINATE_EXE, {"--load", "Nxx=100", "--csv", "LAMINATE"}, "LAMINATE"},
      {PLYFAIL_LAMINATE_EXE, {"--load", "Nxx=100", "--csv", "link.csv"}, "PROPERTY"},
      {PLYFAIL_LAMINATE_EXE, {"--margins", "--load", "Nxx=100", "--csv", "./FSTRS"}, "FSTRS"},
      {PLYFAIL_LAMINATE_EXE, {"--carpet", "Ex", "-o", "REDUCE"}, "REDUCE"},
      {PLYFAIL_ENVELOPE_EXE, {"--directions", "8", "-o", "PROPERTY"}, "PROPERTY"},
      {PLYFAIL_ENVELOPE_EXE, {"--directions", "8", "--stack", "[0/90]s", "--csv", "LAMINATE"}, "LAMINATE"},
      {PLYFAIL_DESIGN_EXE,
       {"--load", "Nxx=100", "--max-plies", "8", "--angles", "0,90", "--csv", "LAMINATE", "--write-laminate"},
       "LAMINATE"},
  };
  const char* files[] = {"PROPERTY", "FSTRS", "REDUCE", "LAMINATE"};
  std::vector<std::string> before;
  for (const char* f : files) before.push_back(dir.read(f));
  for (const auto& c : cases) {
    std::string line = c.exe;
    for (const std::string& a : c.arguments) line += " " + a;
    SCOPED_TRACE(line);
    const ProcessResult run = runProcess(c.exe, c.arguments, dir.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("': it is the data file " + std::string(c.file) + " that this program reads"),
              std::string::npos)
        << run.err;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(dir.read(files[k]), before[k]) << files[k];
  }
  // plyfail-plot's picture in place of the history it draws.
  const std::string history = dir.read("FAILURE.txt");
  const ProcessResult plot = runProcess(PLYFAIL_PLOT_EXE, {"FAILURE.txt", "-o", "./FAILURE.txt"}, dir.path());
  EXPECT_EQ(plot.status, 1) << plot.err;
  EXPECT_NE(
      plot.err.find("cannot write './FAILURE.txt': it is the history FAILURE.txt that it is drawn from"),
      std::string::npos)
      << plot.err;
  EXPECT_EQ(dir.read("FAILURE.txt"), history);
}

}  // namespace
}  // namespace plyfail::testing
