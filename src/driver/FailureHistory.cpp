#include "driver/FailureHistory.h"

#include <string>

#include "model/HistoryLayout.h"
#include "model/Unreachable.h"

namespace plyfail {

void writeCriterionTitle(RecordWriter& history, int criterion) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      history.write(
          R"-("  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TENSION MAXIMA Y EL ESQUEMA DE DESCUENTO DE LAMINA", /)-");
      break;
    case TSAI_HILL:
      // "EM" is this title's own spelling, kept as users' files have it.
      history.write(
          R"-("  PROGRESION DEL FALLO BASADA EM EL CRITERIO DE TSAI-HILL Y EL ESQUEMA DE DESCUENTO DE LAMINA", /)-");
      break;
    case TSAI_WU:
      history.write(
          R"-("  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TSAI-WU Y EL ESQUEMA DE DESCUENTO DE LAMINA", /)-");
      break;
    default:
      unreachable("unknown failure criterion");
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
      std::string(kResultantNames[component - 1]) +
      R"-(         EPSxx      EPSyy      GAMxy     Kxx      Kyy      Kxy       NO. ANGULO")-";
  history.write(layout);
}

namespace {

// The data record's layout, prepared on first use (safely from any thread)
// and shared by every analysis.
const RecordFormat& dataRecord() {
  static const RecordFormat format(kHistoryDataRecord);
  return format;
}

}  // namespace

void writeFailureRecord(RecordWriter& history, float load, const Vector6& midplane, int ply,
                        float angleDegrees) {
  history.write(dataRecord(), load, midplane(1), midplane(2), midplane(3), midplane(4), midplane(5),
                midplane(6), ply, angleDegrees);
}

void writeLoadDropRecord(RecordWriter& history, float load, const Vector6& midplane) {
  history.write(dataRecord(), load, midplane(1), midplane(2), midplane(3), midplane(4), midplane(5),
                midplane(6));
}

void writeHistoryHeading(RecordWriter& history, const AnalysisState& state) {
  writeCriterionTitle(history, state.criterion);
  for (int k = 1; k <= 6; ++k) {
    if (state.load(k) != 0.0f) writeColumnHeader(history, k);
  }
}

void RecordHistory::failure(int /*component*/, float /*loadFactor*/, float load, const Vector6& midplane,
                            int ply, float angleDegrees) {
  writeFailureRecord(writer_, load, midplane, ply, angleDegrees);
}

void RecordHistory::loadDrop(int /*component*/, float load, const Vector6& midplane) {
  writeLoadDropRecord(writer_, load, midplane);
}

}  // namespace plyfail
