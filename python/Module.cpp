// The Python module plyfail: the progressive failure analysis, the failure
// envelopes and the data files of the programs, as functions that take
// Python values and return NumPy arrays.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "AnalysisOutcome.h"
#include "Arguments.h"
#include "Arrays.h"
#include "BucklingBinding.h"
#include "CarpetBinding.h"
#include "DesignBinding.h"
#include "Docstrings.h"
#include "Frames.h"
#include "Inputs.h"
#include "Interrupts.h"
#include "LaminateReportBinding.h"
#include "ValueBytes.h"
#include "Version.h"
#include "datafiles/DataFiles.h"
#include "datafiles/FileWriters.h"
#include "driver/Analysis.h"
#include "envelope/Csv.h"
#include "envelope/DesignLoads.h"
#include "envelope/Envelope.h"
#include "model/Defaults.h"
#include "model/HistoryLayout.h"
#include "textio/FatalIoError.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace plyfail::python {

// The class object itself is the key, so a Python subclass of a plyfail class is not matched
// through its base and gets the TypeError. The bytes are copied into a std::string, which keeps
// embedded zero bytes.
py::object restoreValue(const py::type& cls, const py::bytes& state) {
  const auto found = restorers().find(cls.ptr());
  if (found == restorers().end())
    raiseTypeError("cls: " + std::string(py::str(py::handle(cls))) + " is not a plyfail class that pickles");
  return found->second(std::string(state));
}

namespace {

PyObject* restoreFromArguments(PyObject*, PyObject* args) {
  PyObject* cls = nullptr;
  PyObject* state = nullptr;
  // O! checks the type of each argument and hands out a borrowed reference, which is why the casts
  // below borrow rather than steal. When the parse fails the Python error is already set, so
  // returning nullptr is enough.
  if (!PyArg_ParseTuple(args, "O!O!:_restore", &PyType_Type, &cls, &PyBytes_Type, &state)) return nullptr;
  return pythonResult([&] {
    return restoreValue(py::reinterpret_borrow<py::type>(cls), py::reinterpret_borrow<py::bytes>(state));
  });
}

// PyCFunction_NewEx keeps a pointer to this definition instead of copying it, so it needs static
// storage. In the docstring the "--" line ends the signature that CPython shows as the function's
// text signature.
PyMethodDef kRestoreDefinition = {
    "_restore", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&restoreFromArguments)),
    METH_VARARGS,
    "_restore(cls, state)\n--\n\nThe plyfail object of class cls that pickled itself as state."};

}  // namespace

// The members that a pickle holds (ValueBytes.h), in the namespace of the
// result, where the archive finds them.
template <class Archive, ValueOf<AnalysisOutcome> Self>
void members(Archive& a, Self& o) {
  // The order of this list is the order in which the archive meets the members. Moving, adding or
  // removing one changes the layout of the state, so a state pickled under the old list no longer
  // fits the new one.
  a(o.records, o.ending, o.referenceLoad, o.failedUnderLoad, o.firstFactor, o.firstPlies, o.ultimateFactor,
    o.ultimatePlies, o.hygrothermalPlies);
}

namespace {

// ---- inputs ----------------------------------------------------------------

// Material(*, E11, E22, nu12, G12, thickness, tension11, compression11,
// tension22, compression22, shear12, alpha11=0, alpha22=0, beta11=0, beta22=0)
constexpr std::array<Parameter, 14> kMaterialParameters = {{{"E11", true},
                                                            {"E22", true},
                                                            {"nu12", true},
                                                            {"G12", true},
                                                            {"thickness", true},
                                                            {"tension11", true},
                                                            {"compression11", true},
                                                            {"tension22", true},
                                                            {"compression22", true},
                                                            {"shear12", true},
                                                            {"alpha11"},
                                                            {"alpha22"},
                                                            {"beta11"},
                                                            {"beta22"}}};

// Zero positional parameters are allowed, so each number has to be named in the call. The values
// are fetched by name, which lets the signature put thickness and the strengths before the
// optional expansion coefficients while the arrays keep the order of kPropertyNames and
// kStrengthNames.
MaterialData materialFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("Material()", kMaterialParameters, 0, args, kwargs);
  // The nine properties and the strengths together have to cover the fourteen names of
  // kMaterialParameters. A name in one table without its counterpart in the other breaks the
  // lookup below.
  std::array<double, 9> properties{};
  for (std::size_t k = 0; k < properties.size(); ++k) properties[k] = a.real(kPropertyNames[k]);
  std::array<double, kStrengthCount> strengths{};
  for (std::size_t k = 0; k < strengths.size(); ++k) strengths[k] = a.real(kStrengthNames[k]);
  return checkedMaterial(properties, strengths);
}

// Writes the material in the form of its constructor call, the properties first and then the
// strengths, under the keyword names that materialFromCall reads. The property order is that of
// the array, so thickness does not stand where the signature has it.
std::string materialRepr(const MaterialData& m) {
  std::string text = "plyfail.Material(";
  for (std::size_t k = 0; k < m.properties.size(); ++k) {
    // Only the first property goes without a leading comma; the strengths below always follow a
    // property, so they need no such test.
    text += std::string(k ? ", " : "") + kPropertyNames[k] + "=" + wording::shortNumber(m.properties[k]);
  }
  for (std::size_t k = 0; k < m.strengths.size(); ++k) {
    text += std::string(", ") + kStrengthNames[k] + "=" + wording::shortNumber(m.strengths[k]);
  }
  return text + ")";
}

// Laminate(stack, *, retention, symmetric=False, materials=None)
constexpr std::array<Parameter, 4> kLaminateParameters = {
    {{"stack", true}, {"retention", true}, {"symmetric"}, {"materials"}}};

