#include "DesignBinding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Arguments.h"
#include "Arrays.h"
#include "Docstrings.h"
#include "Inputs.h"
#include "datafiles/FileReaders.h"
#include "design/Design.h"
#include "design/PartCheck.h"
#include "design/Report.h"
#include "envelope/Csv.h"
#include "model/Angles.h"

namespace plyfail::python {

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

struct DesignOutcome {
  design::Result result;
  Laminate material;  // the material and retention factors, one ply, for the laminates found
  std::vector<Vector6> loadCases;
};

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
  if (reason.rfind("--", 0) != 0) return reason;
  const auto colon = reason.find(':');
  std::string option = reason.substr(2, colon - 2);
  for (char& c : option) c = c == '-' ? '_' : c;
  if (option == "load") option = "loads";
  if (option == "plies") option = "plies";
  return option + reason.substr(colon);
}

Vector6 loadCase(std::size_t k, py::handle load) {
  Vector6 vector;
  vector.fill(0.0f);
  if (!py::isinstance<py::dict>(load)) {
    throw py::type_error("loads: load case " + std::to_string(k + 1) +
                         " is not a mapping of resultant names to values, e.g. {\"Nxx\": 400, \"Nxy\": 120}");
  }
  for (auto [key, value] : py::reinterpret_borrow<py::dict>(load)) {
    if (!py::isinstance<py::str>(key)) throw py::type_error("loads: a key is not a resultant name");
    const std::string name = key.cast<std::string>();
    const std::string argument = "loads: load case " + std::to_string(k + 1);
    const int component = componentNamed(argument, name);
    if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value)) {
      throw py::type_error(argument + ": the value of " + name + " is not a number");
    }
    vector(component) = checkedReal(argument + ": " + name, value.cast<double>());
  }
  return vector;
}

// A laminate of the found stack, of the design's one material.
Laminate foundLaminate(const DesignOutcome& o, const design::Laminate& found) {
  AnalysisState state = *o.material.input;
  state.plyCount = static_cast<int>(found.stack.size());
  for (int i = 1; i <= state.plyCount; ++i) {
    state.plies.material(i) = 1;
    state.plies.angleDegrees(i) = found.stack[static_cast<std::size_t>(i - 1)];
    state.plies.angleRadians(i) = degreesToRadians(state.plies.angleDegrees(i));
  }
  state.symmetricFlag = 'Y';
  state.totalThickness = stackThickness(state.plyCount, state.plies.material, state.materials.thickness);
  return laminateFromState(state);
}

// design(material, loads, *, retention, require='first-ply', safety_factor=1.0,
// angles=(0, 45, -45, 90), balanced=False, min_share=None, max_run=None,
// surface=None, pairs=False, disorientation=None, max_coupling=None,
// max_plies=60, plies=None, criterion='tsai-wu', stress_free_temperature=0.0,
// service_temperature=0.0, moisture=0.0, top=5, threads=None, time_limit=60.0,
// part=None)
constexpr std::array<Parameter, 23> kDesignParameters = {{{"material", true},
                                                          {"loads", true},
                                                          {"retention", true},
                                                          {"require"},
                                                          {"safety_factor"},
                                                          {"angles"},
                                                          {"balanced"},
                                                          {"min_share"},
                                                          {"max_run"},
                                                          {"surface"},
                                                          {"pairs"},
                                                          {"disorientation"},
                                                          {"max_coupling"},
                                                          {"max_plies"},
                                                          {"plies"},
                                                          {"criterion"},
                                                          {"stress_free_temperature"},
                                                          {"service_temperature"},
                                                          {"moisture"},
                                                          {"top"},
                                                          {"threads"},
                                                          {"time_limit"},
                                                          {"part"}}};

std::vector<double> anglesArgument(py::handle angles, const char* name = "angles",
                                   std::vector<double> fallback = {0, 45, -45, 90}) {
  if (!angles || angles.is_none()) return fallback;
  if (!py::isinstance<py::sequence>(angles) || py::isinstance<py::str>(angles)) {
    throw py::type_error(std::string(name) + ": give a sequence of angles in degrees, e.g. (0, 45, -45, 90)");
  }
  std::vector<double> values;
  for (py::handle angle : angles) values.push_back(realArgument(name, angle));
  return values;
}

