/*
 * Turns calls from Python into laminate analyses and hands the results back as read-only
 * properties, numpy arrays and lists of dicts. Both entry points follow one path: the arguments
 * are read while the GIL is held, the laminate's stored input is copied and given the conditions,
 * the computation runs with the GIL released, and an answer it cannot give is thrown once the GIL
 * is held again. A report and its criterion parts share the input and the result through pointers
 * to const, and the array properties build a fresh array at each access. Tables counted from 1
 * become arrays counted from 0.
 */
#include "LaminateReportBinding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Arguments.h"
#include "Arrays.h"
#include "BucklingBinding.h"
#include "Docstrings.h"
#include "Frames.h"
#include "Inputs.h"
#include "ValueBytes.h"
#include "driver/Margins.h"
#include "laminate/BucklingSection.h"
#include "laminate/Report.h"
#include "laminate/ReportCsv.h"
#include "laminate/Unanswerable.h"
#include "model/CriterionWords.h"
#include "model/Defaults.h"
#include "model/Unreachable.h"
#include "wording/Names.h"

namespace plyfail::python {

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// The report and the input it describes (for the stack's size). Further
// sections of plyfail-laminate's report that are computed only when asked
// for (a buckling load, say) belong here as optional members, each shown
// as a property that gives None when absent.
struct LaminateReport {
  // The copy made for this call, with the conditions applied, not the laminate's own input. The
  // properties take the ply and material counts from it, so it must belong to the same analysis as
  // the report.
  std::shared_ptr<const AnalysisState> input;
  std::shared_ptr<const laminate::Report> report;
  // reportFromCall accepts a plate only together with a load, so a report that it builds with this
  // section was also given a load.
  std::optional<laminate::BucklingSection> buckling;  // with a plate

  int plyCount() const { return input->plyCount; }
};

// One criterion's part of a report; shares the report it points into.
struct CriterionPart {
  // Holding both pointers keeps the data alive while Python holds this part, even after the
  // LaminateReport it was taken from is gone.
  std::shared_ptr<const AnalysisState> input;
  std::shared_ptr<const laminate::Report> report;
  // Counts from 0 and must stay below the report's criterionCount; criterion() adds no check of
  // its own.
  std::size_t index = 0;

  const laminate::CriterionReport& criterion() const { return report->criteria[index]; }
  int plyCount() const { return input->plyCount; }
};

// The members that a pickle holds (ValueBytes.h): a section added to the
// report goes here too.
template <class Archive, ValueOf<LaminateReport> Self>
void members(Archive& a, Self& r) {
  // The archive meets the members in this order, so adding or moving one changes what a pickle
  // holds.
  a(r.input, r.report, r.buckling);
}

template <class Archive, ValueOf<CriterionPart> Self>
void members(Archive& a, Self& p) {
  // The whole input and report go in, not just the one criterion, because the index means nothing
  // without the report it points into.
  a(p.input, p.report, p.index);
}

// plyfail-laminate's --csv table.
py::object reportFrame(const LaminateReport& r) {
  std::ostringstream csv;
  // The section is passed by pointer, null when there is none; otherwise the pointer reaches into
  // the optional that r holds, so it is good only while r lives.
  laminate::writeCsv(csv, *r.report, *r.input, r.buckling ? &*r.buckling : nullptr);
  return dataFrameFromCsv(csv.str());
}

// ---- arrays ------------------------------------------------------------------

py::array_t<float> vector6(const Vector6& v) {
  py::array_t<float> array(6);
  float* out = array.mutable_data();
  // Vector6 counts from 1 and the array from 0: v(1) goes to out[0] and v(6) to out[5].
  for (int k = 1; k <= 6; ++k) out[k - 1] = v(k);
  return array;
}

// Rows `first` to `first + 2` and the same columns of the 6x6 matrix.
py::array_t<float> block(const Matrix6& m, int firstRow, int firstColumn, int size) {
  // The block is size by size, 3 for A, B and D and 6 for the whole matrix. Indices count from 1,
  // so firstRow + size - 1 and firstColumn + size - 1 must not exceed 6: B starts at row 1, column
  // 4 and ends at row 3, column 6.
  py::array_t<float> array({py::ssize_t{size}, py::ssize_t{size}});
  float* out = array.mutable_data();
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) *out++ = m(firstRow + i, firstColumn + j);
  }
  return array;
}

