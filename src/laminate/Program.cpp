#include "laminate/Program.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "laminate/Report.h"
#include "laminate/ReportCsv.h"
#include "laminate/ReportText.h"
#include "model/PhysicalChecks.h"

namespace plyfail::laminate {

std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& s) {
  return readAnalysisInput(options.directory, options.criteria[0], options.stressFreeTemperature,
                           options.serviceTemperature, options.moisture, s);
}

namespace {

bool allFinite(const float* values, std::size_t count) {
  return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}
template <class Array>
bool allFinite(const Array& a) {
  return allFinite(a.data(), static_cast<std::size_t>(Array::size));
}

// What in the report single precision could not hold, so that no nan, inf
// or stand-in for "no failure" reaches a table: the values of the data
// files and options are each within range (model/PhysicalChecks.h), but
// their products can still overflow.
std::optional<std::string> unanswerable(const Report& r, const AnalysisState& input) {
  const char* const beyond =
      " is beyond single precision: the properties, thicknesses, temperatures or moisture are too large "
      "together for the analysis";
  if (!allFinite(r.abd)) return std::string("the laminate stiffness [A B; B D]") + beyond;
  if (!r.invertible) return std::nullopt;  // reported on its own
  if (!allFinite(r.abdInverse) || !allFinite(r.thermalExpansion) || !allFinite(r.moistureExpansion)) {
    return std::string("the inverse of the laminate stiffness") + beyond;
  }
  for (const EngineeringConstants& c : {r.inPlane, r.flexural}) {
    const std::array<float, 5> constants{c.Ex, c.Ey, c.Gxy, c.nuxy, c.nuyx};
    if (!allFinite(constants.data(), constants.size()))
      return std::string("an engineering constant") + beyond;
  }
  if (!allFinite(r.thermalResultants) || !allFinite(r.moistureResultants) || !allFinite(r.residualStress))
    return std::string("a residual stress") + beyond;
  if (!r.loaded) return std::nullopt;
  if (!allFinite(r.unitMidplane) || !allFinite(r.unitStressLaminate) || !allFinite(r.unitStressMaterial))
    return std::string("a stress under the reference load") + beyond;
  for (int k = 0; k < r.criterionCount; ++k) {
    const CriterionReport& c = r.criteria[static_cast<std::size_t>(k)];
    if (c.firstPly == FirstPlyStatus::NoFailure ||
        (c.firstPly == FirstPlyStatus::Found && !isFailureFactor(c.firstPlyFactor))) {
      return std::string(kNoFiniteFailure);
    }
    for (int ply = 1; ply <= input.plyCount; ++ply) {
      for (int face = 1; face <= 2; ++face) {
        const FaceFailure& f = c.faces(ply, face);
        if ((f.found && !isFailureFactor(f.factor)) ||
            (f.hasStrengthRatio && !isFailureFactor(f.strengthRatio)))
          return "ply " + std::to_string(ply) + ": " + kNoFiniteFailure;
        if (!std::isfinite(c.residualIndex(ply, face))) return std::string("a failure index") + beyond;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

int runLaminate(const Options& options, std::ostream& out, std::ostream& err, std::string_view version) {
  // Two analysis states and the report are tens of kilobytes each: on the heap.
  const auto input = std::make_unique<AnalysisState>();
  if (const auto refusal = readInput(options, *input)) {
    err << "plyfail-laminate: cannot use the data file '" << (options.directory / refusal->file).string()
        << "': " << refusal->reason << '\n';
    return kInputStatus;
  }
  const auto work = std::make_unique<AnalysisState>();
  const auto report = std::make_unique<Report>();
  computeReport(*input, options.load ? &*options.load : nullptr, options.criteria.data(),
                options.criterionCount, *work, *report);
  if (const auto reason = unanswerable(*report, *input)) {
    err << "plyfail-laminate: cannot analyse this laminate: " << *reason << '\n';
    return kInputStatus;
  }

  // A table on the standard output comes alone, ready for a spreadsheet.
  const bool tableOnStandardOutput = options.csv == "-";
  if (!tableOnStandardOutput) {
    writeReport(out, *report, *input, version, options.language);
    out.flush();
  }
  if (!report->invertible) {
    err << "plyfail-laminate: the laminate stiffness matrix cannot be inverted (check the material data in '"
        << (options.directory / "PROPERTY").string() << "')\n";
    return kInputStatus;
  }
  if (options.csv) {
    std::ostringstream table;
    writeCsv(table, *report, *input);
    if (tableOnStandardOutput) {
      out << table.str();
      out.flush();
      if (!out) return kInputStatus;
    } else {
      const std::filesystem::path path = options.directory / *options.csv;  // an absolute name stays
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << table.str();
      file.close();
      if (!file) {
        err << "plyfail-laminate: cannot write '" << path.string() << "'\n";
        return kInputStatus;
      }
    }
  }
  return 0;
}

}  // namespace plyfail::laminate