// Turns the Python arguments into plain C++ values first, naming the offending ply or argument in
// each error, and leaves the checks of the laminate as a whole to checkedLaminate. One positional
// argument is allowed, the stack; retention has to be named.
LaminateData laminateFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("Laminate()", kLaminateParameters, 1, args, kwargs);
  const py::handle stack = a["stack"];
  const py::handle retention = a["retention"];
  const bool symmetric = a.flag("symmetric");
  const py::handle materials = a["materials"];
  // A str is a sequence to Python as well, so it is excluded by name. Otherwise a text would be
  // taken apart into characters and reported as a bad ply 1.
  if (!py::isinstance<py::sequence>(stack) || py::isinstance<py::str>(stack)) {
    raiseTypeError("stack: give a list of (Material, angle in degrees) pairs, ply 1 (the bottom) first");
  }
  std::vector<StackEntry> entries;
  // Counts from 1, as the plies are numbered everywhere in the module, so the message for the
  // first pair says "ply 1".
  int i = 0;
  for (py::handle item : stack) {
    ++i;
    const std::string name = "stack: ply " + std::to_string(i);
    // Only the shape is tested here. A text of two characters passes this test and is then refused
    // because its first item is not a Material.
    if (!py::isinstance<py::sequence>(item) || py::len(item) != 2) {
      raiseTypeError(name + " is not a (Material, angle) pair");
    }
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(item);
    if (!py::isinstance<MaterialData>(pair[0]))
      raiseTypeError(name + ": the first item is not a plyfail.Material");
    // The Material is copied into the entry, so the entry does not depend on the Python object.
    // The angle's error message carries the ply number in its name.
    entries.emplace_back(pair[0].cast<MaterialData>(), realArgument(name + ": the angle", pair[1]));
  }
  if (!py::isinstance<py::sequence>(retention) || py::len(retention) != 3) {
    raiseTypeError(
        "retention: give the three retention factors (fibre, matrix, shear), e.g. (1.0, 0.01, 0.01)");
  }
  const py::sequence factors = py::reinterpret_borrow<py::sequence>(retention);
  // The order is fibre, matrix, shear, the same in which the retention property gives the factors
  // back.
  const std::array<double, 3> values{realArgument("retention", factors[0]),
                                     realArgument("retention", factors[1]),
                                     realArgument("retention", factors[2])};
  // Left empty when materials is omitted or None. An empty list is a different case: it gives an
  // engaged optional holding no materials, and checkedLaminate gets to see that difference.
  std::optional<std::vector<MaterialData>> numbered;
  // A null handle means that the argument was not given, so it has to be tested before is_none()
  // looks at the object.
  if (materials && !materials.is_none()) {
    if (!py::isinstance<py::sequence>(materials))
      raiseTypeError("materials: give a list of plyfail.Material");
    numbered.emplace();
    for (py::handle m : materials) {
      if (!py::isinstance<MaterialData>(m)) raiseTypeError("materials: an item is not a plyfail.Material");
      numbered->push_back(m.cast<MaterialData>());
    }
  }
  return checkedLaminate(entries, values, symmetric, numbered);
}

// Rebuilds the pairs from the analysis input rather than from the list the caller gave. The result
// is a fresh list with copies of the materials, so changing it does not touch the laminate.
py::list laminateStack(const LaminateData& laminate) {
  const AnalysisState& s = *laminate.input;
  py::list stack;
  for (int i = 1; i <= s.plyCount; ++i) {
    // Plies and materials are numbered from 1 but the vector starts at 0: a ply of material 1
    // takes materials[0].
    stack.append(py::make_tuple(laminate.materials[static_cast<std::size_t>(s.plies.material(i) - 1)],
                                s.plies.angleDegrees(i)));
  }
  return stack;
}

// Joins the ply angles with slashes from the bottom ply up, so two plies at 0 and 90 degrees read
// as 0/90. Angles are listed for the full ply count, however long the stack is.
std::string laminateRepr(const LaminateData& laminate) {
  const AnalysisState& s = *laminate.input;
  std::string angles;
  for (int i = 1; i <= s.plyCount; ++i) {
    angles += std::string(i > 1 ? "/" : "") + wording::shortNumber(s.plies.angleDegrees(i));
  }
  return "<plyfail.Laminate " + std::to_string(s.plyCount) + " plies [" + angles + "], " +
         std::to_string(s.materialCount) + (s.materialCount == 1 ? " material" : " materials") + ">";
}

// Checks the settings that analyse(), envelope() and the benchmark loop have in common. The load,
// the Puck slopes and the discount rule keep the defaults of Conditions until the caller sets
// them.
Conditions conditions(const std::string& criterion, double stressFreeTemperature, double serviceTemperature,
                      double moisture) {
  Conditions c;
  c.criterion = criterionNamed(criterion);
  // The names passed to checkedReal are the Python keywords, so an error points at the argument as
  // the user wrote it.
  c.stressFreeTemperature = checkedReal("stress_free_temperature", stressFreeTemperature);
  c.serviceTemperature = checkedReal("service_temperature", serviceTemperature);
  c.moisture = checkedReal("moisture", moisture);
  return c;
}

// Analysis.ending and Envelope.status both go through here, so one ending has the same word in
// both.
std::string endingName(Ending ending) { return std::string(envelope::statusText(ending)); }

// ---- analysis --------------------------------------------------------------

AnalysisState& workState() {
  // Each thread allocates its state once, at its first analysis, and reuses it afterwards. It
  // still holds the previous analysis when it is handed out, so the caller must overwrite it
  // completely before use. The reference belongs to the calling thread, and a second use on that
  // thread overwrites the first.
  thread_local const auto state = std::make_unique<AnalysisState>();
  return *state;
}

// Works in two halves: everything that may touch a Python object or raise a Python error comes
// first, with the GIL held, and the computation follows without it. The result is returned by
// value and shares nothing with the thread's work state.
AnalysisOutcome analyse(const LaminateData& laminate, py::handle load, const std::string& criterion,
                        double stressFreeTemperature, double serviceTemperature, double moisture,
                        const PuckSlopes& slopes, DiscountRule discount) {
  Conditions c = conditions(criterion, stressFreeTemperature, serviceTemperature, moisture);
  c.puckSlopes = slopes;
  c.discount = discount;
  // Reads the Python load, so it has to stay above the release of the GIL.
  c.load = referenceLoad(load);
  // From here to the end of the function no Python object may be touched. Other Python threads can
  // run meanwhile, each analysis on the work state of its own thread. If an exception leaves the
  // function, the destructor takes the GIL back before pybind11 or CPython code sees it.
  py::gil_scoped_release released;
  AnalysisState& state = workState();
  // The full assignment clears what the last analysis left in the state and keeps the laminate's
  // own input unchanged. It must come before applyConditions, whose settings it would otherwise
  // wipe out.
  state = *laminate.input;
  applyConditions(c, state);
  AnalysisOutcome outcome = analyseState(state);
  // Thrown with the GIL still released, which is fine for a C++ exception: it becomes a Python
  // error only after the stack has unwound.
  if (const auto reason = unanswerable(outcome))
    throw std::invalid_argument("cannot analyse this laminate under this load: " + *reason);
  return outcome;
}

