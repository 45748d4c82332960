/*
 * Runs the layup search for Python from typed arguments. The arguments become a design::Problem,
 * which is checked as a whole before the search starts, and the search itself runs with the
 * interpreter lock released. The result is kept together with a one-ply laminate of the material,
 * because a found stack becomes a full Laminate only when Python reads the laminates property.
 * That step copies the one-ply state and fills in the plies. Errors raised here begin with the
 * name of the argument at fault.
 */
#include "Design.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Arrays.h"
#include "Docstrings.h"
#include "Inputs.h"
#include "datafiles/FileReaders.h"
#include "design/Design.h"
#include "design/Report.h"
#include "envelope/Csv.h"
#include "model/Angles.h"

namespace plyfail::python {

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// What Python holds as a Design. The material travels with the result because foundLaminate()
// still needs its state after the search has returned.
struct DesignOutcome {
  design::Result result;
  Laminate material;  // the material and retention factors, one ply, for the laminates found
  // One vector for each mapping in `loads`, in the same order.
  std::vector<Vector6> loadCases;
};

// The last name is returned after the switch, so that every path returns a text. Having no default
// label lets the compiler warn when a new status has no case.
const char* statusName(design::Status status) {
  switch (status) {
    case design::Status::Optimum:
      return "optimum";
    case design::Status::Ranked:
      return "ranked";
    case design::Status::NoneCarries:
      return "none-carries";
    case design::Status::Interrupted:
      return "interrupted";
    case design::Status::TimeLimit:
      break;
  }
  return "time-limit";
}

// The search names a wrong value after its command-line option
// ("--max-run: ..."); here after the argument that sets it ("max_run: ...").
std::string argumentWording(std::string reason) {
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix. Other reasons pass through unchanged.
  if (reason.rfind("--", 0) != 0) return reason;
  const auto colon = reason.find(':');
  // In "--max-run: ..." the colon is at 9, so 7 characters from position 2 give "max-run", and the
  // loop turns that into "max_run".
  std::string option = reason.substr(2, colon - 2);
  for (char& c : option) c = c == '-' ? '_' : c;
  // The Python argument is plural, so swapping dashes for underscores is not enough here.
  if (option == "load") option = "loads";
  if (option == "plies") option = "plies";
  // Keeps the colon and all that follows it. A reason that starts with two dashes must contain a
  // colon, since substr() throws when the position is npos.
  return option + reason.substr(colon);
}

// Turns one mapping into a load vector. `k` counts from 0 and the messages count from 1.
// Components that the mapping does not name stay 0, so {"Nxx": 400} sets one component and an
// empty mapping gives a zero vector.
Vector6 loadCase(std::size_t k, py::handle load) {
  Vector6 vector;
  vector.fill(0.0f);
  if (!py::isinstance<py::dict>(load)) {
    throw py::type_error("loads: load case " + std::to_string(k + 1) +
                         " is not a mapping of resultant names to values, e.g. {\"Nxx\": 400, \"Nxy\": 120}");
  }
  // reinterpret_borrow does not check the type; the dict test above is what makes it valid.
  for (auto [key, value] : py::reinterpret_borrow<py::dict>(load)) {
    if (!py::isinstance<py::str>(key)) throw py::type_error("loads: a key is not a resultant name");
    const std::string name = key.cast<std::string>();
    const std::string argument = "loads: load case " + std::to_string(k + 1);
    const int component = componentNamed(argument, name);
    // Python's bool is a subclass of int, so True passes and counts as 1. A text such as "400" is
    // refused rather than parsed.
    if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value)) {
      throw py::type_error(argument + ": the value of " + name + " is not a number");
    }
    // The label carries both the case and the resultant, for example "loads: load case 2: Nxy".
    vector(component) = checkedReal(argument + ": " + name, value.cast<double>());
  }
  return vector;
}

