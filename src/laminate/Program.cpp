#include "laminate/Program.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "driver/Margins.h"
#include "laminate/MarginsText.h"
#include "laminate/PlateBuckling.h"
#include "laminate/Report.h"
#include "laminate/ReportCsv.h"
#include "laminate/ReportText.h"
#include "laminate/Unanswerable.h"

namespace plyfail::laminate {

std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& s) {
  const auto refusal =
      options.stack
          ? readAnalysisInput(options.directory, *options.stack, options.material, options.criteria[0],
                              options.stressFreeTemperature, options.serviceTemperature, options.moisture, s)
          : readAnalysisInput(options.directory, options.criteria[0], options.stressFreeTemperature,
                              options.serviceTemperature, options.moisture, s);
  s.puckSlopes = options.puckSlopes;
  s.discount = options.discount;
  return refusal;
}

namespace {

// The table, on the standard output ("-") or in a file of the -C directory.
int writeTable(const Options& options, const std::string& table, std::ostream& out, std::ostream& err) {
  if (*options.csv == "-") {
    out << table;
    out.flush();
    return out ? 0 : kInputStatus;
  }
  const std::filesystem::path path = options.directory / *options.csv;  // an absolute name stays
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << table;
  file.close();
  if (file) return 0;
  err << "plyfail-laminate: cannot write '" << path.string() << "'\n";
  return kInputStatus;
}

int runMargins(const Options& options, const AnalysisState& input, std::ostream& out, std::ostream& err,
               std::string_view version) {
  std::optional<std::string> unanswerable;
  const Margins margins =
      computeMargins(input, options.loadCases, options.criteria.data(), options.criterionCount,
                     options.safetyFactor, options.ultimate, unanswerable);
  if (unanswerable) {
    err << "plyfail-laminate: cannot analyse this laminate: " << *unanswerable << '\n';
    return kInputStatus;
  }
  if (options.csv != "-") {
    writeMargins(out, margins, input, version, options.language);
    out.flush();
  }
  if (!options.csv) return 0;
  std::ostringstream table;
  writeMarginsCsv(table, margins);
  return writeTable(options, table.str(), out, err);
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
  if (options.margins) return runMargins(options, *input, out, err, version);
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
    if (const int status = writeTable(options, table.str(), out, err); status != 0) return status;
  }
  return 0;
}

}  // namespace plyfail::laminate
