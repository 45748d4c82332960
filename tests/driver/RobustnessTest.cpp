// Whatever users feed the program (answer scripts cut short, lines of
// garbage, megabyte lines, data files that are directories or junk, values
// at the edge of single precision, a kill in the middle of a save), it
// answers with its messages or one fatal line, ends, and never leaves a data
// file half-written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "RobustnessRun.h"
#include "model/AnalysisState.h"

namespace plyfail {
namespace {

using testing::ChildResult;
using testing::countOf;
using testing::crossPlyAnswers;
using testing::InteractiveProcess;
using testing::runChild;
using testing::ScratchDirectory;
using testing::snapshot;

// The answers of crossPlyAnswers, section by section, so that a test can
// stop anywhere or put something else in between.
const std::string kMaterials = "N\n1\n181000 10300 0.28 7170\n0.02e-6 22.5e-6\n0 0.006\n0.125\nS\n";
const std::string kStrengths = "N\n1500 1500 40 246 68\nS\n";
const std::string kFactors = "N\n1.0 0.2 0.3\nS\n";
const std::string kStack = "N\n2\n1 0\n1 90\nS\n";
const std::string kLoad = "1\n";
const std::string kEnvironment = "25\n25\n0\nS\n";
const std::string kCriterion = "1\n";
const std::string kUpToLoad = kMaterials + kStrengths + kFactors + kStack;

const char* const kDataFiles[] = {"PROPERTY", "FSTRS", "REDUCE", "LAMINATE"};
const std::string kEndOfInput = "plyfail: fatal error 5001: end-of-file during read, unit 5, file stdin\n";
const std::string kConfirmation = "    SON CORRECTAS ESTAS PROPIEDADES? (S/N)";
const std::string kInvalidAnswer = "  POR FAVOR, INTRODUZCA UNA DE ESTAS DOS POSIBLES RESPUESTAS:";

std::vector<std::string> linesOf(const std::string& script) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < script.size();) {
    const std::size_t end = script.find('\n', start);
    lines.push_back(script.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

bool isDataFile(const std::string& name) {
  for (const char* file : kDataFiles) {
    if (name == file) return true;
  }
  return false;
}

// The data files that a complete typed cross-ply run saves.
const std::map<std::string, std::string>& crossPlyDataFiles() {
  static const std::map<std::string, std::string> files = [] {
    const ScratchDirectory dir;
    runChild(dir, crossPlyAnswers(MAXIMUM_STRESS));
    std::map<std::string, std::string> saved = snapshot(dir.path());
    saved.erase("FAILURE.txt");
    return saved;
  }();
  return files;
}

void writeFiles(const ScratchDirectory& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, content] : files) dir.write(name, content);
}

// Random bytes of every value but the line feed, each line opening with a
// byte that no number, answer or separator begins with.
// Random bytes, each line starting with a byte no number begins with;
// `emit` receives them one at a time.
template <class Emit>
void emitJunk(std::size_t size, unsigned seed, bool withLineEnds, Emit emit) {
  std::mt19937 random(seed);
  bool lineStart = true;
  for (std::size_t n = 0; n < size; ++n) {
    char c = static_cast<char>(random() & 0xFF);
    if (lineStart) c = '\xFF';
    if (c == '\n' && !withLineEnds) c = '\0';
    lineStart = c == '\n';
    emit(c);
  }
}

std::string junk(std::size_t size, unsigned seed, bool withLineEnds) {
  std::string text;
  text.reserve(size);
  emitJunk(size, seed, withLineEnds, [&text](char c) { text += c; });
  return text;
}

// ---------------------------------------------------------------------------
// The end of the standard input

TEST(EndOfInput, AnswerScriptCutAfterAnyLineEndsTheRun) {
  const auto& saved = crossPlyDataFiles();
  struct Script {
    const char* name;
    std::string answers;
    bool fromFiles;
  };
  const Script scripts[] = {
      {"typed", crossPlyAnswers(MAXIMUM_STRESS), false},
      {"read from the files", "S\nS\nS\nS\nS\nS\nS\nS\n" + kLoad + kEnvironment + kCriterion + "\n", true},
  };
  for (const Script& script : scripts) {
    const std::vector<std::string> lines = linesOf(script.answers);
    // The last line is the empty one that answers the pause.
    const std::size_t pause = lines.size() - 1;
    std::string input;
    for (std::size_t kept = 0; kept <= pause; ++kept) {
      SCOPED_TRACE(std::string(script.name) + ", input cut after " + std::to_string(kept) + " lines");
      const ScratchDirectory dir;
      if (script.fromFiles) writeFiles(dir, saved);
      const ChildResult result = runChild(dir, input, std::chrono::seconds(30));
      ASSERT_FALSE(result.timedOut) << "the run did not end";
      if (kept < pause) {
        EXPECT_EQ(result.err, kEndOfInput);
        EXPECT_NE(result.status, 0);
      } else {
        // At the pause the end of the input is as good as Enter.
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
      }
      // A few screens of dialogue, not an endless repetition of a prompt.
      EXPECT_LT(result.out.size(), 32u * 1024u);
      // Every data file is missing or complete; nothing else is left behind.
      for (const auto& [name, content] : snapshot(dir.path())) {
        if (name == "FAILURE.txt") continue;
        ASSERT_TRUE(isDataFile(name)) << "stray file " << name;
        EXPECT_EQ(content, saved.at(name)) << name;
      }
      input += lines[kept];
    }
  }
}

// A guarded prompt answered with one invalid line after another keeps
// asking: one message and one prompt for every line it has read, and when
// the lines run out the run ends with the end-of-file failure.
TEST(EndOfInput, GuardedPromptAnswersEveryInvalidLineOnceAndStopsAtTheEnd) {
  struct Case {
    const char* where;
    std::string before;
    std::string invalidLine;
    std::string message;
    std::string prompt;
  };
  const std::string materialsTyped = kMaterials.substr(0, kMaterials.size() - 2);
  const Case cases[] = {
      {"read-from-file question, a letter", "", "x\n", kInvalidAnswer,
       "   SE LEERAN LAS PROPIEDADES DEL MATERIAL DESDE UN ARCHIVO? (S/N)"},
      {"read-from-file question, an empty line", "", "\n", kInvalidAnswer,
       "   SE LEERAN LAS PROPIEDADES DEL MATERIAL DESDE UN ARCHIVO? (S/N)"},
      {"read-from-file question, binary bytes", "", std::string("\xFF\0\x01\x80 S\n", 7), kInvalidAnswer,
       "   SE LEERAN LAS PROPIEDADES DEL MATERIAL DESDE UN ARCHIVO? (S/N)"},
      {"materials confirmation, which shows the tables again", materialsTyped, " S\n", kInvalidAnswer,
       "   LAS PROPIEDADES INTRODUCIDAS DEL MATERIAL"},
      {"material count above 5", "N\n", "6\n", " EL NUMERO DE MATERIALES SE ENCUENTRA LIMITADO A 5",
       "   INTRODUZCA EL NUMERO DE MATERIALES DISTINTOS:"},
      {"strengths, not numbers", kMaterials + "N\n", std::string("\0\x01\x02\xFF\n", 5),
       "  DEBEN INTRODUCIRSE CON VALORES POSITIVOS",
       "   INTRODUZCA LAS RESISTENCIAS DE ROTURA PARA EL MATERIAL NUMERO"},
      {"strengths, a negative one", kMaterials + "N\n", "1500 -1500 40 246 68\n",
       "  DEBEN INTRODUCIRSE CON VALORES POSITIVOS",
       "   INTRODUZCA LAS RESISTENCIAS DE ROTURA PARA EL MATERIAL NUMERO"},
      {"reduction factor above 1", kMaterials + kStrengths + "N\n", "0.9 1.01 0.3\n",
       "  DEBEN SER POSITIVOS Y COMPRENDIDOS ENTRE 0.0 Y 1.0",
       "   INTRODUZCA LAS REDUCCIONES DE RIGIDEZ MOTIVADAS POR LA ROTURA DE LA LAMINA"},
      {"number of symmetric plies, not a number", kMaterials + kStrengths + kFactors + "N\n", "abc\n",
       " UN NUMERO POSITIVO E INFERIOR A 31)", "   INTRODUZCA EL NUMERO DE LAMINAS SIMETRICAS"},
      {"number of symmetric plies above 30", kMaterials + kStrengths + kFactors + "N\n", "31\n",
       "   POR TANTO, EL NUMERO MAXIMO DE LAMINAS SIMETRICAS ES DE 30.",
       "   INTRODUZCA EL NUMERO DE LAMINAS SIMETRICAS"},
      {"material of a ply not defined", kMaterials + kStrengths + kFactors + "N\n1\n", "2 45\n",
       " MATERIALES HAN SIDO DEFINIDOS", " LA LAMINA   1"},
      {"load number 7", kUpToLoad, "7\n", "   UN NUMERO ENTERO COMPRENDIDO ENTRE 1 Y 6, AMBOS INCLUSIVE",
       "   RESPECTIVAMENTE."},
      {"load number, Latin-1 and binary", kUpToLoad, "\xD1\xFF\x7F\n",
       "   UN NUMERO ENTERO COMPRENDIDO ENTRE 1 Y 6, AMBOS INCLUSIVE", "   RESPECTIVAMENTE."},
      {"temperature confirmation", kUpToLoad + kLoad + "25\n25\n0\n", "?\n", kInvalidAnswer, kConfirmation},
      {"criterion 4", kUpToLoad + kLoad + kEnvironment, "4\n", "  INTRODUCIENDO EL NUMERO ENTERO 1, 2, O 3",
       " SELECCIONE EL CRITERIO DE ROTURA A UTILIZARSE EN EL ANALISIS:"},
  };
  constexpr std::size_t kInvalidLines = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // What the answers before the prompt show by themselves, with the
    // prompt asked once.
    const ScratchDirectory first;
    const ChildResult alone = runChild(first, c.before, std::chrono::seconds(30));
    ASSERT_EQ(alone.err, kEndOfInput);

    std::string input = c.before;
    for (std::size_t k = 0; k < kInvalidLines; ++k) input += c.invalidLine;
    const ScratchDirectory dir;
    const ChildResult result = runChild(dir, input, std::chrono::seconds(60));
    ASSERT_FALSE(result.timedOut) << "the run did not end";
    EXPECT_EQ(result.err, kEndOfInput);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(countOf(result.out, c.message), countOf(alone.out, c.message) + kInvalidLines);
    EXPECT_EQ(countOf(result.out, c.prompt), countOf(alone.out, c.prompt) + kInvalidLines);
  }
}

