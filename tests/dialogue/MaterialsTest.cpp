// Materials: keyboard entry and its refusals, the PROPERTY file and the
// files that are not used.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/Sections.h"

namespace plyfail::testing {
namespace {

// clang-format off

// One material typed as 20 2 3 4 / 5 6 / 7 8 / 9, echoed and saved (with
// nu12 = 3, 1 - nu12·nu21 = 1 - 9 x 2 / 20 = 0.1 is still positive).
const std::string kTypedOne = "1\n20 2 3 4\n5 6\n7 8\n9\n";
// The first table holds the number, E11, E22, NU12 and G12. Each literal is one field or one gap
// between fields, and the compiler joins them.
const std::string kEchoRowsOne =
    lines({"  1" " " " 0.200E+02" " " " 0.200E+01" " " " 3.00" " " " 0.400E+01"});
// The second table holds the expansion coefficients and the thickness, here 5 to 9, with the
// number repeated in front.
const std::string kEchoSecondRowsOne =
    lines({"  1" " " " 0.500E+01" " 0.600E+01" " 0.700E+01" " 0.800E+01" " " " 9.000000"});
// The rows of the first table come before the second heading, so with two materials the rows are
// grouped by table and not by material.
const std::string kEchoOne =
    materialEchoFirstHeading(1) + kEchoRowsOne + kMaterialEchoSecondHeading + kEchoSecondRowsOne;
// Nine fields of 15 characters, split after the fifth value; the spaces at the end of each field
// are part of the record.
const std::string kRecordOne =
    "   20.00000    " "   2.000000    " "   3.000000    " "   4.000000    " "   5.000000    " "\r\n"
    "   6.000000    " "   7.000000    " "   8.000000    " "   9.000000    " "\r\n";

// A second set of values: 10 20 0.5 40 / 50 60 / 70 80 / 0.25.
const std::string kEchoRowsTwo =
    lines({"  1" " " " 0.100E+02" " " " 0.200E+02" " " " 0.50" " " " 0.400E+02"});
const std::string kEchoSecondRowsTwo =
    lines({"  1" " " " 0.500E+02" " 0.600E+02" " 0.700E+02" " 0.800E+02" " " " 0.250000"});
// Seven significant digits are written, so 10 becomes 10.00000 and 0.5 becomes 0.5000000. The
// padding in front shrinks by one to keep the field 15 wide.
const std::string kRecordTwo =
    "   10.00000    " "   20.00000    " "  0.5000000    " "   40.00000    " "   50.00000    " "\r\n"
    "   60.00000    " "   70.00000    " "   80.00000    " "  0.2500000    " "\r\n";

// clang-format on

class MaterialsTest : public DialogueTest {
 protected:
  // Runs the materials section alone. The state is not reset between calls, so a test that calls
  // this in a loop starts each pass with the values of the last one; the screen holds the latest
  // call only.
  void ask(const std::string& typed) {
    ScriptedDialogue scripted(typed, directory.path());
    // A reference, so that what the section reads lands in the fixture's state, where the tests
    // look for it.
    Material& m = state.materials;
    askMaterials(scripted.dialogue(), state.materialCount, m.E11, m.E22, m.NU12, m.G12, m.ALFA11, m.ALFA22,
                 m.BETA11, m.BETA22, m.thickness);
    screen = scripted.screen();
  }
};

TEST_F(MaterialsTest, KeyboardEntryRefusesCountsOutsideOneToFiveAndRepeatsFromTheCount) {
  // Values spread over lines and beyond the prompt's four are fine; an
  // invalid confirmation shows both tables again; "N" starts over.
  ask("N\n0\n6\n1\n20 2\n3 4 99\n5 6\n7 8\n9\nx\nN\n1\n10 20 0.5 40\n50 60\n70 80\n0.25\nS\n");

  // 0 and 6 each bring their own message and the count prompt again. The first read takes 20 2
  // from one line and 3 4 from the next and drops the 99, so 5 6 starts the following read. "N" at
  // the confirmation goes back to the count, not to the question about the file.
  EXPECT_EQ(screen, kPropertyQuestion + kMaterialCountPrompt + kMaterialCountBelow1 + kMaterialCountPrompt +
                        kMaterialCountAbove5 + kMaterialCountPrompt + kMaterialNote + materialPrompts(1) +
                        kEchoOne + kConfirmation + kInvalidAnswer + kEchoOne + kConfirmation +
                        kMaterialCountPrompt + kMaterialNote + materialPrompts(1) +
                        materialEchoFirstHeading(1) + kEchoRowsTwo + kMaterialEchoSecondHeading +
                        kEchoSecondRowsTwo + kConfirmation);
  EXPECT_EQ(state.materialCount, 1);
  EXPECT_EQ(state.materials.NU12(1), 0.5f);
  EXPECT_EQ(state.materials.thickness(1), 0.25f);
  // The rejected first set leaves no trace: the file holds the confirmed values alone.
  EXPECT_EQ(dataFileContent("PROPERTY"), "           1\r\n" + kRecordTwo);
}

TEST_F(MaterialsTest, UnusablePropertyFileGivesTheNoFileMessageAndKeyboardEntry) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"count not a number", "abc\n"},
      {"count above the capacity", "7\n1 2 3 4 5 6 7 8 9\n"},
      {"count zero", "0\n"},
      {"count negative", "-1\n1 2 3 4 5 6 7 8 9\n"},
      {"fewer materials than the count", "2\n1 2 3 4 5 6 7 8 9\n"},
      {"value not a number", "1\n1 2 3 x 5 6 7 8 9\n"},
      // Beyond what single precision carries: 2^64 or more in magnitude.
      {"E11 of 1e38", "1\n1e38 2 3 4 5 6 7 8 9\n"},
      {"alpha22 of -1e38", "1\n20 2 3 4 5 -1e38 7 8 9\n"},
      {"beta11 of 2^64", "1\n20 2 3 4 5 6 18446744073709551616 8 9\n"},
      {"thickness of 1e20", "1\n20 2 3 4 5 6 7 8 1e20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dataFile("PROPERTY"));
    if (c.file) writeFile(dataFile("PROPERTY"), *c.file);
    ask("S\n" + kTypedOne + "S\n");
    EXPECT_EQ(screen, kPropertyQuestion + kPropertyNoFile + kMaterialCountPrompt + kMaterialNote +
                          materialPrompts(1) + kEchoOne + kConfirmation);
    EXPECT_EQ(dataFileContent("PROPERTY"), "           1\r\n" + kRecordOne);
  }
}

