/*
 * Turns a Python call into a plate buckling solution and shows the answer as a read-only Python
 * class. bucklingFromCall reads and checks its arguments while it holds the GIL, then releases it,
 * computes the laminate's stiffness and solves for the factor, by a sine series when terms is
 * given. The BucklingSection it returns is itself the bound object, and small accessors turn
 * fields without a meaning for the outcome into None. plateArgument offers the same checks on the
 * sides to other bindings.
 */
#include "BucklingBinding.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Arguments.h"
#include "Inputs.h"
#include "ValueBytes.h"
#include "buckling/LaminateBending.h"
#include "laminate/BucklingSection.h"
#include "laminate/Report.h"

namespace plyfail::python {

namespace py = pybind11;

namespace {

// The first line and the -- below it follow CPython's text signature convention, which shows the
// real parameters although the bound function takes *args and **kwargs. They must agree with
// kBucklingParameters.
constexpr const char* kBucklingFunction =
    R"(buckling(laminate, a, b, load, *, terms=None)
--

The buckling factor of the laminate as a flat plate a x b (a along x),
simply supported on its four edges, under the in-plane resultants of
`load` (Nxx, Nyy, Nxy; moments are left out), as plyfail-laminate --plate
computes it. Returns a Buckling.

The deflection is a Rayleigh-Ritz sum of tensor-product B-splines of
degree 5 graded towards the edges (w = 0 on them, the moments free), which
keeps D16 and D26: refined level by level until the estimated error of the
factor (extrapolated at the measured rate of convergence) is at most
0.05 % of it; factor within -0.5 % ... +0.1 % of the converged value.
When D16 = D26 = 0 and Nxy = 0 the factor is the exact closed form, with
the mode's half-waves. Plates of a/b beyond 1/10 to 10 are refused
(ValueError naming the ratio).

Parameters
----------
laminate : Laminate
    Symmetric; the coupling B of another is ignored (Buckling.symmetric).
a, b : float
    The sides, in the unit of the ply thicknesses.
load : mapping of str to float
    The reference load by resultant, as for analyse(); tension positive.
terms : (int, int), optional
    The double sine series of M x N terms (1 to 40 each) instead of the
    converged factor: an upper bound of it (a cheap one; slow to converge
    once D16 or D26 is not 0).

Example
-------
>>> b = plyfail.buckling(quasi, 500, 300, {"Nxx": -1.0, "Nxy": 0.5})
>>> b.factor, b.error_estimate, b.method, b.unknowns
)";

// Each name here is a property defined in bindBuckling, so a property added or renamed there needs
// its row changed here.
constexpr const char* kBucklingClass = R"(The result of buckling(): a plate's buckling factor.

buckles      False when no multiple of the load buckles the plate (nothing
             is in compression or shear)
factor       the multiple of the load at which it buckles; None if it does not
error_estimate  the estimate of |factor - converged value| (0 for the
             closed form), in the factor's units
ritz_factor  splines: the finest level's Ritz factor, an upper bound
lower_bound  a proven lower bound: dmin pi^2 (1/a^2 + 1/b^2) / |nmin|, dmin the
             smallest eigenvalue of D, nmin the most compressive principal
             resultant (the factor itself for the closed form)
method       "closed-form", "splines" or "sine-series" (terms=)
half_waves   (m, n) of the mode for the closed form, else None
terms        (M, N), the sine series of terms=, else None
degree, elements, unknowns   splines: the finest basis (degree, elements
             along x and y, unknowns before the split by symmetry)
converged    whether the estimate met the tolerance (0.05 %)
symmetric    False when the stack's B is more than rounding (then ignored)
plate        (a, b)
load         (Nxx, Nyy, Nxy)
)";

py::object factorOf(const laminate::BucklingSection& b) {
  if (!b.result.buckles) return py::none();
  return py::float_(b.result.factor);
}

py::object halfWaves(const laminate::BucklingSection& b) {
  // A count of 0 along x stands for a result without half-waves, so the caller gets None and not
  // (0, 0); x alone decides for both directions.
  if (!b.result.buckles || b.result.halfWavesX == 0) return py::none();
  return py::make_tuple(b.result.halfWavesX, b.result.halfWavesY);
}

py::object termsOf(const laminate::BucklingSection& b) {
  if (!b.result.buckles || b.result.method != buckling::BucklingMethod::SineSeries) return py::none();
  return py::make_tuple(b.result.termsX, b.result.termsY);
}

