/*
 * Holds the report's wording as one constant table per language and fills in its numbers. A caller
 * picks a table once with reportWords, then passes those entries that hold "{}" through fill with
 * the values as text. Both tables must give an entry the same places in the same order, since
 * callers pass the same values whatever the language.
 */
#include "design/ReportWords.h"

namespace plyfail::design {

namespace {

// Entries are matched to the fields of ReportWords by position alone. All are plain strings, so
// two swapped lines still compile and show up only as wrong text in the report.
constexpr ReportWords kSpanish{
    "Material",
    "criterio",
    "ángulos",
    "equilibrado",
    "cada ángulo con al menos el {} % de las láminas",
    "no más de {} láminas seguidas del mismo ángulo",
    "lámina exterior de cada cara a {}",
    "cada lámina a +a junto a una a -a",
    "no más de {} grados entre láminas vecinas",
    "acoplamiento flexión-torsión de {} como máximo",
    "laminados simétricos de {} láminas como máximo",
    "Exigencia: {} con un factor de carga de al menos {}",
    "Caso de carga",
    "Ningún caso tiene momento: los factores dependen solo de cuántas láminas tiene cada ángulo, no de su "
    "orden; se da un laminado por cada combinación: de sus órdenes que cumplen las reglas, el de menor "
    "acoplamiento flexión-torsión.",
    "Los laminados más resistentes de {} láminas:",
    "Ningún laminado de {} láminas como máximo resiste todos los casos (búsqueda completa).",
    "Los más resistentes de {} láminas:",
    "Ningún laminado del espacio cumple las reglas.",
    "Límite de tiempo alcanzado ({} s).",
    "Búsqueda interrumpida ({}).",
    "Los mejores encontrados hasta ahora:",
    "{} laminados de {} láminas analizados",
    "{} combinaciones de láminas por ángulo de {} láminas analizadas",
    "láminas",
    "factor de reserva",
    "gobierna el caso",
    "no resiste todos los casos",
    "acoplamiento D16/D11 {}, D26/D22 {}",
    "el menor de sus órdenes",
    "el menor encontrado, sin demostrar",
};

// Keep this in step with kSpanish: a field added to ReportWords needs its line at the same
// position in both, and a last line left out would leave a null pointer.
constexpr ReportWords kEnglish{
    "Material",
    "criterion",
    "angles",
    "balanced",
    "every angle at least {} % of the plies",
    "no more than {} adjacent plies of one angle",
    "outermost ply of each face at {}",
    "every ply at +a next to one at -a",
    "no more than {} degrees between adjacent plies",
    "bending-twisting coupling at most {}",
    "symmetric stacks of at most {} plies",
    "Requirement: {} at a load factor of at least {}",
    "Load case",
    "No case has a moment: the factors depend only on how many plies each angle has, not on their order; one "
    "stack is given per combination of counts: of its orders that meet the rules, the one of least "
    "bending-twisting coupling.",
    "The strongest stacks of {} plies:",
    "No stack of at most {} plies carries every case (the search is complete).",
    "The strongest of {} plies:",
    "No stack of the space meets the rules.",
    "Time limit reached ({} s).",
    "Search interrupted ({}).",
    "The best found so far:",
    "{} stacks of {} plies analysed",
    "{} combinations of ply counts of {} plies analysed",
    "plies",
    "reserve factor",
    "governing case",
    "does not carry every case",
    "coupling D16/D11 {}, D26/D22 {}",
    "the least of its orders",
    "the least found, not proven",
};

}  // namespace

// Any language but English gets Spanish. The reference is to a constant that lasts as long as the
// program, so callers may keep it.
const ReportWords& reportWords(wording::Language language) {
  return language == wording::Language::English ? kEnglish : kSpanish;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string text;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // At the last character substr gives just that one, so the test fails without reading past the
    // end. Once the values run out, a further "{}" is copied as it stands; surplus values are
    // ignored.
    if (pattern.substr(i, 2) == "{}" && value != values.end()) {
      text += *value++;
      // Steps over the "{" and leaves the "}" to the loop's own increment: "at most {} plies" with
      // "16" gives "at most 16 plies". Inserted text is not scanned again.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace plyfail::design