// (count, 3, 3) of a stiffness per material or per ply.
template <class Entry>
py::array_t<float> stiffnesses(int count, Entry entry) {
  // A new array is laid out row by row, the last index running fastest, so the loops below must
  // nest in the order of the shape for the plain running pointer to land on the right element.
  py::array_t<float> array({py::ssize_t{count}, py::ssize_t{3}, py::ssize_t{3}});
  float* out = array.mutable_data();
  for (int k = 1; k <= count; ++k) {
    for (int i = 1; i <= 3; ++i) {
      // entry takes the material or ply first, then row and column, all from 1; each caller
      // reorders them for the table it reads.
      for (int j = 1; j <= 3; ++j) *out++ = entry(k, i, j);
    }
  }
  return array;
}

// (plies, 2 faces, 3 components) of a per-face stress table.
py::array_t<float> stresses(const PlyFaceStresses& table, int plyCount) {
  py::array_t<float> array({py::ssize_t{plyCount}, py::ssize_t{2}, py::ssize_t{3}});
  float* out = array.mutable_data();
  for (int ply = 1; ply <= plyCount; ++ply) {
    for (int face = 1; face <= 2; ++face) {
      // The table is indexed component first, the array ply first. Ply 2, face 1, component 3 is
      // written at offset 6 + 0 + 2 = 8, which Python reads as [1, 0, 2].
      for (int c = 1; c <= 3; ++c) *out++ = table(c, ply, face);
    }
  }
  return array;
}

// (plies, 2 faces) of one value per face.
template <class T, class Value>
py::array_t<T> perFace(int plyCount, Value value) {
  py::array_t<T> array({py::ssize_t{plyCount}, py::ssize_t{2}});
  T* out = array.mutable_data();
  for (int ply = 1; ply <= plyCount; ++ply) {
    // value is called with ply and face counted from 1, and its result is converted to T. Callers
    // give NaN for a face without a value, which needs a floating-point T.
    for (int face = 1; face <= 2; ++face) *out++ = static_cast<T>(value(ply, face));
  }
  return array;
}

// One value per ply, with ply 1 at index 0. The value function gets the ply number counted from 1,
// as the report's tables expect.
template <class T, class Value>
py::array_t<T> perPly(int plyCount, Value value) {
  py::array_t<T> array(py::ssize_t{plyCount});
  T* out = array.mutable_data();
  for (int ply = 1; ply <= plyCount; ++ply) *out++ = static_cast<T>(value(ply));
  return array;
}

// Modes as the CSV table words them; "" where no failure is found.
py::array modeArray(const std::vector<std::string>& words, std::vector<py::ssize_t> shape) {
  py::list list;
  for (const std::string& word : words) list.append(word);
  // With dtype "U" numpy makes the strings as wide as the longest word. The array starts flat, so
  // the words must come in row order and their number must equal the product of the shape: 4 plies
  // by 2 faces need 8 words.
  return py::module_::import("numpy").attr("array")(list, "dtype"_a = "U").attr("reshape")(shape);
}

// Only the first count entries of the list are read. The entries are stored from index 0, but the
// ply numbers in them are passed on unchanged; a count of 0 gives an empty tuple.
py::tuple plyTuple(const PlyList& plies) {
  py::tuple t(static_cast<std::size_t>(plies.count));
  for (int i = 0; i < plies.count; ++i)
    t[static_cast<std::size_t>(i)] = plies.ply[static_cast<std::size_t>(i)];
  return t;
}