// ---------------------------------------------------------------------------
// Megabyte lines and binary bytes

// Peak memory allowed for a run that reads a 20 MB line: a small multiple of
// the line. The address sanitizer keeps freed blocks in quarantine and adds
// its shadow memory, so its builds get more room.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakMemoryLimitKb = 400 * 1024;
#else
constexpr long kPeakMemoryLimitKb = 200 * 1024;
#endif
constexpr std::size_t kHugeLine = 20 * 1024 * 1024;

// The huge line is written straight to the run's input file, never held in
// the test's own memory: a child shares that memory until it starts the
// program, and the kernel counts it in the child's peak.
TEST(HugeInput, TwentyMegabyteLineAtAPromptGetsTheUsualAnswerInBoundedMemory) {
  struct Case {
    const char* where;
    std::string before;
    // The line, with no line feed (the input ends inside it): lead, then
    // kHugeLine bytes of fill (random bytes when fill is 0), then tail.
    std::string lead;
    char fill;
    std::string tail;
    std::string message;
    std::string err;
  };
  const Case cases[] = {
      {"yes/no question", "", "", 'x', "", kInvalidAnswer, kEndOfInput},
      {"load number (guarded)", kUpToLoad, "", '9', "",
       "   UN NUMERO ENTERO COMPRENDIDO ENTRE 1 Y 6, AMBOS INCLUSIVE", kEndOfInput},
      {"strengths (guarded), a value beyond single precision", kMaterials + "N\n", "1", '0', "",
       "  DEBEN INTRODUCIRSE CON VALORES POSITIVOS", kEndOfInput},
      {"material count (unguarded), beyond 32 bits", "N\n", "", '9', "", "",
       "plyfail: fatal error 5003: input conversion error, unit 5, file stdin\n"},
      {"a modulus (unguarded), a tiny value with a megabyte mantissa", "N\n1\n", "0.", '0', "1", "",
       kEndOfInput},
      {"material count (unguarded), binary bytes", "N\n", "", '\0', "", "",
       "plyfail: fatal error 5002: list-directed I/O syntax error, unit 5, file stdin\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const ScratchDirectory dir;
    const ScratchDirectory io;
    {
      std::ofstream input(io / "stdin", std::ios::binary);
      input << c.before << c.lead;
      if (c.fill == '\0') {
        emitJunk(kHugeLine, 1, false, [&input](char byte) { input.put(byte); });
      } else {
        const std::string block(1 << 16, c.fill);
        for (std::size_t left = kHugeLine; left > 0; left -= std::min(left, block.size()))
          input.write(block.data(), static_cast<std::streamsize>(std::min(left, block.size())));
      }
      input << c.tail;
    }
    const ChildResult result = plyfail::testing::runProcess(
        PLYFAIL_EXE, {}, dir.path(), plyfail::testing::StandardInput::fromFile(io / "stdin"),
        std::chrono::seconds(120));
    ASSERT_FALSE(result.timedOut) << "the run did not end";
    EXPECT_EQ(result.err, c.err);
    if (!c.message.empty()) {
      EXPECT_EQ(countOf(result.out, c.message), 1u);
    }
    EXPECT_LT(result.out.size(), 64u * 1024u);
    EXPECT_LT(result.peakMemoryKb, kPeakMemoryLimitKb);
  }
}

TEST(HugeInput, TwentyMegabyteDataFilesAreRefusedInBoundedMemory) {
  {
    SCOPED_TRACE("PROPERTY of binary bytes: the no-file message, then the keyboard");
    const ScratchDirectory dir;
    const std::string content = junk(kHugeLine, 2, true);
    dir.write("PROPERTY", content);
    const ChildResult result = runChild(dir, "S\n", std::chrono::seconds(120));
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(countOf(result.out, "   NO EXISTE UN ARCHIVO QUE CONTENGA LAS PROPIEDADES DE LOS MATERIALES"),
              1u);
    EXPECT_EQ(result.err, kEndOfInput);
    EXPECT_EQ(dir.read("PROPERTY"), content);
    EXPECT_LT(result.peakMemoryKb, kPeakMemoryLimitKb);
  }
  {
    SCOPED_TRACE("LAMINATE with a 20 MB marker line and a 20 MB ply count");
    const ScratchDirectory dir;
    const std::string content =
        "Y" + std::string(kHugeLine, 'x') + "\r\n" + std::string(kHugeLine, '7') + "\r\n";
    dir.write("LAMINATE", content);
    const ChildResult result =
        runChild(dir, kMaterials + kStrengths + kFactors + "S\n", std::chrono::seconds(120));
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.err, "plyfail: fatal error 5003: input conversion error, unit 10, file LAMINATE\n");
    EXPECT_EQ(dir.read("LAMINATE"), content);
    EXPECT_LT(result.peakMemoryKb, kPeakMemoryLimitKb);
  }
}

