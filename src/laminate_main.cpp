// plyfail-laminate: the stiffness, expansion, residual stresses and
// first-ply failure of the laminate described by the four data files, ply
// by ply.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>

#include "CommandLine.h"
#include "Version.h"
#include "laminate/Program.h"
#include "model/HistoryLayout.h"

namespace {

using plyfail::laminate::Options;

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

// "Nxx=1,Mxy=0.5": each resultant at most once, not all zero.
plyfail::Vector6 loadNamed(const std::string& text) {
  plyfail::Vector6 load;
  bool given[6] = {};
  bool any = false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos)
      throw UsageError{"--load: '" + item + "' is not RESULTANT=VALUE, e.g. Nxx=1,Mxy=0.5"};
    const std::string name = item.substr(0, equals);
    std::size_t k = 0;
    while (k < plyfail::kResultantNames.size() && plyfail::kResultantNames[k] != name) ++k;
    if (k == plyfail::kResultantNames.size())
      throw UsageError{"--load: '" + name + "' is not one of Nxx Nyy Nxy Mxx Myy Mxy"};
    if (given[k]) throw UsageError{"--load: " + name + " is given twice"};
    given[k] = true;
    const float value = realValue("--load " + name, item.substr(equals + 1));
    load(static_cast<int>(k) + 1) = value;
    any = any || value != 0.0f;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!any) throw UsageError{"--load: every resultant is zero; give at least one that is not"};
  return load;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Reports the laminate described by the data files PROPERTY, FSTRS, REDUCE and LAMINATE, ply by ply:\n"
      "its stack, A, B and D and the inverse of [A B; B D], its engineering constants and expansion\n"
      "coefficients, the residual stresses of a temperature and moisture change, and under a reference\n"
      "load each ply's stresses, its load factor at failure, mode and reserve factor, and the first-ply\n"
      "failure. Exit status: 0 on success, 1 when a data file or the table cannot be used or the stiffness\n"
      "cannot be inverted, 2 for a wrong command line.",
      "plyfail-laminate"};
  app.set_version_flag("--version", "plyfail-laminate " + std::string(plyfail::kVersion));

  Options options;
  std::string load;
  std::string criterion = "tsai-wu";
  std::string stressFree, service, moisture;
  std::string csv;
  std::string language = "es";
  std::string directory = ".";

  auto* loadOption =
      app.add_option("--load", load, "the reference load, e.g. Nxx=1,Mxy=0.5 (of Nxx Nyy Nxy Mxx Myy Mxy)")
          ->type_name("R=V,...");
  app.add_option("--criterion", criterion, "the failure criterion, or all three side by side")
      ->check(CLI::IsMember({"max-stress", "tsai-hill", "tsai-wu", "all"}))
      ->capture_default_str();
  auto* t0 = app.add_option("--stress-free-temperature", stressFree,
                            "temperature at which the laminate is free of stress (default: no change)")
                 ->type_name("T0");
  auto* t = app.add_option("--service-temperature", service, "service temperature (default: no change)")
                ->type_name("T");
  t0->needs(t);
  t->needs(t0);
  app.add_option("--moisture", moisture, "final moisture content in percent (default 0)")->type_name("M");
  app.add_option("--csv", csv,
                 "write the per-ply table to FILE (- for standard output, instead of the report)")
      ->type_name("FILE");
  app.add_option("-C", directory, "the directory of the data files; a relative FILE is written there too")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--lang", language, "language of the report")
      ->type_name("es|en")
      ->check(CLI::IsMember({"es", "en"}))
      ->capture_default_str();

  if (const auto status = plyfail::parseCommandLine(app, argc, argv)) return *status;
  // What CLI11 cannot check by itself.
  try {
    if (criterion == "all") {
      options.criteria = {plyfail::MAXIMUM_STRESS, plyfail::TSAI_HILL, plyfail::TSAI_WU};
      options.criterionCount = 3;
    } else {
      options.criteria[0] = criterion == "max-stress"  ? plyfail::MAXIMUM_STRESS
                            : criterion == "tsai-hill" ? plyfail::TSAI_HILL
                                                       : plyfail::TSAI_WU;
    }
    if (loadOption->count() > 0) options.load = loadNamed(load);
    if (!stressFree.empty())
      options.stressFreeTemperature = realValue("--stress-free-temperature", stressFree);
    if (!service.empty()) options.serviceTemperature = realValue("--service-temperature", service);
    if (!moisture.empty()) options.moisture = realValue("--moisture", moisture);
    if (!csv.empty()) options.csv = csv;
    options.directory = directory;
    options.language =
        language == "en" ? plyfail::laminate::Language::English : plyfail::laminate::Language::Spanish;
  } catch (const UsageError& error) {
    std::cerr << "plyfail-laminate: " << error.message
              << "\nTry 'plyfail-laminate --help' for more information.\n";
    return plyfail::kUsageErrorStatus;
  }
  return plyfail::laminate::runLaminate(options, std::cout, std::cerr, plyfail::kVersion);
}
