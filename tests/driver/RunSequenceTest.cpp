// The whole program, run as a user runs it.

#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramRun.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::crossPlyAnswers;
using testing::parseRecords;
using testing::runProgram;
using testing::ScratchDirectory;

// Runs the complete program on scripted keyboard input and checks what a user would see: exit
// status, console text and the files left in the working directory. Each test starts from its own
// scratch directory, usually feeds a cross-ply answer script, sometimes altered, and then reads
// the results back from disk. The banner, the closing message and the history heading are compared
// byte for byte, while history records are parsed before their values are checked. Most variations
// concern how the input ends, because the last thing a normal run reads is the empty line at the
// closing pause.
const char* const kBanner =
    "           *****PROGRAMA PROGRESION DE FALLO*****\n"
    "\n"
    "             ESCRITO POR EL PROF. QUELVARINDOSKA\n"
    "             DEPARTMENTO DE INGENIERIA MECANICA\n"
    "                 UNIVERSIDAD DE BRELMOSTAN\n"
    "\n"
    "  ESTE PROGRAMA REALIZA UN ANALISIS DEL FALLO PROGRESIVO DE UN LAMINADO\n"
    "  EN EL CASO DE QUE ESTE CONTENGA VARIAS LAMINAS, EN LAS QUE LAS FIBRAS\n"
    "  PUEDEN IR EN DIFERENTES DIRECCIONES EN UNAS Y OTRAS LAMINAS,\n"
    "  UTILIZANDO LA TEORIA CLASICA DE LAMINADOS, UN CRITERIO DE FALLO\n"
    "  Y UN ESQUEMA DE REDUCCION DE LA RIGIDEZ PROGRESIVA DEL LAMINADO\n"
    "  A MEDIDA QUE LAS DIFERENTES LAMINAS CUMPLEN EL CRITERIO DE ROTURA SUPUESTO\n"
    "\n"
    "\n";

// The text stops at the pause prompt, so matching it as a suffix also shows that nothing is
// printed once the pause is answered.
const char* const kClosing =
    "\n"
    " TRABAJO TERMINADO CON NORMALIDAD\n"
    " LOS RESULTADOS SE RESUMEN EN LA ARCHIVO \"FAILURE.txt\"\n"
    " (DIBUJE LOS RESULTADOS DE ESTE ARCHIVO PARA CREAR UNA HISTORIA DEL FALLO DEL LAMINADO)\n"
    " PULSE INTRO PARA TERMINAR\n";

// These five lines end in CR LF, unlike the console texts above. Its length is also used to cut
// the heading off before the data records are parsed.
const char* const kHistoryHead =
    "  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TENSION MAXIMA Y EL ESQUEMA DE DESCUENTO DE LAMINA\r\n"
    "\r\n"
    "    CARGA                                                                       ROMPIO\r\n"
    "  DE ROTURA              DEFORMACIONES Y CURVATURAS (PLANO MEDIO)               LAMINA\r\n"
    "      Nxx         EPSxx      EPSyy      GAMxy     Kxx      Kyy      Kxy       NO. ANGULO\r\n";

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& text, const std::string& suffix) {
  // The length test must come first: with a shorter text the unsigned subtraction would wrap and
  // compare would throw std::out_of_range.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(RunSequence, KeyboardRunWritesTheHistoryAndWaitsForEnter) {
  ScratchDirectory dir;
  // If the program wrote over the file without truncating it, the remaining x characters would
  // follow the new records.
  dir.write("FAILURE.txt", std::string(10000, 'x') + "\r\n");  // an older, longer history
  const auto result = runProgram(dir, crossPlyAnswers(MAXIMUM_STRESS));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(startsWith(result.out, kBanner));
  EXPECT_TRUE(endsWith(result.out, kClosing));

  const std::string history = dir.read("FAILURE.txt");
  // Fatal on mismatch, because the substr below throws when the file is shorter than the heading.
  ASSERT_TRUE(startsWith(history, kHistoryHead));
  const auto records = parseRecords(history.substr(std::string(kHistoryHead).size()));
  ASSERT_EQ(records.size(), 5u);
  // The tolerance is relative, about 0.0037 on this load. The first two failures are the 90 degree
  // plies 2 and 3, the middle of the 0/90/90/0 stack.
  EXPECT_NEAR(records[0].load, 187.13922, 187.13922 * 2e-5);
  EXPECT_EQ(records[0].ply, 2);
  EXPECT_EQ(records[1].ply, 3);
  for (const char* name : {"PROPERTY", "FSTRS", "REDUCE", "LAMINATE"}) EXPECT_TRUE(dir.exists(name)) << name;
}

