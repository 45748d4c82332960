// Strengths: the five lamina strengths of every material, from FSTRS or the
// keyboard.

#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "dialogue/DataSection.h"
#include "dialogue/Sections.h"
#include "model/InputLimits.h"

namespace plyfail {

namespace {

constexpr DataSection::Texts kStrengthsTexts{
    "FSTRS",
    R"-(/, "   SE LEERAN LAS RESISTENCIAS DE ROTURA DESDE UN ARCHIVO? (S/N)", /)-",
    R"-(/, /, "           ***LO SIENTO!!***", /, /, )-"
    R"-("   NO EXISTE UN ARCHIVO QUE CONTENGA LAS RESISTENCIAS DE ROTURA", /, )-"
    R"-("   DEBE INTRODUCIR DICHAS RESISTENCIAS A TRAVES DEL TECLADO", /, )-"
    R"-("   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", /)-",
    R"-(/, /, "          ** LO SIENTO!!***", /, /, )-"
    R"-("  EL ARCHIVO DE RESISTENCIAS DE ROTURA ES INCOMPATIBLE CON EL PRESENTE", /, )-"
    R"-("  ANALISIS. POR TANTO, DEBE INTRODUCIR LAS RESISTENCIAS DE ROTURA A TRAVES DEL TECLADO", /, /)-",
    true,
};

class StrengthsSection final : public DataSection {
 public:
  StrengthsSection(const int& materialCount, StrengthTable& strengths)
      : DataSection(kStrengthsTexts), materialCount_(materialCount), strengths_(strengths) {}

 private:
  FileOutcome readFile(FreeFormReader& file) override {
    const FileOutcome outcome = readStrengthsFile(file, materialCount_, strengths_);
    if (outcome != FileOutcome::Used) return outcome;
    // A strength that the keyboard would refuse makes the file unusable: a
    // negative or zero strength gives the criteria no envelope to meet.
    for (int m = 1; m <= materialCount_; ++m) {
      if (!allPositive(m) || !allCarried(m)) return FileOutcome::NoFile;
    }
    return FileOutcome::Used;
  }

  void typeIn(Dialogue& dialogue) override {
    for (int m = 1; m <= materialCount_; ++m) {
      for (;;) {
        dialogue.screen.write(
            R"-(/, "   INTRODUZCA LAS RESISTENCIAS DE ROTURA PARA EL MATERIAL NUMERO", I2, /, )-"
            R"-("   (SIG11(+), SIG11(-),SIG22(+),SIG22(-),SIG12)", /)-",
            m);
        if (readFromKeyboard(dialogue, strengths_(SIG11_PLUS, m), strengths_(SIG11_MINUS, m),
                             strengths_(SIG22_PLUS, m), strengths_(SIG22_MINUS, m), strengths_(SIG12, m)) &&
            allPositive(m)) {
          if (allCarried(m)) break;
          dialogue.screen.write(kTooLargeMessage);
          continue;
        }
        // The same message for an entry that is not five numbers and for a
        // strength that is not a positive magnitude.
        dialogue.screen.write(
            R"-(/, /, " ****ERROR!****", /, "  LAS RESISTENCIAS A TRACCION Y COMPRESION", /, )-"
            R"-("  DEBEN INTRODUCIRSE CON VALORES POSITIVOS", /, )-"
            R"-("  (INTRODUZCA LOS VALORES ABSOLUTOS DE LAS RESISTENCIAS DE ROTURA)", /)-");
      }
    }
  }

  // Within what single precision carries (withinPrecision).
  bool allCarried(int m) const {
    for (int k = 1; k <= kStrengthCount; ++k) {
      if (!withinPrecision(strengths_(k, m))) return false;
    }
    return true;
  }

  bool allPositive(int m) const {
    for (int k = 1; k <= kStrengthCount; ++k) {
      if (!strengthAccepted(strengths_(k, m))) return false;
    }
    return true;
  }

  void echo(RecordWriter& screen) override {
    // The heading's number is the count of materials, not a material number.
    screen.write(R"-(/, /, "  LAS RESISTENCIAS DE ROTURA LAMINARES PARA EL MATERIAL", I2, " SON:", /, /, )-"
                 R"-(" MAT    SIG11+        SIG11-        SIG22+        SIG22-       SIG12")-",
                 materialCount_);
    for (int m = 1; m <= materialCount_; ++m) {
      screen.write("I3, 1X, 5(E12.6, 2X)", m, strengths_(SIG11_PLUS, m), strengths_(SIG11_MINUS, m),
                   strengths_(SIG22_PLUS, m), strengths_(SIG22_MINUS, m), strengths_(SIG12, m));
    }
  }

  void save(FreeFormWriter& records, std::ostream&) override {
    writeStrengthsFile(records, materialCount_, strengths_);
  }

  const int& materialCount_;
  StrengthTable& strengths_;
};

}  // namespace

void askStrengths(Dialogue& dialogue, const int& materialCount, StrengthTable& strengths) {
  StrengthsSection section(materialCount, strengths);
  section.run(dialogue);
}

}  // namespace plyfail