// Only the first count entries of the ply array are meaningful, so the loop stops there. A count
// of 0 gives an empty tuple.
py::tuple plyListTuple(const PlyList& plies) {
  py::tuple t(static_cast<std::size_t>(plies.count));
  for (int i = 0; i < plies.count; ++i)
    t[static_cast<std::size_t>(i)] = plies.ply[static_cast<std::size_t>(i)];
  return t;
}

// NaN marks a factor that does not exist. A 0 would look like a real factor, and the value left in
// the field is not to be shown when present is false.
float factorOrNaN(bool present, float factor) { return present ? factor : kNaN; }

// One row per record and six columns. The new array is contiguous in row order, so a single
// running pointer fills it: component k of the record at index i lands at 6 * i + k - 1, for
// example component 1 of the third record at 12. No records give an array of shape (0, 6).
py::array_t<float> midplaneArray(const std::vector<AnalysisRecord>& records) {
  py::array_t<float> array({static_cast<py::ssize_t>(records.size()), py::ssize_t{6}});
  float* out = array.mutable_data();
  for (const AnalysisRecord& r : records) {
    for (int k = 1; k <= 6; ++k) *out++ = r.midplane(k);
  }
  return array;
}

// Lists the resultants that the load really contains, in component order and not in the order the
// caller gave them. The comparison with zero is exact, so a negative or very small value counts as
// loaded.
py::tuple loadedResultants(const Vector6& reference) {
  py::list names;
  for (int k = 1; k <= 6; ++k) {
    // Components run from 1 to 6 and the names from index 0, so component 1 takes the name at
    // index 0.
    if (reference(k) != 0.0f) names.append(kResultantNames[static_cast<std::size_t>(k - 1)]);
  }
  return py::tuple(names);
}

// The history as a table: a row per record of FAILURE.txt, its columns the
// Analysis's arrays, the mid-plane deformations under FAILURE.txt's names.
py::object historyFrame(const py::object& analysis) {
  // The columns appear in the order in which they enter this dict, so the order of the statements
  // below is the column order of the table.
  py::dict columns;
  // The columns are read through the Python properties, so the masking of load-drop rows with NaN
  // is done in one place and the table agrees with the arrays.
  columns["load_factor"] = analysis.attr("load_factor");
  columns["load"] = analysis.attr("load");
  const py::object midplane = analysis.attr("midplane");
  for (std::size_t k = 0; k < kDeformationNames.size(); ++k) {
    // The key is the Python expression midplane[:, k], the column of one deformation over all
    // records.
    columns[py::str(std::string(kDeformationNames[k]))] =
        midplane[py::make_tuple(py::slice(py::none(), py::none(), py::none()), k)];
  }
  // Each name serves twice, as the attribute to read and as the column heading, so it has to match
  // a property of Analysis.
  for (const char* name : {"ply", "angle", "under_load", "hygrothermal", "load_drop"})
    columns[name] = analysis.attr(name);
  return dataFrame(columns);
}

// analyse() as a function of CPython's fast calling convention: pybind11's
// dispatcher looks each keyword argument up by name, which would cost more
// than a tenth of a small analysis.
constexpr std::array<const char*, 8> kAnalyseArguments = {
    "laminate", "load",        "criterion", "stress_free_temperature", "service_temperature",
    "moisture", "puck_slopes", "discount"};

// In this calling convention args holds the positional values first and the keyword values
// directly after them, while keywordNames holds just the names. The values are sorted into slots
// in the order of kAnalyseArguments, then checked and converted, and analyse() does the work.
PyObject* analyseFast(PyObject*, PyObject* const* args, Py_ssize_t positional, PyObject* keywordNames) {
  return pythonResult([&] {
    // A null slot means that the argument was not given. The pointers are borrowed from the
    // caller, who keeps the objects alive during the call.
    std::array<PyObject*, kAnalyseArguments.size()> given{};
    // Has to come before the copy below: it limits the positional values to the two slots for
    // laminate and load, so a third one cannot slip into criterion unnamed.
    if (positional > 2) {
      raiseTypeError("analyse() takes 2 positional arguments (laminate, load) but " +
                     std::to_string(positional) + " were given; give the others by keyword");
    }
    for (Py_ssize_t i = 0; i < positional; ++i) given[static_cast<std::size_t>(i)] = args[i];
    // CPython passes a null pointer, not an empty tuple, when the call has no keywords.
    const Py_ssize_t keywords = keywordNames == nullptr ? 0 : PyTuple_GET_SIZE(keywordNames);
    // Keyword names in a call are interned strings, found by identity;
    // others by their text.
    static const std::array<PyObject*, kAnalyseArguments.size()> interned = [] {
      std::array<PyObject*, kAnalyseArguments.size()> names{};
      // The references are kept for the life of the process. The comparison by identity relies on
      // these strings staying alive at the same address.
      for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = PyUnicode_InternFromString(kAnalyseArguments[k]);
      return names;
    }();
    for (Py_ssize_t j = 0; j < keywords; ++j) {
      PyObject* name = PyTuple_GET_ITEM(keywordNames, j);
      std::size_t k = 0;
      while (k < given.size() && interned[k] != name) ++k;
      if (k == given.size()) {
        // The slower pass catches a name that was built at run time and never interned, such as a
        // key of a dict unpacked with **. It starts again from slot 0 because the first pass ran
        // to the end.
        k = 0;
        while (k < given.size() && PyUnicode_CompareWithASCIIString(name, kAnalyseArguments[k]) != 0) ++k;
      }
      if (k == given.size()) {
        raiseTypeError("analyse() got an unexpected keyword argument " +
                       std::string(py::str(py::repr(name))));
      }
      // Also catches a name given both by position and by keyword: analyse(lam, load, load=other)
      // has filled slot 1 before the keyword load arrives there.
      if (given[k] != nullptr) {
        raiseTypeError(std::string("analyse() got multiple values for argument '") + kAnalyseArguments[k] +
                       "'");
      }
      // Keyword value j stands behind the positional values: with two positional arguments the
      // first keyword's value is args[2].
      given[k] = args[positional + j];
    }
    // The required arguments are the first two slots; the others have defaults and may stay null.
    for (std::size_t k = 0; k < 2; ++k) {
      if (given[k] == nullptr)
        raiseTypeError(std::string("analyse() missing required argument '") + kAnalyseArguments[k] + "'");
    }
    // The reference points into the Laminate object, which the caller's argument keeps alive while
    // analyse() runs without the GIL.
    const LaminateData& laminate = laminateArgument(given[0]);
    // Gets the two raw slots, null when omitted, because after the conversion below an omitted
    // temperature could no longer be told from a given 0.
    checkTemperaturePair(py::handle(given[3]), py::handle(given[4]));
    std::string criterion(defaults::kCriterionWord);
    if (given[2] != nullptr) {
      criterion = textArgument("criterion", given[2]);
    }
    // An omitted number counts as 0. The slot number also picks the name for the error message, so
    // value and name cannot drift apart.
    const auto real = [&](std::size_t k) {
      return given[k] == nullptr ? 0.0 : realArgument(kAnalyseArguments[k], given[k]);
    };
    // Slots 3, 4 and 5 are the stress-free temperature, the service temperature and the moisture.
    // These numbers have to follow the order of kAnalyseArguments if that table changes.
    AnalysisOutcome outcome = analyse(laminate, py::handle(given[1]), criterion, real(3), real(4), real(5),
                                      puckSlopesArgument(given[6]), discountArgument(given[7]));
    // Moved, so the vector of records passes into the Python object without a copy.
    return py::cast(std::move(outcome));
  });
}

