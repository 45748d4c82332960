/*
 * Runs one envelope job in a fixed order: read the data files, check the output paths, analyse the
 * directions, then write the table and the picture. Each stage that fails puts one message on
 * `err` and returns at once, so later stages can rely on the earlier ones. The same AnalysisState,
 * filled once by readInput, feeds the analysis, the reserves and both outputs.
 */
#include "envelope/Program.h"

#include <sstream>

#include "datafiles/DataFiles.h"
#include "datafiles/SafeSave.h"
#include "envelope/Csv.h"
#include "envelope/EnvelopeSvg.h"

namespace plyfail::envelope {

namespace {

std::filesystem::path outputPath(const Options& options, const std::string& name) {
  return options.directory / name;  // an absolute name stays as it is
}

}  // namespace

// With a stack in the options, the overload that takes angles and a material is used; otherwise
// the one without them. The slopes and the discount rule are set even on a refusal, so only the
// returned value tells whether `s` is usable.
std::optional<DataFileRefusal> readInput(const Options& options, AnalysisState& s) {
  const auto refusal =
      options.stack
          ? readAnalysisInput(options.directory, *options.stack, options.material, options.criterion,
                              options.stressFreeTemperature, options.serviceTemperature, options.moisture, s)
          : readAnalysisInput(options.directory, options.criterion, options.stressFreeTemperature,
                              options.serviceTemperature, options.moisture, s);
  s.puckSlopes = options.puckSlopes;
  s.discount = options.discount;
  return refusal;
}

int runEnvelope(const Options& options, std::ostream& out, std::ostream& err, std::string_view version) {
  AnalysisState input;
  if (const auto refusal = readInput(options, input)) {
    err << "plyfail-envelope: cannot use the data file '" << (options.directory / refusal->file).string()
        << "': " << refusal->reason << '\n';
    return kInputStatus;
  }

  // Every output is checked before the analysis, and before any is written.
  for (const std::string* name : {options.csv ? &*options.csv : nullptr, &options.svg}) {
    // The pointer is null when no table was asked for, and "-" means standard output; neither has
    // a file to check.
    if (name == nullptr || *name == "-") continue;
    const std::filesystem::path path = outputPath(options, *name);
    std::optional<std::string> reason = overwritesDataFile(options.directory, path);
    // Asked only when the path is not a data file, so that reason takes precedence in the message.
    if (!reason) reason = cannotReplace(path);
    if (reason) {
      err << "plyfail-envelope: cannot write '" << path.string() << "': " << *reason << '\n';
      return kInputStatus;
    }
  }

  const Envelope envelope = computeEnvelope(input, options.plane, options.directions, options.threads,
                                            options.interrupt, options.progress);
  if (options.interrupt != nullptr) {
    // Tested before the envelope is read, because an interrupted one may lack directions. Signal
    // 2, for example, returns 130.
    if (const int signal = options.interrupt->load(); signal != 0) return 128 + signal;
  }

  if (const auto reason = envelope.unanswered()) {
    err << "plyfail-envelope: cannot analyse " << *reason << '\n';
    return kInputStatus;
  }

  const PlyList& hygrothermal = envelope.hygrothermalPlies();
  if (hygrothermal.count > 0) {
    err << "plyfail-envelope: plies failed under temperature and moisture alone, before any load: "
        << plyListText(hygrothermal, input) << "; every direction starts from the weakened laminate\n";
  }
  // Only a notice: the run goes on and can still return 0.
  if (const int stopped = envelope.stoppedEarlyCount(); stopped > 0) {
    err << "plyfail-envelope: " << stopped << " of " << envelope.directions.size()
        << " directions stopped early (see the status column); they are gaps in the picture\n";
  }

  // Computed once, so the table and the picture show the same reserves.
  const std::vector<LoadReserve> reserves = loadReserves(input, options.plane, options.loads);
  if (options.csv) {
    std::ostringstream table;
    writeCsv(table, envelope, input, version, reserves);
    if (const auto reason = writeOutput(options.directory, *options.csv, table.str(), out)) {
      err << "plyfail-envelope: cannot write '" << outputPath(options, *options.csv).string()
          << "': " << *reason << '\n';
      return kInputStatus;
    }
  }
  // The picture comes after the table, so when both go to standard output the table is first.
  const std::string svg = renderEnvelopeSvg(envelope, input, options.language, reserves);
  if (const auto reason = writeOutput(options.directory, options.svg, svg, out)) {
    err << "plyfail-envelope: cannot write '" << outputPath(options, options.svg).string() << "': " << *reason
        << '\n';
    return kInputStatus;
  }
  return 0;
}

}  // namespace plyfail::envelope
