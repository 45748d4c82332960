/*
 * Solves the laminate as a simply supported plate and presents the result as report text or as
 * table columns. The overload taking a report passes its stiffness and reference load to the one
 * taking a matrix, which fills a BucklingSection. The two output functions only read that record,
 * and tell a closed-form result from a spline one by the result's buckles and method fields.
 */
#include "laminate/BucklingSection.h"

#include <string_view>

#include "buckling/LaminateBending.h"
#include "laminate/Text.h"

namespace plyfail::laminate {

namespace {

// B relative to the stiffness above which the stack counts as not symmetric:
// far above the rounding of a symmetric stack's (about 1e-7).
constexpr double kSymmetricCoupling = 1.0e-4;

// The fixed phrases of the section in one language. Both tables below fill it by position, so a
// field added, removed or moved here needs the same change at the same place in each; a missing
// last entry would just print as empty text. The views point to string literals, which last as
// long as the program.
struct BucklingWording {
  std::string_view title;
  std::string_view plate;  // "Simply supported plate a x b ="
  std::string_view along;  // "(a along x)"
  std::string_view membrane;
  std::string_view factor;
  std::string_view halfWaves;
  std::string_view exact;
  std::string_view estimate;  // "estimated error"
  std::string_view splines;   // "Rayleigh-Ritz, B-splines of degree"
  std::string_view on;        // "on"
  std::string_view elements;  // "elements graded towards the edges"
  std::string_view unknowns;
  std::string_view converged;
  std::string_view noBuckling;
  std::string_view notSymmetric;
  std::string_view notSettled;
  std::string_view notServed;
};

// The tolerance of 0.05 % and the section number are plain text in both tables, so a change of
// either in the solver or the report has to be repeated here by hand.
constexpr BucklingWording kBucklingSpanish{
    "5. Pandeo de placa",
    "Placa simplemente apoyada en sus cuatro bordes, a x b =",
    "(a según x)",
    "bajo Nxx, Nyy y Nxy de la carga de referencia (sin sus momentos ni la temperatura)",
    "Factor de pandeo",
    "semiondas",
    "exacto: los términos de la serie de senos no se acoplan",
    "error estimado",
    "Rayleigh-Ritz con B-splines de grado",
    "en",
    "elementos graduados hacia los bordes",
    "incógnitas",
    "convergido al 0,05 %",
    "Sin pandeo: la carga no comprime ni cizalla la placa en ninguna dirección",
    "Nota: el apilamiento no es simétrico; el pandeo ignora su acoplamiento B",
    "Nota: la estimación del error no bajó del 0,05 % en el nivel más fino; el factor es el de Ritz, una "
    "cota superior",
    "Nota: la placa no se resolvió (a/b fuera de 1/10 a 10)",
};

// Neighbouring literals without a comma between them join into one field, as in the note on the
// error estimate. A comma put there would shift the entry after it.
constexpr BucklingWording kBucklingEnglish{
    "5. Plate buckling",
    "Plate simply supported on its four edges, a x b =",
    "(a along x)",
    "under Nxx, Nyy and Nxy of the reference load (not its moments, nor the temperature)",
    "Buckling factor",
    "half-waves",
    "exact: the terms of the sine series do not couple",
    "estimated error",
    "Rayleigh-Ritz, B-splines of degree",
    "on",
    "elements graded towards the edges",
    "unknowns",
    "converged to 0.05 %",
    "No buckling: the load puts the plate in compression or shear in no direction",
    "Note: the stack is not symmetric; buckling ignores its coupling B",
    "Note: the error estimate did not fall below 0.05 % at the finest level; the factor is the Ritz one, an "
    "upper bound",
    "Note: the plate was not solved (a/b beyond 1/10 to 10)",
};

const BucklingWording& bucklingWording(wording::Language language) {
  return language == wording::Language::English ? kBucklingEnglish : kBucklingSpanish;
}

}  // namespace

BucklingSection bucklingSection(const Matrix6& abd, const buckling::PlateSize& plate,
                                const buckling::InPlaneLoad& load) {
  BucklingSection b;
  b.plate = plate;
  b.load = load;
  // Only the bending part of the stiffness reaches the solver, and the factor it returns
  // multiplies the three resultants given as the load.
  b.result = buckling::bucklingFactor(buckling::bendingStiffness(abd), plate, load);
  // Coupling B has no part in the factor, so it is only flagged. A relative coupling of 1e-7 stays
  // below the limit and counts as symmetric, while 0.01 sets the flag and brings the note.
  b.coupled = buckling::relativeCoupling(abd) > kSymmetricCoupling;
  return b;
}

BucklingSection bucklingSection(const Report& report, const buckling::PlateSize& plate) {
  // Components 1 to 3 are Nxx, Nyy and Nxy; the moments of the reference load are left out.
  return bucklingSection(report.abd, plate,
                         {report.referenceLoad(1), report.referenceLoad(2), report.referenceLoad(3)});
}

void writeBucklingSection(std::ostream& out, const BucklingSection& b, wording::Language language) {
  const BucklingWording& w = bucklingWording(language);
  const buckling::BucklingResult& r = b.result;
  out << '\n'
      << w.title << "\n\n"
      << "  " << w.plate << ' ' << shown(b.plate.a) << " x " << shown(b.plate.b) << ' ' << w.along << ",\n"
      << "  " << w.membrane << "\n\n";
  // The half-waves are printed only for the closed form, where a single sine term describes the
  // mode. The next branch takes a result that buckles by another method and words it as a spline
  // solution.
  if (r.buckles && r.method == buckling::BucklingMethod::ClosedForm) {
    out << "  " << w.factor << ": " << shown(r.factor) << " (" << w.halfWaves << " m = " << r.halfWavesX
        << ", n = " << r.halfWavesY << "; " << w.exact << ")\n";
  } else if (r.buckles) {
    // The factor is printed even when the refinement did not converge; the words on convergence
    // are then left out, and the note on the next line calls it an upper bound.
    out << "  " << w.factor << ": " << shown(r.factor) << " (" << w.estimate << ' ' << shown(r.errorEstimate)
        << "; " << w.splines << ' ' << r.degree << ' ' << w.on << ' ' << r.elementsX << " x " << r.elementsY
        << ' ' << w.elements << ", " << r.unknowns << ' ' << w.unknowns
        << (r.converged ? ", " + std::string(w.converged) : "") << ")\n";
    if (!r.converged) out << "  " << w.notSettled << '\n';
  } else if (r.method == buckling::BucklingMethod::None && !r.converged) {
    // No method together with no convergence means the plate was not solved. This has to be told
    // apart before the last branch, which would otherwise report that such a plate does not
    // buckle.
    out << "  " << w.notServed << '\n';
  } else {
    out << "  " << w.noBuckling << '\n';
  }
  // Independent of the outcome above, so the note also follows a plate that does not buckle or was
  // not solved.
  if (b.coupled) out << "  " << w.notSymmetric << '\n';
}

// Nine names, each with a leading comma because they extend a row already begun.
// bucklingSectionColumns must give its values in the same number and order, or later columns would
// slip under the wrong names.
std::string bucklingSectionHeadings() {
  return ",buckling_factor,buckling_error,buckling_method,buckling_m,buckling_n,buckling_degree,"
         "buckling_elements_x,buckling_elements_y,buckling_unknowns";
}

std::string bucklingSectionColumns(const BucklingSection& b) {
  const buckling::BucklingResult& r = b.result;
  const bool closed = r.buckles && r.method == buckling::BucklingMethod::ClosedForm;
  const bool splines = r.buckles && r.method == buckling::BucklingMethod::Splines;
  // Writes the comma even when the value does not apply, which keeps the number of fields the same
  // for each method. An empty field also differs from a real 0.
  const auto whole = [](bool shownHere, int value) {
    return "," + (shownHere ? std::to_string(value) : std::string());
  };
  std::string columns = "," + (r.buckles ? exact(r.factor) : std::string());
  columns += "," + (r.buckles ? exact(r.errorEstimate) : std::string());
  // A closed-form mode with m = 2 and n = 1 ends the row with closed-form,2,1 and four empty
  // fields for the spline basis. Without buckling the nine fields are all empty.
  columns += std::string(",") + (closed ? "closed-form" : splines ? "splines" : "");
  columns += whole(closed, r.halfWavesX) + whole(closed, r.halfWavesY);
  columns += whole(splines, r.degree) + whole(splines, r.elementsX) + whole(splines, r.elementsY) +
             whole(splines, r.unknowns);
  return columns;
}

}  // namespace plyfail::laminate