// The keys are what Python callers look up, for the in-plane and the flexural constants alike, so
// renaming one changes both properties.
py::dict constants(const laminate::EngineeringConstants& c) {
  py::dict d;
  d["Ex"] = c.Ex;
  d["Ey"] = c.Ey;
  d["Gxy"] = c.Gxy;
  d["nuxy"] = c.nuxy;
  d["nuyx"] = c.nuyx;
  return d;
}

// Each enumerator returns from the switch, which has no default, so a compiler that warns about
// unhandled enumerators can point here when a status is added. The words are visible to Python
// through first_ply.
const char* firstPlyStatusName(laminate::FirstPlyStatus status) {
  switch (status) {
    case laminate::FirstPlyStatus::Found:
      return "found";
    case laminate::FirstPlyStatus::Residual:
      return "residual";
    case laminate::FirstPlyStatus::NoSolution:
      return "no-solution";
    case laminate::FirstPlyStatus::NoFailure:
      return "no-failure";
  }
  unreachable("unknown first-ply status");
}

// ---- the call ------------------------------------------------------------------

// The criteria asked for: one word, "all" (the three, as plyfail-laminate
// shows them side by side), or a sequence of words.
std::vector<int> criteriaArgument(py::handle value) {
  // An argument left out arrives as an empty handle and takes the default. Every path that returns
  // gives at least one criterion, which lets the callers use front() without a check.
  if (!value) return {defaults::kCriterion};
  // Text is tested before sequences because a Python string is a sequence too; without this order
  // a single name would be read letter by letter.
  if (PyUnicode_Check(value.ptr())) {
    const std::string word = textArgument("criterion", value);
    if (word == "all") return {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU};
    return {criterionNamed(word)};
  }
  if (!py::isinstance<py::sequence>(value)) {
    raiseTypeError("criterion: " + std::string(py::str(py::repr(value))) +
                   " is not a criterion's name, 'all' or a sequence of names");
  }
  std::vector<int> criteria;
  for (py::handle item : value) {
    const int criterion = criterionNamed(textArgument("criterion", item));
    // Compared by number after the name is resolved. Duplicates are refused here, and the criteria
    // property relies on that: it keys its dict by the criterion's word, so a second entry would
    // replace the first.
    for (int earlier : criteria) {
      if (earlier == criterion) {
        throw std::invalid_argument("criterion: '" + std::string(criterionWord(criterion)) +
                                    "' is given twice");
      }
    }
    criteria.push_back(criterion);
  }
  // An empty list or tuple passes the loop untouched and must be refused here, since the callers
  // take the first element.
  if (criteria.empty()) throw std::invalid_argument("criterion: the sequence names no criterion");
  return criteria;
}

// laminate_report(laminate, load=None, *, criterion='tsai-wu',
// stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0,
// plate=None, puck_slopes=(0.30, 0.25))
constexpr std::array<Parameter, 8> kReportParameters = {{{"laminate", true},
                                                         {"load"},
                                                         {"criterion"},
                                                         {"stress_free_temperature"},
                                                         {"service_temperature"},
                                                         {"moisture"},
                                                         {"plate"},
                                                         {"puck_slopes"}}};

