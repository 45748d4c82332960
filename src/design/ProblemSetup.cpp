/*
 * Completes the problem from the material files and the options, then has it checked. The check
 * comes last so that it sees the materials, the environment and the angles as the search will use
 * them. A data file that cannot be used gives kInputStatus, a refused problem kUsageStatus; in the
 * second case `problem` has already been changed.
 */
#include "design/ProblemSetup.h"

#include "datafiles/DataFiles.h"
#include "search/Design.h"

namespace plyfail::design {

namespace {

// The criterion, the discount, temperature and moisture, as the dialogue
// sets them.
void setEnvironment(AnalysisState& e, const Options& options) {
  e.criterion = options.criterion;
  e.puckSlopes = options.puckSlopes;
  e.discount = options.discount;
  // With neither temperature given, both are 0 and so is deltaT; 120 stress-free and 20 in service
  // give -100.
  e.stressFreeTemperature = options.stressFreeTemperature.value_or(0.0f);
  e.serviceTemperature = options.serviceTemperature.value_or(0.0f);
  // As the dialogue computes them.
  e.deltaT = e.serviceTemperature - e.stressFreeTemperature;
  e.deltaM = options.moisture;
}

void storeAngles(Problem& problem) {
  // Both lists go through the same conversion, so an angle named in both stays equal.
  for (float& angle : problem.angles) angle = storedAngle(angle);
  for (float& angle : problem.surface) angle = storedAngle(angle);
}

}  // namespace

std::optional<int> setUpProblem(Problem& problem, const SearchControl& control, const Options& options,
                                std::ostream& err) {
  AnalysisState& e = problem.environment;
  if (const auto refusal = readMaterialFiles(options.directory, e)) {
    err << "plyfail-design: cannot use the data file '" << (options.directory / refusal->file).string()
        << "': " << refusal->reason << '\n';
    return kInputStatus;
  }
  setEnvironment(e, options);
  storeAngles(problem);
  if (const auto reason = checkSearch(problem, control)) {
    err << "plyfail-design: " << *reason << "\nTry 'plyfail-design --help' for more information.\n";
    return kUsageStatus;
  }
  return std::nullopt;
}

}  // namespace plyfail::design
