// Materials: the number of materials and the nine properties of each, from
// PROPERTY or the keyboard.

#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "dialogue/DataSection.h"
#include "dialogue/Sections.h"
#include "model/InputLimits.h"
#include "model/PhysicalChecks.h"

namespace plyfail {

namespace {

// The entries fill DataSection::Texts by position, so their order must follow that struct. The
// empty one is the incompatible-file message; the closing true makes an invalid answer at the
// confirmation show both tables again before the question is repeated.
constexpr DataSection::Texts kMaterialsTexts{
    "PROPERTY",
    // Unlike the other read-from-file questions, no empty line follows.
    R"-(/, "   SE LEERAN LAS PROPIEDADES DEL MATERIAL DESDE UN ARCHIVO? (S/N)")-",
    R"-(/, /, "           ***LO SIENTO!!***", /, /, )-"
    R"-("   NO EXISTE UN ARCHIVO QUE CONTENGA LAS PROPIEDADES DE LOS MATERIALES", /, )-"
    R"-("   DEBE, POR TANTO, INTRODUCIR LAS PROPIEDADES A TRAVES DEL TECLADO", /, )-"
    R"-("   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", /)-",
    {},
    true,
};

// Supplies the steps that DataSection::run calls in turn. It holds references to the caller's
// variables, so file and keyboard values land there directly and those variables must outlive the
// section. The base destructor is protected and not virtual, so a section is destroyed as this
// final type, not through the base.
class MaterialsSection final : public DataSection {
 public:
  MaterialsSection(int& materialCount, MaterialReals& E11, MaterialReals& E22, MaterialReals& NU12,
                   MaterialReals& G12, MaterialReals& ALFA11, MaterialReals& ALFA22, MaterialReals& BETA11,
                   MaterialReals& BETA22, MaterialReals& thickness)
      : DataSection(kMaterialsTexts),
        materialCount_(materialCount),
        E11_(E11),
        E22_(E22),
        NU12_(NU12),
        G12_(G12),
        ALFA11_(ALFA11),
        ALFA22_(ALFA22),
        BETA11_(BETA11),
        BETA22_(BETA22),
        thickness_(thickness) {}

 private:
  // Values are stored as they are read, so a refused file has already changed the caller's fields.
  // The keyboard entry then overwrites the count and materials 1 to the new count; entries above
  // it keep what the file left.
  FileOutcome readFile(FreeFormReader& file) override {
    const FileOutcome outcome = readMaterialsFile(file, materialCount_, E11_, E22_, NU12_, G12_, ALFA11_,
                                                  ALFA22_, BETA11_, BETA22_, thickness_);
    if (outcome != FileOutcome::Used) return outcome;
    // A material that the keyboard would refuse makes the file unusable, as
    // a missing value does: the no-file message, then keyboard entry.
    for (int m = 1; m <= materialCount_; ++m) {
      // These are the same tests that typeIn applies. A limit changed in one place must change in
      // the other, or a file could bring in what the keyboard refuses.
      if (!stiffnessSound(E11_(m), E22_(m), NU12_(m), G12_(m)) || !plyThicknessAccepted(thickness_(m)) ||
          !withinPrecision(E11_(m), E22_(m), NU12_(m), G12_(m), ALFA11_(m), ALFA22_(m), BETA11_(m),
                           BETA22_(m), thickness_(m))) {
        // NoFile rather than Incompatible, because this section's incompatible-file message is
        // empty and the user would get no explanation.
        return FileOutcome::NoFile;
      }
    }
    return FileOutcome::Used;
  }

