#pragma once
// The cycle that the four file-backed sections share: offer the file, fall
// back to the keyboard, echo, confirm, save.

#include <iosfwd>
#include <string_view>

#include "datafiles/FileReaders.h"
#include "dialogue/Dialogue.h"
#include "textio/FreeFormWriter.h"

namespace plyfail {

class DataSection {
 public:
  struct Texts {
    const char* fileName;
    std::string_view readQuestion;
    std::string_view noFileMessage;
    std::string_view incompatibleMessage;  // empty for the sections that have none
    // An invalid answer to the confirmation shows the echo again before the
    // question (materials, strengths) or repeats the question alone.
    bool echoAgainAfterInvalidAnswer;
  };

  explicit DataSection(const Texts& texts) : texts_(texts) {}

  // The whole cycle; returns once the data are confirmed and saved.
  void run(Dialogue& dialogue);

 protected:
  ~DataSection() = default;

  // Reads the file, storing every value into its field as it comes.
  virtual FileOutcome readFile(FreeFormReader& file) = 0;
  // The keyboard entry, from its first prompt.
  virtual void typeIn(Dialogue& dialogue) = 0;
  virtual void echo(RecordWriter& screen) = 0;
  // Writes the file's records from the beginning; `file` is for a record
  // that is not free-form.
  virtual void save(FreeFormWriter& records, std::ostream& file) = 0;

 private:
  FileOutcome tryFile(Dialogue& dialogue);

  Texts texts_;
};

}  // namespace plyfail
