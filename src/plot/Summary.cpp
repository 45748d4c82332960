/*
 * Writes the key numbers of a history as headed lines of text. The numbers come from keyPoints,
 * the headings and the word for "none" from the wording of the chosen language, and small helpers
 * turn records and events into the text after each heading. The order of the calls in summaryText
 * is the order of the lines.
 */
#include "plot/Summary.h"

#include "plot/KeyPoints.h"
#include "plot/Title.h"
#include "wording/NumberText.h"

namespace plyfail::plot {

using wording::shortestText;

namespace {

// The criterion's name as the title spells it; the whole title when it is
// worded otherwise. Tsai-Hill and Tsai-Wu are names in either language;
// maximum stress is translated.
std::string criterionInTitle(const std::string& title, Language language) {
  const std::optional<std::string> name = criterionNameInTitle(title);
  if (!name) return title;
  // Only this name changes with the language; any other name found in the title is returned as
  // written.
  if (language == Language::English && *name == "TENSION MAXIMA") return "MAXIMUM STRESS";
  return *name;
}

// A key record has a known load, but its deformation in the chosen column may be missing, and then
// shows as a question mark.
std::string valueText(const std::optional<double>& value) { return value ? shortestText(*value) : "?"; }

// "Nxx = 46.6775, EPSxx = 0.000434"
std::string pointText(const HistoryRecord& record, LoadComponent component, Deformation column) {
  return std::string(componentName(component)) + " = " + valueText(record.load) + ", " +
         std::string(deformationName(column)) + " = " + valueText(record.value(column));
}

// The values are those of the event's first record, which stand for the whole event; the plies
// come from all its records.
std::string eventText(const std::optional<FailureEvent>& event, const History& history, Deformation column,
                      Language language) {
  if (!event) return std::string(wording(language).none);
  return pointText(*event->first, history.component, column) + "; " + pliesText(event->records, language);
}

}  // namespace

std::string summaryText(const History& history, Deformation column, Language language) {
  const Wording& words = wording(language);
  const KeyPoints key = keyPoints(history);

  std::string text;
  auto line = [&](std::string_view heading, const std::string& value) {
    text += std::string(heading) + ": " + value + "\n";
  };
  line(words.criterionHeading, criterionInTitle(history.title, language));
  line(words.resultantHeading, std::string(componentName(history.component)));
  line(words.firstPlyHeading, eventText(key.firstPly, history, column, language));
  // The ultimate load is a single record with its plies listed apart, not a FailureEvent, so
  // eventText does not fit it.
  std::string ultimate(words.none);
  if (key.ultimate) {
    ultimate =
        pointText(*key.ultimate, history.component, column) + "; " + pliesText(key.ultimatePlies, language);
  }
  line(words.ultimateHeading, ultimate);
  line(words.lastFailureHeading, eventText(key.lastFailure, history, column, language));
  // These failures all lie at load zero, so the plies are listed without values.
  line(words.hygrothermalHeading,
       key.hygrothermal.empty() ? std::string(words.none) : pliesText(key.hygrothermal, language));
  return text;
}

}  // namespace plyfail::plot