// The flags must match the parameter list of analyseFast, since CPython calls through the pointer
// as the flags say. The cast goes by way of void (*)() because PyCFunction declares a different
// parameter list. Like kRestoreDefinition, it has to outlive the function object.
PyMethodDef kAnalyseDefinition = {"analyse",
                                  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&analyseFast)),
                                  METH_FASTCALL | METH_KEYWORDS, docs::kAnalyse};

// The C++ front door alone, `count` times on the same input, as the
// benchmark of the binding's overhead runs it beside analyse().
void frontDoorLoop(const LaminateData& laminate, py::handle load, const std::string& criterion,
                   double stressFreeTemperature, double serviceTemperature, double moisture, int count) {
  // The arguments are converted once, outside the loop, so the repeated part contains no Python
  // work. The Puck slopes and the discount rule stay at the defaults of Conditions, so a fair
  // comparison calls analyse() without them.
  Conditions c = conditions(criterion, stressFreeTemperature, serviceTemperature, moisture);
  c.load = referenceLoad(load);
  py::gil_scoped_release released;
  // One allocation serves all the rounds, as the thread's work state does in analyse(), so the
  // loop does not measure memory allocation for the state.
  auto state = std::make_unique<AnalysisState>();
  for (int n = 0; n < count; ++n) {
    *state = *laminate.input;
    // Repeated in each round because the copy above has just put back the laminate's bare input.
    applyConditions(c, *state);
    // A fresh result and sink per round, so nothing is carried over from the round before. The
    // result is dropped at the end of the round.
    envelope::DirectionResult result;
    envelope::ResultSink sink(result);
    result.ending = runAnalysis(*state, sink, nullptr);
  }
}

// ---- envelope --------------------------------------------------------------

struct EnvelopeOutcome {
  // The directions and the results in it run in parallel: results[k] belongs to directions[k], and
  // loadColumn relies on that.
  envelope::Envelope envelope;
  // The laminate with the conditions of this envelope applied, from which to_pandas() writes its
  // table. It is shared and const, so copies of the outcome can use one state.
  std::shared_ptr<const AnalysisState> input;
  std::vector<envelope::LoadReserve> reserves;  // one per design load, in order
};

template <class Archive, ValueOf<EnvelopeOutcome> Self>
void members(Archive& a, Self& o) {
  // The members of the nested envelope are listed one by one, ahead of the input and the reserves.
  // As with Analysis, this order is the layout of the state, so a change to it breaks states
  // pickled before.
  a(o.envelope.plane, o.envelope.directions, o.envelope.results, o.input, o.reserves);
}

// The design loads of envelope(loads=...): each a mapping of the plane's
// resultants, as plyfail-envelope's --load takes them.
std::vector<envelope::DesignLoad> designLoads(py::handle loads, const envelope::Plane& plane) {
  // Must run with the GIL held, as it walks Python objects. The result keeps the caller's order,
  // which the reserves then follow.
  std::vector<envelope::DesignLoad> result;
  // Omitted and None both mean no design loads, which gives empty load columns and not an error.
  if (!loads || loads.is_none()) return result;
  // A single mapping that was not put into a list is refused here, with an example of the right
  // form, rather than being walked key by key.
  if (!py::isinstance<py::sequence>(loads) || py::isinstance<py::str>(loads) || PyDict_Check(loads.ptr()))
    raiseTypeError("loads: give a list of loads, each a mapping such as {\"Nxx\": 100.0, \"Nyy\": 50.0}");
  int i = 0;
  for (py::handle item : loads) {
    ++i;
    const std::string name = "loads: load " + std::to_string(i);
    Vector6 load;
    // Only adds which load is meant: an error in the second one starts with "loads: load 2: ".
    // Exceptions of other types pass through without this prefix.
    try {
      load = referenceLoad(item);
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(name + ": " + error.what());
    }
    // referenceLoad refuses a load that is zero everywhere.
    if (const auto reason = envelope::outsidePlane(load, plane))
      throw std::invalid_argument(name + ": " + *reason);
    // Only the two components of the plane are kept. Nothing is lost, since a load with a part
    // outside the plane has just been refused. In the plane Nxx-Nyy, {"Nxx": 100.0, "Nyy": 50.0}
    // becomes the pair 100 and 50.
    result.push_back({load(plane.x), load(plane.y)});
  }
  return result;
}

// The table of plyfail-envelope --csv.
py::object envelopeFrame(const EnvelopeOutcome& o) {
  // The table is written as CSV text in memory and read back, so its columns and rounding are
  // those of the written file. The values can therefore have fewer digits than the arrays of the
  // Envelope.
  std::ostringstream csv;
  envelope::writeCsv(csv, o.envelope, *o.input, kVersion, o.reserves);
  return dataFrameFromCsv(csv.str());
}

