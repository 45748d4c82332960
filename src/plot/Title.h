#pragma once
// The criterion that a history's title names, and the picture's title in
// the reader's language.

#include <optional>
#include <string>

#include "plot/History.h"
#include "plot/Wording.h"

namespace plyfail::plot {

// The criterion's name as the title "... CRITERIO DE TSAI-WU Y EL ESQUEMA
// ..." spells it ("TSAI-WU", "TENSION MAXIMA"); nullopt when the title is
// worded otherwise.
std::optional<std::string> criterionNameInTitle(const std::string& title);

// "Historia del fallo, criterio de Tsai-Wu" or "Failure history, Tsai-Wu
// criterion"; the file's own title when it names no criterion the analysis
// has.
std::string pictureTitle(const History& history, Language language);

}  // namespace plyfail::plot