bool splines(const laminate::BucklingSection& b) {
  return b.result.buckles && b.result.method == buckling::BucklingMethod::Splines;
}

// A value that means something only when the plate buckles, or only for
// the splines; None otherwise.
template <class Value>
py::object ifBuckles(const laminate::BucklingSection& b, const Value& value) {
  // The caller reads the field before this check, so it must be readable even when the plate does
  // not buckle. py::cast picks the Python type: a double becomes a float.
  return b.result.buckles ? py::cast(value) : py::none();
}

template <class Value>
py::object ifSplines(const laminate::BucklingSection& b, const Value& value) {
  return splines(b) ? py::cast(value) : py::none();
}

py::object methodOf(const laminate::BucklingSection& b) {
  if (!b.result.buckles) return py::none();
  // There is no default, so a compiler that warns about unhandled enumerators points here when a
  // method is added.
  switch (b.result.method) {
    case buckling::BucklingMethod::ClosedForm:
      return py::str("closed-form");
    case buckling::BucklingMethod::SineSeries:
      return py::str("sine-series");
    case buckling::BucklingMethod::Splines:
      return py::str("splines");
    case buckling::BucklingMethod::None:
      break;
  }
  return py::none();
}

double positiveSide(const std::string& argument, py::handle value) {
  const double side = realArgument(argument, value);
  // isfinite refuses NaN and both infinities, the second test 0 and negative sides: 300 passes, 0
  // and -5 raise ValueError, which is what pybind11 makes of std::invalid_argument.
  if (!std::isfinite(side) || !(side > 0.0))
    throw std::invalid_argument(argument + ": the side must be positive and finite, not " +
                                std::string(py::str(py::repr(value))));
  return side;
}

// The solver's bound on a/b, named before anything is computed.
void requireServed(const std::string& argument, const buckling::PlateSize& plate) {
  // The division in the message needs b > 0, which positiveSide has ensured by now. A 500 x 300
  // plate has a/b = 1.67 and passes; 5000 x 300 has 16.7 and is refused.
  if (buckling::aspectRatioServed(plate)) return;
  throw std::invalid_argument(argument + ": a/b = " + std::string(py::str(py::float_(plate.a / plate.b))) +
                              " is beyond what plate buckling solves (a/b from 1/10 to 10)");
}

// buckling(laminate, a, b, load, *, terms=None)
constexpr std::array<Parameter, 5> kBucklingParameters = {
    {{"laminate", true}, {"a", true}, {"b", true}, {"load", true}, {"terms"}}};

laminate::BucklingSection bucklingFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("buckling()", kBucklingParameters, 4, args, kwargs);
  const LaminateData& laminate = laminateArgument(a["laminate"]);
  // Braced initialisers run from left to right, so with both sides wrong the error names a. The
  // ratio is checked next, before the load is looked at.
  const buckling::PlateSize plate{positiveSide("a", a["a"]), positiveSide("b", a["b"])};
  requireServed("a, b", plate);
  const Vector6 load = referenceLoad(a["load"]);
  // Vector6 counts from 1 here: 1 to 3 are Nxx, Nyy and Nxy, and the moments behind them are not
  // passed on.
  const buckling::InPlaneLoad membrane{load(1), load(2), load(3)};
  std::optional<std::pair<int, int>> terms;
  // An absent argument is a null handle and must be ruled out before the type checks below; None
  // means the same, the default solution.
  if (const py::handle given = a["terms"]; given && !given.is_none()) {
    // A str is a Python sequence too, so without its own test "12" would pass as a pair of length
    // 2.
    if (!py::isinstance<py::sequence>(given) || py::isinstance<py::str>(given) || py::len(given) != 2)
      raiseTypeError("terms: give (M, N), the terms along x and along y");
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(given);
    const long long m = wholeArgument("terms", pair[0]), n = wholeArgument("terms", pair[1]);
    // Tested on long long, before the casts to int, so a number too large for an int cannot be cut
    // down to a valid one. With the limit of 40, (40, 1) passes and (41, 5) raises.
    if (m < 1 || n < 1 || m > buckling::kMaxTermsPerDirection || n > buckling::kMaxTermsPerDirection)
      throw std::invalid_argument("terms: each of M and N must be 1 to " +
                                  std::to_string(buckling::kMaxTermsPerDirection));
    terms = std::pair{static_cast<int>(m), static_cast<int>(n)};
  }

  // The laminate's stiffness, as plyfail-laminate's report computes it.
  const auto work = std::make_unique<AnalysisState>();
  const auto report = std::make_unique<laminate::Report>();
  const int criterion = TSAI_WU;
  // From here to the return no Python object may be touched, which is why the arguments were
  // converted above. The GIL is taken back when this object is destroyed, also when an exception
  // below unwinds the function, so pybind11 translates the error with the GIL held.
  py::gil_scoped_release released;
  laminate::computeReport(*laminate.input, nullptr, &criterion, 1, *work, *report);
  if (!report->invertible)
    throw std::invalid_argument(
        "laminate: the laminate's stiffness matrix cannot be inverted (check the materials' moduli)");
  // Computed even when terms is given, because the section also carries the plate, the load and
  // the coupled flag that the properties read. The sine series below then replaces b.result alone.
  laminate::BucklingSection b = laminate::bucklingSection(report->abd, plate, membrane);
  if (terms) {
    b.result = buckling::sineSeriesFactor(buckling::bendingStiffness(report->abd), plate, membrane,
                                          terms->first, terms->second);
  }
  return b;
}

}  // namespace

