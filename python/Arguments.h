#pragma once
// The arguments of a call from Python, matched to the function's parameters
// and converted here rather than by pybind11's overload dispatch, so that a
// missing, unknown or repeated keyword and a value of the wrong type raise
// TypeError naming the argument, as a function written in Python would,
// instead of "incompatible function arguments" with the whole signature.

#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Inputs.h"

namespace plyfail::python {

namespace py = pybind11;

// One parameter: its Python name, and whether the call must give it.
struct Parameter {
  const char* name;
  bool required = false;
};

class CallArguments {
 public:
  // `function` names the callable in messages ("Material()"); the first
  // `positional` parameters may be given by position, the others by
  // keyword only.
  CallArguments(std::string_view function, std::span<const Parameter> parameters, std::size_t positional,
                const py::args& args, const py::kwargs& kwargs);

  // The value given for `name`; a null handle when the call left it out.
  [[nodiscard]] py::handle operator[](std::string_view name) const;

  // The value converted, or `fallback` when left out; None counts as left
  // out for the optional ones.
  [[nodiscard]] double real(std::string_view name, double fallback = 0.0) const;
  [[nodiscard]] std::optional<double> optionalReal(std::string_view name) const;
  // Whole numbers beyond an int are clamped to its range, so that a range
  // check on the result still refuses them.
  [[nodiscard]] int whole(std::string_view name, int fallback = 0) const;
  [[nodiscard]] std::optional<int> optionalWhole(std::string_view name) const;
  [[nodiscard]] bool flag(std::string_view name, bool fallback = false) const;
  [[nodiscard]] std::string text(std::string_view name, std::string_view fallback = {}) const;

 private:
  std::span<const Parameter> parameters_;
  std::vector<py::handle> given_;
};

// Conversions of one value; a value of another type raises TypeError
// "ARGUMENT: VALUE is not ...".
//
// A real number: int, float, or anything with __float__ (NumPy scalars); a
// str is refused, although float() would parse it.
[[nodiscard]] double realArgument(std::string_view argument, py::handle value);
// A whole number: int or anything with __index__ (NumPy integers), not a float.
[[nodiscard]] long long wholeArgument(std::string_view argument, py::handle value);
// True or False (NumPy's bool_ too).
[[nodiscard]] bool flagArgument(std::string_view argument, py::handle value);
[[nodiscard]] std::string textArgument(std::string_view argument, py::handle value);

[[noreturn]] void raiseTypeError(const std::string& message);

// What a plain C function of the module (one that CPython calls without
// pybind11) returns: body()'s object, or null with the Python error set
// that pybind11 would set for what it threw (ValueError for
// std::invalid_argument).
template <class Body>
PyObject* pythonResult(Body body) {
  try {
    return body().release().ptr();
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const py::builtin_exception& error) {
    error.set_error();
  } catch (const std::invalid_argument& error) {
    PyErr_SetString(PyExc_ValueError, error.what());
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
  return nullptr;
}

// The stress-free and service temperatures go together, as the programs'
// --stress-free-temperature and --service-temperature do: both, or neither
// (no change of temperature). One without the other (None counts as left
// out) raises TypeError naming both.
void checkTemperaturePair(py::handle stressFree, py::handle service);
void checkTemperaturePair(const CallArguments& call);

// The Laminate given as `laminate`; it lives as long as the call's
// arguments.
[[nodiscard]] const LaminateData& laminateArgument(py::handle value);

// A reference load from a mapping of resultant names ("Nxx" ... "Mxy") to
// values, the others 0; TypeError or ValueError naming the resultant, and
// ValueError when every resultant is 0.
[[nodiscard]] Vector6 referenceLoad(py::handle load);

// Puck's inclination parameters from a pair (p+, p-), each from 0 to 1;
// the defaults when left out or None.
[[nodiscard]] PuckSlopes puckSlopesArgument(py::handle value);

// 'all' (the default) or 'by-mode'.
[[nodiscard]] DiscountRule discountArgument(py::handle value);

// The name of a value's type, for messages ("str", "numpy.ndarray").
[[nodiscard]] std::string typeName(py::handle value);

}  // namespace plyfail::python