// Reads every argument before computing, since Python objects may be touched only with the GIL.
// The first criterion goes into the conditions, while the whole list goes to computeReport as a
// pointer and a count.
LaminateReport reportFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("laminate_report()", kReportParameters, 2, args, kwargs);
  const LaminateData& laminate = laminateArgument(a["laminate"]);
  std::optional<Vector6> load;
  // Leaving load out and passing None mean the same: the optional stays empty, computeReport gets
  // a null pointer, and the report covers only what needs no load.
  if (a["load"] && !a["load"].is_none()) load = referenceLoad(a["load"]);
  const std::vector<int> criteria = criteriaArgument(a["criterion"]);
  Conditions c;
  checkTemperaturePair(a);
  c.criterion = criteria.front();
  c.puckSlopes = puckSlopesArgument(a["puck_slopes"]);
  c.stressFreeTemperature = checkedReal("stress_free_temperature", a.real("stress_free_temperature"));
  c.serviceTemperature = checkedReal("service_temperature", a.real("service_temperature"));
  c.moisture = checkedReal("moisture", a.real("moisture"));
  const std::optional<buckling::PlateSize> plate = plateArgument("plate", a["plate"]);
  // Checked before the analysis, so that a plate without a load is refused without computing
  // anything.
  if (plate && !load) throw std::invalid_argument("plate: buckling needs a load; give load too");

  // A copy, because applyConditions writes into the state while the laminate's input is shared and
  // const; the same laminate can then serve further calls with other conditions.
  auto input = std::make_shared<AnalysisState>(*laminate.input);
  applyConditions(c, *input);
  auto report = std::make_shared<laminate::Report>();
  {
    // From here to the closing brace no Python object may be touched. If the computation throws,
    // the destructor takes the GIL back before pybind11 translates the exception.
    py::gil_scoped_release released;
    // The scratch state lives on the heap instead of the calling thread's stack and is freed
    // before the GIL is taken back.
    const auto work = std::make_unique<AnalysisState>();
    computeReport(*input, load ? &*load : nullptr, criteria.data(), static_cast<int>(criteria.size()), *work,
                  *report);
  }
  // Asked before the inversion test, so its more specific reason is the one reported when both
  // apply.
  if (const auto reason = laminate::unanswerable(*report, *input))
    throw std::invalid_argument("cannot analyse this laminate: " + *reason);
  if (!report->invertible) {
    throw std::invalid_argument(
        "laminate: the laminate's stiffness matrix cannot be inverted (check the materials' moduli)");
  }
  std::optional<laminate::BucklingSection> buckling;
  if (plate) {
    // Reached only with an invertible stiffness matrix, since the test above throws otherwise. The
    // GIL is released a second time because the checks in between may build Python exceptions.
    py::gil_scoped_release released;
    buckling = laminate::bucklingSection(*report, *plate);
  }
  return LaminateReport{std::move(input), std::move(report), std::move(buckling)};
}

// margins(laminate, loads, *, criterion='tsai-wu', safety_factor=1.0,
// require='first-ply', stress_free_temperature=0.0, service_temperature=0.0,
// moisture=0.0, puck_slopes=(0.30, 0.25), discount='all')
constexpr std::array<Parameter, 11> kMarginsParameters = {{{"laminate", true},
                                                           {"loads", true},
                                                           {"criterion"},
                                                           {"safety_factor"},
                                                           {"require"},
                                                           {"stress_free_temperature"},
                                                           {"service_temperature"},
                                                           {"moisture"},
                                                           {"puck_slopes"},
                                                           {"discount"}}};