TEST_F(MaterialsTest, MeaninglessModuliOrThicknessAreRefusedAndAskedAgain) {
  // The four moduli are asked again while they give no positive-definite
  // stiffness: nu12 = 4.2 with E11 / E22 = 181000 / 10300 (nu12 at most
  // 4.192), a zero or negative modulus; the thickness while it is not
  // positive. The other reads of the material are not repeated.
  const std::string moduli =
      lines({"", " PARA EL MATERIAL NUMERO   1:", "   INTRODUZCA E11, E22, NU12, Y G12", ""});
  const std::string moduliRefused =
      lines({"", "", " ****ERROR!****", "  LOS MODULOS E11, E22 Y G12 DEBEN SER POSITIVOS, Y NU12 TAL QUE",
             "  NU12 * NU12 * E22 / E11 SEA MENOR QUE 1 (1 - NU12 * NU21 POSITIVO)", ""});
  const std::string expansion =
      lines({"", "   INTRODUZCA LOS COEFICIENTES DE DILATACION TERMICA, ALFA11 Y ALFA22", ""}) +
      lines({"", "   INTRODUZCA LOS COEFICIENTES DE ESPANSION HIGROMETRICA, BETA11 Y BETA22", ""});
  const std::string thickness = lines({"", "   INTRODUZCA EL ESPESOR DE LA LAMINA:", ""});
  const std::string thicknessRefused =
      lines({"", "", " ****ERROR!****", "  EL ESPESOR DE LA LAMINA DEBE SER POSITIVO", ""});

  // Four sets of moduli are refused: 4.2 gives 17.64 x 10300 / 181000 = 1.004, not below 1; then a
  // zero E11, a negative G12, and -4.2, whose square is the same as that of 4.2. The fifth set
  // passes with about 0.0045. Zero is accepted for the expansion coefficients, but not for the
  // thickness.
  ask("N\n1\n181000 10300 4.2 7170\n0 10300 0.28 7170\n181000 10300 0.28 -7170\n181000 10300 -4.2 7170\n"
      "181000 10300 0.28 7170\n0 0\n0 0\n-0.125\n0\n0.125\nS\n");
  EXPECT_EQ(screen, kPropertyQuestion + kMaterialCountPrompt + kMaterialNote + moduli + moduliRefused +
                        moduli + moduliRefused + moduli + moduliRefused + moduli + moduliRefused + moduli +
                        expansion + thickness + thicknessRefused + thickness + thicknessRefused + thickness +
                        materialEchoFirstHeading(1) +
                        lines({"  1"
                               " "
                               " 0.181E+06"
                               " "
                               " 0.103E+05"
                               " "
                               " 0.28"
                               " "
                               " 0.717E+04"}) +
                        kMaterialEchoSecondHeading +
                        lines({"  1"
                               " "
                               " 0.000E+00"
                               " 0.000E+00"
                               " 0.000E+00"
                               " 0.000E+00"
                               " "
                               " 0.125000"}) +
                        kConfirmation);
  EXPECT_EQ(state.materials.NU12(1), 0.28f);
  EXPECT_EQ(state.materials.thickness(1), 0.125f);
}

