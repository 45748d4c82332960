// plyfail-envelope: the first-ply and ultimate failure envelopes of the
// laminate described by the four data files, in the plane of two resultants.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <thread>

#include "CommandLine.h"
#include "Version.h"
#include "envelope/Program.h"
#include "model/HistoryLayout.h"

namespace {

using plyfail::envelope::Options;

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

int componentNamed(const std::string& name) {
  for (std::size_t k = 0; k < plyfail::kResultantNames.size(); ++k) {
    if (plyfail::kResultantNames[k] == name) return static_cast<int>(k) + 1;
  }
  throw UsageError{"--plane: '" + name + "' is not one of Nxx Nyy Nxy Mxx Myy Mxy"};
}

plyfail::envelope::Plane planeNamed(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) throw UsageError{"--plane: give two resultants as X,Y, e.g. Nxx,Nyy"};
  const plyfail::envelope::Plane plane{componentNamed(text.substr(0, comma)),
                                       componentNamed(text.substr(comma + 1))};
  if (plane.x == plane.y) throw UsageError{"--plane: the two resultants must differ"};
  return plane;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Draws the first-ply and ultimate failure envelopes of the laminate described by the data files\n"
      "PROPERTY, FSTRS, REDUCE and LAMINATE, in the plane of two resultants: one whole progressive\n"
      "failure analysis per direction, the reference load being (cos, sin) of the direction's angle.\n"
      "Exit status: 0 on success, 1 when a data file or an output cannot be used, 2 for a wrong\n"
      "command line.",
      "plyfail-envelope"};
  app.set_version_flag("--version", "plyfail-envelope " + std::string(plyfail::kVersion));

  Options options;
  const unsigned cores = std::thread::hardware_concurrency();
  options.threads = cores > 0 ? static_cast<int>(cores) : 1;
  std::string plane = "Nxx,Nyy";
  std::string criterion = "tsai-wu";
  std::string stressFree, service, moisture;
  std::string csv;
  std::string language = "es";
  std::string directory = ".";

  app.add_option("--plane", plane, "the two resultants X,Y of the plane (of Nxx Nyy Nxy Mxx Myy Mxy)")
      ->type_name("X,Y")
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
  app.add_option("--directions", options.directions, "number of directions around the plane")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  app.add_option("--threads", options.threads, "threads that share the directions (default: the cores)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  app.add_option("--csv", csv, "write the table of the envelope to FILE (- for standard output)")
      ->type_name("FILE");
  app.add_option("-o,--output", options.svg, "write the picture to FILE.svg (- for standard output)")
      ->type_name("FILE.svg")
      ->capture_default_str();
  app.add_option("-C", directory, "the directory of the data files; relative outputs are written there too")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--lang", language, "language of the picture's labels")
      ->type_name("es|en")
      ->check(CLI::IsMember({"es", "en"}))
      ->capture_default_str();

  if (const auto status = plyfail::parseCommandLine(app, argc, argv)) return *status;
  // What CLI11 cannot check by itself.
  try {
    options.plane = planeNamed(plane);
    options.criterion = criterion == "max-stress"  ? plyfail::MAXIMUM_STRESS
                        : criterion == "tsai-hill" ? plyfail::TSAI_HILL
                                                   : plyfail::TSAI_WU;
    if (!stressFree.empty())
      options.stressFreeTemperature = realValue("--stress-free-temperature", stressFree);
    if (!service.empty()) options.serviceTemperature = realValue("--service-temperature", service);
    if (!moisture.empty()) options.moisture = realValue("--moisture", moisture);
    if (!csv.empty()) options.csv = csv;
    if (options.csv == "-" && options.svg == "-") throw UsageError{"--csv and -o cannot both be -"};
    options.directory = directory;
    options.language =
        language == "en" ? plyfail::envelope::Language::English : plyfail::envelope::Language::Spanish;
  } catch (const UsageError& error) {
    std::cerr << "plyfail-envelope: " << error.message
              << "\nTry 'plyfail-envelope --help' for more information.\n";
    return plyfail::kUsageErrorStatus;
  }
  return plyfail::envelope::runEnvelope(options, std::cout, std::cerr, plyfail::kVersion);
}
