// The last steps of the dialogue, which use no data file: the growing
// resultant, the temperatures and moisture, the failure criterion.

#include "dialogue/Sections.h"
#include "dialogue/YesNoQuestion.h"
#include "model/InputLimits.h"

namespace plyfail {

void askLoad(Dialogue& dialogue, Vector6& load) {
  load.fill(0.0f);
  for (;;) {
    dialogue.screen.write(
        R"-(/, /, "   SE REALIZARA UN ANALISIS DE PROGRESION DEL FALLO PARA", /, )-"
        R"-("   UN INCREMENTO MONOTONO DE LAS CARGAS ACTUANTES", /, )-"
        R"-("   DEBIENDOSE INDICAR CUAL DE ELLAS (Nxx, Nyy, Nxy, Mxx, Myy, o Mxy)", /, )-"
        R"-("   DEBE SER CONSIDERADA EN EL ANALISIS INTRODUCIENDO 1, 2, 3, 4, 5, o 6,", /, )-"
        R"-("   RESPECTIVAMENTE.", /)-");
    // Zero before each attempt: an answer that gives no value is refused.
    int component = 0;
    if (readFromKeyboard(dialogue, component) && loadComponentAccepted(component)) {
      // The chosen resultant is kept only as the position of the 1.0.
      load(component) = 1.0f;
      return;
    }
    dialogue.screen.write(
        R"-(/, /, "          ****ERROR!****", /, /, )-"
        R"-("   POR FAVOR, INDIQUE QUE CARGA DEBE SER CONSIDERADA EN EL ANALISIS INTRODUCIENDO", /, )-"
        R"-("   UN NUMERO ENTERO COMPRENDIDO ENTRE 1 Y 6, AMBOS INCLUSIVE", /, /)-");
  }
}

void askEnvironment(Dialogue& dialogue, float& stressFreeTemperature, float& serviceTemperature,
                    float& deltaT, float& deltaM) {
  RecordWriter& screen = dialogue.screen;
  for (;;) {
    screen.write(R"-(/, "   INTRODUZCA LA TEMPERATURA, EN GRADOS, A LA QUE EL LAMINADO", /, )-"
                 R"-("   SE ENCUENTRA LIBRE DE TENSIONES", /, )-"
                 R"-("   (FRECUENTEMENTE ESTA TEMPERATURA SE SUPONE IGUAL A LA DE CURADO)", /)-");
    dialogue.keyboard.readOrStop(stressFreeTemperature);
    screen.write(R"-(/, "   INTRODUZCA LA TEMPERATURA DE SERVICIO EN GRADOS")-");
    dialogue.keyboard.readOrStop(serviceTemperature);
    deltaT = serviceTemperature - stressFreeTemperature;
    // The initial moisture content is taken as zero, so the change is the
    // final content as typed; its sign is not checked.
    screen.write(R"-(/, "   EL CONTENIDO INICIAL DE HUMEDAD SE SUPONE = 0.00%", /, )-"
                 R"-("   INTRODUZCA EL CONTENIDO FINAL DE HUMEDAD EN %; (DEBE SER POSITIVO)", /)-");
    dialogue.keyboard.readOrStop(deltaM);
    // Temperatures, their difference or a moisture that single precision
    // cannot carry: the three asked again, before the summary.
    if (!withinPrecision(stressFreeTemperature, serviceTemperature, deltaT, deltaM)) {
      screen.write(kTooLargeMessage);
      continue;
    }

    screen.write(R"-(/, /, "  SE HAN INTRODUCIDO LOS SIGUIENTES DATOS:", /, /, )-"
                 R"-("     TEMPERATURA DEL LAMINADO LIBRE DE TENSIONES = ", F6.1, " GRADOS", /, )-"
                 R"-("     TEMPERATURA DE SERVICIO DEL LAMINADO= ", F6.1, " GRADOS", /, )-"
                 R"-("     CAMBIO DE TEMPERATURA = ", F6.1, " GRADOS", /, )-"
                 R"-("     CAMBIO EN EL CONTENIDO DE HUMEDAD = ", F4.2, "%")-",
                 stressFreeTemperature, serviceTemperature, deltaT, deltaM);
    // An invalid answer repeats the question alone; "no" asks for the three
    // values again but keeps the load.
    Answer answer;
    while ((answer = askYesNo(dialogue, kConfirmationQuestion)) == Answer::Invalid) {
    }
    if (answer == Answer::Yes) return;
  }
}

void askCriterion(Dialogue& dialogue, int& criterion) {
  for (;;) {
    dialogue.screen.write(
        R"-(/, " SELECCIONE EL CRITERIO DE ROTURA A UTILIZARSE EN EL ANALISIS:", /, /, )-"
        R"-("   1 = TENSION MAXIMA", /, "   2 = TSAI-HILL", /, )-"
        R"-("   3 = TSAI-WU (EL TERMINO X12 DEBE CALCULARSE UTILIZANDI LA ECUACION 5.61)", /, /)-");
    // Zero before each attempt: an answer that gives no value (a lone "/")
    // must not pass for an earlier choice.
    criterion = 0;
    if (readFromKeyboard(dialogue, criterion) && criterionAccepted(criterion)) return;
    dialogue.screen.write(R"-(/, /, "    ****ERROR!****", /, /, )-"
                          R"-("  DEBE INDICAR EL TIPO DE CRITERIO DE ROTURA A UTILIZARSE", /, )-"
                          R"-("  INTRODUCIENDO EL NUMERO ENTERO 1, 2, O 3", /, /)-");
  }
}

}  // namespace plyfail