// The problem that design()'s arguments describe; `outcome` takes its
// material and load cases.
design::Problem problemOf(const CallArguments& a, DesignOutcome& outcome) {
  if (!py::isinstance<MaterialData>(a["material"])) {
    throw py::type_error("material: give a plyfail.Material, not " + typeName(a["material"]));
  }
  const MaterialData& material = a["material"].cast<const MaterialData&>();
  const py::handle loads = a["loads"];
  const py::handle retention = a["retention"];
  if (!py::isinstance<py::sequence>(retention) || py::len(retention) != 3) {
    throw py::type_error("retention: give the three retention factors (fibre, matrix, shear)");
  }
  const py::sequence factors = py::reinterpret_borrow<py::sequence>(retention);
  outcome.material =
      checkedLaminate({{material, 0.0}},
                      {realArgument("retention", factors[0]), realArgument("retention", factors[1]),
                       realArgument("retention", factors[2])},
                      false, std::nullopt);

  design::Problem problem;
  problem.environment = *outcome.material.input;
  Conditions c;
  c.criterion = criterionNamed(a.text("criterion", "tsai-wu"));
  c.stressFreeTemperature = checkedReal("stress_free_temperature", a.real("stress_free_temperature"));
  c.serviceTemperature = checkedReal("service_temperature", a.real("service_temperature"));
  c.moisture = checkedReal("moisture", a.real("moisture"));
  applyConditions(c, problem.environment);
  problem.material = 1;
  if (!py::isinstance<py::sequence>(loads) || py::isinstance<py::dict>(loads)) {
    throw py::type_error("loads: give a list of load cases, each a mapping such as {\"Nxx\": 400}");
  }
  std::size_t k = 0;
  for (py::handle load : loads) problem.loadCases.push_back(loadCase(k++, load));
  const std::string require = a.text("require", "first-ply");
  if (require == "first-ply") {
    problem.requirement = design::Requirement::FirstPly;
  } else if (require == "ultimate") {
    problem.requirement = design::Requirement::Ultimate;
  } else {
    throw std::invalid_argument("require: '" + require + "' is not 'first-ply' or 'ultimate'");
  }
  problem.safetyFactor = a.real("safety_factor", 1.0);
  for (double angle : anglesArgument(a["angles"]))
    problem.angles.push_back(design::storedAngle(checkedReal("angles", angle)));
  problem.balanced = a.flag("balanced");
  problem.minShare = a.optionalReal("min_share");
  problem.maxRun = a.optionalWhole("max_run");
  for (double angle : anglesArgument(a["surface"], "surface", {}))
    problem.surface.push_back(design::storedAngle(checkedReal("surface", angle)));
  problem.pairs = a.flag("pairs");
  problem.disorientation = a.optionalReal("disorientation");
  problem.maxCoupling = a.optionalReal("max_coupling");
  problem.maxPlies = a.whole("max_plies", kMaxPlies);
  problem.exactPlies = a.optionalWhole("plies");
  problem.top = a.whole("top", 5);
  const unsigned cores = std::thread::hardware_concurrency();
  problem.threads = a.optionalWhole("threads").value_or(cores > 0 ? static_cast<int>(cores) : 1);
  problem.timeLimit = a.real("time_limit", 60.0);
  if (const auto reason = design::checkProblem(problem))
    throw std::invalid_argument(argumentWording(*reason));
  outcome.loadCases = problem.loadCases;
  return problem;
}

// part=(i, n): the i-th (from 1) of n shares, as two whole numbers.
std::optional<std::pair<int, int>> partArgument(py::handle part) {
  if (!part || part.is_none()) return std::nullopt;
  const char* wrong = "part: give (i, n), two whole numbers with 1 <= i <= n <= 256";
  if (!py::isinstance<py::sequence>(part) || py::isinstance<py::str>(part) || py::len(part) != 2)
    throw py::type_error(wrong);
  const py::sequence pair = py::reinterpret_borrow<py::sequence>(part);
  if (!py::isinstance<py::int_>(pair[0]) || !py::isinstance<py::int_>(pair[1])) throw py::type_error(wrong);
  const long long i = pair[0].cast<long long>(), n = pair[1].cast<long long>();
  if (i < 1 || i > n || n > design::kMaxShares) throw std::invalid_argument(wrong);
  return std::pair{static_cast<int>(i), static_cast<int>(n)};
}

// design(...): a Design; with part=(i, n), the part's text for merge_design().
py::object runDesign(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("design()", kDesignParameters, 2, args, kwargs);
  DesignOutcome outcome;
  const design::Problem problem = problemOf(a, outcome);
  if (const auto part = partArgument(a["part"])) {
    std::ostringstream text;
    {
      py::gil_scoped_release released;
      design::writePart(text, design::designPart(problem, part->first, part->second));
    }
    return py::str(text.str());
  }
  {
    py::gil_scoped_release released;
    outcome.result = design::design(problem);
  }
  if (const auto reason = design::unansweredCase(outcome.result))
    throw std::invalid_argument(argumentWording(*reason));
  return py::cast(std::move(outcome));
}

