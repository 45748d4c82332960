/*
 * Finds the criterion's name between two fixed phrases of the history's title and builds the
 * picture's title from it in the reader's language.
 */
#include "plot/Title.h"

#include <array>
#include <string_view>

#include "model/AnalysisState.h"
#include "wording/Names.h"

namespace plyfail::plot {

std::optional<std::string> criterionNameInTitle(const std::string& title) {
  constexpr std::string_view kBefore = "CRITERIO DE ";
  constexpr std::string_view kAfter = " Y EL ESQUEMA";
  const std::size_t start = title.find(kBefore);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t nameStart = start + kBefore.size();
  // The search starts after the opening phrase, so the end cannot lie before the name. "CRITERIO
  // DE TSAI-WU Y EL ESQUEMA" gives "TSAI-WU".
  const std::size_t end = title.find(kAfter, nameStart);
  if (end == std::string::npos) return std::nullopt;
  return title.substr(nameStart, end - nameStart);
}

std::string pictureTitle(const History& history, Language language) {
  // The names as the analysis writes them, by criterion number.
  constexpr std::array<std::pair<std::string_view, int>, 3> kNames = {
      {{"TENSION MAXIMA", MAXIMUM_STRESS}, {"TSAI-HILL", TSAI_HILL}, {"TSAI-WU", TSAI_WU}}};
  const std::optional<std::string> name = criterionNameInTitle(history.title);
  for (const auto& [written, criterion] : kNames) {
    // A missing name equals no entry, so it ends, like an unlisted one, with the history's own
    // title.
    if (name == written) {
      return std::string(wording(language).title) + ", " +
             std::string(wording::criterionPhrase(criterion, language));
    }
  }
  return history.title;
}

}  // namespace plyfail::plot
