// design() and merge_design(): their arguments read in the groups of
// plyfail-design's options (the cases, the rules, the plies, the criterion,
// the search), the search or the merge run, and the classes of the answer
// (Design, DesignedLaminate).

#include "DesignBinding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Arrays.h"
#include "BucklingBinding.h"
#include "Docstrings.h"
#include "Frames.h"
#include "Inputs.h"
#include "Interrupts.h"
#include "ValueBytes.h"
#include "Version.h"
#include "datafiles/FileReaders.h"
#include "design/StackText.h"
#include "design/Table.h"
#include "envelope/Csv.h"
#include "model/Angles.h"
#include "model/Defaults.h"
#include "search/Choice.h"
#include "search/Design.h"
#include "search/PartCheck.h"
#include "wording/NumberText.h"

namespace plyfail::python {

namespace py = pybind11;
using namespace pybind11::literals;

// The members that a pickle holds (ValueBytes.h), beside the search's own
// types so that the archive finds them: a member added to a result goes
// here too.
template <class Archive, ValueOf<design::Laminate> Self>
void members(Archive& a, Self& l) {
  a(l.half, l.stack, l.cases, l.carries, l.reserve, l.governingCase, l.d16Ratio, l.d26Ratio,
    l.orderByCoupling, l.smallestCoupling);
}

template <class Archive, ValueOf<design::Result> Self>
void members(Archive& a, Self& r) {
  a(r.status, r.plies, r.claims, r.signal, r.settled, r.stacks, r.analyses, r.byCounts, r.laminates,
    r.seconds);
}

namespace {

struct DesignOutcome {
  design::Result result;
  int rank = 1;           // the laminate that `chosen` gives (search/Choice.h)
  LaminateData material;  // the material and retention factors, one ply, for the laminates found
  std::vector<Vector6> loadCases;
  // What the table's columns also depend on: the plate's buckling columns
  // and which factor they are set against.
  std::optional<buckling::PlateSize> plate;
  design::Requirement requirement = design::Requirement::FirstPly;
};

template <class Archive, ValueOf<DesignOutcome> Self>
void members(Archive& a, Self& o) {
  a(o.result, o.rank, o.material, o.loadCases, o.plate, o.requirement);
}

// plyfail-design's table of the laminates found. Its rows need only the
// load cases; the comment lines, which would need the whole problem, are
// written from placeholders and left out.
py::object designFrame(const DesignOutcome& o) {
  design::Problem problem;
  problem.environment = *o.material.input;
  problem.environment.criterion = TSAI_WU;  // named in a comment line only
  problem.material = 1;
  problem.loadCases = o.loadCases;
  problem.plate = o.plate;
  problem.requirement = o.requirement;
  std::ostringstream csv;
  design::writeCsv(csv, problem, o.result, kVersion);
  return dataFrameFromCsv(csv.str());
}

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
    case design::Status::Undecided:
      return "undecided";
    case design::Status::TimeLimit:
      break;
  }
  return "time-limit";
}

// The search names a wrong value after its command-line option
// ("--max-run: ..."); here after the argument that sets it ("max_run: ...").
std::string argumentWording(std::string reason) {
  // Matches only at position 0; a reason that does not begin with an option is returned as it is.
  if (reason.rfind("--", 0) != 0) return reason;
  const auto colon = reason.find(':');
  // In "--min-share: ..." the colon is at 11, so 9 characters from position 2 give "min-share",
  // which becomes "min_share".
  std::string option = reason.substr(2, colon - 2);
  for (char& c : option) c = c == '-' ? '_' : c;
  // This option and its argument differ by more than dashes, so the name is replaced.
  if (option == "load") option = "loads";
  if (option == "plies") option = "plies";
  // A reason with the leading dashes must have a colon: substr() throws std::out_of_range for
  // npos.
  return option + reason.substr(colon);
}