// Checks all the arguments first, so a wrong one is reported before any analysis starts. Then it
// computes on a private copy of the input, first the envelope and after it the reserves of the
// design loads.
EnvelopeOutcome computeEnvelopeOf(const LaminateData& laminate, const std::string& x, const std::string& y,
                                  int directions, const std::string& criterion, double stressFreeTemperature,
                                  double serviceTemperature, double moisture, std::optional<int> threads,
                                  const PuckSlopes& slopes, DiscountRule discount, py::handle loads) {
  const envelope::Plane plane{componentNamed("x", x), componentNamed("y", y)};
  // Two equal axes would span a line and not a plane. The message names y, because x alone is
  // always acceptable.
  if (plane.x == plane.y) throw std::invalid_argument("y: the two resultants of the plane must differ");
  // Read here because it needs Python objects and the plane, and because a bad load should be
  // reported before the long computation.
  const std::vector<envelope::DesignLoad> design = designLoads(loads, plane);
  if (directions < 1)
    throw std::invalid_argument("directions: " + std::to_string(directions) + " is not at least 1");
  // Only an omitted thread count takes the default. A given 0 or negative number is not replaced
  // but refused below.
  const int threadCount = threads.value_or(defaults::threads());
  if (threadCount < 1)
    throw std::invalid_argument("threads: " + std::to_string(threadCount) + " is not at least 1");
  Conditions c = conditions(criterion, stressFreeTemperature, serviceTemperature, moisture);
  c.puckSlopes = slopes;
  c.discount = discount;
  // The conditions go into a copy, so the Laminate can be used again with others. It is on the
  // heap because the outcome keeps it after this function returns.
  auto input = std::make_shared<AnalysisState>(*laminate.input);
  applyConditions(c, *input);
  EnvelopeOutcome outcome;
  // The flag by which a long computation is told to end early: 0 means carry on. It is atomic
  // because it is set and read while the computation runs, and it lives here so that it outlasts
  // the call below.
  std::atomic<int> stop{0};
  runInterruptibly(
      [&] {
        // The lambda touches C++ data only. The results go straight into the outcome, which it
        // captures by reference.
        outcome.envelope = envelope::computeEnvelope(*input, plane, directions, threadCount, &stop);
        // Once the flag is set the envelope is incomplete, so the analyses of the design loads are
        // not started any more.
        if (stop.load() == 0) outcome.reserves = envelope::loadReserves(*input, plane, design);
      },
      stop);
  if (const auto reason = outcome.envelope.unanswered())
    throw std::invalid_argument("cannot analyse " + *reason);
  // Moved only now, after the computation that reads the state through the same pointer has ended.
  outcome.input = std::move(input);
  return outcome;
}

// envelope(laminate, x='Nxx', y='Nyy', *, directions=360, criterion='tsai-wu',
// stress_free_temperature=0, service_temperature=0, moisture=0, threads=None,
// puck_slopes=(0.30, 0.25), discount='all', loads=None)
constexpr std::array<Parameter, 12> kEnvelopeParameters = {{{"laminate", true},
                                                            {"x"},
                                                            {"y"},
                                                            {"directions"},
                                                            {"criterion"},
                                                            {"stress_free_temperature"},
                                                            {"service_temperature"},
                                                            {"moisture"},
                                                            {"threads"},
                                                            {"puck_slopes"},
                                                            {"discount"},
                                                            {"loads"}}};

// Up to three arguments may be given by position: the laminate and the two axes. Omitted texts and
// the number of directions take the values in defaults, while an omitted thread count stays empty
// and is filled in by computeEnvelopeOf.
EnvelopeOutcome envelopeFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("envelope()", kEnvelopeParameters, 3, args, kwargs);
  // Looks at the raw arguments before the temperatures are read as numbers, as analyseFast does
  // with its slots.
  checkTemperaturePair(a);
  return computeEnvelopeOf(
      laminateArgument(a["laminate"]), a.text("x", std::string(defaults::kPlaneX)),
      a.text("y", std::string(defaults::kPlaneY)), a.whole("directions", defaults::kDirections),
      a.text("criterion", std::string(defaults::kCriterionWord)), a.real("stress_free_temperature"),
      a.real("service_temperature"), a.real("moisture"), a.optionalWhole("threads"),
      puckSlopesArgument(a["puck_slopes"]), discountArgument(a["discount"]), a["loads"]);
}

// The resultant pair at a factor, as the envelope's table writes it: the
// factor times the reference value, in single precision.
template <class Factor>
py::array_t<float> loadColumn(const EnvelopeOutcome& o, bool xAxis, Factor factor) {
  // The factor argument chooses which of the first, ultimate and last factors is used; the axis
  // chooses the reference value. A factor of 2.5 on a reference of 100 gives 250.
  const auto& e = o.envelope;
  py::array_t<float> array(static_cast<py::ssize_t>(e.results.size()));
  float* out = array.mutable_data();
  for (std::size_t k = 0; k < e.results.size(); ++k) {
    const auto& r = e.results[k];
    const float reference = xAxis ? e.directions[k].x : e.directions[k].y;
    // Without a failure under load there is no factor to multiply, so the entry is NaN. The row is
    // kept, and the array stays aligned with angle and the other columns.
    out[k] = r.failedUnderLoad ? factor(r) * reference : kNaN;
  }
  return array;
}

// The design loads and their reserves, one entry per load; NaN for a factor
// that the load's analysis did not find (the CSV's "no factor").
float loadX(const envelope::LoadReserve& r) { return r.load.x; }
float loadY(const envelope::LoadReserve& r) { return r.load.y; }
// Whether a factor exists is asked of the reserve itself through found(), where the directions of
// the envelope use failedUnderLoad.
float reserveFirst(const envelope::LoadReserve& r) { return factorOrNaN(r.found(), r.result.firstFactor); }
float reserveUltimate(const envelope::LoadReserve& r) {
  return factorOrNaN(r.found(), r.result.ultimateFactor);
}
// Takes a plain function pointer, so the four load columns differ only in the small function that
// reads one value from a reserve.
py::array_t<float> reserveColumn(const EnvelopeOutcome& o, float (*value)(const envelope::LoadReserve&)) {
  return column<float>(o.reserves, value);
}

// ---- data files --------------------------------------------------------------

std::filesystem::path pathOf(py::handle directory) {
  // Tested before os.fspath is called, so the TypeError names the argument directory and the type
  // that was given.
  if (!py::isinstance<py::str>(directory) && !py::hasattr(directory, "__fspath__")) {
    raiseTypeError("directory: give a str or an os.PathLike, not " + typeName(directory));
  }
  // Gives a str back unchanged and asks other objects for their path. An object may answer with
  // bytes, hence the second check below.
  const py::object path = py::module_::import("os").attr("fspath")(directory);
  if (!py::isinstance<py::str>(path)) raiseTypeError("directory: give a path as text, not as bytes");
  return std::filesystem::path(path.cast<std::string>());
}

constexpr std::array<Parameter, 1> kReadParameters = {{{"directory", true}}};