TEST_F(MaterialsTest, AFileWithAMaterialTheKeyboardWouldRefuseIsNotUsed) {
  // One file breaks the rule for the moduli, one the rule for the thickness. In the last the first
  // material is sound and the second has a zero E11: one bad material is enough to reject the
  // whole file.
  for (const char* file :
       {"1\n181000 10300 4.2 7170 0 0 0 0 0.125\n", "1\n181000 10300 0.28 7170 0 0 0 0 -0.125\n",
        "2\n20 2 3 4 5 6 7 8 9\n0 10300 0.28 7170 0 0 0 0 0.125\n"}) {
    SCOPED_TRACE(file);
    // Also replaces the file that the previous pass saved on confirmation.
    writeFile(dataFile("PROPERTY"), file);
    ask("S\n" + kTypedOne + "S\n");
    EXPECT_EQ(screen, kPropertyQuestion + kPropertyNoFile + kMaterialCountPrompt + kMaterialNote +
                          materialPrompts(1) + kEchoOne + kConfirmation);
  }
}

TEST_F(MaterialsTest, FileInAnotherLayoutReadsTheSameAndIsRewrittenInTheWritersLayout) {
  // LF line ends, commas and tabs, all nine values on one line with words
  // after them, or the values over three lines.
  writeFile(dataFile("PROPERTY"),
            "  2\n20,2, 3\t4 5 6 7 8 9 words after the values\n10 20\n0.5\n40 50 60 70 80 .25\n");
  // The two "S" are the whole script: if the file were refused, the input would end at the count
  // prompt.
  ask("S\nS\n");

  // clang-format off
  EXPECT_EQ(screen, kPropertyQuestion + materialEchoFirstHeading(2) + kEchoRowsOne +
                    lines({"  2" " " " 0.100E+02" " " " 0.200E+02" " " " 0.50" " " " 0.400E+02"}) +
                    kMaterialEchoSecondHeading + kEchoSecondRowsOne +
                    lines({"  2" " " " 0.500E+02" " 0.600E+02" " 0.700E+02" " 0.800E+02" " " " 0.250000"}) +
                    kConfirmation);
  // clang-format on
  EXPECT_EQ(dataFileContent("PROPERTY"), "           2\r\n" + kRecordOne + kRecordTwo);
}