// Gives one load case as a vector, with 0 for each component that the mapping leaves out. `k` is
// the index from 0; a wrong value in the first mapping is reported as load case 1.
Vector6 loadCase(std::size_t k, py::handle load) {
  Vector6 vector;
  vector.fill(0.0f);
  if (!py::isinstance<py::dict>(load)) {
    throw py::type_error("loads: load case " + std::to_string(k + 1) +
                         " is not a mapping of resultant names to values, e.g. {\"Nxx\": 400, \"Nxy\": 120}");
  }
  // The cast takes a reference without checking the type, so it relies on the dict test above.
  for (auto [key, value] : py::reinterpret_borrow<py::dict>(load)) {
    if (!py::isinstance<py::str>(key)) throw py::type_error("loads: a key is not a resultant name");
    const std::string name = key.cast<std::string>();
    const std::string argument = "loads: load case " + std::to_string(k + 1);
    const int component = componentNamed(argument, name);
    // Tested before the cast so that the message can name the resultant. True and False pass,
    // since bool is a subclass of int in Python.
    if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value)) {
      throw py::type_error(argument + ": the value of " + name + " is not a number");
    }
    // Case and resultant both go into the label, so a refused value can be found among many cases.
    vector(component) = checkedReal(argument + ": " + name, value.cast<double>());
  }
  return vector;
}

