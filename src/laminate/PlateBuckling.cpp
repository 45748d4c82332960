/*
 * Turns a laminate stiffness and three membrane resultants into a buckling result, then prints it
 * as a report section or as table columns. Both plateBuckling overloads end in the one that takes
 * `abd`, which also records whether the stack is coupled. The two outputs tell the same three
 * cases apart: no buckling, a single mode with its half-waves, or a coupled series with its term
 * counts. A change to how a case is recognised has to be made in both.
 */
#include "laminate/PlateBuckling.h"

#include <string_view>

#include "buckling/LaminateBending.h"
#include "laminate/Text.h"

namespace plyfail::laminate {

namespace {

// B relative to the stiffness above which the stack counts as not symmetric:
// far above the rounding of a symmetric stack's (about 1e-7).
constexpr double kSymmetricCoupling = 1.0e-4;

struct BucklingWording {
  std::string_view title;
  std::string_view plate;  // "Simply supported plate a x b ="
  std::string_view along;  // "(a along x)"
  std::string_view membrane;
  std::string_view factor;
  std::string_view halfWaves;
  std::string_view exact;
  std::string_view series, terms, converged;
  std::string_view noBuckling;
  std::string_view notSymmetric;
  std::string_view notSettled;
};

// Filled by position in the order of BucklingWording's members, as is the English set: a new
// phrase needs the same place in all three, and one left out at the end would compile as empty
// text.
constexpr BucklingWording kBucklingSpanish{
    "5. Pandeo de placa",
    "Placa simplemente apoyada en sus cuatro bordes, a x b =",
    "(a según x)",
    "bajo Nxx, Nyy y Nxy de la carga de referencia (sin sus momentos ni la temperatura)",
    "Factor de pandeo",
    "semiondas",
    "exacto: los términos de la serie no se acoplan",
    "serie de Ritz de",
    "términos",
    "convergida al 0,1 %",
    "Sin pandeo: la carga no comprime ni cizalla la placa en ninguna dirección",
    "Nota: el apilamiento no es simétrico; el pandeo ignora su acoplamiento B",
    "Nota: la serie no se estabilizó al 0,1 % con el máximo de términos",
};

constexpr BucklingWording kBucklingEnglish{
    "5. Plate buckling",
    "Plate simply supported on its four edges, a x b =",
    "(a along x)",
    "under Nxx, Nyy and Nxy of the reference load (not its moments, nor the temperature)",
    "Buckling factor",
    "half-waves",
    "exact: the terms of the series do not couple",
    "Ritz series of",
    "terms",
    "converged to 0.1 %",
    "No buckling: the load puts the plate in compression or shear in no direction",
    "Note: the stack is not symmetric; buckling ignores its coupling B",
    "Note: the series did not settle to 0.1 % within the most terms",
};

const BucklingWording& bucklingWording(wording::Language language) {
  return language == wording::Language::English ? kBucklingEnglish : kBucklingSpanish;
}

}  // namespace

PlateBuckling plateBuckling(const Matrix6& abd, const buckling::PlateSize& plate,
                            const buckling::InPlaneLoad& load) {
  PlateBuckling b;
  b.plate = plate;
  b.load = load;
  b.result = buckling::bucklingFactor(buckling::bendingStiffness(abd), plate, load);
  // The flag only adds a note to the text and leaves the factor alone: a relative coupling of 1e-7
  // passes as symmetric, 0.01 does not.
  b.coupled = buckling::relativeCoupling(abd) > kSymmetricCoupling;
  return b;
}

PlateBuckling plateBuckling(const Report& report, const buckling::PlateSize& plate) {
  // computeReport sets the reference load only when a load was given and the stiffness could be
  // inverted, so both must hold before this is called.
  return plateBuckling(report.abd, plate,
                       {report.referenceLoad(1), report.referenceLoad(2), report.referenceLoad(3)});
}

void writePlateBuckling(std::ostream& out, const PlateBuckling& b, wording::Language language) {
  const BucklingWording& w = bucklingWording(language);
  const buckling::BucklingResult& r = b.result;
  out << '\n'
      << w.title << "\n\n"
      << "  " << w.plate << ' ' << shown(b.plate.a) << " x " << shown(b.plate.b) << ' ' << w.along << ",\n"
      << "  " << w.membrane << "\n\n";
  // A result that buckles with halfWavesX at zero comes from the coupled series, so term counts
  // stand in for half-waves.
  if (!r.buckles) {
    out << "  " << w.noBuckling << '\n';
  } else if (r.halfWavesX > 0) {
    out << "  " << w.factor << ": " << shown(r.factor) << " (" << w.halfWaves << " m = " << r.halfWavesX
        << ", n = " << r.halfWavesY << "; " << w.exact << ")\n";
  } else {
    out << "  " << w.factor << ": " << shown(r.factor) << " (" << w.series << ' ' << r.termsX << " x "
        << r.termsY << ' ' << w.terms << (r.converged ? ", " + std::string(w.converged) : "") << ")\n";
    if (!r.converged) out << "  " << w.notSettled << '\n';
  }
  if (b.coupled) out << "  " << w.notSymmetric << '\n';
}

// The leading comma lets the names follow others on a row; their order must match
// plateBucklingColumns.
std::string plateBucklingHeadings() {
  return ",buckling_factor,buckling_m,buckling_n,buckling_terms_x,buckling_terms_y";
}

std::string plateBucklingColumns(const PlateBuckling& b) {
  const buckling::BucklingResult& r = b.result;
  // The commas are written in every case, so the columns stay aligned. With F the factor, a single
  // mode 2, 1 gives ",F,2,1,,", a 12 x 12 series ",F,,,12,12" and no buckling ",,,,,".
  const bool single = r.buckles && r.halfWavesX > 0;
  std::string columns = "," + (r.buckles ? exact(r.factor) : std::string());
  columns += "," + (single ? std::to_string(r.halfWavesX) : std::string());
  columns += "," + (single ? std::to_string(r.halfWavesY) : std::string());
  columns += "," + (r.buckles && !single ? std::to_string(r.termsX) : std::string());
  columns += "," + (r.buckles && !single ? std::to_string(r.termsY) : std::string());
  return columns;
}

}  // namespace plyfail::laminate
