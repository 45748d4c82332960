/*
 * Computes a carpet plot's numbers for a Python caller and hands them back as arrays or a table.
 * carpetFromCall turns a Laminate or a Material into a starting laminate, checks that the load
 * fits the quantity asked for, sets the conditions on a private copy of the state and computes
 * without the GIL. The result is wrapped in CarpetOutcome, whose array properties are built from
 * the same list of points, so that entry i of each belongs to one mix.
 */
#include "CarpetBinding.h"

#include <pybind11/numpy.h>

#include <array>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Arguments.h"
#include "Arrays.h"
#include "Docstrings.h"
#include "Frames.h"
#include "Inputs.h"
#include "ValueBytes.h"
#include "Version.h"
#include "laminate/Carpet.h"
#include "model/Defaults.h"
#include "wording/NumberText.h"

namespace plyfail::python {

namespace py = pybind11;

namespace {

// A type of this namespace around the library's Carpet, so that argument-dependent lookup finds
// the members() beside it.
struct CarpetOutcome {
  laminate::Carpet carpet;
};

template <class Archive, ValueOf<CarpetOutcome> Self>
void members(Archive& a, Self& o) {
  // auto& takes its constness from Self. A member of Carpet that is not listed below is missing
  // from a pickle.
  auto& c = o.carpet;
  a(c.quantity, c.material, c.thickness, c.criterion, c.load, c.points, c.own);
}

// The input of the carpet: a Laminate as the data files would give it (its
// ply 1's material, its thickness, its own shares), or a Material with the
// laminate's thickness H, by default that of [0/45/-45/90]s of its plies.
LaminateData carpetLaminate(py::handle given, py::handle thickness) {
  if (py::isinstance<LaminateData>(given)) {
    if (thickness && !thickness.is_none())
      raiseTypeError("thickness: a Laminate has its own; give it for a Material only");
    return given.cast<const LaminateData&>();
  }
  if (!py::isinstance<MaterialData>(given))
    raiseTypeError("material: give a plyfail.Material or a plyfail.Laminate, not " + typeName(given));
  const MaterialData& material = given.cast<const MaterialData&>();
  std::vector<StackEntry> half;
  // Four angles, mirrored by the symmetric flag below, make 8 plies: with plies of 0.125 the
  // default H is 1.0.
  for (const double angle : {0.0, 45.0, -45.0, 90.0}) half.emplace_back(material, angle);
  LaminateData laminate = checkedLaminate(half, {1.0, 1.0, 1.0}, true, std::nullopt);
  if (thickness && !thickness.is_none()) {
    const float h = checkedReal("thickness", realArgument("thickness", thickness));
    // Tested on the float that is stored, and written with ! so that a NaN would be refused along
    // with 0 and negative values.
    if (!(h > 0.0f))
      throw std::invalid_argument("thickness: " + wording::shortNumber(h) + " is not positive");
    // The state is held by a shared pointer, so it is copied before H is set and the copy put in
    // its place. Only totalThickness changes; the plies keep their own thicknesses, whose sum need
    // not be H any more.
    auto input = std::make_shared<AnalysisState>(*laminate.input);
    input->totalThickness = h;
    laminate.input = std::move(input);
  }
  return laminate;
}

// carpet(material, quantity, load=None, *, thickness=None,
// criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0,
// moisture=0.0, puck_slopes=(0.30, 0.25))
constexpr std::array<Parameter, 9> kCarpetParameters = {{{"material", true},
                                                         {"quantity", true},
                                                         {"load"},
                                                         {"thickness"},
                                                         {"criterion"},
                                                         {"stress_free_temperature"},
                                                         {"service_temperature"},
                                                         {"moisture"},
                                                         {"puck_slopes"}}};

CarpetOutcome carpetFromCall(const py::args& args, const py::kwargs& kwargs) {
  const CallArguments a("carpet()", kCarpetParameters, 3, args, kwargs);
  const LaminateData laminate = carpetLaminate(a["material"], a["thickness"]);
  const std::string word = a.text("quantity");
  const auto quantity = laminate::carpetQuantityFromWord(word);
  if (!quantity)
    throw std::invalid_argument("quantity: '" + word + "' is not one of Ex Ey Gxy nuxy first-ply");
  const bool firstPly = *quantity == laminate::CarpetQuantity::FirstPly;
  const bool loaded = a["load"] && !a["load"].is_none();
  // First-ply and a load go together: first-ply without one raises, and so does Ex with one,
  // rather than ignoring it.
  if (firstPly && !loaded) throw std::invalid_argument("load: the first-ply carpet needs a reference load");
  if (!firstPly && loaded) throw std::invalid_argument("load: the carpet of " + word + " takes no load");
  checkTemperaturePair(a);
  Conditions c;
  c.criterion = criterionNamed(a.text("criterion", std::string(defaults::kCriterionWord)));
  c.puckSlopes = puckSlopesArgument(a["puck_slopes"]);
  c.stressFreeTemperature = checkedReal("stress_free_temperature", a.real("stress_free_temperature"));
  c.serviceTemperature = checkedReal("service_temperature", a.real("service_temperature"));
  c.moisture = checkedReal("moisture", a.real("moisture"));
  // computeCarpet is given a load for every quantity; the stiffness quantities pass these zeros.
  c.load.fill(0.0f);
  if (loaded) c.load = referenceLoad(a["load"]);
  // A given Laminate shares its state with this call, so the conditions go into a copy; writing to
  // the original would change the caller's object.
  const auto input = std::make_unique<AnalysisState>(*laminate.input);
  applyConditions(c, *input);
  CarpetOutcome outcome;
  {
    // The inner scope ends the release before the isinstance check below, which needs the GIL.
    py::gil_scoped_release released;
    outcome.carpet = laminate::computeCarpet(*input, *quantity, c.load, c.criterion);
  }
  // A Material's stand-in stack is no laminate of the user's own.
  if (!py::isinstance<LaminateData>(a["material"])) outcome.carpet.own.reset();
  return outcome;
}

// plyfail-laminate --carpet's CSV table.
py::object carpetFrame(const CarpetOutcome& o) {
  std::ostringstream csv;
  laminate::writeCarpetCsv(csv, o.carpet, kVersion);
  return dataFrameFromCsv(csv.str());
}

// Value follows from the function's return type: the shares come out as int arrays, valueOrNaN as
// double. Each access builds a new array, so writing to it leaves the carpet as it was.
template <class Value>
py::array_t<Value> pointColumn(const CarpetOutcome& o, Value (*value)(const laminate::CarpetPoint&)) {
  return column<Value>(o.carpet.points, value);
}

int share0(const laminate::CarpetPoint& p) { return p.share0; }
int share45(const laminate::CarpetPoint& p) { return p.share45; }
int share90(const laminate::CarpetPoint& p) { return p.share90; }
// A mix without a value keeps its row as NaN; dropping it would shift the values against the share
// arrays.
double valueOrNaN(const laminate::CarpetPoint& p) {
  return p.found ? p.value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void bindCarpet(py::module_& m) {
  py::class_<CarpetOutcome> carpetClass(m, "Carpet", docs::kCarpet);
  bindValue(carpetClass);
  carpetClass.def("to_pandas", &carpetFrame, docs::kCarpetToPandas)
      .def_property_readonly(
          "quantity",
          [](const CarpetOutcome& o) { return std::string(laminate::carpetWord(o.carpet.quantity)); })
      .def_property_readonly("share_0", [](const CarpetOutcome& o) { return pointColumn(o, &share0); })
      .def_property_readonly("share_45", [](const CarpetOutcome& o) { return pointColumn(o, &share45); })
      .def_property_readonly("share_90", [](const CarpetOutcome& o) { return pointColumn(o, &share90); })
      .def_property_readonly("value", [](const CarpetOutcome& o) { return pointColumn(o, &valueOrNaN); })
      .def_property_readonly("thickness", [](const CarpetOutcome& o) { return o.carpet.thickness; })
      .def("__len__", [](const CarpetOutcome& o) { return o.carpet.points.size(); })
      .def("__repr__", [](const CarpetOutcome& o) {
        return "<plyfail.Carpet of " + std::string(laminate::carpetWord(o.carpet.quantity)) + ", " +
               std::to_string(o.carpet.points.size()) + " mixes>";
      });
  m.def("carpet", &carpetFromCall, docs::kCarpetFunction);
}

}  // namespace plyfail::python
