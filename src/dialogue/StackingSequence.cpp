// Stacking sequence: the whole stack from LAMINATE, or one half of a
// symmetric stack typed at the keyboard and mirrored.

#include <ostream>

#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "dialogue/DataSection.h"
#include "dialogue/Sections.h"
#include "model/Angles.h"
#include "model/InputLimits.h"

namespace plyfail {

namespace {

// Fills the caller's ply arrays, ply count, symmetry flag and total thickness through one
// DataSection whose overrides share references to those fields. The stack arrives by one of two
// paths: readFile hands the whole job to readStackFile, while typeIn reads one half ply by ply and
// copies it into the other. Neither path touches the total thickness; echo works it out from the
// finished stack before listing it. The material count and thicknesses are only read here, so they
// must be settled beforehand.
constexpr DataSection::Texts kStackTexts{
    "LAMINATE",
    R"-(/, "   SE LEERA LA DESCRIPCION DEL LAMINADO DESDE UN ARCHIVO? (S/N)", /)-",
    R"-(/, /, "           ***LO SIENTO!!***", /, /, )-"
    R"-("   NO EXISTE UN ARCHIVO QUE CONTENGA LAS DESCRIPCION DEL LAMINADO", /, )-"
    R"-("   DEBE INTRODUCIR LA DESCRIPCION DEL LAMINADO A TRAVES DEL TECLADO", /, )-"
    R"-("   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", /)-",
    {},
    false,
};

// Holds references and no data of its own, so every accepted or refused entry lands at once in the
// caller's fields, and the object must not outlive them.
class StackingSequenceSection final : public DataSection {
 public:
  StackingSequenceSection(const int& materialCount, const MaterialReals& thickness, int& plyCount,
                          PlyInts& material, PlyReals& angleDegrees, PlyReals& angleRadians,
                          char& symmetricFlag, float& totalThickness)
      : DataSection(kStackTexts),
        materialCount_(materialCount),
        thickness_(thickness),
        plyCount_(plyCount),
        material_(material),
        angleDegrees_(angleDegrees),
        angleRadians_(angleRadians),
        symmetricFlag_(symmetricFlag),
        totalThickness_(totalThickness) {}

 private:
  FileOutcome readFile(FreeFormReader& file) override {
    return readStackFile(file, materialCount_, plyCount_, material_, angleDegrees_, angleRadians_,
                         symmetricFlag_);
  }

  // Arrays are indexed from 1: plies 1 to n are typed, n+1 to 2n are filled by mirroring. The
  // count is stored last.
  void typeIn(Dialogue& dialogue) override {
    RecordWriter& screen = dialogue.screen;
    screen.write(R"-(/, "   ATENCION: SE SUPONE QUE EL LAMINADO ES SIMETRICO", /)-");
    symmetricFlag_ = 'Y';
    // The result lies between 1 and 30, which bounds both the typed indices and the mirrored ones
    // below.
    const int symmetricPlies = readSymmetricPlyCount(dialogue);
    for (int i = 1; i <= symmetricPlies; ++i) {
      // Repeats for this ply alone; plies already accepted stay as they are.
      for (;;) {
        screen.write(
            R"-(/, "   INTRODUZCA EL NUMERO DE MATERIAL Y EL ANGULO DE LAS FIBRAS (EN GRADOS) PARA", /, )-"
            R"-(" LA LAMINA ", I3)-",
            i);
        // Reads directly into the arrays, so a refused material number stays there until the next
        // answer overwrites it. The radians are derived only once the ply is accepted.
        dialogue.keyboard.readOrStop(material_(i), angleDegrees_(i));
        const Range range = materialNumberRange(material_(i), materialCount_);
        if (range == Range::Above) {
          screen.write(
              R"-(/, /, "     ****ERROR!*****", /, /, " HA INTRODUCIDO UN NUMERO DE MATERIAL=", I2, ",", /, )-"
              R"-(" PERO SOLAMENTE ", I1, " MATERIALES HAN SIDO DEFINIDOS", /, /)-",
              material_(i), materialCount_);
        } else if (range == Range::Below) {
          // Material numbers start at 1; refused in the manner of a number
          // that is too high.
          screen.write(
              R"-(/, /, "     ****ERROR!*****", /, /, " HA INTRODUCIDO UN NUMERO DE MATERIAL=", I2, ",", /, )-"
              R"-(" PERO LOS NUMEROS DE MATERIAL EMPIEZAN EN 1", /, /)-",
              material_(i));
        } else {
          break;
        }
      }
      angleRadians_(i) = degreesToRadians(angleDegrees_(i));
    }
    // The second half mirrors the first about the mid-plane, so ply s is
    // repeated there; the radians are copied, not computed again.
    for (int k = 1; k <= symmetricPlies; ++k) {
      // With 3 typed plies, k = 1 copies ply 3 to 4, k = 2 copies 2 to 5 and k = 3 copies 1 to 6,
      // so angles 0, 45, 90 become 0, 45, 90, 90, 45, 0. Sources and targets never overlap.
      const int from = symmetricPlies + 1 - k;
      const int to = symmetricPlies + k;
      material_(to) = material_(from);
      angleDegrees_(to) = angleDegrees_(from);
      angleRadians_(to) = angleRadians_(from);
    }
    plyCount_ = 2 * symmetricPlies;
  }