// A data file of garbage is a file that cannot be used: the first read of
// each section is guarded, so the section says it has no file and asks at
// the keyboard, and the typed data replace the garbage. Only LAMINATE reads
// its ply count unguarded, after the marker line, and so ends the run.
TEST(BinaryInput, DataFileOfGarbageIsRefusedOrEndsTheRunUntouched) {
  const auto& saved = crossPlyDataFiles();
  struct Case {
    const char* file;
    std::string answers;
    std::string noFileMessage;
  };
  const Case cases[] = {
      {"PROPERTY", "S\n" + kMaterials.substr(2) + kStrengths + kFactors + kStack,
       "   NO EXISTE UN ARCHIVO QUE CONTENGA LAS PROPIEDADES DE LOS MATERIALES"},
      {"FSTRS", kMaterials + "S\n" + kStrengths.substr(2) + kFactors + kStack,
       "   NO EXISTE UN ARCHIVO QUE CONTENGA LAS RESISTENCIAS DE ROTURA"},
      {"REDUCE", kMaterials + kStrengths + "S\n" + kFactors.substr(2) + kStack,
       "   NO EXISTE UN ARCHIVO QUE CONTENGA LOS FACTORES DE REDUCCION DE LAS RIGIDECES."},
  };
  const std::string garbage = junk(4096, 3, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ScratchDirectory dir;
    dir.write(c.file, garbage);
    const ChildResult result = runChild(dir, c.answers + kLoad + kEnvironment + kCriterion + "\n");
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(countOf(result.out, c.noFileMessage), 1u);
    EXPECT_EQ(dir.read(c.file), saved.at(c.file));
  }

  const ScratchDirectory dir;
  dir.write("LAMINATE", garbage);
  const ChildResult result = runChild(dir, kMaterials + kStrengths + kFactors + "S\n");
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.err,
            "plyfail: fatal error 5002: list-directed I/O syntax error, unit 10, file LAMINATE\n");
  EXPECT_EQ(dir.read("LAMINATE"), garbage);
  EXPECT_FALSE(dir.exists("FAILURE.txt"));
}

