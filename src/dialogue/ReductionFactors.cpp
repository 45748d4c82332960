// Stiffness retention factors of a failed ply (fibre, matrix, shear), from
// REDUCE or the keyboard.

#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "dialogue/DataSection.h"
#include "dialogue/Sections.h"
#include "mechanics/RetentionFactors.h"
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

// The materials whose degraded stiffness the factors decide.
struct MaterialModuli {
  const int& count;
  const MaterialReals &E11, &E22, &NU12, &G12;
};

// Why factors that the range allows cannot be used: the material and the
// condition, and the matrix factor that would do when there is one.
void writeRetentionFault(RecordWriter& screen, const RetentionFault& fault, float matrixFactor) {
  screen.write(R"-(/, /, 16X, " ****ERROR!****", /, )-"
               R"-("  CON ESTOS FACTORES DE REDUCCION, UNA LAMINA ROTA DEL MATERIAL", I2)-",
               fault.material);
  const bool hint = fault.largestMatrixFactor && *fault.largestMatrixFactor < matrixFactor;
  const std::string end = hint ? "" : ", /";
  if (fault.kind == RetentionFault::Kind::NotPositive) {
    screen.write(R"-("  NO TENDRIA UNA RIGIDEZ POSITIVA:", /, )-"
                 R"-("  FIBRA x E11 DEBE SER MAYOR QUE NU12**2 x MATRIZ x E22")-" +
                 end);
  } else {
    screen.write("\"  SERIA MAS RIGIDA QUE LA LAMINA INTACTA (SU " + std::string(fault.term) +
                 " CRECERIA)\"" + end);
  }
  if (hint) {
    screen.write(R"-("  CON ESTE FACTOR DE LA FIBRA, EL DE LA MATRIZ NO PUEDE SUPERAR ", F6.4, /)-",
                 static_cast<float>(*fault.largestMatrixFactor));
  }
}

class ReductionFactorsSection final : public DataSection {
 public:
  ReductionFactorsSection(RecordWriter& screen, const MaterialModuli& materials, ReductionFactors& reduction)
      : DataSection(kReductionTexts), screen_(screen), materials_(materials), reduction_(reduction) {}

 private:
  // Factors that give some material an unsound degraded stiffness make the
  // file unusable, like any other refused value in a data file: the reason,
  // then the keyboard.
  FileOutcome readFile(FreeFormReader& file) override {
    std::optional<RetentionFault> fault;
    const FileOutcome outcome = readReductionFile(file, materials_.count, materials_.E11, materials_.E22,
                                                  materials_.NU12, materials_.G12, reduction_, fault);
    if (fault) writeRetentionFault(screen_, *fault, reduction_(2));
    return outcome;
  }

  void typeIn(Dialogue& dialogue) override {
    do {
      dialogue.screen.write(
          R"-(/, "   INTRODUZCA LAS REDUCCIONES DE RIGIDEZ MOTIVADAS POR LA ROTURA DE LA LAMINA", /, )-"
          R"-("   POR EJEMPLO: SI LA ROTURA DE LA LAMINA LLEVA APAREJADA UNA REDUCCION", /, )-"
          R"-("   DE LAS RIGIDECES DE LA FIBRA, DE LA MATRIZ O DE CIZALLADURA DE", /, )-"
          R"-("   VALORES DEL 90%, 20%, Y 30% DE SUS VALORES INICIALES", /, )-"
          R"-("   DEBERA INTRODUCIR 0.90, 0.20, Y 0.30, RESPECTIVAMENTE", /)-");
      dialogue.keyboard.readOrStop(reduction_(1), reduction_(2), reduction_(3));
    } while (!allWithinRange(dialogue.screen) || !sound());
  }

  // With every material, the degraded stiffness must stay positive and no
  // stiffer than the intact one (mechanics/RetentionFactors.h).
  bool sound() const {
    const std::optional<RetentionFault> fault = retentionFault(
        materials_.count, materials_.E11, materials_.E22, materials_.NU12, materials_.G12, reduction_);
    if (fault) writeRetentionFault(screen_, *fault, reduction_(2));
    return !fault;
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

  RecordWriter& screen_;
  const MaterialModuli& materials_;
  ReductionFactors& reduction_;
};

}  // namespace

void askReductionFactors(Dialogue& dialogue, const int& materialCount, const MaterialReals& E11,
                         const MaterialReals& E22, const MaterialReals& NU12, const MaterialReals& G12,
                         ReductionFactors& reduction) {
  const MaterialModuli materials{materialCount, E11, E22, NU12, G12};
  ReductionFactorsSection section(dialogue.screen, materials, reduction);
  section.run(dialogue);
}

}  // namespace plyfail