  // The plies of one half, 1 to 30, so that the whole stack fits in 60.
  int readSymmetricPlyCount(Dialogue& dialogue) {
    RecordWriter& screen = dialogue.screen;
    for (;;) {
      screen.write(R"-(/, "   INTRODUZCA EL NUMERO DE LAMINAS SIMETRICAS")-");
      // Zero before each attempt: an answer that gives no value is refused.
      int symmetricPlies = 0;
      const bool read = readFromKeyboard(dialogue, symmetricPlies);
      const Range range = symmetricPlyCountRange(symmetricPlies);
      // A failed read is refused whatever value the variable holds.
      if (!read || range == Range::Below) {
        screen.write(R"-(/, /, "          ****ERROR!****", /, /, )-"
                     R"-(" POR FAVOR, INTRODUZCA EL NUMERO DE LAMINAS SIMETRICAS (DEBE SER", /, )-"
                     R"-(" UN NUMERO POSITIVO E INFERIOR A 31)", /)-");
      } else if (range == Range::Above) {
        // Raw literals do not process escapes, so the \xD1 byte sits in an ordinary literal
        // between them; adjacent literals join into one layout.
        screen.write(R"-(/, /, "                  ***LO SIENTO!!***", /, /, )-"
                     R"-("   EL MAXIMO NUMERO DE LAMINAS QUE ADMITE ESTE PROGRAMA ES DE 60.", /, )-"
                     R"-("   POR TANTO, EL NUMERO MAXIMO DE LAMINAS SIMETRICAS ES DE 30.", /, )-"
                     R"-("   POR FAVOR, INTRODUZCA UN NUMERO MAS PEQUE)-"
                     "\xD1"  // N with tilde, one byte in Latin-1
                     R"-(O DE LAMINAS SIMETRICAS.", /)-");
      } else {
        return symmetricPlies;
      }
    }
  }

  // Not just display: this sets totalThickness_ for the caller, and it needs the full ply count,
  // both halves included.
  void echo(RecordWriter& screen) override {
    totalThickness_ = stackThickness(plyCount_, material_, thickness_);

    screen.write(R"-(/, "   SE HA INTRODUCIDO UN TOTAL DE", I3, " LAMINAS:", /, /, )-"
                 R"-("  LAM NO     MAT  NO       ESPESOR    ANGULO FIBRAS")-",
                 plyCount_);
    for (int i = 1; i <= plyCount_; ++i) {
      // A ply has no thickness of its own; it is looked up by material number, which must
      // therefore be a valid index.
      screen.write("I5, 6X, I5, 10X, F8.6, 10X, F7.2", i, material_(i), thickness_(material_(i)),
                   angleDegrees_(i));
    }
    screen.write(R"-(/, "   ESPESOR TOTAL DEL LAMINADO = ", F9.6)-", totalThickness_);
  }

  // Angles are saved in degrees only; radians and total thickness are not passed on, being derived
  // values.
  void save(FreeFormWriter& records, std::ostream& file) override {
    writeStackFile(records, file, symmetricFlag_, plyCount_, material_, angleDegrees_);
  }

  const int& materialCount_;
  const MaterialReals& thickness_;
  int& plyCount_;
  PlyInts& material_;
  PlyReals& angleDegrees_;
  PlyReals& angleRadians_;
  char& symmetricFlag_;
  float& totalThickness_;
};

}  // namespace

void askStackingSequence(Dialogue& dialogue, const int& materialCount, const MaterialReals& thickness,
                         int& plyCount, PlyInts& material, PlyReals& angleDegrees, PlyReals& angleRadians,
                         char& symmetricFlag, float& totalThickness) {
  StackingSequenceSection section(materialCount, thickness, plyCount, material, angleDegrees, angleRadians,
                                  symmetricFlag, totalThickness);
  section.run(dialogue);
}

}  // namespace plyfail