// ---------------------------------------------------------------------------
// Data files that cannot be opened, read or written

// A directory where a data file should be: the section cannot read it (when
// the file is offered) or cannot save over it (when the data are typed).
// Either way the run ends with a fatal message naming unit 10 and the file;
// the sections before it have saved their files, and nothing else changes.
TEST(DataFileTrouble, DirectoryInPlaceOfADataFileEndsTheRunAndTouchesNothingElse) {
  const auto& saved = crossPlyDataFiles();
  const std::string sections[] = {kMaterials, kStrengths, kFactors, kStack};
  for (std::size_t blocked = 0; blocked < 4; ++blocked) {
    for (const bool offered : {true, false}) {
      const std::string file = kDataFiles[blocked];
      SCOPED_TRACE(file + (offered ? ", read from the file" : ", typed and saved"));
      const ScratchDirectory dir;
      std::filesystem::create_directory(dir.path() / file);
      dir.write("notas.txt", "mis apuntes\n");
      // The files of later sections hold something older.
      for (std::size_t later = blocked + 1; later < 4; ++later) dir.write(kDataFiles[later], "anterior\r\n");
      const auto before = snapshot(dir.path());

      std::string answers;
      for (std::size_t k = 0; k < blocked; ++k) answers += sections[k];
      answers += offered ? "S\n" : sections[blocked];
      answers += kLoad + kEnvironment + kCriterion + "\n";
      const ChildResult result = runChild(dir, answers);

      ASSERT_FALSE(result.timedOut);
      EXPECT_NE(result.status, 0);
      EXPECT_TRUE(result.err.starts_with("plyfail: fatal error ")) << result.err;
      EXPECT_NE(result.err.find(", unit 10, file " + file), std::string::npos) << result.err;
      EXPECT_EQ(countOf(result.err, "\n"), 1u);

      auto expected = before;
      for (std::size_t k = 0; k < blocked; ++k) expected[kDataFiles[k]] = saved.at(kDataFiles[k]);
      EXPECT_EQ(snapshot(dir.path()), expected);
      EXPECT_TRUE(std::filesystem::is_empty(dir.path() / file));
    }
  }
}