// Reads into a fresh state and builds the Laminate from it only when no file was refused, so a
// half-read state never reaches Python.
LaminateData readDataFilesIn(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("read_data_files()", kReadParameters, 1, args, kwargs);
  const std::filesystem::path path = pathOf(a["directory"]);
  const auto state = std::make_unique<AnalysisState>();
  if (const auto refusal = readDataFiles(path, *state)) {
    const std::string message =
        "cannot use the data file '" + (path / refusal->file).string() + "': " + refusal->reason;
    // The reason is compared as text. This exact word selects FileNotFoundError; other reasons
    // become a ValueError through std::invalid_argument. Rewording it in readDataFiles would
    // change the Python exception type.
    if (refusal->reason == "missing") {
      PyErr_SetString(PyExc_FileNotFoundError, message.c_str());
      // error_already_set picks up the error set in the line above and hands it on to Python
      // unchanged.
      throw py::error_already_set();
    }
    throw std::invalid_argument(message);
  }
  return laminateFromState(*state);
}

constexpr std::array<Parameter, 2> kWriteParameters = {{{"directory", true}, {"laminate", true}}};

// Both arguments are converted before the GIL is released, and the writing itself needs only the
// C++ input of the laminate.
void writeDataFilesIn(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("write_data_files()", kWriteParameters, 2, args, kwargs);
  const std::filesystem::path path = pathOf(a["directory"]);
  const LaminateData& laminate = laminateArgument(a["laminate"]);
  // Carries the message out of the block without the GIL, because PyErr_SetString may be called
  // only while holding it. Empty means that the files were written.
  std::string failure;
  {
    // Released for the length of the block, so other Python threads can run during the disk
    // access. The closing brace takes the GIL back before the error is raised.
    py::gil_scoped_release released;
    try {
      saveDataFiles(path, *laminate.input);
    } catch (const FatalIoError& error) {
      // The text is put together here because the file's name is known only to the caught error.
      failure = "cannot write the data file '" + (path / error.file()).string() + "': " + error.what();
    }
  }
  if (!failure.empty()) {
    PyErr_SetString(PyExc_OSError, failure.c_str());
    throw py::error_already_set();
  }
}

}  // namespace

}  // namespace plyfail::python