  // Runs again from the count after each "no" at the confirmation. A value that is read but
  // refused repeats only its own group's prompt, whereas a read that fails throws out of the whole
  // dialogue.
  void typeIn(Dialogue& dialogue) override {
    RecordWriter& screen = dialogue.screen;
    for (;;) {
      screen.write(R"-(/, "   INTRODUZCA EL NUMERO DE MATERIALES DISTINTOS:")-");
      // The count is not reset first, so an answer that gives no value, such as a lone "/", keeps
      // the present one: after 3 materials and a "no", it means 3 again.
      dialogue.keyboard.readOrStop(materialCount_);
      const Range range = materialCountRange(materialCount_);
      if (range == Range::Above) {
        screen.write(
            R"-(/, "   ***LO SIENTO!***", /, /, " EL NUMERO DE MATERIALES SE ENCUENTRA LIMITADO A 5", /)-");
      } else if (range == Range::Below) {
        // Every later step needs at least one material; refused in the
        // manner of a count above 5.
        screen.write(
            R"-(/, "   ***LO SIENTO!***", /, /, " EL NUMERO DE MATERIALES DEBE SER AL MENOS 1", /)-");
      } else {
        // Only a count from 1 to 5 gets here, which keeps the loop over the materials within the
        // five allowed.
        break;
      }
    }
    screen.write(R"-(/, " INTRODUZCA TODAS LAS PROPIEDADES A LA TEMPERATURA DE SERVICIO DE INTERES", /)-");
    for (int m = 1; m <= materialCount_; ++m) {
      // Moduli that give no positive-definite ply stiffness, or a ply of
      // no thickness, leave the analysis without a meaning: refused in the
      // manner of the other sections' values, with the same prompt again.
      for (;;) {
        screen.write(
            R"-(/, " PARA EL MATERIAL NUMERO ", I3, ":", /, "   INTRODUZCA E11, E22, NU12, Y G12", /)-", m);
        dialogue.keyboard.readOrStop(E11_(m), E22_(m), NU12_(m), G12_(m));
        // With E11 = E22 and NU12 = 1 the product is exactly 1 and is refused; with NU12 = 0.3 it
        // is 0.09 and passes. This test comes first, so a set that fails both gets the message
        // about the moduli.
        if (!stiffnessSound(E11_(m), E22_(m), NU12_(m), G12_(m))) {
          screen.write(R"-(/, /, " ****ERROR!****", /, )-"
                       R"-("  LOS MODULOS E11, E22 Y G12 DEBEN SER POSITIVOS, Y NU12 TAL QUE", /, )-"
                       R"-("  NU12 * NU12 * E22 / E11 SEA MENOR QUE 1 (1 - NU12 * NU21 POSITIVO)", /)-");
        } else if (!withinPrecision(E11_(m), E22_(m), NU12_(m), G12_(m))) {
          screen.write(kTooLargeMessage);
        } else {
          break;
        }
      }
      for (;;) {
        screen.write(R"-(/, "   INTRODUZCA LOS COEFICIENTES DE DILATACION TERMICA, ALFA11 Y ALFA22", /)-");
        dialogue.keyboard.readOrStop(ALFA11_(m), ALFA22_(m));
        // Only the magnitude is tested: zero and negative coefficients are accepted, since a ply
        // may shrink along its fibres when heated.
        if (withinPrecision(ALFA11_(m), ALFA22_(m))) break;
        screen.write(kTooLargeMessage);
      }
      for (;;) {
        screen.write(
            R"-(/, "   INTRODUZCA LOS COEFICIENTES DE ESPANSION HIGROMETRICA, BETA11 Y BETA22", /)-");
        dialogue.keyboard.readOrStop(BETA11_(m), BETA22_(m));
        if (withinPrecision(BETA11_(m), BETA22_(m))) break;
        screen.write(kTooLargeMessage);
      }
      for (;;) {
        screen.write(R"-(/, "   INTRODUZCA EL ESPESOR DE LA LAMINA:", /)-");
        dialogue.keyboard.readOrStop(thickness_(m));
        if (!plyThicknessAccepted(thickness_(m))) {
          screen.write(R"-(/, /, " ****ERROR!****", /, "  EL ESPESOR DE LA LAMINA DEBE SER POSITIVO", /)-");
        } else if (!withinPrecision(thickness_(m))) {
          screen.write(kTooLargeMessage);
        } else {
          break;
        }
      }
    }
  }

  // Can run several times for one confirmation, so it must only write. The tables round what they
  // show: a NU12 of 0.256 appears as 0.26, while the field keeps its value.
  void echo(RecordWriter& screen) override {
    // The heading's number is the count of materials, not a material number.
    screen.write(R"-(/, "   LAS PROPIEDADES INTRODUCIDAS DEL MATERIAL", I3, " SON:", /, /, )-"
                 R"-(" MAT    E11        E22     NU12     G12")-",
                 materialCount_);
    for (int m = 1; m <= materialCount_; ++m) {
      screen.write("I3, 1X, 2(E10.3, 1X), F5.2, 1X, E10.3", m, E11_(m), E22_(m), NU12_(m), G12_(m));
    }
    screen.write(R"-(/, " MAT   ALP11     ALP22     BETA11    BETA22    ESPESOR ")-");
    for (int m = 1; m <= materialCount_; ++m) {
      // The four E10.3 fields have no space between them; a negative value such as -0.900E-06
      // fills all ten columns and touches its neighbour.
      screen.write("I3, 1X, 4(E10.3), 1X, F9.6", m, ALFA11_(m), ALFA22_(m), BETA11_(m), BETA22_(m),
                   thickness_(m));
    }
  }

  // Every record here is free-form, so the raw stream is not needed. This also runs when the data
  // came from the file, which is then rewritten.
  void save(FreeFormWriter& records, std::ostream&) override {
    writeMaterialsFile(records, materialCount_, E11_, E22_, NU12_, G12_, ALFA11_, ALFA22_, BETA11_, BETA22_,
                       thickness_);
  }

  int& materialCount_;
  MaterialReals &E11_, &E22_, &NU12_, &G12_, &ALFA11_, &ALFA22_, &BETA11_, &BETA22_, &thickness_;
};

}  // namespace

void askMaterials(Dialogue& dialogue, int& materialCount, MaterialReals& E11, MaterialReals& E22,
                  MaterialReals& NU12, MaterialReals& G12, MaterialReals& ALFA11, MaterialReals& ALFA22,
                  MaterialReals& BETA11, MaterialReals& BETA22, MaterialReals& thickness) {
  MaterialsSection section(materialCount, E11, E22, NU12, G12, ALFA11, ALFA22, BETA11, BETA22, thickness);
  section.run(dialogue);
}

}  // namespace plyfail
