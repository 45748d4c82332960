#include "design/Program.h"

#include <fstream>
#include <sstream>

#include "datafiles/DataFiles.h"
#include "datafiles/FileWriters.h"
#include "design/Design.h"
#include "textio/FatalIoError.h"

namespace plyfail::design {

namespace {

bool writeOutput(const std::filesystem::path& path, bool standardOutput, const std::string& text,
                 std::ostream& out) {
  if (standardOutput) {
    out << text;
    out.flush();
    return static_cast<bool>(out);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

// The winner's stack as LAMINATE, through the dialogue's own save.
void saveLaminate(const std::filesystem::path& directory, const Laminate& l, int material) {
  PlyInts materials;
  PlyReals angles;
  const int n = static_cast<int>(l.stack.size());
  for (int k = 1; k <= n; ++k) {
    materials(k) = material;
    angles(k) = l.stack[static_cast<std::size_t>(k - 1)];
  }
  saveStackFile(directory, 'Y', n, materials, angles);
}

// "\r" and the erase-to-end-of-line control: the display overwrites itself.
void showProgress(std::ostream& err, const Progress& p, Language language) {
  const bool en = language == Language::English;
  err << "\r\x1b[K"
      << "plyfail-design: " << p.plies << (en ? " plies, " : " láminas, ")
      << static_cast<int>(100.0 * p.settled) << (en ? " % settled, best " : " % resuelto, mejor ");
  if (p.bestReserve >= 0.0) {
    err << p.bestReserve;
  } else {
    err << '-';
  }
  err << ", " << static_cast<int>(p.seconds) << " s" << std::flush;
}

}  // namespace

int runDesign(Problem problem, const Options& options, std::ostream& out, std::ostream& err,
              std::string_view version) {
  AnalysisState& e = problem.environment;
  if (const auto refusal = readMaterialFiles(options.directory, e)) {
    err << "plyfail-design: cannot use the data file '" << (options.directory / refusal->file).string()
        << "': " << refusal->reason << '\n';
    return kInputStatus;
  }
  e.criterion = options.criterion;
  e.stressFreeTemperature = options.stressFreeTemperature.value_or(0.0f);
  e.serviceTemperature = options.serviceTemperature.value_or(0.0f);
  // As the dialogue computes them.
  e.deltaT = e.serviceTemperature - e.stressFreeTemperature;
  e.deltaM = options.moisture;
  for (float& angle : problem.angles) angle = storedAngle(angle);
  if (const auto reason = checkProblem(problem)) {
    err << "plyfail-design: " << *reason << "\nTry 'plyfail-design --help' for more information.\n";
    return kUsageStatus;
  }

  if (options.showProgress) {
    problem.progress = [&err, &options](const Progress& p) { showProgress(err, p, options.language); };
  }
  const Result result = design(problem);
  if (options.showProgress) err << "\r\x1b[K" << std::flush;

  // No factor that is not a failure load is printed as one.
  if (const auto reason = unansweredCase(result)) {
    err << "plyfail-design: " << *reason << "\nTry 'plyfail-design --help' for more information.\n";
    return kUsageStatus;
  }

  std::ostringstream report;
  writeReport(report, problem, result, options.language);
  const bool winner =
      (result.status == Status::Optimum || result.status == Status::Ranked) && !result.laminates.empty();
  if (options.writeLaminate) {
    const bool en = options.language == Language::English;
    if (!winner) {
      report << '\n'
             << (en ? "LAMINATE not written: no proven winner."
                    : "LAMINATE no se ha escrito: no hay ganador demostrado.")
             << '\n';
    } else {
      try {
        saveLaminate(options.directory, result.laminates.front(), problem.material);
      } catch (const FatalIoError& error) {
        out << report.str();
        err << "plyfail-design: cannot write '" << (options.directory / "LAMINATE").string()
            << "': " << error.what() << '\n';
        return kInputStatus;
      }
      report << '\n'
             << (en ? "LAMINATE now holds laminate 1: plyfail (answering S) and plyfail-envelope analyse it "
                      "as it is."
                    : "LAMINATE contiene ahora el laminado 1: plyfail (respondiendo S) y plyfail-envelope lo "
                      "analizan tal cual.")
             << '\n';
    }
  }
  const bool csvToStandardOutput = options.csv && *options.csv == "-";
  if (!csvToStandardOutput) out << report.str();
  if (options.csv) {
    std::ostringstream table;
    writeCsv(table, problem, result, version);
    const std::filesystem::path path = options.directory / *options.csv;
    if (!writeOutput(path, csvToStandardOutput, table.str(), out)) {
      err << "plyfail-design: cannot write '" << path.string() << "'\n";
      return kInputStatus;
    }
  }
  switch (result.status) {
    case Status::Optimum:
    case Status::Ranked:
      return kOptimumStatus;
    case Status::NoneCarries:
      return kNoneCarriesStatus;
    case Status::TimeLimit:
      return kTimeLimitStatus;
  }
  return kInputStatus;
}

}  // namespace plyfail::design