// A laminate of the found stack, of the design's one material.
LaminateData foundLaminate(const DesignOutcome& o, const design::Laminate& found) {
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
// plate=None, min_stiffness=None, angles=(0, 45, -45, 90), balanced=False,
// min_share=None, max_run=None, surface=None, pairs=False,
// disorientation=None, max_coupling=None, max_plies=60, plies=None,
// criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0,
// moisture=0.0, top=5, threads=None, exhaustive=False, time_limit=60.0,
// rank=1, part=None, puck_slopes=(0.30, 0.25), discount='all'): every option of
// plyfail-design but those of its files.
constexpr std::array<Parameter, 29> kDesignParameters = {{{"material", true},
                                                          {"loads", true},
                                                          {"retention", true},
                                                          {"require"},
                                                          {"safety_factor"},
                                                          {"plate"},
                                                          {"min_stiffness"},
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
                                                          {"exhaustive"},
                                                          {"time_limit"},
                                                          {"rank"},
                                                          {"part"},
                                                          {"puck_slopes"},
                                                          {"discount"}}};

std::vector<double> anglesArgument(py::handle angles, const char* name = "angles",
                                   std::vector<double> fallback = {defaults::kAngles.begin(),
                                                                   defaults::kAngles.end()}) {
  if (!angles || angles.is_none()) return fallback;
  if (!py::isinstance<py::sequence>(angles) || py::isinstance<py::str>(angles)) {
    throw py::type_error(std::string(name) + ": give a sequence of angles in degrees, e.g. (0, 45, -45, 90)");
  }
  std::vector<double> values;
  for (py::handle angle : angles) values.push_back(realArgument(name, angle));
  return values;
}

// min_stiffness={"Ex": 45000, "Gxy": 12000}: the stiffness a stack must
// have at least, by the names plyfail-design's --min-stiffness takes.
design::Problem::MinStiffness minStiffnessArgument(py::handle value) {
  using M = design::Problem::MinStiffness;
  M m;
  if (!value || value.is_none()) return m;
  if (!py::isinstance<py::dict>(value))
    throw py::type_error("min_stiffness: give a mapping such as {\"Ex\": 45000, \"D11\": 2000}, not " +
                         typeName(value));
  for (auto [key, stiffness] : py::reinterpret_borrow<py::dict>(value)) {
    const std::string name =
        py::isinstance<py::str>(key) ? key.cast<std::string>() : std::string(py::repr(key));
    const design::StiffnessName* found = design::stiffnessNamed(name);
    if (found == nullptr)
      throw std::invalid_argument("min_stiffness: '" + name + "' is not one of " +
                                  design::stiffnessNameList());
    const double v = checkedReal("min_stiffness: " + name, realArgument("min_stiffness: " + name, stiffness));
    if (!(v > 0.0)) throw std::invalid_argument("min_stiffness: " + name + " must be positive");
    m.*(found->wanted) = v;
  }
  return m;
}

// The design's one material, a ply of it with its retention factors.
LaminateData materialOf(const CallArguments& a) {
  if (!py::isinstance<MaterialData>(a["material"])) {
    throw py::type_error("material: give a plyfail.Material, not " + typeName(a["material"]));
  }
  const MaterialData& material = a["material"].cast<const MaterialData&>();
  const py::handle retention = a["retention"];
  if (!py::isinstance<py::sequence>(retention) || py::len(retention) != 3) {
    throw py::type_error("retention: give the three retention factors (fibre, matrix, shear)");
  }
  const py::sequence factors = py::reinterpret_borrow<py::sequence>(retention);
  return checkedLaminate({{material, 0.0}},
                         {realArgument("retention", factors[0]), realArgument("retention", factors[1]),
                          realArgument("retention", factors[2])},
                         false, std::nullopt);
}

// The criterion and the conditions it judges under, set in `environment`.
void applyCriterion(const CallArguments& a, AnalysisState& environment) {
  Conditions c;
  checkTemperaturePair(a);
  c.criterion = criterionNamed(a.text("criterion", std::string(defaults::kCriterionWord)));
  c.puckSlopes = puckSlopesArgument(a["puck_slopes"]);
  c.discount = discountArgument(a["discount"]);
  c.stressFreeTemperature = checkedReal("stress_free_temperature", a.real("stress_free_temperature"));
  c.serviceTemperature = checkedReal("service_temperature", a.real("service_temperature"));
  c.moisture = checkedReal("moisture", a.real("moisture"));
  applyConditions(c, environment);
}

std::vector<Vector6> loadCasesOf(const CallArguments& a) {
  const py::handle loads = a["loads"];
  if (!py::isinstance<py::sequence>(loads) || py::isinstance<py::dict>(loads)) {
    throw py::type_error("loads: give a list of load cases, each a mapping such as {\"Nxx\": 400}");
  }
  std::vector<Vector6> cases;
  for (py::handle load : loads) cases.push_back(loadCase(cases.size(), load));
  return cases;
}

design::Requirement requirementOf(const CallArguments& a) {
  const std::string require = a.text("require", std::string(defaults::kRequirementWord));
  if (require == "first-ply") return design::Requirement::FirstPly;
  if (require == "ultimate") return design::Requirement::Ultimate;
  throw std::invalid_argument("require: '" + require + "' is not 'first-ply' or 'ultimate'");
}

// The load cases and what each must reach: the requirement, the safety
// factor, the plate's buckling and the stiffness.
void takeCases(const CallArguments& a, design::Problem& problem) {
  problem.loadCases = loadCasesOf(a);
  problem.requirement = requirementOf(a);
  problem.safetyFactor = a.real("safety_factor", defaults::kSafetyFactor);
  problem.plate = plateArgument("plate", a["plate"]);
  problem.minStiffness = minStiffnessArgument(a["min_stiffness"]);
}

// Angles as the stack space stores them, checked as single precision.
void addAngles(std::vector<float>& angles, const char* name, const std::vector<double>& given) {
  for (double angle : given) angles.push_back(design::storedAngle(checkedReal(name, angle)));
}

// The layup rules.
void takeRules(const CallArguments& a, design::Problem& problem) {
  addAngles(problem.angles, "angles", anglesArgument(a["angles"]));
  problem.balanced = a.flag("balanced");
  problem.minShare = a.optionalReal("min_share");
  problem.maxRun = a.optionalWhole("max_run");
  addAngles(problem.surface, "surface", anglesArgument(a["surface"], "surface", {}));
  problem.pairs = a.flag("pairs");
  problem.disorientation = a.optionalReal("disorientation");
  problem.maxCoupling = a.optionalReal("max_coupling");
}

void takePlies(const CallArguments& a, design::Problem& problem) {
  problem.maxPlies = a.whole("max_plies", defaults::kMaxPliesSearched);
  problem.exactPlies = a.optionalWhole("plies");
}

// How the search runs: how many it lists, its threads, its bounds and its
// time.
void takeControl(const CallArguments& a, design::Problem& problem, design::SearchControl& control) {
  control.top = a.whole("top", defaults::kTop);
  control.threads = a.optionalWhole("threads").value_or(defaults::threads());
  problem.bounds = !a.flag("exhaustive");
  control.timeLimit = a.real("time_limit", defaults::kTimeLimit);
}

// rank=K: the laminate that `chosen` gives, one of the `top` listed.
int rankOf(const CallArguments& a, const design::SearchControl& control) {
  const int rank = a.whole("rank", 1);
  if (rank < 1 || rank > control.top)
    throw std::invalid_argument("rank: give K from 1 to top (" + std::to_string(control.top) + ")");
  return rank;
}

// The problem that design()'s arguments describe and how it is searched
// (`control`); `outcome` takes its material, load cases and rank. The
// arguments are read in this order, which decides the error raised first.
design::Problem problemOf(const CallArguments& a, DesignOutcome& outcome, design::SearchControl& control) {
  outcome.material = materialOf(a);
  design::Problem problem;
  problem.environment = *outcome.material.input;
  applyCriterion(a, problem.environment);
  problem.material = 1;
  takeCases(a, problem);
  takeRules(a, problem);
  takePlies(a, problem);
  takeControl(a, problem, control);
  if (const auto reason = design::checkSearch(problem, control))
    throw std::invalid_argument(argumentWording(*reason));
  outcome.rank = rankOf(a, control);
  outcome.loadCases = problem.loadCases;
  outcome.plate = problem.plate;
  outcome.requirement = problem.requirement;
  return problem;
}

// part=(i, n): the i-th (from 1) of n shares, as two whole numbers.
std::optional<std::pair<int, int>> partArgument(py::handle part) {
  if (!part || part.is_none()) return std::nullopt;
  const std::string wrong =
      "part: give (i, n), two whole numbers with 1 <= i <= n <= " + std::to_string(design::kMaxShares);
  if (!py::isinstance<py::sequence>(part) || py::isinstance<py::str>(part) || py::len(part) != 2)
    throw py::type_error(wrong);
  const py::sequence pair = py::reinterpret_borrow<py::sequence>(part);
  if (!py::isinstance<py::int_>(pair[0]) || !py::isinstance<py::int_>(pair[1])) throw py::type_error(wrong);
  const long long i = pair[0].cast<long long>(), n = pair[1].cast<long long>();
  if (i < 1 || i > n || n > design::kMaxShares) throw std::invalid_argument(wrong);
  return std::pair{static_cast<int>(i), static_cast<int>(n)};
}

// Runs search(control) with Ctrl-C stopping it as its time limit would;
// the call then raises KeyboardInterrupt.
void searchInterruptibly(const design::SearchControl& control,
                         const std::function<void(const design::SearchControl&)>& search) {
  std::atomic<int> stop{0};
  design::SearchControl interruptible = control;
  interruptible.interrupt = &stop;
  runInterruptibly([&] { search(interruptible); }, stop);
}

// design(...): a Design; with part=(i, n), the part's text for merge_design().
py::object runDesign(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("design()", kDesignParameters, 2, args, kwargs);
  DesignOutcome outcome;
  design::SearchControl control;
  const design::Problem problem = problemOf(a, outcome, control);
  if (const auto part = partArgument(a["part"])) {
    std::ostringstream text;
    searchInterruptibly(control, [&](const design::SearchControl& c) {
      design::writePart(text, design::designPart(problem, c, part->first, part->second));
    });
    return py::str(text.str());
  }
  searchInterruptibly(control,
                      [&](const design::SearchControl& c) { outcome.result = design::design(problem, c); });
  if (const auto reason = design::unansweredCase(outcome.result))
    throw std::invalid_argument(argumentWording(*reason));
  return py::cast(std::move(outcome));
}

// merge_design()'s call split: its parts (the first argument, or the
// keyword `parts`) and the arguments that design() takes, less `part`.
struct MergeCall {
  py::object parts;
  py::tuple args;
  py::kwargs kwargs;
};

MergeCall mergeCallOf(const py::args& args, const py::kwargs& kwargs) {
  MergeCall call{py::object(), py::tuple(), kwargs};
  std::vector<py::object> positional;
  for (py::handle arg : args) positional.push_back(py::reinterpret_borrow<py::object>(arg));
  if (!positional.empty()) {
    call.parts = positional.front();
    positional.erase(positional.begin());
  } else if (call.kwargs.contains("parts")) {
    call.parts = call.kwargs["parts"];
    PyDict_DelItemString(call.kwargs.ptr(), "parts");
  } else {
    throw py::type_error("merge_design() missing required argument: 'parts'");
  }
  if (call.kwargs.contains("part"))
    throw py::type_error("merge_design() got an unexpected keyword argument 'part'");
  call.args = py::tuple(positional.size());
  for (std::size_t k = 0; k < positional.size(); ++k) call.args[k] = positional[k];
  return call;
}

std::vector<std::string> partTexts(py::handle parts) {
  if (!py::isinstance<py::sequence>(parts) || py::isinstance<py::str>(parts))
    throw py::type_error("parts: give the texts that design(..., part=(i, n)) returned, one for each share");
  std::vector<std::string> texts;
  for (py::handle part : parts) {
    if (!py::isinstance<py::str>(part))
      throw py::type_error("parts: part " + std::to_string(texts.size() + 1) + " is not the text of a part");
    texts.push_back(part.cast<std::string>());
  }
  return texts;
}

// Each part checked whole, as --merge checks a file, before any is used.
std::vector<design::PartResult> readParts(const std::vector<std::string>& texts,
                                          const design::Problem& problem,
                                          const design::SearchControl& control) {
  std::vector<design::PartResult> read;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::istringstream text(texts[k]);
    try {
      read.push_back(design::readCheckedPart(text, problem, control));
    } catch (const std::runtime_error& wrong) {
      throw std::invalid_argument("parts: part " + std::to_string(k + 1) + ": " + wrong.what());
    }
  }
  return read;
}