// Permission bits do not stop the superuser, so these cases can only be
// shown by an ordinary user.
TEST(DataFileTrouble, UnreadableFileOrReadOnlyDirectoryEndsTheRunAndTouchesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop reads or writes";
  const auto& saved = crossPlyDataFiles();
  {
    SCOPED_TRACE("PROPERTY cannot be read");
    const ScratchDirectory dir;
    writeFiles(dir, saved);
    const auto before = snapshot(dir.path());
    ::chmod((dir.path() / "PROPERTY").c_str(), 0);
    const ChildResult result = runChild(dir, crossPlyAnswers(MAXIMUM_STRESS).replace(0, 1, "S"));
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find(", unit 10, file PROPERTY"), std::string::npos) << result.err;
    ::chmod((dir.path() / "PROPERTY").c_str(), 0644);
    EXPECT_EQ(snapshot(dir.path()), before);
  }
  {
    SCOPED_TRACE("the working directory is read-only");
    const ScratchDirectory dir;
    writeFiles(dir, saved);
    dir.write("PROPERTY", "anterior\r\n");
    const auto before = snapshot(dir.path());
    ::chmod(dir.path().c_str(), 0555);
    const ChildResult result = runChild(dir, crossPlyAnswers(MAXIMUM_STRESS));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find(", unit 10, file PROPERTY"), std::string::npos) << result.err;
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

// A named pipe where a data file should be would block the open until some
// other process wrote to it, and a device such as /dev/zero never ends:
// reading must refuse anything that is not a regular file.
TEST(DataFileTrouble, NamedPipeInPlaceOfADataFileEndsTheRunInsteadOfWaiting) {
  const ScratchDirectory dir;
  ASSERT_EQ(::mkfifo((dir.path() / "PROPERTY").c_str(), 0644), 0);
  const ChildResult result =
      runChild(dir, crossPlyAnswers(MAXIMUM_STRESS).replace(0, 1, "S"), std::chrono::seconds(10));
  ASSERT_FALSE(result.timedOut) << "the run waits on the named pipe";
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find(", unit 10, file PROPERTY"), std::string::npos) << result.err;
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "PROPERTY"));
}

// ---------------------------------------------------------------------------
// A kill in the middle of a save

// The program is fed up to the confirmation of one section, given the "S"
// that makes it save, and killed a random moment later: around the save of
// that file. Every data file must then hold either its old content or the
// content the run was saving, byte for byte. One test per section, so that
// they can run side by side: most of their time is spent waiting for the
// program.
class KilledRunAroundASave : public ::testing::TestWithParam<std::size_t> {};