TEST(RunSequence, KeyboardRunSavesTheFourFilesInTheFreeFormLayout) {
  ScratchDirectory dir;
  ASSERT_EQ(runProgram(dir, crossPlyAnswers(MAXIMUM_STRESS)).status, 0);
  // Integers in 12 columns; reals in 15: seven significant digits in fixed
  // form within 11 columns and four blanks from 0.1 up to 1e7, otherwise
  // d.ddddddd E+ee; at most five reals to a record; CR LF line ends.
  EXPECT_EQ(dir.read("PROPERTY"),
            "           1\r\n"
            "   181000.0       10300.00      0.2800000       7170.000      2.0000000E-08\r\n"
            "  2.2500000E-05   0.000000      6.0000001E-03  0.1250000    \r\n");
  // 1500.000 has seven significant digits and is right-aligned in 11 columns; its four trailing
  // blanks complete the 15. The last real keeps those blanks before CR LF.
  EXPECT_EQ(dir.read("FSTRS"),
            "           1\r\n"
            "   1500.000       1500.000       40.00000       246.0000       68.00000    \r\n");
  // The three retention factors form a single record, with no count line ahead of them as in the
  // other files.
  EXPECT_EQ(dir.read("REDUCE"), "   1.000000      0.2000000      0.3000000    \r\n");
  // The typed half mirrored into four plies, after the stack's marker.
  EXPECT_EQ(dir.read("LAMINATE"),
            "Y\r\n"
            "           4\r\n"
            "           1   0.000000    \r\n"
            "           1   90.00000    \r\n"
            "           1   90.00000    \r\n"
            "           1   0.000000    \r\n");
}

TEST(RunSequence, SecondRunReusesTheDataFiles) {
  ScratchDirectory dir;
  ASSERT_EQ(runProgram(dir, crossPlyAnswers(MAXIMUM_STRESS)).status, 0);
  const std::string firstHistory = dir.read("FAILURE.txt");
  // Copied before the second run, which works in the same directory and could rewrite them.
  const std::string files[] = {dir.read("PROPERTY"), dir.read("FSTRS"), dir.read("REDUCE"),
                               dir.read("LAMINATE")};

  // Two S answers for each of the four data files, one to reuse it and one to accept it, then the
  // resultant, both temperatures, the moisture, a confirmation, the criterion and the empty line
  // for the pause.
  const auto second = runProgram(dir, "S\nS\nS\nS\nS\nS\nS\nS\n1\n25\n25\n0\nS\n1\n\n");
  EXPECT_EQ(second.status, 0);
  // Byte equality means that values read back from the rounded text lead to the same printed
  // history as the typed ones.
  EXPECT_EQ(dir.read("FAILURE.txt"), firstHistory);
  EXPECT_EQ(dir.read("PROPERTY"), files[0]);
  EXPECT_EQ(dir.read("FSTRS"), files[1]);
  EXPECT_EQ(dir.read("REDUCE"), files[2]);
  EXPECT_EQ(dir.read("LAMINATE"), files[3]);
}

