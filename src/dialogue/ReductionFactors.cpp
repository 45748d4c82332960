// Stiffness retention factors of a failed ply (fibre, matrix, shear), from
// REDUCE or the keyboard.

#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "dialogue/DataSection.h"
#include "dialogue/Sections.h"
#include "model/InputLimits.h"

namespace plyfail {

namespace {

constexpr DataSection::Texts kReductionTexts{
    "REDUCE",
    R"-(/, "   SE LEERAN LOS FACTORES DE REDUCCION DESDE UN ARCHIVO? (S/N)", /)-",
    R"-(/, /, "           ***LO SIENTO!!***", /, /, )-"
    R"-("   NO EXISTE UN ARCHIVO QUE CONTENGA LOS FACTORES DE REDUCCION DE LAS RIGIDECES.", /, )-"
    R"-("   DEBE, POR TANTO, INTRODUCIRLOS A TRAVES DEL TECLADO", /, )-"
    R"-("   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", /)-",
    {},
    false,
};

class ReductionFactorsSection final : public DataSection {
 public:
  explicit ReductionFactorsSection(ReductionFactors& reduction)
      : DataSection(kReductionTexts), reduction_(reduction) {}

 private:
  FileOutcome readFile(FreeFormReader& file) override { return readReductionFile(file, reduction_); }

  void typeIn(Dialogue& dialogue) override {
    do {
      dialogue.screen.write(
          R"-(/, "   INTRODUZCA LAS REDUCCIONES DE RIGIDEZ MOTIVADAS POR LA ROTURA DE LA LAMINA", /, )-"
          R"-("   POR EJEMPLO: SI LA ROTURA DE LA LAMINA LLEVA APAREJADA UNA REDUCCION", /, )-"
          R"-("   DE LAS RIGIDECES DE LA FIBRA, DE LA MATRIZ O DE CIZALLADURA DE", /, )-"
          R"-("   VALORES DEL 90%, 20%, Y 30% DE SUS VALORES INICIALES", /, )-"
          R"-("   DEBERA INTRODUCIR 0.90, 0.20, Y 0.30, RESPECTIVAMENTE", /)-");
      dialogue.keyboard.readOrStop(reduction_(1), reduction_(2), reduction_(3));
    } while (!allWithinRange(dialogue.screen));
  }

  // All three are typed again after a refusal.
  bool allWithinRange(RecordWriter& screen) const {
    for (int k = 1; k <= 3; ++k) {
      if (!retentionFactorAccepted(reduction_(k))) {
        screen.write(R"-(/, /, 16X, " ****ERROR!****", /, )-"
                     R"-("  LOS FACTORES DE REDUCCION DE RIGIDEZ QUE SE INTRODUZCAN", /, )-"
                     R"-("  DEBEN SER POSITIVOS Y COMPRENDIDOS ENTRE 0.0 Y 1.0", /)-");
        return false;
      }
    }
    return true;
  }

  void echo(RecordWriter& screen) override {
    screen.write(R"-(/, /, "  LOS FACTORES DE REDUCCION DE LAS RIGIDECES SON:", /, /, )-"
                 R"-(" FIBRA    MATRIZ    CORTE", /, 2X, F4.2, 5X, F4.2, 5X, F4.2)-",
                 reduction_(1), reduction_(2), reduction_(3));
  }

  void save(FreeFormWriter& records, std::ostream&) override { writeReductionFile(records, reduction_); }

  ReductionFactors& reduction_;
};

}  // namespace

void askReductionFactors(Dialogue& dialogue, ReductionFactors& reduction) {
  ReductionFactorsSection section(reduction);
  section.run(dialogue);
}

}  // namespace plyfail
