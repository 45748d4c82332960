/*
 * Holds the report's text as two constant tables of the same type, one per language, and hands out
 * the one asked for. A caller picks a table once through the function at the end and then reads
 * its phrases by member name, so the code that lays out a report needs no language tests of its
 * own. The tables are filled by position: the order of the strings here must follow the order of
 * the members in the struct, and a phrase added, removed or moved there has to change in both
 * tables at the same place.
 */
#include "laminate/Wording.h"

namespace plyfail::laminate {

namespace {

// The blank lines follow the groups of the struct, which helps when counting entries. Neighbouring
// literals with no comma between them form one entry, as in the formulas and the long
// explanations; a comma lost elsewhere would join two phrases, shift the later ones by one member
// and leave the last one empty, and it would still compile. Equal words such as the two "factor"
// entries fill different members, so neither can be dropped. A "\n" followed by two spaces
// continues a phrase on an indented line. Accented letters take two bytes in UTF-8, so "lámina" is
// seven bytes but six characters wide.
constexpr Wording kSpanish{
    "Laminado",
    "láminas",
    "primero la lámina inferior",
    "espesor",
    "Criterio",
    "Criterios",
    "Temperaturas: libre de tensiones",
    "de servicio",
    "cambio",
    "cambio de humedad",
    "Carga de referencia",
    "ninguna",

    "1. Apilamiento (la lámina 1 en la cara inferior, z = -H/2)",
    "lámina",
    "cara",
    "material",
    "ángulo",
    "espesor",
    "z inferior",
    "z superior",

    "2. Rigidez y constantes de ingeniería",
    "A = suma de Qbar (z(k+1) - z(k))",
    "B = 1/2 suma de Qbar (z(k+1)^2 - z(k)^2)",
    "D = 1/3 suma de Qbar (z(k+1)^3 - z(k)^3)",
    "Inversa de [A B; B D]: filas EPSxx EPSyy GAMxy Kxx Kyy Kxy, columnas Nxx Nyy Nxy Mxx Myy Mxy",
    "Constantes de ingeniería",
    "en el plano",
    "a flexión",
    "en el plano con a = inversa de A: Ex = 1/(H a11), Ey = 1/(H a22), Gxy = 1/(H a66), nuxy = -a12/a11, "
    "nuyx = -a12/a22;\n  a flexión con d = inversa de D: Ex = 12/(H^3 d11), Ey = 12/(H^3 d22), "
    "Gxy = 12/(H^3 d66), nuxy = -d12/d11, nuyx = -d12/d22",
    "La matriz de rigidez [A B; B D] no puede invertirse (revise los datos del material)",

    "3. Temperatura y humedad",
    "Dilatación del laminado: deformaciones y curvaturas del plano medio por unidad de cambio",
    "por grado",
    "por 1 % de humedad",
    "Resultantes del cambio",
    "térmicas",
    "de humedad",
    "Sin cambio de temperatura ni de humedad: no hay tensiones residuales.",
    "Tensiones residuales en ejes del material e índice de fallo",
    "índice",
    "Láminas cuyas tensiones residuales alcanzan por sí solas un índice de 1",

    "4. Bajo la carga de referencia",
    "Deformaciones y curvaturas del plano medio por unidad de la carga de referencia",
    "Tensiones de las láminas por unidad de la carga de referencia (sin las tensiones residuales)",
    "Fallo de cada lámina, con las tensiones residuales presentes",
    "factor: múltiplo de la carga de referencia al que falla la lámina; razón de resistencia: múltiplo "
    "de todas sus\n  tensiones con una carga de referencia, tensiones residuales incluidas, que alcanza el "
    "criterio; no es\n  un factor de la carga, pues escala también las tensiones residuales",
    "factor",
    "modo",
    "razón de resistencia",
    "Primer fallo de lámina",
    "lámina",
    "láminas",
    "factor",
    "alcanzan un índice de 1 solo por temperatura y humedad; antes de cargar, el análisis rompe primero",
    " (el índice mayor) y vuelve a analizar el laminado debilitado",
    "una cara no tiene raíz utilizable; el análisis se detiene (SOLUTION CANNOT BE FOUND)",
    "ninguna lámina falla en la dirección de esta carga",

    "Márgenes de seguridad",
    "factor de reserva = factor de fallo / F; margen de seguridad = factor de reserva - 1; factores de\n"
    "  fallo con las tensiones residuales mantenidas",
    "factor de seguridad F",
    "Caso de carga",
    "caso",
    "fallo",
    "criterio",
    "reserva",
    "margen",
    "primera lámina",
    "última",
    "todas las láminas fallan solo por temperatura y humedad",
    "* tras las láminas que fallan solo por temperatura y humedad, que el análisis descuenta antes",
    "Margen menor",
    "caso",

    "Rigidez reducida Q de cada material, en sus ejes (1 fibra, 2 transversal, 12 cortadura)",
    "Rigidez transformada Qbar de cada lámina intacta, en los ejes del laminado",
    "Deformaciones de las láminas por unidad de la carga de referencia, en los ejes del laminado y en los de "
    "la lámina",
};

// Same entries in the same order as the Spanish table, though widths differ: "z bottom" has 8
// characters, "z inferior" 10. The formulas must agree in both. For two plies of equal Qbar from z
// = -1 to 0 and 0 to 1, the sums give A = 2 Qbar, B = 0 and D = 2/3 Qbar. Factor and strength
// ratio differ once residual stress exists: with a simple stress limit of 100, a residual 20 and
// 40 per unit load, the factor is (100 - 20)/40 = 2, but the ratio is 100/60 = 1.67. A failure
// factor of 3 with F = 1.5 gives reserve 2 and margin 1.
constexpr Wording kEnglish{
    "Laminate",
    "plies",
    "bottom ply first",
    "thickness",
    "Criterion",
    "Criteria",
    "Temperatures: stress-free",
    "service",
    "change",
    "moisture change",
    "Reference load",
    "none",

    "1. Stack (ply 1 at the bottom face, z = -H/2)",
    "ply",
    "face",
    "material",
    "angle",
    "thickness",
    "z bottom",
    "z top",

    "2. Stiffness and engineering constants",
    "A = sum of Qbar (z(k+1) - z(k))",
    "B = 1/2 sum of Qbar (z(k+1)^2 - z(k)^2)",
    "D = 1/3 sum of Qbar (z(k+1)^3 - z(k)^3)",
    "Inverse of [A B; B D]: rows EPSxx EPSyy GAMxy Kxx Kyy Kxy, columns Nxx Nyy Nxy Mxx Myy Mxy",
    "Engineering constants",
    "in-plane",
    "flexural",
    "in-plane with a = inverse of A: Ex = 1/(H a11), Ey = 1/(H a22), Gxy = 1/(H a66), nuxy = -a12/a11, "
    "nuyx = -a12/a22;\n  flexural with d = inverse of D: Ex = 12/(H^3 d11), Ey = 12/(H^3 d22), "
    "Gxy = 12/(H^3 d66), nuxy = -d12/d11, nuyx = -d12/d22",
    "The stiffness matrix [A B; B D] cannot be inverted (check the material data)",

    "3. Temperature and moisture",
    "Expansion of the laminate: mid-plane strains and curvatures per unit change",
    "per degree",
    "per 1 % moisture",
    "Resultants of the change",
    "thermal",
    "moisture",
    "No temperature or moisture change: no residual stresses.",
    "Residual stresses in material axes, and failure index",
    "index",
    "Plies whose residual stresses alone reach an index of 1",

    "4. Under the reference load",
    "Mid-plane strains and curvatures per unit of the reference load",
    "Ply stresses per unit of the reference load (residual stresses excluded)",
    "Failure of each ply, residual stresses held",
    "factor: the multiple of the reference load at which the ply fails; strength ratio: the multiple of "
    "all its\n  stresses at one reference load, residual stresses included, that reaches the criterion; not "
    "a "
    "factor\n  on the load, as it scales the residual stresses too",
    "factor",
    "mode",
    "strength ratio",
    "First-ply failure",
    "ply",
    "plies",
    "factor",
    "reach an index of 1 under temperature and moisture alone; before any load the analysis fails",
    " first (the largest index) and analyses the weakened laminate again",
    "a face has no usable root; the analysis stops (SOLUTION CANNOT BE FOUND)",
    "no ply fails along this load",

    "Margins of safety",
    "reserve factor = failure factor / F; margin of safety = reserve factor - 1; failure factors with\n"
    "  the residual stresses held",
    "safety factor F",
    "Load case",
    "case",
    "failure",
    "criterion",
    "reserve",
    "margin",
    "first ply",
    "ultimate",
    "every ply fails under temperature and moisture alone",
    "* after the plies that fail under temperature and moisture alone, which the analysis discounts first",
    "Smallest margin",
    "case",

    "Reduced stiffness Q of each material, in its axes (1 fibre, 2 transverse, 12 shear)",
    "Transformed stiffness Qbar of each intact ply, in laminate axes",
    "Ply strains per unit of the reference load, in laminate axes and in the ply's axes",
};

}  // namespace

// Any value other than Spanish selects English, so a further language would need its own case here
// as well as its own table. The reference points to a constant with static storage, so callers may
// keep it, and the views inside it, for the whole run without copying.
const Wording& wording(Language language) { return language == Language::Spanish ? kSpanish : kEnglish; }

}  // namespace plyfail::laminate