// Runs once per import: first the NumPy check, then the classes, then the functions. An exception
// thrown from here makes the import fail.
PYBIND11_MODULE(plyfail, m) {
  using namespace plyfail;
  using namespace plyfail::python;
  // Every result holds NumPy arrays: without NumPy the import fails here,
  // naming it, rather than half way through the first result.
  // (A std::exception becomes the ImportError itself; a Python error would
  // be wrapped in pybind11's "initialization failed".)
  std::string numpyMissing;
  try {
    py::module_::import("numpy");
  } catch (py::error_already_set& error) {
    // The text is copied out, so the std::runtime_error below can be thrown after the Python error
    // has been caught and dropped.
    numpyMissing = error.what();
  }
  if (!numpyMissing.empty()) {
    // Names the running interpreter beside the one the module was built for, since a mix-up of the
    // two is a likely cause of the failed import.
    const std::string interpreter = py::str(py::module_::import("sys").attr("executable"));
    throw std::runtime_error("plyfail needs NumPy, which this Python (" + interpreter + ") cannot import: " +
                             numpyMissing + ". The module was built for " + PLYFAIL_PYTHON_EXECUTABLE +
                             ": run it with that interpreter (on Debian, with python3-numpy installed), "
                             "or install NumPy for this one.");
  }
  m.doc() = docs::kModule;
  // Each callable's docstring opens with its own signature, which help()
  // and inspect read; pybind11's would show the binding's (*args, **kwargs).
  py::options options;
  // The setting lasts as long as the options object, that is to the end of this function. It
  // therefore also covers what bindDesign and the other bind functions define further down.
  options.disable_function_signatures();
  m.attr("__version__") = std::string(kVersion);

  py::class_<MaterialData> material(m, "Material", docs::kMaterial);
  bindValue(material);
  // The properties have no setters, so a Material keeps its numbers after construction, as its
  // hash requires. The strengths are read by index, so their order here must be that of
  // kStrengthNames.
  material.def(py::init(&materialFromCall), docs::kMaterialInit)
      .def_property_readonly("E11", [](const MaterialData& d) { return d.properties[MaterialData::E11]; })
      .def_property_readonly("E22", [](const MaterialData& d) { return d.properties[MaterialData::E22]; })
      .def_property_readonly("nu12", [](const MaterialData& d) { return d.properties[MaterialData::NU12]; })
      .def_property_readonly("G12", [](const MaterialData& d) { return d.properties[MaterialData::G12]; })
      .def_property_readonly("alpha11",
                             [](const MaterialData& d) { return d.properties[MaterialData::ALFA11]; })
      .def_property_readonly("alpha22",
                             [](const MaterialData& d) { return d.properties[MaterialData::ALFA22]; })
      .def_property_readonly("beta11",
                             [](const MaterialData& d) { return d.properties[MaterialData::BETA11]; })
      .def_property_readonly("beta22",
                             [](const MaterialData& d) { return d.properties[MaterialData::BETA22]; })
      .def_property_readonly("thickness",
                             [](const MaterialData& d) { return d.properties[MaterialData::THICKNESS]; })
      .def_property_readonly("tension11", [](const MaterialData& d) { return d.strengths[0]; })
      .def_property_readonly("compression11", [](const MaterialData& d) { return d.strengths[1]; })
      .def_property_readonly("tension22", [](const MaterialData& d) { return d.strengths[2]; })
      .def_property_readonly("compression22", [](const MaterialData& d) { return d.strengths[3]; })
      .def_property_readonly("shear12", [](const MaterialData& d) { return d.strengths[4]; })
      .def("__hash__",
           [](const MaterialData& d) {
             // Hashes the numbers as one Python tuple, the properties before the strengths, so
             // materials with equal numbers get equal hashes. It follows Python's rules for
             // floats: 0.0 and -0.0, which compare equal, also hash alike.
             py::list values;
             for (float v : d.properties) values.append(v);
             for (float v : d.strengths) values.append(v);
             return py::hash(py::tuple(values));
           })
      .def("__repr__", &materialRepr);

  // The properties are read-only, and materials and stack hand out new containers, so Python code
  // cannot alter a laminate that an analysis is reading.
  py::class_<LaminateData> laminateClass(m, "Laminate", docs::kLaminate);
  bindValue(laminateClass);
  laminateClass.def(py::init(&laminateFromCall), docs::kLaminateInit)
      .def_property_readonly(
          "materials", [](const LaminateData& l) { return py::tuple(py::cast(l.materials)); },
          "The materials, material 1 first.")
      .def_property_readonly(
          "stack", &laminateStack,
          "The whole stack as a list of (Material, angle in degrees), ply 1 (the bottom) first.")
      .def_property_readonly(
          "retention",
          [](const LaminateData& l) {
            // The factors are numbered from 1, in the order fibre, matrix, shear.
            const auto& r = l.input->reduction;
            return py::make_tuple(r(1), r(2), r(3));
          },
          "The retention factors (fibre, matrix, shear).")
      .def_property_readonly("ply_count", &LaminateData::plyCount, "The number of plies of the whole stack.")
      .def_property_readonly(
          "thickness", [](const LaminateData& l) { return l.input->totalThickness; },
          "The laminate's thickness H, summed in ply order in single precision.")
      .def("__repr__", &laminateRepr);

  py::class_<AnalysisOutcome> analysis(m, "Analysis", docs::kAnalysis);
  bindValue(analysis);
  // historyFrame takes the Python object and not the C++ outcome, because it reads the columns
  // through the properties defined below.
  analysis.def("to_pandas", &historyFrame, docs::kAnalysisToPandas)
      .def_property_readonly("load_factor",
                             [](const AnalysisOutcome& o) {
                               return column<float>(o.records, [](const AnalysisRecord& r) {
                                 // A load drop has no load factor of its own. Its row stays, with
                                 // NaN, so that entry i of each array describes the same record.
                                 return r.kind == AnalysisRecordKind::LoadDrop ? kNaN : r.loadFactor;
                               });
                             })
      .def_property_readonly("load",
                             [](const AnalysisOutcome& o) {
                               // Not masked: a load-drop record shows its load here, while its
                               // load factor and angle are NaN.
                               return column<float>(o.records,
                                                    [](const AnalysisRecord& r) { return r.load; });
                             })
      .def_property_readonly("component",
                             [](const AnalysisOutcome& o) {
                               return column<int>(o.records,
                                                  [](const AnalysisRecord& r) { return r.component; });
                             })
      .def_property_readonly("midplane", [](const AnalysisOutcome& o) { return midplaneArray(o.records); })
      .def_property_readonly("ply",
                             [](const AnalysisOutcome& o) {
                               // An integer array cannot hold NaN, so the ply number is passed on
                               // as recorded. Use load_drop to tell rows that have no angle.
                               return column<int>(o.records, [](const AnalysisRecord& r) { return r.ply; });
                             })
      .def_property_readonly("angle",
                             [](const AnalysisOutcome& o) {
                               return column<float>(o.records, [](const AnalysisRecord& r) {
                                 return r.kind == AnalysisRecordKind::LoadDrop ? kNaN : r.angleDegrees;
                               });
                             })
      .def_property_readonly("under_load",
                             [](const AnalysisOutcome& o) {
                               return column<bool>(o.records, [](const AnalysisRecord& r) {
                                 // This mask and the two below test the one kind of a record, so
                                 // at most one of the three is true in a row.
                                 return r.kind == AnalysisRecordKind::UnderLoad;
                               });
                             })
      .def_property_readonly("hygrothermal",
                             [](const AnalysisOutcome& o) {
                               return column<bool>(o.records, [](const AnalysisRecord& r) {
                                 return r.kind == AnalysisRecordKind::Hygrothermal;
                               });
                             })
      .def_property_readonly("load_drop",
                             [](const AnalysisOutcome& o) {
                               return column<bool>(o.records, [](const AnalysisRecord& r) {
                                 return r.kind == AnalysisRecordKind::LoadDrop;
                               });
                             })
      .def_property_readonly(
          "first_ply_factor",
          [](const AnalysisOutcome& o) { return factorOrNaN(o.failedUnderLoad, o.firstFactor); })
      .def_property_readonly("first_plies",
                             [](const AnalysisOutcome& o) { return plyListTuple(o.firstPlies); })
      .def_property_readonly(
          "ultimate_factor",
          [](const AnalysisOutcome& o) { return factorOrNaN(o.failedUnderLoad, o.ultimateFactor); })
      .def_property_readonly("ultimate_plies",
                             [](const AnalysisOutcome& o) { return plyListTuple(o.ultimatePlies); })
      .def_property_readonly("hygrothermal_plies",
                             [](const AnalysisOutcome& o) { return plyListTuple(o.hygrothermalPlies); })
      .def_property_readonly("ending", [](const AnalysisOutcome& o) { return endingName(o.ending); })
      .def_property_readonly("resultants",
                             [](const AnalysisOutcome& o) { return loadedResultants(o.referenceLoad); })
      .def("__len__", [](const AnalysisOutcome& o) { return o.records.size(); })
      .def("__repr__", [](const AnalysisOutcome& o) {
        // The factors pass through factorOrNaN as in the properties, so the text shows no number
        // for a laminate that did not fail under load.
        return "<plyfail.Analysis " + std::to_string(o.records.size()) + " records, first ply " +
               wording::shortNumber(factorOrNaN(o.failedUnderLoad, o.firstFactor)) + ", ultimate " +
               wording::shortNumber(factorOrNaN(o.failedUnderLoad, o.ultimateFactor)) + ", " +
               endingName(o.ending) + ">";
      });

  py::class_<EnvelopeOutcome> envelopeClass(m, "Envelope", docs::kEnvelope);
  // No constructor follows in this chain: an Envelope is the result of envelope() or of
  // unpickling, not something the user fills in.
  bindValue(envelopeClass);
  envelopeClass.def("to_pandas", &envelopeFrame, docs::kEnvelopeToPandas)
      .def_property_readonly("plane",
                             [](const EnvelopeOutcome& o) {
                               return py::make_tuple(wording::resultantName(o.envelope.plane.x),
                                                     wording::resultantName(o.envelope.plane.y));
                             })
      .def_property_readonly("angle",
                             [](const EnvelopeOutcome& o) {
                               // The angle stays in double precision, while the reference values
                               // and factors are single precision like the analysis input.
                               return column<double>(o.envelope.directions, [](const envelope::Direction& d) {
                                 return d.angleDegrees;
                               });
                             })
      .def_property_readonly("x_reference",
                             [](const EnvelopeOutcome& o) {
                               return column<float>(o.envelope.directions,
                                                    [](const envelope::Direction& d) { return d.x; });
                             })
      .def_property_readonly("y_reference",
                             [](const EnvelopeOutcome& o) {
                               return column<float>(o.envelope.directions,
                                                    [](const envelope::Direction& d) { return d.y; });
                             })
      .def_property_readonly("first_factor",
                             [](const EnvelopeOutcome& o) {
                               return column<float>(o.envelope.results,
                                                    [](const envelope::DirectionResult& r) {
                                                      // A direction without failure under load gives NaN
                                                      // and keeps its place, so the index of a factor is
                                                      // also the index of its direction.
                                                      return factorOrNaN(r.failedUnderLoad, r.firstFactor);
                                                    });
                             })
      .def_property_readonly("ultimate_factor",
                             [](const EnvelopeOutcome& o) {
                               return column<float>(o.envelope.results,
                                                    [](const envelope::DirectionResult& r) {
                                                      return factorOrNaN(r.failedUnderLoad, r.ultimateFactor);
                                                    });
                             })
      .def_property_readonly("last_factor",
                             [](const EnvelopeOutcome& o) {
                               return column<float>(o.envelope.results,
                                                    [](const envelope::DirectionResult& r) {
                                                      return factorOrNaN(r.failedUnderLoad, r.lastFactor);
                                                    });
                             })
      .def_property_readonly("first_x",
                             [](const EnvelopeOutcome& o) {
                               // The three pairs first, ultimate and last differ only in the
                               // factor handed to loadColumn; true selects the x reference and
                               // false the y reference.
                               return loadColumn(
                                   o, true, [](const envelope::DirectionResult& r) { return r.firstFactor; });
                             })
      .def_property_readonly(
          "first_y",
          [](const EnvelopeOutcome& o) {
            return loadColumn(o, false, [](const envelope::DirectionResult& r) { return r.firstFactor; });
          })
      .def_property_readonly(
          "ultimate_x",
          [](const EnvelopeOutcome& o) {
            return loadColumn(o, true, [](const envelope::DirectionResult& r) { return r.ultimateFactor; });
          })
      .def_property_readonly(
          "ultimate_y",
          [](const EnvelopeOutcome& o) {
            return loadColumn(o, false, [](const envelope::DirectionResult& r) { return r.ultimateFactor; });
          })
      .def_property_readonly("last_x",
                             [](const EnvelopeOutcome& o) {
                               return loadColumn(
                                   o, true, [](const envelope::DirectionResult& r) { return r.lastFactor; });
                             })
      .def_property_readonly("last_y",
                             [](const EnvelopeOutcome& o) {
                               return loadColumn(
                                   o, false, [](const envelope::DirectionResult& r) { return r.lastFactor; });
                             })
      .def_property_readonly("first_plies",
                             [](const EnvelopeOutcome& o) {
                               // A list of tuples and not an array, because the number of plies
                               // that fail first can differ from one direction to the next.
                               py::list plies;
                               for (const auto& r : o.envelope.results)
                                 plies.append(plyListTuple(r.firstPlies));
                               return plies;
                             })
      .def_property_readonly("status",
                             [](const EnvelopeOutcome& o) {
                               py::list status;
                               // One word per direction, from the same function as
                               // Analysis.ending. It is also given for directions whose factors
                               // are NaN, where it says how the analysis ended.
                               for (const auto& r : o.envelope.results) status.append(endingName(r.ending));
                               return status;
                             })
      .def_property_readonly(
          "hygrothermal_plies",
          [](const EnvelopeOutcome& o) { return plyListTuple(o.envelope.hygrothermalPlies()); })
      .def_property_readonly("load_x", [](const EnvelopeOutcome& o) { return reserveColumn(o, &loadX); })
      .def_property_readonly("load_y", [](const EnvelopeOutcome& o) { return reserveColumn(o, &loadY); })
      .def_property_readonly("load_first_factor",
                             [](const EnvelopeOutcome& o) { return reserveColumn(o, &reserveFirst); })
      .def_property_readonly("load_ultimate_factor",
                             [](const EnvelopeOutcome& o) { return reserveColumn(o, &reserveUltimate); })
      .def("__len__", [](const EnvelopeOutcome& o) { return o.envelope.results.size(); })
      .def("__repr__", [](const EnvelopeOutcome& o) {
        // The number of directions is taken from the results, the same count that len() returns.
        return "<plyfail.Envelope " + std::string(wording::resultantName(o.envelope.plane.x)) + "-" +
               std::string(wording::resultantName(o.envelope.plane.y)) + ", " +
               std::to_string(o.envelope.results.size()) + " directions>";
      });

  // PyCFunction_NewEx returns a new reference, which the py::object takes over; borrowing it would
  // leak one count. The module's name is passed so that the function reports where it belongs.
  m.add_object("analyse", py::reinterpret_steal<py::object>(
                              PyCFunction_NewEx(&kAnalyseDefinition, nullptr, m.attr("__name__").ptr())));
  m.def("envelope", &envelopeFromCall, docs::kEnvelopeFunction);
  m.def("read_data_files", &readDataFilesIn, docs::kReadDataFiles);
  m.def("write_data_files", &writeDataFilesIn, docs::kWriteDataFiles);
  // These four calls add their classes and functions to the same module, after the classes above
  // have been registered with pybind11.
  bindDesign(m);
  bindBuckling(m);
  bindLaminateReport(m);
  bindCarpet(m);
  // A plain C function, which pickle saves by its name (a pybind11 function
  // carries a capsule that the older protocols cannot save).
  m.add_object("_restore", py::reinterpret_steal<py::object>(
                               PyCFunction_NewEx(&kRestoreDefinition, nullptr, m.attr("__name__").ptr())));
  // The argument is named for use by keyword. It has no default, so a test must say which signal
  // it wants.
  m.def("_signal_at_next_poll", &signalAtNextPoll,
        "Tests only: the next look for Ctrl-C in a long call first raises this signal in the process, as a "
        "Ctrl-C at that moment would.",
        "signal"_a);
  // None of the arguments has a default, so the benchmark has to state each condition itself and
  // can pass the same values to analyse(). A count of 0 or less runs no analysis.
  m.def("_front_door_loop", &frontDoorLoop,
        "The C++ front door alone, count times on the same input: the baseline of the binding's overhead "
        "benchmark.",
        "laminate"_a, "load"_a, "criterion"_a, "stress_free_temperature"_a, "service_temperature"_a,
        "moisture"_a, "count"_a);
}