// merge_design(parts, material, loads, *, retention, ...): the parts that
// design(..., part=(i, n)) returned for every share, merged into the Design
// that one search returns; the other arguments as design()'s, the same.
py::object mergeDesign(const py::args& args, const py::kwargs& kwargs) {
  const MergeCall call = mergeCallOf(args, kwargs);
  const CallArguments a("merge_design()", kDesignParameters, 2, py::args(call.args), call.kwargs);
  const std::vector<std::string> texts = partTexts(call.parts);
  DesignOutcome outcome;
  design::SearchControl control;
  const design::Problem problem = problemOf(a, outcome, control);
  const std::vector<design::PartResult> read = readParts(texts, problem, control);
  try {
    outcome.result = design::mergeParts(problem, control, read);
  } catch (const std::invalid_argument& wrong) {
    throw std::invalid_argument(std::string("parts: ") + wrong.what());
  }
  if (const auto reason = design::unansweredCase(outcome.result))
    throw std::invalid_argument(argumentWording(*reason));
  return py::cast(std::move(outcome));
}

struct FoundLaminate {
  design::Laminate found;
  LaminateData laminate;
};

template <class Archive, ValueOf<FoundLaminate> Self>
void members(Archive& a, Self& f) {
  a(f.found, f.laminate);
}