// Five is the largest count accepted; the keyboard refuses 6 and the file check refuses 7.
TEST_F(MaterialsTest, FileWithFiveMaterialsIsUsed) {
  std::string file = "5\n";
  for (int m = 1; m <= 5; ++m) file += "20 2 3 4 5 6 7 8 9\n";
  writeFile(dataFile("PROPERTY"), file);
  ask("S\nS\n");
  EXPECT_EQ(state.materialCount, 5);
  // rfind with position 0 can match only at the start, so this checks how the screen begins and
  // leaves the rows after the heading unchecked. The whole screen is printed on failure.
  EXPECT_EQ(screen.rfind(kPropertyQuestion + materialEchoFirstHeading(5), 0), 0u) << screen;
}

TEST_F(MaterialsTest, ValuesReadBeforeTheFileFailedStayUntilTyped) {
  // The file breaks inside material 2; at the keyboard, "/" leaves every
  // item of its read as it is (the thickness that the file did not give is
  // typed: zero would be refused).
  writeFile(dataFile("PROPERTY"), "2\n20 2 3 4 5 6 7 8 9\n10 20 0.3 5\n");
  // The eight "/" cover the count, the four reads of material 1 (moduli, two expansion pairs,
  // thickness) and the first three of material 2. The moduli kept for material 2 still pass the
  // check: 0.09 x 20 / 10 = 0.18.
  ask("S\n/\n/\n/\n/\n/\n/\n/\n/\n0.25\nS\n");

  // The count came from the file too, and "/" at the count prompt kept it.
  EXPECT_EQ(state.materialCount, 2);
  EXPECT_EQ(state.materials.E11(1), 20.0f);
  EXPECT_EQ(state.materials.thickness(1), 9.0f);
  EXPECT_EQ(state.materials.E11(2), 10.0f);
  EXPECT_EQ(state.materials.E22(2), 20.0f);
  // The file ended before this value, so it still has the zero it started with.
  EXPECT_EQ(state.materials.ALFA11(2), 0.0f);
  EXPECT_EQ(state.materials.thickness(2), 0.25f);
}

}  // namespace
}  // namespace plyfail::testing

namespace plyfail::testing {
namespace {

TEST_F(MaterialsTest, ValuesThatSinglePrecisionCannotCarryAreRefusedAndAskedAgain) {
  // Each read of the material asked again while a value is 2^64 or more in
  // magnitude, which would turn the analysis's squares infinite; just
  // below it (1.8e19 < 2^64 = 1.8446744e19) is accepted.
  const std::string moduli =
      lines({"", " PARA EL MATERIAL NUMERO   1:", "   INTRODUZCA E11, E22, NU12, Y G12", ""});
  const std::string expansion =
      lines({"", "   INTRODUZCA LOS COEFICIENTES DE DILATACION TERMICA, ALFA11 Y ALFA22", ""});
  const std::string swelling =
      lines({"", "   INTRODUZCA LOS COEFICIENTES DE ESPANSION HIGROMETRICA, BETA11 Y BETA22", ""});
  const std::string thickness = lines({"", "   INTRODUZCA EL ESPESOR DE LA LAMINA:", ""});
  ask("N\n1\n1e38 10300 0.28 7170\n181000 10300 0.28 1.8446744e19\n1.8e19 10300 0.28 7170\n"
      "0 1e38\n0 0\n-1e20 0\n0 0\n1e30\n0.125\nS\n");
  EXPECT_EQ(screen.substr(0, screen.find(" MAT ")),
            kPropertyQuestion + kMaterialCountPrompt + kMaterialNote + moduli + kTooLarge + moduli +
                kTooLarge + moduli + expansion + kTooLarge + expansion + swelling + kTooLarge + swelling +
                thickness + kTooLarge + thickness +
                lines({"", "   LAS PROPIEDADES INTRODUCIDAS DEL MATERIAL  1 SON:", ""}));
  EXPECT_EQ(state.materials.E11(1), 1.8e19f);
  EXPECT_EQ(state.materials.ALFA22(1), 0.0f);
  EXPECT_EQ(state.materials.thickness(1), 0.125f);
}

}  // namespace
}  // namespace plyfail::testing
