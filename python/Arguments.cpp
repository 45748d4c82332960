/*
 * Matches the arguments of a Python call to declared parameters, then converts each value when the
 * binding asks for it by name. The constructor settles which values were given; the typed getters
 * look them up and pass them to the free conversion functions, which put the argument's name in
 * their messages. The load, slope, discount and temperature helpers build on the same conversions
 * and add rules of their own. Wrong types end in TypeError, while values of the right type that
 * break a rule here raise ValueError through std::invalid_argument.
 */
#include "Arguments.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "model/Defaults.h"
#include "model/HistoryLayout.h"

namespace plyfail::python {

namespace {

// Narrows without wrapping round: with a 32-bit int, 3000000000 becomes 2147483647 rather than a
// negative number that a range check might misread.
int clampedInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

std::string shown(py::handle value) { return std::string(py::str(py::repr(value))); }

std::size_t indexOf(std::span<const Parameter> parameters, std::string_view name) {
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    if (name == parameters[k].name) return k;
  }
  // Only the binding asks for its parameters by name: a name it does not
  // declare is a slip in the binding, not in the call.
  throw std::logic_error("no parameter named " + std::string(name));
}

}  // namespace

void raiseTypeError(const std::string& message) { throw py::type_error(message); }

// Built-in types go by their bare name, others with their module in front. The result is compared
// as well as shown: flagArgument recognises a type by it.
std::string typeName(py::handle value) {
  const py::handle type = value.get_type();
  const std::string name = py::str(type.attr("__qualname__"));
  const std::string module = py::str(type.attr("__module__"));
  return module == "builtins" ? name : module + "." + name;
}

// Fills one slot per parameter, positions first, then keywords, and looks for missing ones last.
// The slots are borrowed handles and the parameter list is a span, so args, kwargs and the
// parameter array must outlive this object. `positional` must not exceed the number of parameters.
CallArguments::CallArguments(std::string_view function, std::span<const Parameter> parameters,
                             std::size_t positional, const py::args& args, const py::kwargs& kwargs)
    : parameters_(parameters), given_(parameters.size()) {
  const std::string callable(function);
  // Has to come before the slots are filled, because it keeps the index in the next loop within
  // given_.
  if (args.size() > positional) {
    std::string names;
    for (std::size_t k = 0; k < positional; ++k) names += std::string(k ? ", " : "") + parameters[k].name;
    raiseTypeError(callable + " takes " + std::to_string(positional) +
                   (positional == 1 ? " positional argument" : " positional arguments") +
                   (positional ? " (" + names + ")" : std::string()) + " but " + std::to_string(args.size()) +
                   (args.size() == 1 ? " was" : " were") + " given; give the others by keyword");
  }
  for (std::size_t k = 0; k < args.size(); ++k) given_[k] = args[k];
  for (const auto& [key, value] : kwargs) {
    const std::string name = py::str(key);
    std::size_t k = 0;
    while (k < parameters.size() && name != parameters[k].name) ++k;
    if (k == parameters.size())
      raiseTypeError(callable + " got an unexpected keyword argument '" + name + "'");
    // A filled slot here can only come from a position, as keyword names do not repeat within
    // kwargs. An explicit None is a non-null handle, so it counts as given, here and in the check
    // for required parameters.
    if (given_[k]) raiseTypeError(callable + " got multiple values for argument '" + name + "'");
    given_[k] = value;
  }
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    if (parameters[k].required && !given_[k]) {
      raiseTypeError(callable + " missing required argument '" + parameters[k].name + "'");
    }
  }
}

py::handle CallArguments::operator[](std::string_view name) const {
  return given_[indexOf(parameters_, name)];
}

// Only a null handle selects the fallback. An explicit None goes on to the conversion and is
// refused there, unlike in optionalReal; whole, flag and text follow the same rule.
double CallArguments::real(std::string_view name, double fallback) const {
  const py::handle value = (*this)[name];
  return value ? realArgument(name, value) : fallback;
}

std::optional<double> CallArguments::optionalReal(std::string_view name) const {
  const py::handle value = (*this)[name];
  if (!value || value.is_none()) return std::nullopt;
  return realArgument(name, value);
}

int CallArguments::whole(std::string_view name, int fallback) const {
  const py::handle value = (*this)[name];
  return value ? clampedInt(wholeArgument(name, value)) : fallback;
}