// A laminate found: its stack, its factors under each case and its
// coupling, and the laminate itself for the analyses.
void bindDesignedLaminate(py::module_& m) {
  py::class_<FoundLaminate> foundClass(m, "DesignedLaminate", docs::kDesignedLaminate);
  bindValue(foundClass);
  foundClass.def_property_readonly("stack", [](const FoundLaminate& f) { return f.found.stack; })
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
               wording::number(f.found.reserve) + ">";
      });
}

// What the search proved: its status, the ply counts and its claims.
void bindDesignClaims(py::class_<DesignOutcome>& designClass) {
  designClass
      .def_property_readonly("status", [](const DesignOutcome& o) { return statusName(o.result.status); })
      .def_property_readonly("plies", [](const DesignOutcome& o) { return o.result.plies; })
      .def_property_readonly("proven_below",
                             [](const DesignOutcome& o) -> std::optional<int> {
                               if (o.result.claims.failsBelow == 0) return std::nullopt;
                               return o.result.claims.failsBelow;
                             })
      .def_property_readonly("fewest_proven",
                             [](const DesignOutcome& o) { return o.result.claims.fewestProven; })
      .def_property_readonly("carrier_ahead",
                             [](const DesignOutcome& o) -> std::optional<int> {
                               if (o.result.claims.carrierAhead == 0) return std::nullopt;
                               return o.result.claims.carrierAhead;
                             })
      .def_property_readonly("ranking_complete",
                             [](const DesignOutcome& o) { return o.result.claims.complete; })
      .def_property_readonly("claims", [](const DesignOutcome& o) {
        return design::claimSentences(o.result.claims, wording::Language::English);
      });
}