// Computes all load cases under all criteria in one call and returns one dict per line of the
// result, in the order computeMargins gives them. Every row has the same keys, whether or not a
// failure was found.
py::list marginsFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("margins()", kMarginsParameters, 2, args, kwargs);
  const LaminateData& laminate = laminateArgument(a["laminate"]);
  const py::handle loads = a["loads"];
  // A single mapping or a string is refused by name: iterating {"Nxx": 400} would give its keys
  // and a string its letters, neither of which is a load case.
  if (!py::isinstance<py::sequence>(loads) || py::isinstance<py::dict>(loads) ||
      py::isinstance<py::str>(loads))
    throw py::type_error("loads: give a list of load cases, each a mapping such as {\"Nxx\": 400}");
  std::vector<Vector6> cases;
  // Each case goes through the same reading as the load of laminate_report, and the order is kept.
  for (py::handle load : loads) cases.push_back(referenceLoad(load));
  if (cases.empty()) throw std::invalid_argument("loads: give at least one load case");
  const std::vector<int> criteria = criteriaArgument(a["criterion"]);
  const double safety = a.real("safety_factor", defaults::kSafetyFactor);
  // Written as a negated comparison so that NaN is refused as well, since NaN > 0 is false;
  // isfinite then refuses infinity.
  if (!(safety > 0.0) || !std::isfinite(safety))
    throw std::invalid_argument("safety_factor: " + std::string(py::str(py::float_(safety))) +
                                " is not above 0");
  const std::string require = a.text("require", std::string(defaults::kRequirementWord));
  if (require != "first-ply" && require != "ultimate")
    throw std::invalid_argument("require: '" + require + "' is not one of 'first-ply', 'ultimate'");
  Conditions c;
  c.criterion = criteria.front();
  c.puckSlopes = puckSlopesArgument(a["puck_slopes"]);
  c.discount = discountArgument(a["discount"]);
  c.stressFreeTemperature = checkedReal("stress_free_temperature", a.real("stress_free_temperature"));
  c.serviceTemperature = checkedReal("service_temperature", a.real("service_temperature"));
  c.moisture = checkedReal("moisture", a.real("moisture"));
  // A copy for this call alone, so that applying the conditions leaves the laminate's shared input
  // as it was.
  AnalysisState input = *laminate.input;
  applyConditions(c, input);
  // Filled by computeMargins when it has no answer. It is declared outside the block so that the
  // throw below happens with the GIL held again.
  std::optional<std::string> unanswerable;
  Margins margins;
  {
    py::gil_scoped_release released;
    // The loads and criteria passed here are plain C++ values read earlier, so nothing in the call
    // needs the GIL. Of the two words that require allows, only "ultimate" turns the flag on.
    margins = computeMargins(input, cases, criteria.data(), static_cast<int>(criteria.size()),
                             checkedReal("safety_factor", safety), require == "ultimate", unanswerable);
  }
  if (unanswerable) throw std::invalid_argument("cannot analyse this laminate: " + *unanswerable);
  py::list rows;
  for (std::size_t i = 0; i < margins.lines.size(); ++i) {
    const MarginLine& l = margins.lines[i];
    py::dict row;
    row["case"] = l.loadCase;
    row["criterion"] = std::string(criterionWord(l.criterion));
    row["failure"] = l.ultimate ? "ultimate" : "first-ply";
    // Without a failure the line's numbers have no meaning, so ply, face and mode become None and
    // the float fields NaN. Both arms are made py::object because the conditional operator needs
    // one common type.
    row["ply"] = l.found ? py::object(py::int_(l.ply)) : py::none();
    // Face 0 marks a failure that is not tied to a face and is shown as None too.
    row["face"] = l.found && l.face != 0 ? py::object(py::int_(l.face)) : py::none();
    row["mode"] = l.found ? py::object(py::str(std::string(wording::modeKeyword(l.mode)))) : py::none();
    // Given only for the MatrixC mode; a failure in another mode gets NaN here though its factor
    // is set.
    row["fracture_angle"] = l.found && l.mode == FailureMode::MatrixC ? l.fractureAngle : kNaN;
    row["factor"] = l.found ? l.factor : kNaN;
    row["reserve_factor"] = l.found ? l.reserve : kNaN;
    row["margin"] = l.found ? l.margin : kNaN;
    row["after_residual"] = l.afterResidual;
    // governing holds positions in margins.lines, counted from 0, so the loop index itself is
    // looked up. Several rows can govern at once.
    row["governs"] =
        std::find(margins.governing.begin(), margins.governing.end(), i) != margins.governing.end();
    rows.append(row);
  }
  return rows;
}

// The value of a loaded report, None without a load.
template <class Get>
auto whenLoaded(Get get) {
  // Wraps a getter so that it runs only on a loaded report and need not test for that itself. The
  // lambda's return type is fixed as py::object so that None and the value can share it.
  return [get](const CriterionPart& p) -> py::object {
    if (!p.report->loaded) return py::none();
    auto value = get(p);
    // Decided at compile time: arrays are Python objects already and are returned as they are,
    // while a plain C++ value, such as the string of first_ply, is converted by py::cast.
    if constexpr (std::is_base_of_v<py::object, decltype(value)>) {
      return value;
    } else {
      return py::cast(std::move(value));
    }
  };
}

}  // namespace