// A laminate of the found stack, of the design's one material.
Laminate foundLaminate(const DesignOutcome& o, const design::Laminate& found) {
  // Works on a copy, so the stored one-ply state stays as it was and serves for the next stack
  // too.
  AnalysisState state = *o.material.input;
  state.plyCount = static_cast<int>(found.stack.size());
  // Plies count from 1 and the stack from 0: a stack that starts 0, 45 puts 0 in ply 1 and 45 in
  // ply 2.
  for (int i = 1; i <= state.plyCount; ++i) {
    state.plies.material(i) = 1;
    state.plies.angleDegrees(i) = found.stack[static_cast<std::size_t>(i - 1)];
    state.plies.angleRadians(i) = degreesToRadians(state.plies.angleDegrees(i));
  }
  state.symmetricFlag = 'Y';
  // Must follow the loop, because it reads the ply materials set there. It replaces the thickness
  // copied from the one-ply state.
  state.totalThickness = stackThickness(state.plyCount, state.plies.material, state.materials.thickness);
  return laminateFromState(state);
}

// Checks run in the order of the code, so with several wrong arguments the first one met here is
// reported. The Python objects are read before the lock is released.
DesignOutcome runDesign(const MaterialData& material, py::handle loads, py::handle retention,
                        const std::string& require, double safetyFactor, const std::vector<double>& angles,
                        bool balanced, std::optional<double> minShare, std::optional<int> maxRun,
                        int maxPlies, std::optional<int> plies, const std::string& criterion,
                        double stressFreeTemperature, double serviceTemperature, double moisture, int top,
                        std::optional<int> threads, double timeLimit) {
  // The length is asked only of a sequence, since py::len() raises its own error for an object
  // that has none.
  if (!py::isinstance<py::sequence>(retention) || py::len(retention) != 3) {
    throw py::type_error("retention: give the three retention factors (fibre, matrix, shear)");
  }
  const py::sequence factors = py::reinterpret_borrow<py::sequence>(retention);
  DesignOutcome outcome;
  // The single ply lies at 0 degrees only to make a laminate; foundLaminate() overwrites its
  // angle.
  outcome.material = checkedLaminate(
      {{material, 0.0}}, {factors[0].cast<double>(), factors[1].cast<double>(), factors[2].cast<double>()},
      false, std::nullopt);

  design::Problem problem;
  // The state is copied first and the conditions are applied on top. In the other order the copy
  // would wipe them out.
  problem.environment = *outcome.material.input;
  Conditions c;
  c.criterion = criterionNamed(criterion);
  c.stressFreeTemperature = checkedReal("stress_free_temperature", stressFreeTemperature);
  c.serviceTemperature = checkedReal("service_temperature", serviceTemperature);
  c.moisture = checkedReal("moisture", moisture);
  applyConditions(c, problem.environment);
  problem.material = 1;
  // A lone mapping is refused: a single case still has to be in a list, as in [{"Nxx": 400}].
  if (!py::isinstance<py::sequence>(loads) || py::isinstance<py::dict>(loads)) {
    throw py::type_error("loads: give a list of load cases, each a mapping such as {\"Nxx\": 400}");
  }
  std::size_t k = 0;
  for (py::handle load : loads) problem.loadCases.push_back(loadCase(k++, load));
  if (require == "first-ply") {
    problem.requirement = design::Requirement::FirstPly;
  } else if (require == "ultimate") {
    problem.requirement = design::Requirement::Ultimate;
  } else {
    throw std::invalid_argument("require: '" + require + "' is not 'first-ply' or 'ultimate'");
  }
  problem.safetyFactor = safetyFactor;
  for (double angle : angles) problem.angles.push_back(design::storedAngle(checkedReal("angles", angle)));
  problem.balanced = balanced;
  problem.minShare = minShare;
  problem.maxRun = maxRun;
  problem.maxPlies = maxPlies;
  problem.exactPlies = plies;
  problem.top = top;
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the count is unknown, and then one thread is used. A
  // given `threads` wins over the core count.
  problem.threads = threads.value_or(cores > 0 ? static_cast<int>(cores) : 1);
  problem.timeLimit = timeLimit;
  // Comes after the last field is set, because the check looks at the whole problem.
  if (const auto reason = design::checkProblem(problem))
    throw std::invalid_argument(argumentWording(*reason));

  outcome.loadCases = problem.loadCases;
  {
    // The problem holds C++ values by now, so other Python threads can run during the search. The
    // inner block takes the lock back before the outcome is converted for Python.
    py::gil_scoped_release released;
    outcome.result = design::design(problem);
  }
  return outcome;
}

// Pairs the search's own record with the laminate built from it. Both are held by value, so the
// object does not depend on the Design it came from.
struct FoundLaminate {
  design::Laminate found;
  Laminate laminate;
};

}  // namespace