// merge_design(parts, material, loads, *, retention, ...): the parts that
// design(..., part=(i, n)) returned for every share, merged into the Design
// that one search returns; the other arguments as design()'s, the same.
py::object mergeDesign(const py::args& args, const py::kwargs& kwargs) {
  py::kwargs rest = kwargs;
  py::object parts;
  std::vector<py::object> positional;
  for (py::handle arg : args) positional.push_back(py::reinterpret_borrow<py::object>(arg));
  if (!positional.empty()) {
    parts = positional.front();
    positional.erase(positional.begin());
  } else if (rest.contains("parts")) {
    parts = rest["parts"];
    PyDict_DelItemString(rest.ptr(), "parts");
  } else {
    throw py::type_error("merge_design() missing required argument: 'parts'");
  }
  if (rest.contains("part")) throw py::type_error("merge_design() got an unexpected keyword argument 'part'");
  py::tuple remaining(positional.size());
  for (std::size_t k = 0; k < positional.size(); ++k) remaining[k] = positional[k];
  const CallArguments a("merge_design()", kDesignParameters, 2, py::args(remaining), rest);
  if (!py::isinstance<py::sequence>(parts) || py::isinstance<py::str>(parts))
    throw py::type_error("parts: give the texts that design(..., part=(i, n)) returned, one for each share");
  std::vector<std::string> texts;
  for (py::handle part : parts) {
    if (!py::isinstance<py::str>(part))
      throw py::type_error("parts: part " + std::to_string(texts.size() + 1) + " is not the text of a part");
    texts.push_back(part.cast<std::string>());
  }
  DesignOutcome outcome;
  const design::Problem problem = problemOf(a, outcome);
  if (const auto reason = design::checkProblem(problem))
    throw std::invalid_argument(argumentWording(*reason));
  // Each part checked whole, as --merge checks a file, before any is used.
  std::vector<design::PartResult> read;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::istringstream text(texts[k]);
    try {
      read.push_back(design::readCheckedPart(text, problem));
    } catch (const std::runtime_error& wrong) {
      throw std::invalid_argument("parts: part " + std::to_string(k + 1) + ": " + wrong.what());
    }
  }
  try {
    outcome.result = design::mergeParts(problem, read);
  } catch (const std::invalid_argument& wrong) {
    throw std::invalid_argument(std::string("parts: ") + wrong.what());
  }
  if (const auto reason = design::unansweredCase(outcome.result))
    throw std::invalid_argument(argumentWording(*reason));
  return py::cast(std::move(outcome));
}

struct FoundLaminate {
  design::Laminate found;
  Laminate laminate;
};

}  // namespace

void bindDesign(py::module_& m) {
  py::class_<FoundLaminate>(m, "DesignedLaminate", docs::kDesignedLaminate)
      .def_property_readonly("stack", [](const FoundLaminate& f) { return f.found.stack; })
      .def_property_readonly("compact", [](const FoundLaminate& f) { return design::compactText(f.found); })
      .def_property_readonly("reserve_factor", [](const FoundLaminate& f) { return f.found.reserve; })
      // Counted from 1, as the console and the table count the load cases.
      .def_property_readonly("governing_case",
                             [](const FoundLaminate& f) { return f.found.governingCase + 1; })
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
                               py::list endings;
                               for (const auto& c : f.found.cases)
                                 endings.append(std::string(envelope::statusText(c.ending)));
                               return endings;
                             })
      .def_property_readonly("d16_ratio", [](const FoundLaminate& f) { return f.found.d16Ratio; })
      .def_property_readonly("d26_ratio", [](const FoundLaminate& f) { return f.found.d26Ratio; })
      .def_property_readonly(
          "coupling_order",
          [](const FoundLaminate& f) {
            return !f.found.orderByCoupling ? "ranked" : f.found.smallestCoupling ? "smallest" : "best-found";
          })
      .def_property_readonly("laminate", [](const FoundLaminate& f) { return f.laminate; })
      .def("__repr__", [](const FoundLaminate& f) {
        return "<plyfail.DesignedLaminate " + design::compactText(f.found) + ", reserve factor " +
               std::string(py::str(py::float_(f.found.reserve))) + ">";
      });

  py::class_<DesignOutcome>(m, "Design", docs::kDesign)
      .def_property_readonly("status", [](const DesignOutcome& o) { return statusName(o.result.status); })
      .def_property_readonly("plies", [](const DesignOutcome& o) { return o.result.plies; })
      .def_property_readonly("proven_below",
                             [](const DesignOutcome& o) -> std::optional<int> {
                               if (o.result.claims.failsBelow == 0) return std::nullopt;
                               return o.result.claims.failsBelow;
                             })
      .def_property_readonly("fewest_proven",
                             [](const DesignOutcome& o) { return o.result.claims.fewestProven; })
      .def_property_readonly("ranking_complete",
                             [](const DesignOutcome& o) { return o.result.claims.complete; })
      .def_property_readonly("claims",
                             [](const DesignOutcome& o) {
                               return design::claimSentences(o.result.claims, wording::Language::English);
                             })
      .def_property_readonly("settled", [](const DesignOutcome& o) { return o.result.settled; })
      .def_property_readonly("stacks", [](const DesignOutcome& o) { return o.result.stacks; })
      .def_property_readonly("analyses", [](const DesignOutcome& o) { return o.result.analyses; })
      .def_property_readonly("by_counts", [](const DesignOutcome& o) { return o.result.byCounts; })
      .def_property_readonly("seconds", [](const DesignOutcome& o) { return o.result.seconds; })
      .def_property_readonly("laminates",
                             [](const DesignOutcome& o) {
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

  m.def("design", &runDesign, docs::kDesignFunction);
  m.def("merge_design", &mergeDesign, docs::kMergeDesignFunction);
}

}  // namespace plyfail::python
