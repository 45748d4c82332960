// The programs' command lines: --help and --version answer on the standard
// output with status 0 and touch nothing; anything else that is not an
// option of the program is a usage error on the error output with status 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plot/ProgramRun.h"

namespace plyfail::testing {
namespace {

using plot::testing::ProgramResult;
using plot::testing::runProgram;

TEST(CommandLine, BothProgramsAnswerVersionAndHelp) {
  for (const std::string program : {"plyfail", "plyfail-plot"}) {
    SCOPED_TRACE(program);
    const std::string exe = program == "plyfail" ? PLYFAIL_EXE : PLYFAIL_PLOT_EXE;
    ScratchDirectory dir;
    const ProgramResult version = runProgram(exe, "--version", dir.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, program + " " + PLYFAIL_VERSION + "\n");
    EXPECT_EQ(version.err, "");
    const ProgramResult help = runProgram(exe, "--help", dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: " + program), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(runProgram(exe, "-h", dir.path()).out, help.out);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(CommandLine, PlyfailHelpSaysWhereItWorksAndHowToScriptIt) {
  ScratchDirectory dir;
  const std::string help = runProgram(PLYFAIL_EXE, "--help", dir.path()).out;
  for (const std::string word : {"current directory", "PROPERTY", "FSTRS", "REDUCE", "LAMINATE",
                                 "FAILURE.txt", "plyfail < examples/quasi_isotropic_t300_nxx.in"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

TEST(CommandLine, PlyfailRefusesAnyArgumentButItsOptions) {
  for (const std::string arguments : {"FAILURE.txt", "-", "--bogus", "-x", "--lang en"}) {
    SCOPED_TRACE(arguments);
    ScratchDirectory dir;
    const ProgramResult result = runProgram(PLYFAIL_EXE, arguments, dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");  // no banner: the dialogue never started
    EXPECT_EQ(result.err.rfind("plyfail: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("plyfail --help"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace plyfail::testing