// The classes are registered before the function, so that the signature pybind11 writes for
// design() shows the Python name of its result.
void bindDesign(py::module_& m) {
  // No constructor is bound, so Python code cannot create one itself; it gets them from
  // Design.laminates.
  py::class_<FoundLaminate>(m, "DesignedLaminate", docs::kDesignedLaminate)
      .def_property_readonly("stack", [](const FoundLaminate& f) { return f.found.stack; })
      .def_property_readonly("compact", [](const FoundLaminate& f) { return design::compactText(f.found); })
      .def_property_readonly("reserve_factor", [](const FoundLaminate& f) { return f.found.reserve; })
      .def_property_readonly("governing_case", [](const FoundLaminate& f) { return f.found.governingCase; })
      .def_property_readonly("carries", [](const FoundLaminate& f) { return f.found.carries; })
      .def_property_readonly("first_ply",
                             [](const FoundLaminate& f) {
                               return column<float>(f.found.cases,
                                                    [](const design::CaseFactors& c) { return c.firstPly; });
                             })
      .def_property_readonly("ultimate",
                             [](const FoundLaminate& f) {
                               return column<float>(f.found.cases,
                                                    [](const design::CaseFactors& c) { return c.ultimate; });
                             })
      .def_property_readonly("endings",
                             [](const FoundLaminate& f) {
                               // A new list on each read, so changing it in Python leaves the
                               // result untouched.
                               py::list endings;
                               for (const auto& c : f.found.cases)
                                 endings.append(std::string(envelope::statusText(c.ending)));
                               return endings;
                             })
      .def_property_readonly("laminate", [](const FoundLaminate& f) { return f.laminate; })
      .def("__repr__", [](const FoundLaminate& f) {
        // Goes through Python's own float text, which gives "1.5" where std::to_string would give
        // "1.500000".
        return "<plyfail.DesignedLaminate " + design::compactText(f.found) + ", reserve factor " +
               std::string(py::str(py::float_(f.found.reserve))) + ">";
      });

  py::class_<DesignOutcome>(m, "Design", docs::kDesign)
      .def_property_readonly("status", [](const DesignOutcome& o) { return statusName(o.result.status); })
      .def_property_readonly("plies", [](const DesignOutcome& o) { return o.result.plies; })
      .def_property_readonly("proven_below",
                             [](const DesignOutcome& o) { return o.result.claims.failsBelow; })
      .def_property_readonly("settled", [](const DesignOutcome& o) { return o.result.settled; })
      .def_property_readonly("stacks", [](const DesignOutcome& o) { return o.result.stacks; })
      .def_property_readonly("analyses", [](const DesignOutcome& o) { return o.result.analyses; })
      .def_property_readonly("by_counts", [](const DesignOutcome& o) { return o.result.byCounts; })
      .def_property_readonly("seconds", [](const DesignOutcome& o) { return o.result.seconds; })
      .def_property_readonly("laminates",
                             [](const DesignOutcome& o) {
                               // Each read builds all the laminates again and returns new objects;
                               // code that uses them often should keep the list.
                               py::list laminates;
                               for (const auto& found : o.result.laminates) {
                                 laminates.append(FoundLaminate{found, foundLaminate(o, found)});
                               }
                               return laminates;
                             })
      .def("__repr__", [](const DesignOutcome& o) {
        return std::string("<plyfail.Design ") + statusName(o.result.status) + ", " +
               std::to_string(o.result.plies) + " plies, " + std::to_string(o.result.laminates.size()) +
               " laminates>";
      });

  // Only `material` and `loads` may be given by position. `retention` has no default, so it must
  // be given by name. An argument whose default is None reaches runDesign() as an empty optional.
  m.def("design", &runDesign, docs::kDesignFunction, "material"_a, "loads"_a, py::kw_only(), "retention"_a,
        "require"_a = "first-ply", "safety_factor"_a = 1.0, "angles"_a = std::vector<double>{0, 45, -45, 90},
        "balanced"_a = false, "min_share"_a = py::none(), "max_run"_a = py::none(), "max_plies"_a = kMaxPlies,
        "plies"_a = py::none(), "criterion"_a = "tsai-wu", "stress_free_temperature"_a = 0.0,
        "service_temperature"_a = 0.0, "moisture"_a = 0.0, "top"_a = 5, "threads"_a = py::none(),
        "time_limit"_a = 60.0);
}

}  // namespace plyfail::python
