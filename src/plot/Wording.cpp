/*
 * Holds the picture's and the summary's words as constant tables, one set in Spanish and one in
 * English, and picks between them by the language passed in. Fixed texts are handed out as a
 * reference to a whole table, axis meanings as views into arrays indexed by enum value. Only the
 * ply list is built at run time, by grouping failure records on the text of their angle.
 */
#include "plot/Wording.h"

#include <algorithm>
#include <array>

#include "wording/NumberText.h"

namespace plyfail::plot {

using wording::shortestText;

namespace {

// The values fill the members of Wording by position, so their order must follow the struct's;
// since they are all string views, two swapped lines would still compile.
constexpr Wording kSpanish{
    "Historia del fallo",
    "historia del fallo",
    "fallo de lámina bajo carga",
    "fallo de lámina solo por temperatura y humedad (carga 0)",
    wording::firstPlyFailureWords(Language::Spanish),
    wording::ultimateLoadWords(Language::Spanish),
    "primer fallo de lámina y carga última",
    "línea",
    "Criterio",
    "Carga aplicada",
    "Primer fallo de lámina",
    "Carga última",
    "Último fallo",
    "Fallos solo por temperatura y humedad",
    "ninguno",
};

constexpr Wording kEnglish{
    "Failure history",
    "failure history",
    "ply failure under load",
    "ply failure under temperature and moisture alone (load 0)",
    wording::firstPlyFailureWords(Language::English),
    wording::ultimateLoadWords(Language::English),
    "first-ply failure and ultimate load",
    "line",
    "Criterion",
    "Loaded resultant",
    "First-ply failure",
    "Ultimate load",
    "Last failure",
    "Failures under temperature and moisture alone",
    "none",
};

// Indexed by LoadComponent and by Deformation.
constexpr std::array<std::string_view, 6> kComponentMeaningsEs = {
    "fuerza por unidad de ancho",  "fuerza por unidad de ancho",  "fuerza por unidad de ancho",
    "momento por unidad de ancho", "momento por unidad de ancho", "momento por unidad de ancho"};
constexpr std::array<std::string_view, 6> kComponentMeaningsEn = {
    "force per unit width",  "force per unit width",  "force per unit width",
    "moment per unit width", "moment per unit width", "moment per unit width"};
constexpr std::array<std::string_view, kDeformationCount> kDeformationMeaningsEs = {
    "deformación del plano medio",
    "deformación del plano medio",
    "deformación angular del plano medio",
    "curvatura",
    "curvatura",
    "curvatura de torsión"};
constexpr std::array<std::string_view, kDeformationCount> kDeformationMeaningsEn = {
    "mid-plane strain", "mid-plane strain", "mid-plane shear strain",
    "curvature",        "curvature",        "twist curvature"};

// An unknown angle gives a bare "?" without the degree sign.
std::string angleText(const std::optional<double>& angle) {
  return angle ? shortestText(*angle) + "\u00B0" : "?";
}

std::string plyText(const std::optional<int>& ply) { return ply ? std::to_string(*ply) : "?"; }

}  // namespace

// The component's numeric value is the index and is not range-checked, so it must lie within 0 to
// 5.
std::string_view componentMeaning(LoadComponent component, Language language) {
  const auto& meanings = language == Language::Spanish ? kComponentMeaningsEs : kComponentMeaningsEn;
  return meanings[static_cast<std::size_t>(component)];
}

std::string_view deformationMeaning(Deformation column, Language language) {
  const auto& meanings = language == Language::Spanish ? kDeformationMeaningsEs : kDeformationMeaningsEn;
  return meanings[static_cast<std::size_t>(column)];
}

// Two parallel lists grow together: angles[k] is a heading and plies[k] its joined plies. Records
// (2, 45), (3, -45), (7, 45) give "2, 7" under 45° and "3" under -45°. The pointers must not be
// null.
std::string pliesText(const std::vector<const HistoryRecord*>& records, Language language) {
  std::vector<std::string> angles;
  std::vector<std::string> plies;
  for (const HistoryRecord* record : records) {
    const std::string angle = angleText(record->angle);
    // Angles are compared as shown text, so records of unknown angle share one "?" group.
    const auto found = std::find(angles.begin(), angles.end(), angle);
    if (found == angles.end()) {
      angles.push_back(angle);
      plies.push_back(plyText(record->ply));
    } else {
      plies[static_cast<std::size_t>(found - angles.begin())] += ", " + plyText(record->ply);
    }
  }
  // Singular or plural follows the number of records, not of angle groups; an empty list takes the
  // plural.
  const bool one = records.size() == 1;
  std::string text =
      language == Language::Spanish ? (one ? "lámina " : "láminas ") : (one ? "ply " : "plies ");
  for (std::size_t k = 0; k < angles.size(); ++k) {
    if (k > 0) text += "; ";
    text += plies[k] + " (" + angles[k] + ")";
  }
  return text;
}

const Wording& wording(Language language) { return language == Language::Spanish ? kSpanish : kEnglish; }

}  // namespace plyfail::plot
