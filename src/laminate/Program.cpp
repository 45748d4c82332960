#include "laminate/Program.h"

#include <memory>
#include <sstream>

#include "datafiles/SafeSave.h"
#include "laminate/PlateBuckling.h"
#include "laminate/Report.h"
#include "laminate/ReportCsv.h"
#include "laminate/ReportText.h"
#include "laminate/Unanswerable.h"

namespace plyfail::laminate {

std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& s) {
  return readAnalysisInput(options.directory, options.criteria[0], options.stressFreeTemperature,
                           options.serviceTemperature, options.moisture, s);
}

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

  std::optional<PlateBuckling> buckling;
  if (options.plate && report->loaded && report->invertible)
    buckling = plateBuckling(*report, *options.plate);

  // A table on the standard output comes alone, ready for a spreadsheet.
  const bool tableOnStandardOutput = options.csv == "-";
  if (!tableOnStandardOutput) {
    writeReport(out, *report, *input, version, options.language);
    if (buckling) writePlateBuckling(out, *buckling, options.language);
    out.flush();
  }
  if (!report->invertible) {
    err << "plyfail-laminate: the laminate stiffness matrix cannot be inverted (check the material data in '"
        << (options.directory / "PROPERTY").string() << "')\n";
    return kInputStatus;
  }
  if (options.csv) {
    std::ostringstream table;
    writeCsv(table, *report, *input, buckling ? &*buckling : nullptr);
    if (tableOnStandardOutput) {
      out << table.str();
      out.flush();
      if (!out) return kInputStatus;
    } else {
      const std::filesystem::path path = options.directory / *options.csv;  // an absolute name stays
      if (const auto reason = replaceFile(path, table.str())) {
        err << "plyfail-laminate: cannot write '" << path.string() << "': " << *reason << '\n';
        return kInputStatus;
      }
    }
  }
  return 0;
}

}  // namespace plyfail::laminate
