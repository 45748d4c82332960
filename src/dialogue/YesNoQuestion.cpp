#include "dialogue/YesNoQuestion.h"

namespace plyfail {

namespace {

void writeInvalidAnswer(RecordWriter& screen) {
  screen.write(R"-(/, /, "   ***ERROR!***", /, /, )-"
               R"-("  POR FAVOR, INTRODUZCA UNA DE ESTAS DOS POSIBLES RESPUESTAS:", /, )-"
               R"-("     ""S"" O ""s"" (LO QUE SIGNIFICA ""SI""), O", /, )-"
               R"-("     ""N"" O ""n"" (LO QUE SIGNIFICA ""NO"")", /)-");
}

}  // namespace

Answer askYesNo(Dialogue& dialogue, std::string_view questionLayout) {
  dialogue.screen.write(questionLayout);
  // Only the first character counts, so "si" and "No" are answers too; an
  // empty line reads as a blank and is invalid.
  char answer = ' ';
  dialogue.keyboard.readCharacterOrStop(answer);
  switch (answer) {
    case 'S':
    case 's':
      return Answer::Yes;
    case 'N':
    case 'n':
      return Answer::No;
    default:
      writeInvalidAnswer(dialogue.screen);
      return Answer::Invalid;
  }
}

bool askYesNoUntilAnswered(Dialogue& dialogue, std::string_view questionLayout) {
  for (;;) {
    const Answer answer = askYesNo(dialogue, questionLayout);
    if (answer != Answer::Invalid) return answer == Answer::Yes;
  }
}

}  // namespace plyfail
