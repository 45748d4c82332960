#pragma once
// The words of the picture and of the summary, in the program's language
// (Spanish, like the dialogue and the history) or in English.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/History.h"
#include "wording/Language.h"

namespace plyfail::plot {

using wording::Language;
using wording::languageFromCode;

// What the quantity is, for an axis title: "fuerza por unidad de ancho".
std::string_view componentMeaning(LoadComponent component, Language language);
std::string_view deformationMeaning(Deformation column, Language language);

// The plies of failure records, those of one angle together, angles in the
// order in which they first appear: "láminas 2, 7 (45°); 3, 6 (-45°)",
// "ply 3 (90°)". An unknown ply or angle shows as "?".
std::string pliesText(const std::vector<const HistoryRecord*>& records, Language language);

// Every fixed text of the picture and the summary.
struct Wording {
  // The picture.
  std::string_view title;  // before the criterion: "Historia del fallo, criterio de Tsai-Wu"
  std::string_view legendHistory;
  std::string_view legendFailure;
  std::string_view legendHygrothermal;
  std::string_view firstPly;
  std::string_view ultimate;
  std::string_view firstPlyAndUltimate;
  std::string_view line;  // in a marker's tooltip: "línea 12"
  // The summary, one heading a line.
  std::string_view criterionHeading;
  std::string_view resultantHeading;
  std::string_view firstPlyHeading;
  std::string_view ultimateHeading;
  std::string_view lastFailureHeading;
  std::string_view hygrothermalHeading;
  std::string_view none;
};

const Wording& wording(Language language);

}  // namespace plyfail::plot
