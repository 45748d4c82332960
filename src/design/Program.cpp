#include "design/Program.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "datafiles/DataFiles.h"
#include "datafiles/FileWriters.h"
#include "design/Outputs.h"
#include "evaluation/Evaluate.h"
#include "model/PhysicalChecks.h"
#include "search/Choice.h"
#include "search/Design.h"
#include "search/PartCheck.h"
#include "textio/FatalIoError.h"
#include "textio/FreeFormWriter.h"

namespace plyfail::design {

namespace {

// The winner's stack as LAMINATE holds it, formed in full before the file
// is touched.
std::string laminateContent(const Laminate& l, int material) {
  PlyInts materials;
  PlyReals angles;
  const int n = static_cast<int>(l.stack.size());
  for (int k = 1; k <= n; ++k) {
    materials(k) = material;
    angles(k) = l.stack[static_cast<std::size_t>(k - 1)];
  }
  std::ostringstream content;
  FreeFormWriter records(content, LineEnding::CRLF);
  writeStackFile(records, content, 'Y', n, materials, angles);
  return content.str();
}

// Whole minutes from ten minutes on, seconds below.
std::string duration(double seconds) {
  if (seconds >= 600.0) return std::to_string(static_cast<long long>(seconds / 60.0)) + " min";
  return std::to_string(static_cast<long long>(seconds)) + " s";
}

// "\r" and the erase-to-end-of-line control: the display overwrites itself.
void showProgress(std::ostream& err, const Progress& p, Language language) {
  const bool en = language == Language::English;
  err << "\r\x1b[K"
      << "plyfail-design: " << p.plies << (en ? " plies, " : " láminas, ") << static_cast<long long>(p.done);
  if (p.total >= 0.0) err << (en ? " of " : " de ") << static_cast<long long>(p.total);
  err << (en ? " settled (" : " resueltos (") << settledPercent(p.settled) << " %), "
      << static_cast<long long>(p.rate) << "/s";
  if (p.secondsLeft >= 0.0)
    err << (en ? ", " : ", quedan ") << duration(p.secondsLeft) << (en ? " left" : "");
  err << (en ? ", best " : ", mejor ");
  if (p.bestReserve >= 0.0) {
    err << p.bestReserve;
  } else {
    err << '-';
  }
  err << ", " << static_cast<int>(p.seconds) << " s" << std::flush;
}

// What became of LAMINATE, as the choice says.
std::string laminateSentence(const Choice& choice, const Result& result, Language language) {
  const bool en = language == Language::English;
  const std::string k = std::to_string(choice.index + 1);
  const std::string n = std::to_string(result.plies);
  switch (choice.kind) {
    case ChoiceKind::Proven:
      return en ? "LAMINATE now holds laminate " + k +
                      ": plyfail (answering S) and plyfail-envelope analyse it as it is."
                : "LAMINATE contiene ahora el laminado " + k +
                      ": plyfail (respondiendo S) y plyfail-envelope lo analizan tal cual.";
    case ChoiceKind::FewestCount:
      return en ? "LAMINATE now holds laminate " + k + " of the best found: its ply count (" + n +
                      ") is proven the fewest, its rank among the " + n + "-ply stacks is not."
                : "LAMINATE contiene ahora el laminado " + k +
                      " de los mejores encontrados: está demostrado que su número de láminas (" + n +
                      ") es el mínimo, no su puesto entre los laminados de " + n + " láminas.";
    case ChoiceKind::Carrying: {
      const std::string plies = std::to_string(result.laminates[choice.index].stack.size());
      return en ? "LAMINATE now holds laminate " + k + " of the best found: it carries every case; " +
                      "neither its ply count (" + plies + ") nor its rank is proven the best."
                : "LAMINATE contiene ahora el laminado " + k +
                      " de los mejores encontrados: resiste todos los casos; no está demostrado que su " +
                      "número de láminas (" + plies + ") ni su puesto sean los mejores.";
    }
    case ChoiceKind::Interrupted:
      return en ? "LAMINATE not written: the search was interrupted."
                : "LAMINATE no se ha escrito: la búsqueda se ha interrumpido.";
    case ChoiceKind::DoesNotCarry:
      return en ? "LAMINATE not written: laminate " + k + " does not carry every case."
                : "LAMINATE no se ha escrito: el laminado " + k + " no resiste todos los casos.";
    case ChoiceKind::NoWinner:
    case ChoiceKind::FewerListed:
      break;
  }
  if (result.status == Status::TimeLimit)
    return en ? "LAMINATE not written: no stack found so far carries every case."
              : "LAMINATE no se ha escrito: ningún laminado encontrado hasta ahora resiste todos los casos.";
  return en ? "LAMINATE not written: no proven winner."
            : "LAMINATE no se ha escrito: no hay ganador demostrado.";
}

int statusOf(const Result& result) {
  switch (result.status) {
    case Status::Optimum:
    case Status::Ranked:
      return kOptimumStatus;
    case Status::NoneCarries:
      return kNoneCarriesStatus;
    case Status::TimeLimit:
    case Status::Undecided:  // as a search stopped before its end: not everything is settled
      return kTimeLimitStatus;
    case Status::Interrupted:
      return 128 + result.signal;
  }
  return kInputStatus;
}

}  // namespace

int runDesign(Problem problem, SearchControl control, const Options& options, std::ostream& out,
              std::ostream& err, std::string_view version) {
  AnalysisState& e = problem.environment;
  if (const auto refusal = readMaterialFiles(options.directory, e)) {
    err << "plyfail-design: cannot use the data file '" << (options.directory / refusal->file).string()
        << "': " << refusal->reason << '\n';
    return kInputStatus;
  }
  e.criterion = options.criterion;
  e.puckSlopes = options.puckSlopes;
  e.discount = options.discount;
  e.stressFreeTemperature = options.stressFreeTemperature.value_or(0.0f);
  e.serviceTemperature = options.serviceTemperature.value_or(0.0f);
  // As the dialogue computes them.
  e.deltaT = e.serviceTemperature - e.stressFreeTemperature;
  e.deltaM = options.moisture;
  for (float& angle : problem.angles) angle = storedAngle(angle);
  for (float& angle : problem.surface) angle = storedAngle(angle);
  if (const auto reason = checkSearch(problem, control)) {
    err << "plyfail-design: " << *reason << "\nTry 'plyfail-design --help' for more information.\n";
    return kUsageStatus;
  }

  // Every output is checked before the search, and before any is written:
  // a wrong path costs no search and leaves every file as it was.
  const bool csvToStandardOutput = options.csv && *options.csv == "-";
  const std::filesystem::path csvPath =
      options.csv ? options.directory / *options.csv : std::filesystem::path();
  const std::filesystem::path laminatePath = options.directory / "LAMINATE";
  std::vector<std::filesystem::path> outputs;
  if (options.csv && !csvToStandardOutput) outputs.push_back(csvPath);
  if (options.writeLaminate) outputs.push_back(laminatePath);
  if (options.csv && !csvToStandardOutput) {
    if (const auto reason = overwritesDataFile(options.directory, csvPath)) {
      err << "plyfail-design: cannot write '" << csvPath.string() << "': " << *reason << '\n';
      return kInputStatus;
    }
  }
  for (const std::filesystem::path& output : outputs) {
    if (const auto reason = cannotWrite(output)) {
      err << "plyfail-design: cannot write '" << output.string() << "': " << *reason << '\n';
      return kInputStatus;
    }
  }

  control.interrupt = options.interrupt;
  if (options.showProgress) {
    control.progress = [&err, &options](const Progress& p) { showProgress(err, p, options.language); };
  }
  // A stop asked for before the outputs are written is honoured, even once
  // the search has finished: the status says so and LAMINATE is not
  // replaced. One that comes while they are written is too late.
  const auto stopSignal = [&options] { return options.interrupt != nullptr ? options.interrupt->load() : 0; };
  if (options.part) {
    const PartResult part = designPart(problem, control, options.part->first, options.part->second);
    const int signal = stopSignal();
    if (options.showProgress) err << "\r\x1b[K" << std::flush;
    writePart(out, part);
    out.flush();
    if (!out) {
      err << "plyfail-design: cannot write the part to the standard output\n";
      return kInputStatus;
    }
    if (signal != 0) return 128 + signal;
    const bool complete = std::all_of(part.levels.begin(), part.levels.end(),
                                      [](const PartLevel& level) { return level.complete; });
    return complete ? kOptimumStatus : kTimeLimitStatus;
  }
  std::optional<Result> merged;
  if (!options.merge.empty()) {
    std::vector<PartResult> parts;
    for (const std::string& name : options.merge) {
      // Only a regular file (or the standard input) is read, and only as
      // much of it as a part of this problem can be.
      std::istringstream file;
      if (name != "-") {
        FileContent read = readRegularFile(name, largestPart(control));
        if (!read.content) {
          err << "plyfail-design: cannot use the part '" << name << "': " << read.reason << '\n';
          return kInputStatus;
        }
        file.str(std::move(*read.content));
      }
      try {
        parts.push_back(readCheckedPart(name == "-" ? std::cin : file, problem, control));
      } catch (const std::runtime_error& wrong) {
        err << "plyfail-design: cannot use the part '" << name << "': " << wrong.what() << '\n';
        return kInputStatus;
      }
    }
    try {
      merged = mergeParts(problem, control, parts);
    } catch (const std::invalid_argument& wrong) {
      err << "plyfail-design: --merge: " << wrong.what() << '\n';
      return kInputStatus;
    }
  }
  Result result = merged ? *merged : design(problem, control);
  if (options.showProgress) err << "\r\x1b[K" << std::flush;
  if (const int signal = stopSignal(); signal != 0 && result.status != Status::Interrupted) {
    // Asked after the search had settled what it claims: the claims stand,
    // the run ends as interrupted.
    result.status = Status::Interrupted;
    result.signal = signal;
  }

  // No factor that is not a failure load is printed as one.
  if (const auto reason = unansweredCase(result)) {
    err << "plyfail-design: " << *reason << "\nTry 'plyfail-design --help' for more information.\n";
    return kUsageStatus;
  }

  std::ostringstream report;
  writeReport(report, problem, control, result, options.language);

  std::ostringstream table;
  if (options.csv) writeCsv(table, problem, result, version);
  if (options.csv && !csvToStandardOutput) {
    if (const auto reason = replaceFile(csvPath, table.str())) {
      out << report.str();
      err << "plyfail-design: cannot write '" << csvPath.string() << "': " << *reason << '\n';
      if (options.writeLaminate) err << "plyfail-design: LAMINATE left as it was\n";
      return kInputStatus;
    }
  }

  if (options.writeLaminate) {
    const Choice choice = chooseLaminate(result, options.rank);
    if (choice.kind == ChoiceKind::FewerListed) {
      out << report.str();
      if (csvToStandardOutput) out << table.str();
      const std::size_t listed = result.laminates.size();
      err << "plyfail-design: --rank " << options.rank << ": only " << listed
          << (listed == 1 ? " laminate is" : " laminates are") << " listed; LAMINATE left as it was\n";
      return kInputStatus;
    }
    if (choice.chosen()) {
      if (const auto reason =
              replaceFile(laminatePath, laminateContent(result.laminates[choice.index], problem.material))) {
        out << report.str();
        if (csvToStandardOutput) out << table.str();
        err << "plyfail-design: cannot write '" << laminatePath.string() << "': " << *reason << '\n';
        return kInputStatus;
      }
    }
    report << '\n' << laminateSentence(choice, result, options.language) << '\n';
  }
  if (csvToStandardOutput) {
    out << table.str();
  } else {
    out << report.str();
  }
  out.flush();
  if (!out) {
    err << "plyfail-design: cannot write the standard output\n";
    return kInputStatus;
  }
  return statusOf(result);
}

}  // namespace plyfail::design
