#include "driver/FailureHistory.h"

#include <string>

namespace plyfail {

namespace {

// Load, the six mid-plane strains and curvatures, the ply number and angle.
// A load-drop record passes only the first seven values, so it ends after
// the last curvature field.
constexpr std::string_view kDataRecord = "1X, E12.6, 3(2X, F9.6), 3(2X, F7.3), 5X, I2, 2X, F4.0";

constexpr const char* kComponentNames[] = {"Nxx", "Nyy", "Nxy", "Mxx", "Myy", "Mxy"};

}  // namespace

void writeCriterionTitle(RecordWriter& history, int criterion) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      history.write(
          R"-("  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TENSION MAXIMA Y EL ESQUEMA DE DESCUENTO DE LAMINA", /)-");
      break;
    case TSAI_HILL:
      history.write(
          R"-("  PROGRESION DEL FALLO BASADA EM EL CRITERIO DE TSAI-HILL Y EL ESQUEMA DE DESCUENTO DE LAMINA", /)-");
      break;
    default:
      history.write(
          R"-("  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TSAI-WU Y EL ESQUEMA DE DESCUENTO DE LAMINA", /)-");
      break;
  }
}

void writeColumnHeader(RecordWriter& history, int component) {
  // The component's name stands in columns 7 to 9 of the third record; the
  // header is written once per run, so assembling its layout here is cheap.
  const std::string layout =
      std::string(
          R"-("    CARGA ", 70X, "ROMPIO", /, )-"
          R"-("  DE ROTURA              DEFORMACIONES Y CURVATURAS (PLANO MEDIO)", 12X, "   LAMINA", /, )-"
          R"-("      )-") +
      kComponentNames[component - 1] +
      R"-(         EPSxx      EPSyy      GAMxy     Kxx      Kyy      Kxy       NO. ANGULO")-";
  history.write(layout);
}

void writeFailureRecord(RecordWriter& history, float load, const Vector6& midplane, int ply,
                        float angleDegrees) {
  history.write(kDataRecord, load, midplane(1), midplane(2), midplane(3), midplane(4), midplane(5),
                midplane(6), ply, angleDegrees);
}

void writeLoadDropRecord(RecordWriter& history, float load, const Vector6& midplane) {
  history.write(kDataRecord, load, midplane(1), midplane(2), midplane(3), midplane(4), midplane(5),
                midplane(6));
}

}  // namespace plyfail
