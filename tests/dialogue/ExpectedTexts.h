/*
 * Holds the screen texts that the dialogue tests join with + and compare with everything a section
 * printed. Fixed messages are inline constants; messages that carry a number or a value are
 * functions. Where a function takes strings, the caller passes fields already padded to their
 * column width, so a test can also state what an overflowing field looks like. The comparisons are
 * exact, so blanks, empty records and spelling all count, and a change in the dialogue's wording
 * needs the same change here.
 */
#pragma once
// The dialogue's console records, assembled from the literal texts of their
// layouts: one string per record, "" for the empty records that the slashes
// make.

#include <string>

#include "DialogueTestSupport.h"

namespace plyfail::testing {

// Shared by every section.
inline const std::string kConfirmation = lines({"", "    SON CORRECTAS ESTAS PROPIEDADES? (S/N)", ""});
// What follows this text depends on the section: the environment and the reduction factors repeat
// only kConfirmation, while the materials show both their tables again first. The raw strings keep
// the quotes readable; in the last one the first closing parenthesis belongs to the text and the
// second ends the literal.
inline const std::string kInvalidAnswer =
    lines({"", "", "   ***ERROR!***", "", "  POR FAVOR, INTRODUZCA UNA DE ESTAS DOS POSIBLES RESPUESTAS:",
           R"(     "S" O "s" (LO QUE SIGNIFICA "SI"), O)", R"(     "N" O "n" (LO QUE SIGNIFICA "NO"))", ""});

// Materials.
inline const std::string kPropertyQuestion =
    lines({"", "   SE LEERAN LAS PROPIEDADES DEL MATERIAL DESDE UN ARCHIVO? (S/N)"});
// Expected not only when PROPERTY is missing but also when it is empty, unreadable or too short,
// has a count outside 1 to 5, or holds a material that the keyboard entry would refuse.
inline const std::string kPropertyNoFile =
    lines({"", "", "           ***LO SIENTO!!***", "",
           "   NO EXISTE UN ARCHIVO QUE CONTENGA LAS PROPIEDADES DE LOS MATERIALES",
           "   DEBE, POR TANTO, INTRODUCIR LAS PROPIEDADES A TRAVES DEL TECLADO",
           "   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", ""});
inline const std::string kMaterialCountPrompt =
    lines({"", "   INTRODUZCA EL NUMERO DE MATERIALES DISTINTOS:"});
inline const std::string kMaterialCountAbove5 =
    lines({"", "   ***LO SIENTO!***", "", " EL NUMERO DE MATERIALES SE ENCUENTRA LIMITADO A 5", ""});
inline const std::string kMaterialCountBelow1 =
    lines({"", "   ***LO SIENTO!***", "", " EL NUMERO DE MATERIALES DEBE SER AL MENOS 1", ""});
// Comes once after an accepted count, before the first material's prompts, and again when "N"
// restarts the entry from the count.
inline const std::string kMaterialNote =
    lines({"", " INTRODUZCA TODAS LAS PROPIEDADES A LA TEMPERATURA DE SERVICIO DE INTERES", ""});
// The four prompts of material m (m below 10).
inline std::string materialPrompts(int m) {
  // All four prompts come as one string, which fits only an entry without refusals. A test in
  // which a single read is repeated has to spell out the separate prompts itself.
  return lines({"", " PARA EL MATERIAL NUMERO   " + std::to_string(m) + ":",
                "   INTRODUZCA E11, E22, NU12, Y G12", ""}) +
         lines({"", "   INTRODUZCA LOS COEFICIENTES DE DILATACION TERMICA, ALFA11 Y ALFA22", ""}) +
         lines({"", "   INTRODUZCA LOS COEFICIENTES DE ESPANSION HIGROMETRICA, BETA11 Y BETA22", ""}) +
         lines({"", "   INTRODUZCA EL ESPESOR DE LA LAMINA:", ""});
}
// The number is the count of materials, not that of a row: with two materials the heading appears
// once, with a 2, above the rows of both.
inline std::string materialEchoFirstHeading(int count) {
  return lines({"", "   LAS PROPIEDADES INTRODUCIDAS DEL MATERIAL  " + std::to_string(count) + " SON:", "",
                " MAT    E11        E22     NU12     G12"});
}
// MaterialsTest.cpp builds a namespace-scope constant from this one. That works because an inline
// variable defined earlier in the same translation unit is initialized first.
inline const std::string kMaterialEchoSecondHeading =
    lines({"", " MAT   ALP11     ALP22     BETA11    BETA22    ESPESOR "});

// Strengths.
inline const std::string kStrengthQuestion =
    lines({"", "   SE LEERAN LAS RESISTENCIAS DE ROTURA DESDE UN ARCHIVO? (S/N)", ""});
inline const std::string kStrengthNoFile =
    lines({"", "", "           ***LO SIENTO!!***", "",
           "   NO EXISTE UN ARCHIVO QUE CONTENGA LAS RESISTENCIAS DE ROTURA",
           "   DEBE INTRODUCIR DICHAS RESISTENCIAS A TRAVES DEL TECLADO",
           "   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", ""});
// The uneven asterisks and the two closing empty records are part of the expected text.
inline const std::string kStrengthIncompatible =
    lines({"", "", "          ** LO SIENTO!!***", "",
           "  EL ARCHIVO DE RESISTENCIAS DE ROTURA ES INCOMPATIBLE CON EL PRESENTE",
           "  ANALISIS. POR TANTO, DEBE INTRODUCIR LAS RESISTENCIAS DE ROTURA A TRAVES DEL TECLADO", "", ""});
inline std::string strengthPrompt(int m) {
  return lines({"", "   INTRODUZCA LAS RESISTENCIAS DE ROTURA PARA EL MATERIAL NUMERO " + std::to_string(m),
                "   (SIG11(+), SIG11(-),SIG22(+),SIG22(-),SIG12)", ""});
}
// Asks for magnitudes, so a compressive strength is typed without its minus sign.
inline const std::string kStrengthRefused =
    lines({"", "", " ****ERROR!****", "  LAS RESISTENCIAS A TRACCION Y COMPRESION",
           "  DEBEN INTRODUCIRSE CON VALORES POSITIVOS",
           "  (INTRODUZCA LOS VALORES ABSOLUTOS DE LAS RESISTENCIAS DE ROTURA)", ""});
inline std::string strengthEchoHeading(int count) {
  return lines({"", "",
                "  LAS RESISTENCIAS DE ROTURA LAMINARES PARA EL MATERIAL " + std::to_string(count) + " SON:",
                "", " MAT    SIG11+        SIG11-        SIG22+        SIG22-       SIG12"});
}

// Reduction factors.
inline const std::string kReductionQuestion =
    lines({"", "   SE LEERAN LOS FACTORES DE REDUCCION DESDE UN ARCHIVO? (S/N)", ""});
// Stands alone after the question when REDUCE is missing, short or unreadable. When the file's
// factors can be read but are unsound, the text giving the reason comes before it.
inline const std::string kReductionNoFile =
    lines({"", "", "           ***LO SIENTO!!***", "",
           "   NO EXISTE UN ARCHIVO QUE CONTENGA LOS FACTORES DE REDUCCION DE LAS RIGIDECES.",
           "   DEBE, POR TANTO, INTRODUCIRLOS A TRAVES DEL TECLADO",
           "   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", ""});
// A factor is the share of the stiffness that remains, since it multiplies the modulus: 0.90 for
// the fibre leaves 0.9 x E11, and 1.0 leaves it intact.
inline const std::string kReductionPrompt =
    lines({"", "   INTRODUZCA LAS REDUCCIONES DE RIGIDEZ MOTIVADAS POR LA ROTURA DE LA LAMINA",
           "   POR EJEMPLO: SI LA ROTURA DE LA LAMINA LLEVA APAREJADA UNA REDUCCION",
           "   DE LAS RIGIDECES DE LA FIBRA, DE LA MATRIZ O DE CIZALLADURA DE",
           "   VALORES DEL 90%, 20%, Y 30% DE SUS VALORES INICIALES",
           "   DEBERA INTRODUCIR 0.90, 0.20, Y 0.30, RESPECTIVAMENTE", ""});
inline const std::string kReductionOutOfRange = lines(
    {"", "", "                 ****ERROR!****", "  LOS FACTORES DE REDUCCION DE RIGIDEZ QUE SE INTRODUZCAN",
     "  DEBEN SER POSITIVOS Y COMPRENDIDOS ENTRE 0.0 Y 1.0", ""});
// `factors` is the value line: 2X, F4.2, 5X, F4.2, 5X, F4.2.
inline std::string reductionEcho(const std::string& factors) {
  // For 0.9, 0.2 and 0.3 the value line is "  0.90     0.20     0.30".
  return lines({"", "", "  LOS FACTORES DE REDUCCION DE LAS RIGIDECES SON:", "", " FIBRA    MATRIZ    CORTE",
                factors});
}

// Stacking sequence.
inline const std::string kLaminateQuestion =
    lines({"", "   SE LEERA LA DESCRIPCION DEL LAMINADO DESDE UN ARCHIVO? (S/N)", ""});
inline const std::string kLaminateNoFile =
    lines({"", "", "           ***LO SIENTO!!***", "",
           "   NO EXISTE UN ARCHIVO QUE CONTENGA LAS DESCRIPCION DEL LAMINADO",
           "   DEBE INTRODUCIR LA DESCRIPCION DEL LAMINADO A TRAVES DEL TECLADO",
           "   (SE CREARA UN ARCHIVO PARA SU USO POSTERIOR)", ""});
inline const std::string kSymmetricNotice =
    lines({"", "   ATENCION: SE SUPONE QUE EL LAMINADO ES SIMETRICO", ""});
inline const std::string kSymmetricCountPrompt = lines({"", "   INTRODUZCA EL NUMERO DE LAMINAS SIMETRICAS"});
// Covers the lower limit; the accepted counts run from 1 to 30.
inline const std::string kSymmetricCountNotPositive =
    lines({"", "", "          ****ERROR!****", "",
           " POR FAVOR, INTRODUZCA EL NUMERO DE LAMINAS SIMETRICAS (DEBE SER",
           " UN NUMERO POSITIVO E INFERIOR A 31)", ""});
// The limit of 30 is half of the 60 plies, because only one half of the symmetric laminate is
// typed. \xD1 is the single Latin-1 byte of the letter Ñ; the UTF-8 form would be two bytes and
// would not match. The escape ends there only because the following O is not a hexadecimal digit.
inline const std::string kSymmetricCountAbove30 =
    lines({"", "", "                  ***LO SIENTO!!***", "",
           "   EL MAXIMO NUMERO DE LAMINAS QUE ADMITE ESTE PROGRAMA ES DE 60.",
           "   POR TANTO, EL NUMERO MAXIMO DE LAMINAS SIMETRICAS ES DE 30.",
           "   POR FAVOR, INTRODUZCA UN NUMERO MAS PEQUE\xD1O DE LAMINAS SIMETRICAS.", ""});
// `ply` is the I3 field of the ply number.
inline std::string plyPrompt(const std::string& ply) {
  // Ply 1 is passed as "  1", so three blanks stand between the word and the digit.
  return lines({"", "   INTRODUZCA EL NUMERO DE MATERIAL Y EL ANGULO DE LAS FIBRAS (EN GRADOS) PARA",
                " LA LAMINA " + ply});
}
// `typed` is the I2 field of the typed material number, `count` the I1
// field of the number of materials.
inline std::string materialTooHigh(const std::string& typed, const std::string& count) {
  // A typed 7 is passed as " 7" and a count of 3 as "3". A number too wide for two columns, such
  // as 100, would be "**".
  return lines({"", "", "     ****ERROR!*****", "", " HA INTRODUCIDO UN NUMERO DE MATERIAL=" + typed + ",",
                " PERO SOLAMENTE " + count + " MATERIALES HAN SIDO DEFINIDOS", "", ""});
}
inline std::string materialBelowOne(const std::string& typed) {
  // The sign takes one of the two columns: -1 just fits, while -10 would be "**".
  return lines({"", "", "     ****ERROR!*****", "", " HA INTRODUCIDO UN NUMERO DE MATERIAL=" + typed + ",",
                " PERO LOS NUMEROS DE MATERIAL EMPIEZAN EN 1", "", ""});
}
// `count` is the I3 field of the number of plies.
inline std::string listingHeading(const std::string& count) {
  // No blank follows "DE" in the literal because the padding of the field supplies it: 8 plies
  // give "DE  8 LAMINAS".
  return lines({"", "   SE HA INTRODUCIDO UN TOTAL DE" + count + " LAMINAS:", "",
                "  LAM NO     MAT  NO       ESPESOR    ANGULO FIBRAS"});
}
// `total` is the F9.6 field.
inline std::string totalThicknessLine(const std::string& total) {
  // A total of 0.25 is passed as " 0.250000", nine columns with the leading blank.
  return lines({"", "   ESPESOR TOTAL DEL LAMINADO = " + total});
}

// Load, environment, criterion.
inline const std::string kLoadPrompt = lines(
    {"", "", "   SE REALIZARA UN ANALISIS DE PROGRESION DEL FALLO PARA",
     "   UN INCREMENTO MONOTONO DE LAS CARGAS ACTUANTES",
     "   DEBIENDOSE INDICAR CUAL DE ELLAS (Nxx, Nyy, Nxy, Mxx, Myy, o Mxy)",
     "   DEBE SER CONSIDERADA EN EL ANALISIS INTRODUCIENDO 1, 2, 3, 4, 5, o 6,", "   RESPECTIVAMENTE.", ""});
// Also the answer to a word or a lone "/"; the full kLoadPrompt follows it.
inline const std::string kLoadRefused =
    lines({"", "", "          ****ERROR!****", "",
           "   POR FAVOR, INDIQUE QUE CARGA DEBE SER CONSIDERADA EN EL ANALISIS INTRODUCIENDO",
           "   UN NUMERO ENTERO COMPRENDIDO ENTRE 1 Y 6, AMBOS INCLUSIVE", "", ""});
// A value that single precision cannot carry (2^64 ~ 1.8e19 or more).
inline const std::string kTooLarge =
    lines({"", "", " ****ERROR!****", "  VALOR DEMASIADO GRANDE PARA LA PRECISION SIMPLE DEL ANALISIS",
           "  (A LO SUMO 1.8E19 EN VALOR ABSOLUTO; MAS ALLA DESBORDAN SUS CUADRADOS)", ""});

// The three prompts form one string because "N" and a value that is too large both restart from
// the first temperature, never from the middle.
inline const std::string kEnvironmentPrompts =
    lines({"", "   INTRODUZCA LA TEMPERATURA, EN GRADOS, A LA QUE EL LAMINADO",
           "   SE ENCUENTRA LIBRE DE TENSIONES",
           "   (FRECUENTEMENTE ESTA TEMPERATURA SE SUPONE IGUAL A LA DE CURADO)", ""}) +
    lines({"", "   INTRODUZCA LA TEMPERATURA DE SERVICIO EN GRADOS"}) +
    lines({"", "   EL CONTENIDO INICIAL DE HUMEDAD SE SUPONE = 0.00%",
           "   INTRODUZCA EL CONTENIDO FINAL DE HUMEDAD EN %; (DEBE SER POSITIVO)", ""});
// The F6.1 fields of the temperatures and the F4.2 field of the moisture.
inline std::string environmentSummary(const std::string& stressFree, const std::string& service,
                                      const std::string& change, const std::string& moisture) {
  // The change is service minus stress-free temperature, so cooling from 120 to 20 reads "-100.0",
  // which fills all six columns. The moisture has four columns: 0 reads "0.00", and -1 does not
  // fit and reads "****".
  return lines({"", "", "  SE HAN INTRODUCIDO LOS SIGUIENTES DATOS:", "",
                "     TEMPERATURA DEL LAMINADO LIBRE DE TENSIONES = " + stressFree + " GRADOS",
                "     TEMPERATURA DE SERVICIO DEL LAMINADO= " + service + " GRADOS",
                "     CAMBIO DE TEMPERATURA = " + change + " GRADOS",
                "     CAMBIO EN EL CONTENIDO DE HUMEDAD = " + moisture + "%"});
}
inline const std::string kCriterionPrompt =
    lines({"", " SELECCIONE EL CRITERIO DE ROTURA A UTILIZARSE EN EL ANALISIS:", "", "   1 = TENSION MAXIMA",
           "   2 = TSAI-HILL", "   3 = TSAI-WU (EL TERMINO X12 DEBE CALCULARSE UTILIZANDI LA ECUACION 5.61)",
           "", ""});
// Followed by the whole kCriterionPrompt, whether the answer was out of range, a word or no value.
inline const std::string kCriterionRefused =
    lines({"", "", "    ****ERROR!****", "", "  DEBE INDICAR EL TIPO DE CRITERIO DE ROTURA A UTILIZARSE",
           "  INTRODUCIENDO EL NUMERO ENTERO 1, 2, O 3", "", ""});

}  // namespace plyfail::testing
