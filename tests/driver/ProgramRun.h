#pragma once
// Runs the real plyfail executable in a scratch directory with a scripted
// standard input, and collects what it printed and wrote.

#include <string>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {

using ProgramResult = ProcessResult;

// Runs plyfail (or `program`) in `dir` with `input` as its whole standard input.
inline ProgramResult runProgram(const ScratchDirectory& dir, const std::string& input,
                                const std::string& program = PLYFAIL_EXE) {
  return runProcess(program, {}, dir.path(), StandardInput::fromText(input));
}

// Answers for a [0/90]s carbon/epoxy cross-ply typed at the keyboard, Nxx,
// no temperature or moisture change, the given criterion; ends with the
// empty line that answers the closing pause.
inline std::string crossPlyAnswers(int criterion, const std::string& temperatures = "25\n25\n0\n") {
  return "N\n1\n181000 10300 0.28 7170\n0.02e-6 22.5e-6\n0 0.006\n0.125\nS\n"
         "N\n1500 1500 40 246 68\nS\n"
         "N\n1.0 0.2 0.3\nS\n"
         "N\n2\n1 0\n1 90\nS\n"
         "1\n" +
         temperatures + "S\n" + std::to_string(criterion) + "\n\n";
}

}  // namespace plyfail::testing
