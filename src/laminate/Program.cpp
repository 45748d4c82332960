/*
 * Carries one run from parsed options to an exit status. runLaminate reads the input, turns down
 * outputs that would replace a data file, and then takes one of three paths: margins, carpet or
 * the full report. Tables and pictures are built in memory first and go through the local
 * writeOutput in one piece, while the readable reports are streamed straight to out. Messages go
 * to err, apart from the results, so that a table on standard output stays clean.
 */
#include "laminate/Program.h"

#include <memory>
#include <sstream>

#include "datafiles/DataFiles.h"
#include "datafiles/SafeSave.h"
#include "driver/Margins.h"
#include "laminate/BucklingSection.h"
#include "laminate/CarpetSvg.h"
#include "laminate/MarginsText.h"
#include "laminate/Report.h"
#include "laminate/ReportCsv.h"
#include "laminate/ReportText.h"
#include "laminate/Unanswerable.h"

namespace plyfail::laminate {

namespace {

// Writes `text` to `name` in the options' directory ("-": standard output)
// through the one writer; says why not for a file.
bool writeOutput(const Options& options, const std::string& name, const std::string& text, std::ostream& out,
                 std::ostream& err) {
  // The qualification is needed: a plain writeOutput would find this wrapper itself and not the
  // function in the outer namespace.
  const auto reason = plyfail::writeOutput(options.directory, name, text, out);
  // A failure on standard output gives no message but still returns false, so the run ends with
  // kInputStatus.
  if (reason && name != kStandardOutputName)
    err << "plyfail-laminate: cannot write '" << (options.directory / name).string() << "': " << *reason
        << '\n';
  return !reason;
}

int runCarpet(const Options& options, const AnalysisState& input, std::ostream& out, std::ostream& err,
              std::string_view version) {
  // options.carpet must be set, which runLaminate checks. A missing load becomes a default
  // Vector6, which computeCarpet passes on for the first-ply quantity only; of the criteria just
  // the first is used.
  const Carpet carpet =
      computeCarpet(input, *options.carpet, options.load.value_or(Vector6{}), options.criteria[0]);
  if (options.csv) {
    std::ostringstream table;
    writeCarpetCsv(table, carpet, version);
    // The table goes first: if it fails the picture is not attempted, but a table already written
    // stays when the picture fails.
    if (!writeOutput(options, *options.csv, table.str(), out, err)) return kInputStatus;
  }
  if (!writeOutput(options, options.carpetSvg, renderCarpetSvg(carpet, options.language), out, err))
    return kInputStatus;
  return 0;
}

}  // namespace

std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& s) {
  const auto refusal =
      options.stack
          ? readAnalysisInput(options.directory, *options.stack, options.material, options.criteria[0],
                              options.stressFreeTemperature, options.serviceTemperature, options.moisture, s)
          : readAnalysisInput(options.directory, options.criteria[0], options.stressFreeTemperature,
                              options.serviceTemperature, options.moisture, s);
  // Set after the read, so the options' values stand whatever the read put there.
  s.puckSlopes = options.puckSlopes;
  s.discount = options.discount;
  return refusal;
}

namespace {

int runMargins(const Options& options, const AnalysisState& input, std::ostream& out, std::ostream& err,
               std::string_view version) {
  std::optional<std::string> unanswerable;
  const Margins margins =
      computeMargins(input, options.loadCases, options.criteria.data(), options.criterionCount,
                     options.safetyFactor, options.ultimate, unanswerable);
  // Checked before anything is printed, so a refused laminate produces no partial report.
  if (unanswerable) {
    err << "plyfail-laminate: cannot analyse this laminate: " << *unanswerable << '\n';
    return kInputStatus;
  }
  // An empty option also compares unequal to "-", so the text is printed when no table was asked
  // for.
  if (options.csv != "-") {
    writeMargins(out, margins, input, version, options.language);
    out.flush();
  }
  if (!options.csv) return 0;
  std::ostringstream table;
  writeMarginsCsv(table, margins);
  return writeOutput(options, *options.csv, table.str(), out, err) ? 0 : kInputStatus;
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
  // Before anything is printed or written: no output replaces a data file.
  for (const std::string* name :
       {options.csv ? &*options.csv : nullptr, options.carpet ? &options.carpetSvg : nullptr}) {
    // A null name is an output this run does not produce; carpetSvg has a default name and so
    // counts only when a carpet is wanted.
    if (name == nullptr || *name == "-") continue;
    // An absolute name replaces the directory in this join, so it is checked at its own place.
    const std::filesystem::path path = options.directory / *name;
    if (const auto reason = overwritesDataFile(options.directory, path)) {
      err << "plyfail-laminate: cannot write '" << path.string() << "': " << *reason << '\n';
      return kInputStatus;
    }
  }
  // Margins come first: if both are set, the carpet is not drawn.
  if (options.margins) return runMargins(options, *input, out, err, version);
  if (options.carpet) return runCarpet(options, *input, out, err, version);
  const auto work = std::make_unique<AnalysisState>();
  const auto report = std::make_unique<Report>();
  computeReport(*input, options.load ? &*options.load : nullptr, options.criteria.data(),
                options.criterionCount, *work, *report);
  if (const auto reason = unanswerable(*report, *input)) {
    err << "plyfail-laminate: cannot analyse this laminate: " << *reason << '\n';
    return kInputStatus;
  }

  std::optional<BucklingSection> buckling;
  // The section is worked out from the report, so it needs one with a load and an inverted
  // stiffness; otherwise the plate is passed over without a message.
  if (options.plate && report->loaded && report->invertible)
    buckling = bucklingSection(*report, *options.plate);

  // A table on the standard output comes alone, ready for a spreadsheet.
  const bool tableOnStandardOutput = options.csv == "-";
  if (!tableOnStandardOutput) {
    writeReport(out, *report, *input, version, options.language);
    if (buckling) writeBucklingSection(out, *buckling, options.language);
    out.flush();
  }
  // Tested after the text is printed, so the user still sees the report, but no table is written
  // and the status is kInputStatus.
  if (!report->invertible) {
    err << "plyfail-laminate: the laminate stiffness matrix cannot be inverted (check the material data in '"
        << (options.directory / "PROPERTY").string() << "')\n";
    return kInputStatus;
  }
  if (options.csv) {
    std::ostringstream table;
    writeCsv(table, *report, *input, buckling ? &*buckling : nullptr);
    if (!writeOutput(options, *options.csv, table.str(), out, err)) return kInputStatus;
  }
  return 0;
}

}  // namespace plyfail::laminate