TEST(RunSequence, EndOfInputAtThePauseIsANormalEnd) {
  ScratchDirectory dir;
  std::string answers = crossPlyAnswers(MAXIMUM_STRESS);
  answers.pop_back();  // no empty line for the pause
  const auto result = runProgram(dir, answers);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(endsWith(result.out, kClosing));
}

TEST(RunSequence, NonEmptyLinesAtThePauseAreReadUntilAnEmptyOne) {
  ScratchDirectory dir;
  std::string answers = crossPlyAnswers(MAXIMUM_STRESS);
  answers.pop_back();
  // The first line keeps the pause waiting, the empty one ends it, and the text after that must
  // not affect the outcome.
  const auto result = runProgram(dir, answers + "otra cosa\n\nnot read\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(endsWith(result.out, kClosing));
}

TEST(RunSequence, EndOfInputInTheDialogueIsFatal) {
  ScratchDirectory dir;
  // Input stops after two of the four moduli, so the read looks for the rest on a further line and
  // meets end of file.
  const auto result = runProgram(dir, "N\n1\n181000 10300\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "plyfail: fatal error 5001: end-of-file during read, unit 5, file stdin\n");
  EXPECT_FALSE(dir.exists("FAILURE.txt"));
  // A half-typed material must not leave a data file that a later run could reuse.
  EXPECT_FALSE(dir.exists("PROPERTY"));
}

TEST(RunSequence, HygrothermalEndingHasNoClosingMessageAndNoPause) {
  ScratchDirectory dir;
  // Cooling from 1025 to 25 is a change of -1000 degrees, enough to break the laminate with no
  // mechanical load; hence the four records at load zero below.
  std::string answers = crossPlyAnswers(MAXIMUM_STRESS, "1025\n25\n0\n");
  answers.pop_back();  // nothing is read after the last failure
  const auto result = runProgram(dir, answers);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(endsWith(result.out,
                       "   Y/O DEBIDAS A LA HUMEDAD, SOLAMENTE\n"
                       "\n"
                       "\n"));
  const auto records = parseRecords(dir.read("FAILURE.txt").substr(std::string(kHistoryHead).size()));
  ASSERT_EQ(records.size(), 4u);
  for (const auto& record : records) EXPECT_EQ(record.load, 0.0f);
}

TEST(RunSequence, TsaiHillWithoutSolutionPausesAndEndsNormally) {
  ScratchDirectory dir;
  // Cooled by 141 C, a ply face has two negative Tsai-Hill roots.
  std::string answers = crossPlyAnswers(TSAI_HILL, "166\n25\n0\n");
  // The 19 characters are the length of the strengths text being replaced. If the fixture's
  // strengths change, find returns npos and replace throws.
  answers.replace(answers.find("1500 1500 40 246 68"), 19, "1000 1920 30 100 40");
  const auto result = runProgram(dir, answers);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(endsWith(result.out, "\n SOLUTION CANNOT BE FOUND\n PULSE INTRO PARA TERMINAR\n"));
  // The title, the empty line and the three header lines give five newlines; one data record would
  // make six.
  const std::string history = dir.read("FAILURE.txt");
  EXPECT_TRUE(startsWith(history, "  PROGRESION DEL FALLO BASADA EM EL CRITERIO DE TSAI-HILL"));
  // The title and the header, and no data record.
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 5);
}

TEST(RunSequence, FailureFileThatCannotBeCreatedIsReported) {
  ScratchDirectory dir;
  // A directory holding the name makes the open fail whatever the user's permissions, even for
  // root.
  std::filesystem::create_directory(dir.path() / "FAILURE.txt");
  const auto result = runProgram(dir, crossPlyAnswers(MAXIMUM_STRESS));
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err,
            "plyfail: fatal error 5004: cannot open file, unit 11, file FAILURE.txt (Is a directory)\n");
  // The program must not remove the directory to make room for its file.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "FAILURE.txt"));
}

}  // namespace
}  // namespace plyfail