TEST_P(KilledRunAroundASave, EveryDataFileIsEitherOldOrNewAfterAKillDuringASave) {
  const std::size_t section = GetParam();
  // Old files: another analysis (two materials, other factors and stack).
  const std::string oldAnswers =
      "N\n2\n181000 10300 0.28 7170\n0.02e-6 22.5e-6\n0 0.006\n0.125\n"
      "38600 8270 0.26 4140\n8.6e-6 22.1e-6\n0 0\n0.25\nS\n"
      "N\n1500 1500 40 246 68\n1062 610 31 118 72\nS\n"
      "N\n0.5 0.5 0.5\nS\n"
      "N\n3\n2 45\n1 -45\n2 90\nS\n" +
      kLoad + kEnvironment + kCriterion + "\n";
  std::map<std::string, std::string> oldFiles;
  {
    const ScratchDirectory dir;
    ASSERT_EQ(runChild(dir, oldAnswers).status, 0);
    oldFiles = snapshot(dir.path());
    oldFiles.erase("FAILURE.txt");
  }
  const auto& newFiles = crossPlyDataFiles();
  for (const char* file : kDataFiles) ASSERT_NE(oldFiles.at(file), newFiles.at(file)) << file;

  const std::string sections[] = {kMaterials, kStrengths, kFactors, kStack};
  // Half of the kills fall in the first 300 us after the "S", where a save
  // that does not sync its file is over; the others spread over the time a
  // save that syncs can take.
  std::mt19937 random(20240601 + static_cast<unsigned>(section));
  std::uniform_int_distribution<int> soon(0, 300);
  std::uniform_int_distribution<int> later(0, 3000);
  constexpr int kRunsPerSection = 50;
  int killedBefore = 0;
  int killedAfter = 0;
  std::string before;
  for (std::size_t k = 0; k < section; ++k) before += sections[k];
  // Everything but the confirming "S".
  before += sections[section].substr(0, sections[section].size() - 2);
  for (int run = 0; run < kRunsPerSection; ++run) {
    const int delay = run == 0 ? 0 : run % 2 == 1 ? soon(random) : later(random);
    SCOPED_TRACE(std::string(kDataFiles[section]) + ", killed " + std::to_string(delay) + " us after the S");
    const ScratchDirectory dir;
    writeFiles(dir, oldFiles);
    InteractiveProcess program(PLYFAIL_EXE, {}, dir.path());
    ASSERT_TRUE(program.started());
    program.type(before);
    ASSERT_TRUE(program.waitForOutput(kConfirmation, section + 1))
        << "the program did not reach the question";
    program.type("S\n");
    // A busy wait: a sleep would be rounded up by the timer slack of the
    // kernel to tens of microseconds, longer than a save that does not sync.
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delay);
    while (std::chrono::steady_clock::now() < killAt) {
    }
    program.kill();

    const auto after = snapshot(dir.path());
    for (const char* file : kDataFiles) {
      ASSERT_EQ(after.count(file), 1u) << file << " has disappeared";
      const std::string& content = after.at(file);
      EXPECT_TRUE(content == oldFiles.at(file) || content == newFiles.at(file))
          << file << " is neither its old nor its new content:\n"
          << content;
    }
    ++(after.at(kDataFiles[section]) == oldFiles.at(kDataFiles[section]) ? killedBefore : killedAfter);
  }
  RecordProperty(std::string(kDataFiles[section]) + "_killed_before_save", killedBefore);
  RecordProperty(std::string(kDataFiles[section]) + "_killed_after_save", killedAfter);
}

INSTANTIATE_TEST_SUITE_P(EachSection, KilledRunAroundASave, ::testing::Values(0u, 1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kDataFiles[info.param]);
                         });

// The same guarantee, shown at every moment at which a kill can land: the
// run is stopped at every system call (a file changes only inside one) and
// each data file is looked at there.
TEST(KilledRun, AtEverySystemCallOfTheSavesEachDataFileIsEitherOldOrNew) {
  const std::string oldContent[] = {"1\r\n1 2 3 4 5 6 7 8 9\r\n", "1\r\n1 2 3 4 5\r\n", "0.5 0.5 0.5\r\n",
                                    "Y\r\n2\r\n1 45\r\n1 45\r\n"};
  const auto& newFiles = crossPlyDataFiles();
  std::map<std::string, int> stopsWhileOld;
  std::map<std::string, int> stopsWhileNew;
  std::string trouble;
  const ScratchDirectory dir;
  for (std::size_t k = 0; k < 4; ++k) dir.write(kDataFiles[k], oldContent[k]);

  ChildResult result;
  const bool traced = testing::traceSystemCalls(
      PLYFAIL_EXE, dir.path(), crossPlyAnswers(MAXIMUM_STRESS),
      [&] {
        for (std::size_t k = 0; k < 4; ++k) {
          const std::string content = dir.read(kDataFiles[k]);
          if (content == oldContent[k]) {
            ++stopsWhileOld[kDataFiles[k]];
          } else if (content == newFiles.at(kDataFiles[k])) {
            ++stopsWhileNew[kDataFiles[k]];
          } else if (trouble.empty()) {
            trouble = std::string(kDataFiles[k]) + " is neither its old nor its new content:\n" + content;
          }
        }
      },
      [&] { return !trouble.empty() || stopsWhileNew["LAMINATE"] > 0; }, result);
  if (!traced) GTEST_SKIP() << "this system does not allow tracing a child process";

  EXPECT_EQ(trouble, "");
  EXPECT_EQ(result.status, 0);
  // The stops did see every file both before and after its save.
  for (const char* file : kDataFiles) {
    EXPECT_GT(stopsWhileOld[file], 0) << file;
    EXPECT_GT(stopsWhileNew[file], 0) << file;
  }
}

// ---------------------------------------------------------------------------
// Values at the limits of single precision

