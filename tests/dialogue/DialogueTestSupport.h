#pragma once
// Drives the dialogue in-process: typed lines from a string, the screen into
// a string, the data files in a fresh temporary directory per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "dialogue/Dialogue.h"
#include "dialogue/Input.h"
#include "model/AnalysisState.h"
#include "support/ScratchDirectory.h"
#include "textio/FatalIoError.h"
#include "textio/LineChannel.h"

namespace plyfail::testing {

// The records of one console layout, each ended by a line feed, as the
// layout's literals and slashes give them.
inline std::string lines(std::initializer_list<std::string_view> records) {
  std::string text;
  for (std::string_view record : records) {
    text += record;
    text += '\n';
  }
  return text;
}

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

// Runs `action`, which must end the run with this failure on this unit and
// file.
template <class Action>
void expectFatal(Action&& action, IoFailure failure, int unit, const std::string& file) {
  try {
    action();
    ADD_FAILURE() << "the run went on";
  } catch (const FatalIoError& error) {
    EXPECT_EQ(error.failure(), failure) << error.what();
    EXPECT_EQ(error.unit(), unit) << error.what();
    EXPECT_EQ(error.file(), file) << error.what();
  }
}

// One dialogue over scripted keyboard lines, for driving a single step.
class ScriptedDialogue {
 public:
  ScriptedDialogue(const std::string& typed, const std::filesystem::path& dataDirectory)
      : in_(typed),
        channel_(in_, kConsoleInputUnit, kConsoleInputName),
        dialogue_{RecordWriter(out_, LineEnding::LF), FreeFormReader(channel_), dataDirectory} {}

  Dialogue& dialogue() { return dialogue_; }
  std::string screen() const { return out_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  LineChannel channel_;
  Dialogue dialogue_;
};

// A whole INPUT over scripted keyboard lines, with a state of its own.
class DialogueTest : public ::testing::Test {
 protected:
  // Runs INPUT; the screen goes to `screen`. Fatal errors propagate.
  void runInput(const std::string& typed);

  std::filesystem::path dataFile(const char* name) const { return directory.path() / name; }
  std::string dataFileContent(const char* name) const { return readFile(dataFile(name)); }

  ScratchDirectory directory;
  AnalysisState state;
  std::string screen;
};

}  // namespace plyfail::testing
