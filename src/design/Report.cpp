#include "design/Report.h"

#include <charconv>
#include <cmath>

#include "design/CaseMargins.h"
#include "evaluation/Buckling.h"
#include "model/CriterionWords.h"
#include "model/Unreachable.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::design {

namespace {

using wording::number;
using wording::shortNumber;

// Six significant digits, as the history's summaries give them.
std::string brief(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

std::string angleList(const std::vector<float>& angles, std::string_view separator) {
  std::string text;
  for (std::size_t a = 0; a < angles.size(); ++a) {
    if (a > 0) text += separator;
    text += shortNumber(angles[a]);
  }
  return text;
}

std::string angleList(const Problem& p, std::string_view separator) { return angleList(p.angles, separator); }

std::string digits(double value, int significant) {
  char text[40];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, significant);
  return std::string(text, written.ptr);
}

// The reserve factor of laminate i with at least `fewest` significant
// digits, and more while it would print as a neighbour in the list that
// differs: the printed values then show why the list is in its order
// (equal printed values are equal factors, ranked by the angles).
std::string reserveText(const std::vector<Laminate>& list, std::size_t i, int fewest) {
  const double value = list[i].reserve;
  // Equal factors print alike: the run of equal ones is told apart from the
  // stacks just before and after it.
  std::size_t first = i, last = i;
  while (first > 0 && list[first - 1].reserve == value) --first;
  while (last + 1 < list.size() && list[last + 1].reserve == value) ++last;
  for (int n = fewest; n < 17; ++n) {
    const std::string text = digits(value, n);
    const bool clash = (first > 0 && digits(list[first - 1].reserve, n) == text) ||
                       (last + 1 < list.size() && digits(list[last + 1].reserve, n) == text);
    if (!clash) return text;
  }
  return digits(value, 17);
}

struct Words {
  const char* material;
  const char* criterion;
  const char* angles;
  const char* balanced;
  const char* minShare;
  const char* maxRun;
  const char* surface;
  const char* pairs;
  const char* disorientation;
  const char* maxCoupling;
  const char* symmetric;
  const char* requirement;
  const char* loadCase;
  const char* byCounts;
  const char* ranked;
  const char* none;
  const char* noneStrongest;
  const char* emptySpace;
  const char* timeLimit;
  const char* interrupted;
  const char* bestSoFar;
  const char* analyses;
  const char* combinations;
  const char* plies;
  const char* reserve;
  const char* governs;
  const char* carriesNot;
  const char* coupling;
  const char* smallestOrder;
  const char* bestOrderFound;
};

constexpr Words kSpanish{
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

constexpr Words kEnglish{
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

// Replaces each "{}" of `pattern` by the next value.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string text;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.substr(i, 2) == "{}" && value != values.end()) {
      text += *value++;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string_view signalName(int signal) {
  return signal == 15 ? "SIGTERM" : signal == 2 ? "SIGINT" : "signal";
}

}  // namespace

std::string loadText(const Vector6& load) {
  std::string text;
  for (int c = 1; c <= 6; ++c) {
    if (load(c) == 0.0f) continue;
    if (!text.empty()) text += ',';
    text += std::string(wording::resultantName(c)) + "=" + shortNumber(load(c));
  }
  return text;
}

std::string fullStackText(const Laminate& l) {
  std::string text;
  for (std::size_t k = 0; k < l.stack.size(); ++k) {
    if (k > 0) text += '/';
    text += shortNumber(l.stack[k]);
  }
  return text;
}

std::string compactText(const Laminate& l) {
  std::string text = "[";
  for (std::size_t k = 0; k < l.stack.size() / 2; ++k) {
    if (k > 0) text += '/';
    text += shortNumber(l.stack[k]);
  }
  return text + "]s";
}

// " Ex 50000, D11 2000": the stiffness asked for.
std::string stiffnessText(const Problem& p) {
  const Problem::MinStiffness& m = p.minStiffness;
  std::string text;
  const std::pair<const char*, std::optional<double>> items[] = {
      {"Ex", m.Ex}, {"Ey", m.Ey}, {"Gxy", m.Gxy}, {"D11", m.D11}, {"D22", m.D22}, {"D66", m.D66}};
  for (const auto& [name, value] : items) {
    if (value) text += std::string(text.empty() ? " " : ", ") + name + ' ' + brief(*value);
  }
  return text;
}

// The plate's line under the requirement.
std::string plateText(const Problem& p, Language language) {
  const std::string size = brief(p.plate->a) + " x " + brief(p.plate->b);
  if (language == Language::English) {
    return "Plate " + size +
           " simply supported on its four edges: each case also needs a buckling factor of " +
           brief(p.safetyFactor) +
           " under its Nxx, Nyy, Nxy (the converged factor, B-splines to an estimated 0.05 %; coarser Ritz "
           "factors, upper bounds, rule stacks out).";
  }
  return "Placa " + size +
         " simplemente apoyada en sus cuatro bordes: cada caso pide además un factor de pandeo de " +
         brief(p.safetyFactor) +
         " bajo sus Nxx, Nyy, Nxy (el factor convergido, B-splines a un 0,05 % estimado; factores de Ritz "
         "más "
         "bastos, cotas superiores, descartan apilamientos).";
}

// A case's buckling factor and which margin governs it.
std::string caseBucklingText(const Problem& p, const CaseFactors& f, Language language) {
  const bool english = language == Language::English;
  const std::string factor = std::isinf(f.buckling) ? (english ? "none" : "no") : brief(f.buckling);
  const bool buckles = bucklingGoverns(p, f);
  if (english) return ", buckling " + factor + "; " + (buckles ? "buckling" : "strength") + " governs";
  return ", pandeo " + factor + "; gobierna " + (buckles ? "el pandeo" : "la resistencia");
}

void writeReport(std::ostream& out, const Problem& p, const SearchControl& control, const Result& r,
                 Language language) {
  const Words& w = language == Language::English ? kEnglish : kSpanish;
  const std::string_view firstPly = wording::firstPlyFailureWords(language);
  const std::string_view ultimate = wording::ultimateLoadWords(language);
  const std::string requirement(p.requirement == Requirement::FirstPly ? firstPly : ultimate);
  out << w.material << ' ' << p.material << ", " << w.criterion << ' '
      << wording::criterionNameWithSlopes(p.environment.criterion, p.environment.puckSlopes, language) << "; "
      << w.angles << ' ' << angleList(p, ", ");
  if (p.balanced) out << "; " << w.balanced;
  if (p.minShare) out << "; " << fill(w.minShare, {brief(*p.minShare)});
  if (p.maxRun) out << "; " << fill(w.maxRun, {std::to_string(*p.maxRun)});
  if (!p.surface.empty()) out << "; " << fill(w.surface, {angleList(p.surface, ", ")});
  if (p.pairs) out << "; " << w.pairs;
  if (p.disorientation) out << "; " << fill(w.disorientation, {brief(*p.disorientation)});
  if (p.maxCoupling) out << "; " << fill(w.maxCoupling, {brief(*p.maxCoupling)});
  if (!p.exactPlies) out << "; " << fill(w.symmetric, {std::to_string(p.maxPlies)});
  out << '\n' << fill(w.requirement, {requirement, brief(p.safetyFactor)});
  if (p.environment.discount == DiscountRule::ByMode) out << "; " << wording::byModeDiscountText(language);
  out << '\n';
  if (p.plate) out << plateText(p, language) << '\n';
  if (p.minStiffness.any())
    out << (language == Language::English ? "Stiffness at least:" : "Rigidez mínima:") << stiffnessText(p)
        << '\n';
  for (std::size_t k = 0; k < p.loadCases.size(); ++k)
    out << w.loadCase << ' ' << k + 1 << ": " << loadText(p.loadCases[k]) << '\n';
  if (r.byCounts) out << w.byCounts << '\n';
  out << '\n';

  const std::string plies = std::to_string(r.plies);
  switch (r.status) {
    case Status::Optimum:
    case Status::Ranked:
      break;
    case Status::NoneCarries:
      out << fill(w.none, {std::to_string(p.maxPlies)}) << '\n';
      break;
    case Status::Undecided:  // the claims say what is undecided
      break;
    case Status::TimeLimit:
      out << fill(w.timeLimit, {brief(control.timeLimit)}) << '\n';
      break;
    case Status::Interrupted:
      out << fill(w.interrupted, {std::string(signalName(r.signal))}) << '\n';
      break;
  }
  for (const std::string& sentence : claimSentences(r.claims, language)) out << sentence << '\n';
  // What stops the count below the answer.
  if (r.status == Status::Optimum) {
    if (const auto line = rejectedCountLine(p, control, r, language)) out << *line << '\n';
  }
  switch (r.status) {
    case Status::Optimum:
    case Status::Ranked:
      if (!r.laminates.empty()) out << fill(w.ranked, {plies}) << '\n';
      break;
    case Status::NoneCarries:
      out << (r.laminates.empty() ? std::string(w.emptySpace) : fill(w.noneStrongest, {plies})) << '\n';
      break;
    case Status::TimeLimit:
    case Status::Interrupted:
    case Status::Undecided:
      if (!r.laminates.empty()) out << w.bestSoFar << '\n';
      break;
  }
  // Nothing that depends on the machine or the number of threads (times,
  // analyses skipped by the ranking): the same problem gives the same bytes.
  out << '(' << fill(r.byCounts ? w.combinations : w.analyses, {std::to_string(r.stacks), plies}) << ")\n";

  for (std::size_t i = 0; i < r.laminates.size(); ++i) {
    const Laminate& l = r.laminates[i];
    out << '\n'
        << i + 1 << ". " << l.stack.size() << ' ' << w.plies << ", " << w.reserve << ' '
        << reserveText(r.laminates, i, 6) << ", " << w.governs << ' ' << l.governingCase + 1;
    if (!l.carries) out << "; " << w.carriesNot;
    out << "\n   " << fullStackText(l) << "   " << compactText(l) << '\n';
    out << "   " << fill(w.coupling, {digits(l.d16Ratio, 3), digits(l.d26Ratio, 3)});
    if (l.orderByCoupling) out << " (" << (l.smallestCoupling ? w.smallestOrder : w.bestOrderFound) << ')';
    out << '\n';
    // The best laminate's governing ply, face and mode of each case.
    const std::vector<std::string> margins =
        i == 0 ? caseMarginLines(p, l, language) : std::vector<std::string>{};
    for (std::size_t k = 0; k < l.cases.size(); ++k) {
      out << "   " << w.loadCase << ' ' << k + 1 << ": " << firstPly << ' ' << brief(l.cases[k].firstPly)
          << ", " << ultimate << ' ' << brief(l.cases[k].ultimate);
      if (p.plate) out << caseBucklingText(p, l.cases[k], language);
      out << '\n';
      if (k < margins.size()) out << "     " << margins[k] << '\n';
    }
  }
}

namespace {

std::string_view statusWord(Status status) {
  switch (status) {
    case Status::Optimum:
      return "optimum";
    case Status::Ranked:
      return "ranked";
    case Status::NoneCarries:
      return "none-carries";
    case Status::TimeLimit:
      return "time-limit";
    case Status::Interrupted:
      return "interrupted";
    case Status::Undecided:
      return "undecided";
  }
  unreachable("unknown design status");
}

}  // namespace

void writeCsv(std::ostream& out, const Problem& p, const Result& r, std::string_view version) {
  const AnalysisState& e = p.environment;
  out << "# plyfail-design " << version << '\n';
  out << "# material: " << p.material << ", ply thickness " << number(e.materials.thickness(p.material))
      << '\n';
  out << "# criterion: " << criterionWord(e.criterion) << '\n';
  // Only where the dialogue's criteria and discount are not used, so that
  // their tables stay as they were.
  if (e.criterion == PUCK)
    out << "# Puck's slopes p+ " << wording::shortNumber(e.puckSlopes.tension) << ", p- "
        << wording::shortNumber(e.puckSlopes.compression) << '\n';
  if (e.discount == DiscountRule::ByMode)
    out << "# " << wording::byModeDiscountText(Language::English) << '\n';
  out << "# temperature change: " << number(e.deltaT) << ", moisture: " << number(e.deltaM) << '\n';
  out << "# angles: " << angleList(p, " ") << '\n';
  out << "# constraints: symmetric";
  if (p.balanced) out << "; balanced";
  if (p.minShare) out << "; min-share " << number(*p.minShare) << " %";
  if (p.maxRun) out << "; max-run " << *p.maxRun;
  if (!p.surface.empty()) out << "; surface " << angleList(p.surface, " ");
  if (p.pairs) out << "; pairs";
  if (p.disorientation) out << "; disorientation " << number(*p.disorientation);
  if (p.maxCoupling) out << "; max-coupling " << number(*p.maxCoupling);
  if (p.exactPlies) {
    out << "; exactly " << *p.exactPlies << " plies\n";
  } else {
    out << "; at most " << p.maxPlies << " plies\n";
  }
  out << "# requirement: " << (p.requirement == Requirement::FirstPly ? "first-ply" : "ultimate")
      << ", safety factor " << number(p.safetyFactor) << '\n';
  for (std::size_t k = 0; k < p.loadCases.size(); ++k)
    out << "# load case " << k + 1 << ": " << loadText(p.loadCases[k]) << '\n';
  out << "# status: " << statusWord(r.status) << '\n';
  for (const std::string& sentence : claimSentences(r.claims, Language::English))
    out << "# claim: " << sentence << '\n';
  if (r.byCounts) {
    out << "# no moment in any case: one stack per combination of ply counts, the order of least coupling "
           "(coupling_order: smallest, or best-found when not proven)\n";
  }
  if (p.minStiffness.any()) out << "# min-stiffness:" << stiffnessText(p) << '\n';
  if (p.plate) {
    out << "# plate: " << number(p.plate->a) << " x " << number(p.plate->b)
        << ", simply supported, converged factor by B-splines\n";
  }
  out << "rank,plies,stack,compact,reserve_factor,governing_case,carries";
  for (std::size_t k = 1; k <= p.loadCases.size(); ++k) {
    out << ",first_ply_" << k << ",ultimate_" << k;
    if (p.plate) out << ",buckling_" << k << ",governs_" << k;
  }
  out << ",d16_ratio,d26_ratio,coupling_order\n";
  for (std::size_t i = 0; i < r.laminates.size(); ++i) {
    const Laminate& l = r.laminates[i];
    out << i + 1 << ',' << l.stack.size() << ',' << fullStackText(l) << ',' << compactText(l) << ','
        << reserveText(r.laminates, i, 9) << ',' << l.governingCase + 1 << ',' << (l.carries ? "yes" : "no");
    for (const CaseFactors& f : l.cases) {
      out << ',' << number(f.firstPly) << ',' << number(f.ultimate);
      if (p.plate) {
        out << ',' << (std::isinf(f.buckling) ? std::string() : number(f.buckling)) << ','
            << (bucklingGoverns(p, f) ? "buckling" : "strength");
      }
    }
    out << ',' << number(l.d16Ratio) << ',' << number(l.d26Ratio) << ','
        << (!l.orderByCoupling   ? "ranked"
            : l.smallestCoupling ? "smallest"
                                 : "best-found")
        << '\n';
  }
}

}  // namespace plyfail::design
