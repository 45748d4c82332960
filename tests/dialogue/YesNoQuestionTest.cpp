// The yes/no question: only the first character of the line counts.

#include <gtest/gtest.h>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/YesNoQuestion.h"

namespace plyfail::testing {
namespace {

// A Fortran format: the slashes end records and the quoted part is the text. The raw string needs
// the - delimiter because the text itself contains a parenthesis followed by a quote, which would
// close a plain raw string.
const std::string kQuestion = R"-(/, "   PREGUNTA? (S/N)", /)-";
// The leading slash gives an empty record before the text and the trailing slash one after it.
const std::string kQuestionRecords = lines({"", "   PREGUNTA? (S/N)", ""});

TEST(YesNoQuestionTest, ClassifiesTheFirstCharacterOfTheLine) {
  struct Case {
    const char* line;
    Answer answer;
  };
  // A leading blank or tab is not skipped, so " S" is invalid although it contains a valid letter.
  const Case cases[] = {
      {"S", Answer::Yes},       {"s", Answer::Yes},      {"si", Answer::Yes},    {"SI", Answer::Yes},
      {"N", Answer::No},        {"n", Answer::No},       {"no", Answer::No},     {"No", Answer::No},
      {"", Answer::Invalid},    {" S", Answer::Invalid}, {"Y", Answer::Invalid}, {"1", Answer::Invalid},
      {"\tN", Answer::Invalid},
  };
  ScratchDirectory directory;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer \"") + c.line + "\"");
    ScriptedDialogue scripted(std::string(c.line) + "\n", directory.path());
    EXPECT_EQ(askYesNo(scripted.dialogue(), kQuestion), c.answer);
    // askYesNo puts the question once and reports an invalid answer without asking again;
    // repeating is left to askYesNoUntilAnswered.
    EXPECT_EQ(scripted.screen(), kQuestionRecords + (c.answer == Answer::Invalid ? kInvalidAnswer : ""));
  }
}

TEST(YesNoQuestionTest, AsksAgainUntilTheAnswerIsValid) {
  ScratchDirectory directory;
  // The empty line and the one starting with a blank are both invalid, so the question appears
  // three times and the notice twice.
  ScriptedDialogue scripted("\n S\nno\n", directory.path());
  EXPECT_FALSE(askYesNoUntilAnswered(scripted.dialogue(), kQuestion));
  EXPECT_EQ(scripted.screen(),
            kQuestionRecords + kInvalidAnswer + kQuestionRecords + kInvalidAnswer + kQuestionRecords);
}

TEST(YesNoQuestionTest, EndOfTheConsoleInputEndsTheRun) {
  ScratchDirectory directory;
  // The x is used up as an invalid answer, and the repeated question finds no more input. That has
  // to be fatal, or the loop would never finish.
  ScriptedDialogue scripted("x\n", directory.path());
  expectFatal([&] { static_cast<void>(askYesNoUntilAnswered(scripted.dialogue(), kQuestion)); },
              IoFailure::EndOfFile, 5, "stdin");
}

}  // namespace
}  // namespace plyfail::testing