// Registers both classes and the two functions. In the criterion class the residual properties
// work with or without a load; the others give None, NaN or an empty tuple when there is none.
void bindLaminateReport(py::module_& m) {
  using laminate::FaceFailure;
  using laminate::PlyFailure;

  py::class_<CriterionPart> criterionClass(m, "CriterionReport", docs::kCriterionReport);
  bindValue(criterionClass);
  criterionClass
      .def_property_readonly(
          "criterion",
          [](const CriterionPart& p) { return std::string(criterionWord(p.criterion().criterion)); })
      .def_property_readonly("residual_index",
                             [](const CriterionPart& p) {
                               // Not wrapped in whenLoaded: the residual state comes from
                               // temperature and moisture, so these values exist without a
                               // reference load.
                               return perFace<float>(p.plyCount(), [&](int ply, int face) {
                                 return p.criterion().residualIndex(ply, face);
                               });
                             })
      .def_property_readonly("residual_failures",
                             [](const CriterionPart& p) { return plyTuple(p.criterion().residualFailures); })
      .def_property_readonly("residual_first",
                             [](const CriterionPart& p) { return plyTuple(p.criterion().residualFirst); })
      .def_property_readonly("face_factor", whenLoaded([](const CriterionPart& p) {
                               return perFace<float>(p.plyCount(), [&](int ply, int face) {
                                 const FaceFailure& f = p.criterion().faces(ply, face);
                                 // NaN rather than 0 marks a face with no failure, so that it
                                 // cannot be mistaken for a factor and drops out of numpy.nanmin.
                                 return f.found ? f.factor : kNaN;
                               });
                             }))
      .def_property_readonly("face_mode", whenLoaded([](const CriterionPart& p) {
                               std::vector<std::string> words;
                               for (int ply = 1; ply <= p.plyCount(); ++ply) {
                                 for (int face = 1; face <= 2; ++face) {
                                   const FaceFailure& f = p.criterion().faces(ply, face);
                                   // Words are added ply by ply and face 1 before face 2, the row
                                   // order that modeArray needs for its (plies, 2) shape.
                                   words.emplace_back(f.found ? wording::modeKeyword(f.mode) : "");
                                 }
                               }
                               return modeArray(words, {p.plyCount(), 2});
                             }))
      .def_property_readonly("face_strength_ratio", whenLoaded([](const CriterionPart& p) {
                               return perFace<float>(p.plyCount(), [&](int ply, int face) {
                                 const FaceFailure& f = p.criterion().faces(ply, face);
                                 // Decided by its own flag and not by found, so whether a ratio is
                                 // shown does not depend on whether a factor is.
                                 return f.hasStrengthRatio ? f.strengthRatio : kNaN;
                               });
                             }))
      .def_property_readonly("face_fracture_angle", whenLoaded([](const CriterionPart& p) {
                               return perFace<float>(p.plyCount(), [&](int ply, int face) {
                                 const FaceFailure& f = p.criterion().faces(ply, face);
                                 return f.found && f.mode == FailureMode::MatrixC ? f.fractureAngle : kNaN;
                               });
                             }))
      .def_property_readonly("factor", whenLoaded([](const CriterionPart& p) {
                               return perPly<float>(p.plyCount(), [&](int ply) {
                                 const PlyFailure& f = p.criterion().plies(ply);
                                 return f.found ? f.factor : kNaN;
                               });
                             }))
      .def_property_readonly("face", whenLoaded([](const CriterionPart& p) {
                               return perPly<int>(p.plyCount(), [&](int ply) {
                                 const PlyFailure& f = p.criterion().plies(ply);
                                 // An integer array has no NaN, so 0 stands for no failure; real
                                 // faces are 1 and 2.
                                 return f.found ? f.face : 0;
                               });
                             }))
      .def_property_readonly("mode", whenLoaded([](const CriterionPart& p) {
                               std::vector<std::string> words;
                               for (int ply = 1; ply <= p.plyCount(); ++ply) {
                                 const PlyFailure& f = p.criterion().plies(ply);
                                 words.emplace_back(f.found ? wording::modeKeyword(f.mode) : "");
                               }
                               return modeArray(words, {p.plyCount()});
                             }))
      .def_property_readonly("strength_ratio", whenLoaded([](const CriterionPart& p) {
                               return perPly<float>(p.plyCount(), [&](int ply) {
                                 const PlyFailure& f = p.criterion().plies(ply);
                                 return f.hasStrengthRatio ? f.strengthRatio : kNaN;
                               });
                             }))
      .def_property_readonly("first_ply", whenLoaded([](const CriterionPart& p) {
                               return std::string(firstPlyStatusName(p.criterion().firstPly));
                             }))
      .def_property_readonly("first_ply_factor",
                             [](const CriterionPart& p) {
                               const auto& c = p.criterion();
                               // A plain float in every case: NaN without a load and for each
                               // status other than Found, so callers can compare it without
                               // testing for None.
                               return p.report->loaded && c.firstPly == laminate::FirstPlyStatus::Found
                                          ? c.firstPlyFactor
                                          : kNaN;
                             })
      .def_property_readonly("first_plies",
                             [](const CriterionPart& p) {
                               // An empty tuple, not None, without a load, so that Python code can
                               // loop over it directly.
                               return p.report->loaded ? plyTuple(p.criterion().firstPlies) : py::tuple();
                             })
      .def_property_readonly("first_ply_mode",
                             [](const CriterionPart& p) -> py::object {
                               const auto& c = p.criterion();
                               if (!p.report->loaded || c.firstPly != laminate::FirstPlyStatus::Found)
                                 return py::none();
                               return py::str(std::string(wording::modeKeyword(c.firstPlyMode)));
                             })
      .def("__repr__", [](const CriterionPart& p) {
        return "<plyfail.CriterionReport " + std::string(criterionWord(p.criterion().criterion)) + ", " +
               std::to_string(p.plyCount()) + " plies>";
      });

  py::class_<LaminateReport> reportClass(m, "LaminateReport", docs::kLaminateReport);
  bindValue(reportClass);
  reportClass.def("to_pandas", &reportFrame, docs::kLaminateReportToPandas)
      .def_property_readonly("ply_count", &LaminateReport::plyCount)
      .def_property_readonly("z",
                             [](const LaminateReport& r) {
                               // A stack of n plies has n + 1 interfaces: 4 plies give z(1) to
                               // z(5), stored at indices 0 to 4, and ply k lies between indices k
                               // - 1 and k.
                               py::array_t<float> array(py::ssize_t{r.plyCount() + 1});
                               float* out = array.mutable_data();
                               for (int k = 1; k <= r.plyCount() + 1; ++k) *out++ = r.report->z(k);
                               return array;
                             })
      .def_property_readonly("A", [](const LaminateReport& r) { return block(r.report->abd, 1, 1, 3); })
      .def_property_readonly("B", [](const LaminateReport& r) { return block(r.report->abd, 1, 4, 3); })
      .def_property_readonly("D", [](const LaminateReport& r) { return block(r.report->abd, 4, 4, 3); })
      .def_property_readonly("abd", [](const LaminateReport& r) { return block(r.report->abd, 1, 1, 6); })
      .def_property_readonly("abd_inverse",
                             [](const LaminateReport& r) { return block(r.report->abdInverse, 1, 1, 6); })
      .def_property_readonly("in_plane", [](const LaminateReport& r) { return constants(r.report->inPlane); })
      .def_property_readonly("flexural",
                             [](const LaminateReport& r) { return constants(r.report->flexural); })
      .def_property_readonly("thermal_expansion",
                             [](const LaminateReport& r) { return vector6(r.report->thermalExpansion); })
      .def_property_readonly("moisture_expansion",
                             [](const LaminateReport& r) { return vector6(r.report->moistureExpansion); })
      .def_property_readonly("delta_t", [](const LaminateReport& r) { return r.report->deltaT; })
      .def_property_readonly("delta_m", [](const LaminateReport& r) { return r.report->deltaM; })
      .def_property_readonly("thermal_resultants",
                             [](const LaminateReport& r) { return vector6(r.report->thermalResultants); })
      .def_property_readonly("moisture_resultants",
                             [](const LaminateReport& r) { return vector6(r.report->moistureResultants); })
      .def_property_readonly(
          "residual_stress",
          [](const LaminateReport& r) { return stresses(r.report->residualStress, r.plyCount()); })
      .def_property_readonly("load",
                             [](const LaminateReport& r) -> py::object {
                               // The loaded flag is tested first here and in the unit properties
                               // below, since their fields describe a reference load and mean
                               // nothing without one.
                               if (!r.report->loaded) return py::none();
                               return vector6(r.report->referenceLoad);
                             })
      .def_property_readonly("unit_midplane",
                             [](const LaminateReport& r) -> py::object {
                               if (!r.report->loaded) return py::none();
                               return vector6(r.report->unitMidplane);
                             })
      .def_property_readonly("unit_stress_xy",
                             [](const LaminateReport& r) -> py::object {
                               if (!r.report->loaded) return py::none();
                               return stresses(r.report->unitStressLaminate, r.plyCount());
                             })
      .def_property_readonly("unit_stress_12",
                             [](const LaminateReport& r) -> py::object {
                               if (!r.report->loaded) return py::none();
                               return stresses(r.report->unitStressMaterial, r.plyCount());
                             })
      .def_property_readonly("unit_strain_xy",
                             [](const LaminateReport& r) -> py::object {
                               if (!r.report->loaded) return py::none();
                               return stresses(r.report->unitStrainLaminate, r.plyCount());
                             })
      .def_property_readonly("unit_strain_12",
                             [](const LaminateReport& r) -> py::object {
                               if (!r.report->loaded) return py::none();
                               return stresses(r.report->unitStrainMaterial, r.plyCount());
                             })
      .def_property_readonly("q",
                             [](const LaminateReport& r) {
                               // One matrix per material, not per ply, for the intact state. The
                               // lambda turns the material-first order of stiffnesses into the
                               // table's row, column, material order.
                               return stiffnesses(r.input->materialCount, [&](int m, int i, int j) {
                                 return r.report->q(i, j, m, StiffnessState::Intact);
                               });
                             })
      .def_property_readonly(
          "qbar",
          [](const LaminateReport& r) {
            // One matrix per ply, so two plies of the same material have an entry each; the ply
            // index moves from first to last place for the table.
            return stiffnesses(r.plyCount(), [&](int k, int i, int j) { return r.report->qBar(i, j, k); });
          })
      .def_property_readonly(
          "criteria",
          [](const LaminateReport& r) {
            py::dict criteria;
            // Only the first criterionCount entries of the report are filled in for this call. The
            // dict keeps the order in which the criteria were asked for.
            for (int k = 0; k < r.report->criterionCount; ++k) {
              const auto index = static_cast<std::size_t>(k);
              // Each part shares the input and the report by pointer, so building the dict copies
              // no tables.
              criteria[py::str(std::string(criterionWord(r.report->criteria[index].criterion)))] =
                  CriterionPart{r.input, r.report, index};
            }
            return criteria;
          })
      .def_property_readonly("buckling",
                             [](const LaminateReport& r) -> py::object {
                               if (!r.buckling) return py::none();
                               return py::cast(*r.buckling);
                             })
      .def("__repr__", [](const LaminateReport& r) {
        std::string criteria;
        for (int k = 0; k < r.report->criterionCount; ++k) {
          // The separator goes before every word but the first, where k is 0, so the list neither
          // starts nor ends with a comma.
          criteria += std::string(k ? ", " : "") +
                      std::string(criterionWord(r.report->criteria[static_cast<std::size_t>(k)].criterion));
        }
        return "<plyfail.LaminateReport " + std::to_string(r.plyCount()) + " plies, " +
               (r.report->loaded ? "loaded" : "no load") + ", " + criteria + ">";
      });

  m.def("laminate_report", &reportFromCall, docs::kLaminateReportFunction);
  m.def("margins", &marginsFromCall, docs::kMargins);
}

}  // namespace plyfail::python