// Strengths and temperatures of 1e30 and 1e38 are beyond what single
// precision carries (2^64 ~ 1.8e19, whose square overflows): refused and
// asked again, where they once gave histories of 1.0e20 stand-ins. Just
// below the limit, strengths of 1.8e19 make the plies fail at loads of
// about 5e18 (1.8e19 over the 0-degree ply's stress per unit Nxx, about
// 3.8 here), where the strains are far too wide for F9.6 and show as
// asterisks. A moisture content of -0.0 and temperatures of 1.8e19 are
// taken as typed and summarised with the overflow marks of their fields.
TEST(SinglePrecisionLimits, HugeValuesAtPromptsGiveOverflowMarksNotGarbage) {
  std::string answers =
      crossPlyAnswers(MAXIMUM_STRESS, "1e38\n1e38\n-0.0\n1.8e19\n1.8e19\n-0.0\nN\n25\n25\n1.4e-45\n");
  answers.replace(answers.find("1500 1500 40 246 68"), 19,
                  "1e30 1e30 1e30 1e30 1e30\n1.8e19 1.8e19 1.8e19 1.8e19 1.8e19");
  const ScratchDirectory dir;
  const ChildResult result = runChild(dir, answers);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::string tooLarge =
      "  VALOR DEMASIADO GRANDE PARA LA PRECISION SIMPLE DEL ANALISIS\n"
      "  (A LO SUMO 1.8E19 EN VALOR ABSOLUTO; MAS ALLA DESBORDAN SUS CUADRADOS)\n";
  const std::size_t refused = result.out.find(tooLarge);
  ASSERT_NE(refused, std::string::npos) << result.out;
  EXPECT_NE(result.out.find(tooLarge, refused + 1), std::string::npos);

  EXPECT_NE(result.out.find("     TEMPERATURA DEL LAMINADO LIBRE DE TENSIONES = ****** GRADOS\n"
                            "     TEMPERATURA DE SERVICIO DEL LAMINADO= ****** GRADOS\n"
                            "     CAMBIO DE TEMPERATURA =    0.0 GRADOS\n"),
            std::string::npos);
  // -0.0 in F4.2: a negative zero keeps its minus sign, and then there is
  // no room for the zero before the point. 1.4e-45 is 0.00.
  const std::string moisture = "     CAMBIO EN EL CONTENIDO DE HUMEDAD = ";
  const std::size_t first = result.out.find(moisture) + moisture.size();
  const std::size_t second = result.out.find(moisture, first) + moisture.size();
  EXPECT_EQ(result.out.substr(first, 6), "-.00%\n");
  EXPECT_EQ(result.out.substr(second, 6), "0.00%\n");

  // The two 0-degree plies, the load drop, the two 90-degree plies.
  const std::string history = dir.read("FAILURE.txt");
  const std::vector<std::string> lines = linesOf(history);
  ASSERT_EQ(lines.size(), 5u + 5u) << history;
  EXPECT_EQ(lines[5].substr(0, 13), " 0.475404E+19");
  for (std::size_t k = 5; k < lines.size(); ++k) {
    const std::string& record = lines[k];
    SCOPED_TRACE(record);
    EXPECT_EQ(record.substr(15, 9), "*********");  // EPSxx
    EXPECT_EQ(record.substr(26, 9), "*********");  // EPSyy
  }
  for (const char* word : {"nan", "NaN", "inf", "Inf", "0.100000E+21"})
    EXPECT_EQ(history.find(word), std::string::npos) << word;
}

// Values typed at the edge of what the analysis takes are stored as the
// nearest float (the largest below 2^64, 2^64 - 2^40 = 1.8446743e19; the
// smallest subnormal; -0.0; an underflow to zero); the largest floats
// themselves are refused as beyond single precision's squares, and one
// beyond the largest float is an input error.
TEST(SinglePrecisionLimits, ExtremeValuesSurviveTheEchoAndTheRoundTripThroughTheFile) {
  const std::string typed =
      "N\n1\n3.4028235E+38 1.4E-45 -0.0 1e38\n1.8446743e19 1.4E-45 -0.0 1e19\n"
      "-3.4028235e38 1e-38\n-1.8446743e19 1e-38\n1e-50 0\n0.125\nS\n";
  const ScratchDirectory dir;
  const ChildResult first = runChild(dir, typed);
  EXPECT_EQ(first.err, kEndOfInput);
  // A negative zero keeps its sign in the echo and in the file.
  const std::string echoTable1 = "  1  0.184E+20  0.140E-44 -0.00  0.100E+20\n";
  const std::string echoTable2 = "  1 -0.184E+20 0.100E-37 0.000E+00 0.000E+00  0.125000\n";
  EXPECT_NE(first.out.find(echoTable1), std::string::npos);
  EXPECT_NE(first.out.find(echoTable2), std::string::npos);

  // G15.7: exponent form with 8 significant digits outside 0.1 to 1e7; the
  // float nearest 1e19 is 9999999980506447872, 1.0000000E+19 to 8 digits.
  const std::string saved = dir.read("PROPERTY");
  const std::string head = "           1\r\n  1.8446743E+19  1.4012985E-45";
  const std::string tail =
      "  1.0000000E+19 -1.8446743E+19\r\n  9.9999994E-39   0.000000       0.000000      0.1250000    \r\n";
  EXPECT_EQ(saved, head + "  -0.000000    " + tail);

  // Read back, echoed the same, saved again byte for byte.
  const ChildResult second = runChild(dir, "S\nS\n");
  EXPECT_EQ(second.err, kEndOfInput);
  EXPECT_EQ(dir.read("PROPERTY"), saved);
  const auto echoOf = [](const std::string& out) {
    const std::size_t from = out.rfind("   LAS PROPIEDADES INTRODUCIDAS DEL MATERIAL");
    return out.substr(from, out.find(kConfirmation, from) - from);
  };
  EXPECT_EQ(echoOf(second.out), echoOf(first.out));
}

