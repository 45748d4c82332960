#include "design/Program.h"

#include <optional>
#include <sstream>
#include <string>

#include "datafiles/SafeSave.h"
#include "design/LaminateFile.h"
#include "design/Outputs.h"
#include "design/PartRun.h"
#include "design/ProblemSetup.h"
#include "design/ProgressLine.h"
#include "design/Report.h"
#include "design/Table.h"
#include "search/Choice.h"
#include "search/Design.h"

namespace plyfail::design {

namespace {

// The stop flag and, with --progress, the display, for the search to use.
void watchSearch(SearchControl& control, const Options& options, std::ostream& err) {
  control.interrupt = options.interrupt;
  if (options.showProgress) {
    control.progress = [&err, &options](const Progress& p) { showProgress(err, p, options.language); };
  }
}

// The merged parts' result, or a search of its own; nothing when a part
// cannot be used.
std::optional<Result> searchResult(const Problem& problem, const SearchControl& control,
                                   const Options& options, std::ostream& err) {
  if (!options.merge.empty()) return mergeNamedParts(problem, control, options.merge, err);
  return design(problem, control);
}

// A stop asked for before the outputs are written is honoured, even once
// the search has finished: the status says so and LAMINATE is not
// replaced. One that comes while they are written is too late.
void honourLateStop(Result& result, const Options& options) {
  if (const int signal = stopSignal(options); signal != 0 && result.status != Status::Interrupted) {
    // Asked after the search had settled what it claims: the claims stand,
    // the run ends as interrupted.
    result.status = Status::Interrupted;
    result.signal = signal;
  }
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

// The report and the table, formed in full, then the files replaced and
// the standard output written; on a failure, what was formed is still
// printed and the status says so.
class Delivery {
 public:
  Delivery(const Problem& problem, const SearchControl& control, const Options& options,
           const OutputFiles& files, const Result& result, std::string_view version, std::ostream& out,
           std::ostream& err);
  [[nodiscard]] std::optional<int> saveTable();
  [[nodiscard]] std::optional<int> saveLaminate();
  [[nodiscard]] int print();

 private:
  void printFormed();
  int refuse(const std::filesystem::path& file, const std::string& reason);

  const Problem& problem_;
  const Options& options_;
  const Result& result_;
  const OutputFiles& files_;
  std::ostream& out_;
  std::ostream& err_;
  std::ostringstream report_;
  std::ostringstream table_;
};

Delivery::Delivery(const Problem& problem, const SearchControl& control, const Options& options,
                   const OutputFiles& files, const Result& result, std::string_view version,
                   std::ostream& out, std::ostream& err)
    : problem_(problem), options_(options), result_(result), files_(files), out_(out), err_(err) {
  writeReport(report_, problem, control, result, options.language);
  if (options.csv) writeCsv(table_, problem, result, version);
}

void Delivery::printFormed() {
  out_ << report_.str();
  if (files_.csvToStandardOutput) out_ << table_.str();
}

int Delivery::refuse(const std::filesystem::path& file, const std::string& reason) {
  err_ << "plyfail-design: cannot write '" << file.string() << "': " << reason << '\n';
  return kInputStatus;
}

std::optional<int> Delivery::saveTable() {
  if (!files_.csvFile) return std::nullopt;
  const auto reason = replaceFile(files_.csvPath, table_.str());
  if (!reason) return std::nullopt;
  out_ << report_.str();
  const int status = refuse(files_.csvPath, *reason);
  if (files_.laminate) err_ << "plyfail-design: LAMINATE left as it was\n";
  return status;
}

// The chosen laminate into LAMINATE, and the report's sentence on it.
std::optional<int> Delivery::saveLaminate() {
  if (!files_.laminate) return std::nullopt;
  const Choice choice = chooseLaminate(result_, options_.rank);
  if (choice.kind == ChoiceKind::FewerListed) {
    printFormed();
    const std::size_t listed = result_.laminates.size();
    err_ << "plyfail-design: --rank " << options_.rank << ": only " << listed
         << (listed == 1 ? " laminate is" : " laminates are") << " listed; LAMINATE left as it was\n";
    return kInputStatus;
  }
  if (choice.chosen()) {
    const std::string content = laminateContent(result_.laminates[choice.index], problem_.material);
    if (const auto reason = replaceFile(files_.laminatePath, content)) {
      printFormed();
      return refuse(files_.laminatePath, *reason);
    }
  }
  report_ << '\n' << laminateSentence(choice, result_, options_.language) << '\n';
  return std::nullopt;
}

// The report, or the table in its place with --csv -.
int Delivery::print() {
  out_ << (files_.csvToStandardOutput ? table_.str() : report_.str());
  out_.flush();
  if (!out_) {
    err_ << "plyfail-design: cannot write the standard output\n";
    return kInputStatus;
  }
  return statusOf(result_);
}

}  // namespace

int runDesign(Problem problem, SearchControl control, const Options& options, std::ostream& out,
              std::ostream& err, std::string_view version) {
  if (const auto refused = setUpProblem(problem, control, options, err)) return *refused;
  // Every output is checked before the search, and before any is written.
  const OutputFiles files(options);
  if (const auto refused = files.refusal(options, err)) return *refused;
  watchSearch(control, options, err);
  if (options.part) return runPart(problem, control, options, out, err);
  std::optional<Result> result = searchResult(problem, control, options, err);
  if (!result) return kInputStatus;
  if (options.showProgress) clearProgress(err);
  honourLateStop(*result, options);
  // No factor that is not a failure load is printed as one.
  if (const auto reason = unansweredCase(*result)) {
    err << "plyfail-design: " << *reason << "\nTry 'plyfail-design --help' for more information.\n";
    return kUsageStatus;
  }
  Delivery delivery(problem, control, options, files, *result, version, out, err);
  if (const auto failed = delivery.saveTable()) return *failed;
  if (const auto failed = delivery.saveLaminate()) return *failed;
  return delivery.print();
}

}  // namespace plyfail::design