// design() reads its plate through this too. The pair passes the same side and ratio checks as
// buckling()'s a and b.
std::optional<buckling::PlateSize> plateArgument(const char* argument, py::handle value) {
  if (!value || value.is_none()) return std::nullopt;
  if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) || py::len(value) != 2)
    raiseTypeError(std::string(argument) + ": give the plate's sides as (a, b)");
  const py::sequence pair = py::reinterpret_borrow<py::sequence>(value);
  // The side is added to the argument's name, so plate=(500, 0) raises "plate: b: the side must be
  // positive and finite, not 0".
  const buckling::PlateSize plate{positiveSide(std::string(argument) + ": a", pair[0]),
                                  positiveSide(std::string(argument) + ": b", pair[1])};
  requireServed(argument, plate);
  return plate;
}

void bindBuckling(py::module_& m) {
  py::class_<laminate::BucklingSection> bucklingClass(m, "Buckling", kBucklingClass);
  bindValue(bucklingClass);
  bucklingClass
      .def_property_readonly("buckles", [](const laminate::BucklingSection& b) { return b.result.buckles; })
      .def_property_readonly("factor", &factorOf)
      .def_property_readonly("half_waves", &halfWaves)
      .def_property_readonly("terms", &termsOf)
      .def_property_readonly(
          "error_estimate",
          [](const laminate::BucklingSection& b) { return ifBuckles(b, b.result.errorEstimate); })
      .def_property_readonly(
          "ritz_factor", [](const laminate::BucklingSection& b) { return ifSplines(b, b.result.ritzFactor); })
      .def_property_readonly(
          "lower_bound", [](const laminate::BucklingSection& b) { return ifBuckles(b, b.result.lowerBound); })
      .def_property_readonly("method", &methodOf)
      .def_property_readonly("degree",
                             [](const laminate::BucklingSection& b) { return ifSplines(b, b.result.degree); })
      .def_property_readonly("elements",
                             [](const laminate::BucklingSection& b) {
                               return ifSplines(b, std::pair{b.result.elementsX, b.result.elementsY});
                             })
      .def_property_readonly(
          "unknowns", [](const laminate::BucklingSection& b) { return ifSplines(b, b.result.unknowns); })
      .def_property_readonly("converged",
                             [](const laminate::BucklingSection& b) { return b.result.converged; })
      .def_property_readonly("symmetric", [](const laminate::BucklingSection& b) { return !b.coupled; })
      .def_property_readonly(
          "plate", [](const laminate::BucklingSection& b) { return py::make_tuple(b.plate.a, b.plate.b); })
      .def_property_readonly("load",
                             [](const laminate::BucklingSection& b) {
                               return py::make_tuple(b.load.Nxx, b.load.Nyy, b.load.Nxy);
                             })
      .def("__repr__", [](const laminate::BucklingSection& b) {
        const std::string plate =
            std::string(py::str(py::float_(b.plate.a))) + " x " + std::string(py::str(py::float_(b.plate.b)));
        // Returns before the factor is read, which has no meaning for a plate that does not
        // buckle.
        if (!b.result.buckles) return "<plyfail.Buckling " + plate + ": no buckling>";
        return "<plyfail.Buckling " + plate + ": factor " +
               std::string(py::str(py::float_(b.result.factor))) + ">";
      });
  m.def("buckling", &bucklingFromCall, kBucklingFunction);
}

}  // namespace plyfail::python