TEST(SinglePrecisionLimits, ValuesBeyondTheRangeOfTheirItemAreInputErrors) {
  struct Case {
    const char* where;
    std::string input;
    std::string err;
  };
  const std::string conversion = "plyfail: fatal error 5003: input conversion error, unit 5, file stdin\n";
  const Case cases[] = {
      {"a modulus above the largest float", "N\n1\n3.5e38 1 1 1\n", conversion},
      {"a modulus below the most negative float", "N\n1\n-3.5E+38 1 1 1\n", conversion},
      {"a material count above 32 bits", "N\n2147483648\n", conversion},
      {"a material count below 32 bits", "N\n-2147483649\n", conversion},
      {"a material count of 1e10, truncated from a real", "N\n1e10\n", conversion},
      // In a data file the first read is guarded: the file is refused.
      {"a material count above 32 bits in PROPERTY", "S\n", kEndOfInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const ScratchDirectory dir;
    dir.write("PROPERTY", "2147483648\r\n");
    const ChildResult result = runChild(dir, c.input);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.err, c.err);
  }
}

// The closing pause waits for an empty line: any other line is read and the
// wait goes on, so a stray answer cannot close the console under the user.
TEST(ClosingPause, OnlyAnEmptyLineEndsTheWait) {
  const ScratchDirectory dir;
  InteractiveProcess program(PLYFAIL_EXE, {}, dir.path());
  ASSERT_TRUE(program.started());
  std::string answers = crossPlyAnswers(MAXIMUM_STRESS);
  answers.pop_back();  // the empty line that answers the pause
  program.type(answers);
  ASSERT_TRUE(program.waitForOutput(" PULSE INTRO PARA TERMINAR", 1));
  program.type("x\n");
  const auto after = program.afterInput();
  if (after == InteractiveProcess::AfterInput::Unknown)
    GTEST_SKIP() << "/proc does not show the program's system call";
  EXPECT_EQ(after, InteractiveProcess::AfterInput::WaitsForMore) << "the pause ended on \"x\"";
  program.type("\n");
  EXPECT_EQ(program.exitStatus(), 0);
}

// Closing the console at the closing pause loses nothing: a run ended by
// SIGTERM while it waits there has written the history and every data
// file, each as a run that is answered to the end leaves it.
TEST(ClosingPause, ARunEndedAtThePauseHasSavedEverything) {
  const ScratchDirectory whole;
  ASSERT_EQ(runChild(whole, crossPlyAnswers(MAXIMUM_STRESS)).status, 0);
  std::string answers = crossPlyAnswers(MAXIMUM_STRESS);
  answers.pop_back();  // the empty line that answers the pause
  const ScratchDirectory dir;
  const ChildResult ended = testing::runProcess(
      {.program = PLYFAIL_EXE,
       .directory = dir.path(),
       .input = testing::StandardInput::fromText(answers),
       .signal = testing::SignalPoint{.signal = SIGTERM, .when = testing::SignalPoint::When::WaitsForInput},
       .limit = std::chrono::seconds(60)});
  if (ended.signalled == testing::Signalled::Unseen)
    GTEST_SKIP() << "/proc does not show the program's system call";
  ASSERT_EQ(ended.signalled, testing::Signalled::Sent) << ended.out;
  EXPECT_EQ(ended.signal, SIGTERM);
  EXPECT_TRUE(ended.out.ends_with(" PULSE INTRO PARA TERMINAR\n")) << ended.out;
  EXPECT_EQ(snapshot(dir.path()), snapshot(whole.path()));
}

}  // namespace
}  // namespace plyfail