// How much the search did: the share settled, the stacks and analyses, the
// counts by ply count and the time.
void bindDesignCounts(py::class_<DesignOutcome>& designClass) {
  designClass.def_property_readonly("settled", [](const DesignOutcome& o) { return o.result.settled; })
      .def_property_readonly("stacks", [](const DesignOutcome& o) { return o.result.stacks; })
      .def_property_readonly("analyses", [](const DesignOutcome& o) { return o.result.analyses; })
      .def_property_readonly("by_counts", [](const DesignOutcome& o) { return o.result.byCounts; })
      .def_property_readonly("seconds", [](const DesignOutcome& o) { return o.result.seconds; });
}

// The laminates found and the one chosen by the rank.
void bindDesignLaminates(py::class_<DesignOutcome>& designClass) {
  designClass
      .def_property_readonly("laminates",
                             [](const DesignOutcome& o) {
                               py::list laminates;
                               for (const auto& found : o.result.laminates) {
                                 laminates.append(FoundLaminate{found, foundLaminate(o, found)});
                               }
                               return laminates;
                             })
      .def_property_readonly("chosen", [](const DesignOutcome& o) -> py::object {
        const design::Choice choice = design::chooseLaminate(o.result, o.rank);
        if (!choice.chosen()) return py::none();
        const design::Laminate& found = o.result.laminates[choice.index];
        return py::cast(FoundLaminate{found, foundLaminate(o, found)});
      });
}

// A search's answer: its table, its claims, its counts and its laminates.
void bindDesignResult(py::module_& m) {
  py::class_<DesignOutcome> designClass(m, "Design", docs::kDesign);
  bindValue(designClass);
  designClass.def("to_pandas", &designFrame, docs::kDesignToPandas);
  bindDesignClaims(designClass);
  bindDesignCounts(designClass);
  bindDesignLaminates(designClass);
  designClass.def("__repr__", [](const DesignOutcome& o) {
    return std::string("<plyfail.Design ") + statusName(o.result.status) + ", " +
           std::to_string(o.result.plies) + " plies, " + std::to_string(o.result.laminates.size()) +
           " laminates>";
  });
}

}  // namespace

void bindDesign(py::module_& m) {
  bindDesignedLaminate(m);
  bindDesignResult(m);
  m.def("design", &runDesign, docs::kDesignFunction);
  m.def("merge_design", &mergeDesign, docs::kMergeDesignFunction);
}

}  // namespace plyfail::python
