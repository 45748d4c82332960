// plyfail-design: the symmetric laminate with the fewest plies that carries
// every load case, proven optimal, from the material data files.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <thread>

#include "CommandLine.h"
#include "Version.h"
#include "design/Program.h"
#include "model/HistoryLayout.h"

namespace {

using plyfail::design::Options;
using plyfail::design::Problem;

struct UsageError {
  std::string message;
};

float realValue(const std::string& option, const std::string& text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw UsageError{option + ": '" + text + "' is not a number"};
  }
  return value;
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const auto comma = text.find(',', begin);
    parts.push_back(text.substr(begin, comma - begin));
    if (comma == std::string::npos) return parts;
    begin = comma + 1;
  }
}

// "Nxx=400,Nxy=120": the resultants not named are 0.
plyfail::Vector6 loadCase(const std::string& text) {
  plyfail::Vector6 load;
  bool named[6] = {};
  for (const std::string& part : split(text)) {
    const auto equals = part.find('=');
    if (equals == std::string::npos)
      throw UsageError{"--load: '" + part + "' is not RESULTANT=VALUE, e.g. Nxx=400"};
    const std::string name = part.substr(0, equals);
    int component = 0;
    for (std::size_t k = 0; k < plyfail::kResultantNames.size(); ++k) {
      if (plyfail::kResultantNames[k] == name) component = static_cast<int>(k) + 1;
    }
    if (component == 0) throw UsageError{"--load: '" + name + "' is not one of Nxx Nyy Nxy Mxx Myy Mxy"};
    if (named[component - 1]) throw UsageError{"--load: " + name + " is given twice in '" + text + "'"};
    named[component - 1] = true;
    load(component) = realValue("--load", part.substr(equals + 1));
  }
  return load;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Finds the symmetric laminate with the fewest plies that carries every load case, proves that no\n"
      "stack with fewer plies does, and ranks the winners by how far they clear the loads. The material\n"
      "comes from the data files PROPERTY, FSTRS and REDUCE.\n"
      "Exit status: 0 the fewest plies found and proven (or, with --plies, the ranking complete);\n"
      "1 a data file or an output cannot be used; 2 a wrong command line; 3 no stack within the ply\n"
      "limit carries every case (the strongest of that many plies are shown); 4 the time limit came\n"
      "first (what is proven and the best found are shown).",
      "plyfail-design"};
  app.set_version_flag("--version", "plyfail-design " + std::string(plyfail::kVersion));

  Problem problem;
  Options options;
  const unsigned cores = std::thread::hardware_concurrency();
  problem.threads = cores > 0 ? static_cast<int>(cores) : 1;
  std::vector<std::string> loads;
  std::string require = "first-ply";
  std::string angles = "0,45,-45,90";
  std::string criterion = "tsai-wu";
  std::string stressFree, service, moisture, safety;
  std::string csv;
  std::string language = "es";
  std::string directory = ".";
  std::string minShare;
  int maxRun = 0, exactPlies = 0;
  std::string timeLimit;

  app.add_option("--load", loads,
                 "a load case: reference resultants that grow in proportion (repeat for more cases)")
      ->type_name("Nxx=V,...")
      ->required();
  app.add_option("--require", require, "what a case must reach: the first-ply failure or the ultimate load")
      ->check(CLI::IsMember({"first-ply", "ultimate"}))
      ->capture_default_str();
  app.add_option("--safety-factor", safety, "the load factor each case must reach (default 1)")
      ->type_name("F");
  app.add_option("--angles", angles, "the angles a ply may take, in the order that breaks ties")
      ->type_name("A,B,...")
      ->capture_default_str();
  app.add_flag("--balanced", problem.balanced,
               "as many plies at +a as at -a, for every a other than 0 and 90");
  app.add_option("--min-share", minShare, "every listed angle holds at least P % of the plies")
      ->type_name("P");
  app.add_option("--max-run", maxRun,
                 "no more than N adjacent plies of one angle (the mid-plane pair included)")
      ->type_name("N");
  auto* maxPlies = app.add_option("--max-plies", problem.maxPlies, "search up to N plies (even)")
                       ->type_name("N")
                       ->capture_default_str();
  app.add_option("--plies", exactPlies, "rank the strongest stacks of exactly N plies instead")
      ->type_name("N")
      ->excludes(maxPlies);
  app.add_option("--material", problem.material, "the material of every ply (its thickness too)")
      ->type_name("K")
      ->capture_default_str();
  app.add_option("--criterion", criterion, "the failure criterion")
      ->check(CLI::IsMember({"max-stress", "tsai-hill", "tsai-wu"}))
      ->capture_default_str();
  auto* t0 = app.add_option("--stress-free-temperature", stressFree,
                            "temperature at which the laminate is free of stress (default: no change)")
                 ->type_name("T0");
  auto* t = app.add_option("--service-temperature", service, "service temperature (default: no change)")
                ->type_name("T");
  t0->needs(t);
  t->needs(t0);
  app.add_option("--moisture", moisture, "final moisture content in percent (default 0)")->type_name("M");
  app.add_option("--top", problem.top, "laminates to list")->type_name("K")->capture_default_str();
  app.add_option("--threads", problem.threads, "threads that share the search (default: the cores)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  app.add_option("--time-limit", timeLimit, "stop the search after S seconds (default 60)")->type_name("S");
  app.add_option("--csv", csv, "write the laminates as a table to FILE (- for standard output)")
      ->type_name("FILE");
  app.add_flag("--write-laminate", options.writeLaminate, "replace LAMINATE with the winner's stack");
  app.add_option("-C", directory, "the directory of the data files; a relative CSV is written there too")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--lang", language, "language of the report")
      ->type_name("es|en")
      ->check(CLI::IsMember({"es", "en"}))
      ->capture_default_str();

  if (const auto status = plyfail::parseCommandLine(app, argc, argv)) return *status;
  // What CLI11 cannot check by itself; the rest is the problem's own check.
  try {
    for (const std::string& text : loads) problem.loadCases.push_back(loadCase(text));
    problem.requirement = require == "ultimate" ? plyfail::design::Requirement::Ultimate
                                                : plyfail::design::Requirement::FirstPly;
    if (!safety.empty()) problem.safetyFactor = realValue("--safety-factor", safety);
    for (const std::string& angle : split(angles)) problem.angles.push_back(realValue("--angles", angle));
    if (!minShare.empty()) problem.minShare = realValue("--min-share", minShare);
    if (app.count("--max-run") > 0) problem.maxRun = maxRun;
    if (app.count("--plies") > 0) problem.exactPlies = exactPlies;
    if (!timeLimit.empty()) problem.timeLimit = realValue("--time-limit", timeLimit);
    options.criterion = criterion == "max-stress"  ? plyfail::MAXIMUM_STRESS
                        : criterion == "tsai-hill" ? plyfail::TSAI_HILL
                                                   : plyfail::TSAI_WU;
    if (!stressFree.empty())
      options.stressFreeTemperature = realValue("--stress-free-temperature", stressFree);
    if (!service.empty()) options.serviceTemperature = realValue("--service-temperature", service);
    if (!moisture.empty()) options.moisture = realValue("--moisture", moisture);
    if (!csv.empty()) options.csv = csv;
    options.directory = directory;
    options.language =
        language == "en" ? plyfail::design::Language::English : plyfail::design::Language::Spanish;
    options.showProgress = isatty(STDERR_FILENO) == 1;
  } catch (const UsageError& error) {
    std::cerr << "plyfail-design: " << error.message
              << "\nTry 'plyfail-design --help' for more information.\n";
    return plyfail::kUsageErrorStatus;
  }
  return plyfail::design::runDesign(problem, options, std::cout, std::cerr, plyfail::kVersion);
}