std::optional<int> CallArguments::optionalWhole(std::string_view name) const {
  const py::handle value = (*this)[name];
  if (!value || value.is_none()) return std::nullopt;
  return clampedInt(wholeArgument(name, value));
}

bool CallArguments::flag(std::string_view name, bool fallback) const {
  const py::handle value = (*this)[name];
  return value ? flagArgument(name, value) : fallback;
}

std::string CallArguments::text(std::string_view name, std::string_view fallback) const {
  const py::handle value = (*this)[name];
  return value ? textArgument(name, value) : std::string(fallback);
}

double realArgument(std::string_view argument, py::handle value) {
  // Floats and their subclasses are read directly, with no new object and no call to __float__.
  if (PyFloat_Check(value.ptr())) return PyFloat_AS_DOUBLE(value.ptr());
  PyObject* converted = PyNumber_Check(value.ptr()) ? PyNumber_Float(value.ptr()) : nullptr;
  if (converted == nullptr) {
    // The failed conversion may have left a Python error pending. It must go before shown() runs
    // Python code to build the message that replaces it.
    PyErr_Clear();
    raiseTypeError(std::string(argument) + ": " + shown(value) + " is not a number");
  }
  const double result = PyFloat_AS_DOUBLE(converted);
  Py_DECREF(converted);
  return result;
}

long long wholeArgument(std::string_view argument, py::handle value) {
  // A bool passes, being an int in Python: True becomes 1.
  if (!PyIndex_Check(value.ptr())) {
    raiseTypeError(std::string(argument) + ": " + shown(value) + " is not a whole number (an int)");
  }
  PyObject* index = PyNumber_Index(value.ptr());
  // An exception raised by the value's own __index__ reaches the caller unchanged.
  if (index == nullptr) throw py::error_already_set();
  int overflow = 0;
  // On overflow this sets the flag to the sign of the value and raises no Python error, so there
  // is nothing to clear.
  const long long result = PyLong_AsLongLongAndOverflow(index, &overflow);
  Py_DECREF(index);
  // Beyond long long it is beyond every limit the checks apply: clamp, so
  // that the range check names the value's side.
  if (overflow != 0) return overflow > 0 ? LLONG_MAX : LLONG_MIN;
  return result;
}

bool flagArgument(std::string_view argument, py::handle value) {
  // True is a single object, so comparing pointers is enough. The integers 0 and 1 are not bools
  // and are refused.
  if (PyBool_Check(value.ptr())) return value.ptr() == Py_True;
  if (typeName(value) == "numpy.bool_") return PyObject_IsTrue(value.ptr()) == 1;
  raiseTypeError(std::string(argument) + ": " + shown(value) + " is not True or False");
}

std::string textArgument(std::string_view argument, py::handle value) {
  if (!PyUnicode_Check(value.ptr())) {
    raiseTypeError(std::string(argument) + ": " + shown(value) + " is not a str");
  }
  Py_ssize_t size = 0;
  // The buffer belongs to the str object, hence the copy below. The explicit size keeps embedded
  // null characters, and a null result means the text has no UTF-8 form, as with a lone surrogate.
  const char* text = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (text == nullptr) throw py::error_already_set();
  return std::string(text, static_cast<std::size_t>(size));
}

const LaminateData& laminateArgument(py::handle value) {
  if (!py::isinstance<LaminateData>(value))
    raiseTypeError("laminate: give a plyfail.Laminate, not " + typeName(value));
  // The reference points into the Python object, so it must not be kept after that object is
  // released.
  return value.cast<const LaminateData&>();
}
namespace {

// The names of the load's entries in messages.
constexpr std::array<std::string_view, 6> kLoadArguments = {"load: Nxx", "load: Nyy", "load: Nxy",
                                                            "load: Mxx", "load: Myy", "load: Mxy"};

// One resultant of the load mapping into `vector`.
void storeResultant(py::handle key, py::handle value, Vector6& vector) {
  // Checks the key, finds its component from 1 to 6 and stores the converted value there. Entries
  // not named in the mapping are left alone, so the caller must have zeroed the vector.
  if (!PyUnicode_Check(key.ptr())) {
    raiseTypeError("load: the key " + std::string(py::str(py::repr(key))) +
                   " is not a resultant name (Nxx, Nyy, Nxy, Mxx, Myy, Mxy)");
  }
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(key.ptr(), &size);
  if (text == nullptr) throw py::error_already_set();
  const std::string_view name(text, static_cast<std::size_t>(size));
  // Stays 0 when no name matches. The call that follows must then throw, or component - 1 would
  // index far outside kLoadArguments.
  int component = 0;
  for (std::size_t k = 0; k < kResultantNames.size(); ++k) {
    if (kResultantNames[k] == name) component = static_cast<int>(k) + 1;
  }
  if (component == 0) componentNamed("load", std::string(name));  // raises, naming it
  const std::string_view argument = kLoadArguments[static_cast<std::size_t>(component - 1)];
  vector(component) = checkedReal(argument, realArgument(argument, value));
}

}  // namespace

