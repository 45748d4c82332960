/*
 * Words the plate requirement and each case's buckling result in English or Spanish. The verdict
 * comes from bucklingGoverns, so the text follows the same comparison as the numbers. The
 * sentences are separate literals per language, and a change to one needs the same change in the
 * other.
 */
#include "design/BucklingText.h"

#include <cmath>

#include "design/ProblemText.h"
#include "evaluation/Buckling.h"

namespace plyfail::design {

using wording::Language;

std::string plateText(const Problem& p, Language language) {
  // Reads p.plate unchecked: the caller must have a plate.
  const std::string sides = brief(p.plate->a) + " x " + brief(p.plate->b);
  if (language == Language::English) {
    return "Plate " + sides +
           " simply supported on its four edges: each case also needs a buckling factor of " +
           brief(p.safetyFactor) +
           " under its Nxx, Nyy, Nxy (the converged factor, B-splines to an estimated 0.05 %; coarser Ritz "
           "factors, upper bounds, rule stacks out).";
  }
  return "Placa " + sides +
         " simplemente apoyada en sus cuatro bordes: cada caso pide además un factor de pandeo de " +
         brief(p.safetyFactor) +
         " bajo sus Nxx, Nyy, Nxy (el factor convergido, B-splines a un 0,05 % estimado; factores de Ritz "
         "más "
         "bastos, cotas superiores, descartan apilamientos).";
}

std::string caseBucklingText(const Problem& p, const CaseFactors& f, Language language) {
  const bool english = language == Language::English;
  // Infinity stands for a plate that does not buckle and is worded instead of printed; against a
  // finite strength factor it also makes strength govern.
  const std::string factor = std::isinf(f.buckling) ? (english ? "none" : "no") : brief(f.buckling);
  const bool buckles = bucklingGoverns(p, f);
  if (english) return ", buckling " + factor + "; " + (buckles ? "buckling" : "strength") + " governs";
  return ", pandeo " + factor + "; gobierna " + (buckles ? "el pandeo" : "la resistencia");
}

}  // namespace plyfail::design
