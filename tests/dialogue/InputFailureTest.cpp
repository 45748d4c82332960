// How a run ends inside the dialogue: the end of the console input, an
// unguarded input error, a data file that cannot be opened.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DialogueTestSupport.h"
#include "TypedRun.h"

namespace plyfail::testing {
namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.push_back(text.substr(start, end - start + 1));
  }
  return result;
}

class InputFailureTest : public DialogueTest {};

TEST_F(InputFailureTest, EndOfTheConsoleInputAtAnyReadEndsTheRun) {
  // Every read of the dialogue meets the end somewhere among these cuts,
  // the guarded ones (strengths, number of plies, load, criterion) included.
  const std::vector<std::string> typed = splitLines(kTypedRun);
  std::string prefix;
  for (const std::string& line : typed) {
    SCOPED_TRACE("after \"" + prefix + "\"");
    ScratchDirectory fresh;
    std::istringstream in(prefix);
    std::ostringstream out, err;
    LineChannel channel(in, kConsoleInputUnit, kConsoleInputName);
    Console console{channel, out, err};
    DialogueContext context{console, fresh.path()};
    AnalysisState s;
    expectFatal([&] { readAnalysisInput(context, s); }, IoFailure::EndOfFile, 5, "stdin");
    prefix += line;
  }
}

TEST_F(InputFailureTest, UnguardedInputErrorKeepsTheFilesOfConfirmedSectionsOnly) {
  // Materials and strengths confirmed; REDUCE offered but missing; a word
  // typed as a factor. LAMINATE belongs to a later section.
  const std::string oldLaminate = "Y\r\n           2\r\n           1   0.000000    \r\n";
  writeFile(dataFile("LAMINATE"), oldLaminate);
  const std::vector<std::string> typed = splitLines(kTypedRun);
  std::string script;
  for (std::size_t k = 0; k < 15; ++k) script += typed[k];  // up to the strengths' "S"
  script += "S\nnoventa 0.2 0.3\n";

  expectFatal([&] { runInput(script); }, IoFailure::SyntaxError, 5, "stdin");
  EXPECT_EQ(dataFileContent("PROPERTY"), kPropertyFile);
  EXPECT_EQ(dataFileContent("FSTRS"), kStrengthFile);
  EXPECT_EQ(dataFileContent("REDUCE"), "");
  EXPECT_EQ(dataFileContent("LAMINATE"), oldLaminate);
  EXPECT_EQ(screen.substr(screen.size() - kReductionPrompt.size()), kReductionPrompt);
}

TEST_F(InputFailureTest, DataFileThatIsADirectoryCannotBeOpened) {
  std::filesystem::create_directory(dataFile("PROPERTY"));
  // Offered for reading, and only saved.
  expectFatal([&] { runInput("S\n"); }, IoFailure::OpenFailed, 10, "PROPERTY");
  expectFatal([&] { runInput("N\n1\n20 2 3 4\n5 6\n7 8\n9\nS\n"); }, IoFailure::OpenFailed, 10, "PROPERTY");
}

TEST_F(InputFailureTest, MissingFileInAReadOnlyDirectoryCannotBeCreated) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
  ASSERT_EQ(::chmod(directory.path().c_str(), 0555), 0);
  expectFatal([&] { runInput("S\n"); }, IoFailure::OpenFailed, 10, "PROPERTY");
}

}  // namespace
}  // namespace plyfail::testing