PuckSlopes puckSlopesArgument(py::handle value) {
  if (!value || value.is_none()) return defaults::kPuckSlopes;
  // A str is a sequence too, so without its own test a text of two characters would pass as a
  // pair.
  if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) || py::len(value) != 2)
    raiseTypeError("puck_slopes: give the pair (p+, p-), e.g. (0.35, 0.30)");
  const py::sequence pair = py::reinterpret_borrow<py::sequence>(value);
  const double tension = realArgument("puck_slopes", pair[0]);
  const double compression = realArgument("puck_slopes", pair[1]);
  // Written as negated range tests so that NaN is refused: each comparison with NaN is false, and
  // the negation turns that into an error.
  if (!(tension >= 0.0 && tension <= 1.0) || !(compression >= 0.0 && compression <= 1.0)) {
    throw std::invalid_argument("puck_slopes: each must be from 0 to 1, not (" +
                                std::string(py::str(pair[0])) + ", " + std::string(py::str(pair[1])) + ")");
  }
  return {static_cast<float>(tension), static_cast<float>(compression)};
}

DiscountRule discountArgument(py::handle value) {
  // Must come before the text conversion, which cannot take a null handle and would refuse None.
  if (!value || value.is_none()) return DiscountRule::AllModuli;
  const std::string word = textArgument("discount", value);
  if (word == "all") return DiscountRule::AllModuli;
  if (word == "by-mode") return DiscountRule::ByMode;
  throw std::invalid_argument("discount: '" + word + "' is not one of 'all', 'by-mode'");
}

Vector6 referenceLoad(py::handle load) {
  Vector6 vector;
  vector.fill(0.0f);
  // A dict is walked directly through borrowed references. Other mappings go through their items()
  // method, and both ways share storeResultant and so the same checks.
  if (PyDict_Check(load.ptr())) {
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(load.ptr(), &position, &key, &value)) storeResultant(key, value, vector);
  } else if (py::hasattr(load, "items")) {
    for (py::handle item : load.attr("items")()) {
      const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
      storeResultant(pair[0], pair[1], vector);
    }
  } else {
    raiseTypeError("load: give a mapping of resultant names to values, e.g. {\"Nxx\": 1.0, \"Mxy\": 0.5}");
  }
  // Looks at the stored values rather than at which keys were given, so an empty mapping is
  // refused here as well.
  bool anyNonZero = false;
  for (int k = 1; k <= 6; ++k) anyNonZero = anyNonZero || vector(k) != 0.0f;
  if (!anyNonZero)
    throw std::invalid_argument("load: every resultant is zero; give at least one that is not");
  return vector;
}

void checkTemperaturePair(py::handle stressFree, py::handle service) {
  const bool withStressFree = stressFree && !stressFree.is_none();
  const bool withService = service && !service.is_none();
  // Both given or both left out is fine. Past this line exactly one is given, so a single flag is
  // enough to pick the message.
  if (withStressFree == withService) return;
  raiseTypeError(withStressFree ? "stress_free_temperature needs service_temperature: give both, or neither "
                                  "for no change of temperature"
                                : "service_temperature needs stress_free_temperature: give both, or neither "
                                  "for no change of temperature");
}

// For callables that declare both parameters: looking up an undeclared name throws
// std::logic_error.
void checkTemperaturePair(const CallArguments& call) {
  checkTemperaturePair(call["stress_free_temperature"], call["service_temperature"]);
}

}  // namespace plyfail::python
