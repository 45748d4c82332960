#include "dialogue/DataSection.h"

#include <sstream>

#include "datafiles/DataFile.h"
#include "dialogue/YesNoQuestion.h"

namespace plyfail {

FileOutcome DataSection::tryFile(Dialogue& dialogue) {
  // The reader closes the file before the outcome is reported.
  DataFileReader file(dialogue.dataDirectory, texts_.fileName);
  return readFile(file.reader());
}

void DataSection::run(Dialogue& dialogue) {
  bool fromFile = false;
  if (askYesNoUntilAnswered(dialogue, texts_.readQuestion)) {
    switch (tryFile(dialogue)) {
      case FileOutcome::Used:
        fromFile = true;
        break;
      case FileOutcome::NoFile:
        dialogue.screen.write(texts_.noFileMessage);
        break;
      case FileOutcome::Incompatible:
        dialogue.screen.write(texts_.incompatibleMessage);
        break;
    }
  }
  // The file is offered only once: a "no" at the confirmation goes back to
  // the keyboard.
  for (;;) {
    if (!fromFile) typeIn(dialogue);
    fromFile = false;
    echo(dialogue.screen);
    Answer answer;
    while ((answer = askYesNo(dialogue, kConfirmationQuestion)) == Answer::Invalid) {
      if (texts_.echoAgainAfterInvalidAnswer) echo(dialogue.screen);
    }
    if (answer == Answer::Yes) break;
  }

  // The records are formed in full first, so that the file is replaced in
  // one step and never left half-written.
  std::ostringstream content;
  FreeFormWriter records(content, LineEnding::CRLF);
  save(records, content);
  replaceDataFile(dialogue.dataDirectory, texts_.fileName, content.str());
}

}  // namespace plyfail
