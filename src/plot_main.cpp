// plyfail-plot: draws the failure history that plyfail writes to FAILURE.txt
// as an SVG picture (load against a mid-plane strain or curvature).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "plot/Columns.h"
#include "plot/HistoryParser.h"
#include "plot/SvgPlot.h"

namespace {

using plyfail::plot::Deformation;

constexpr std::string_view kProgram = "plyfail-plot";
constexpr std::string_view kVersion = "1.0.0";
constexpr int kUsageStatus = 2;
constexpr int kInputStatus = 1;

constexpr std::string_view kUsage =
    "Usage: plyfail-plot [FAILURE.txt] [-o FILE.svg] [--x COLUMN]\n"
    "\n"
    "Draws the failure history written by plyfail as an SVG picture: the load\n"
    "against a mid-plane strain or curvature, with every ply failure marked\n"
    "and labelled with its ply number and fibre angle.\n"
    "\n"
    "  FAILURE.txt        the history to draw (default FAILURE.txt; - reads\n"
    "                     standard input)\n"
    "  -o, --output FILE  where to write the SVG (default: the input's name\n"
    "                     with .svg in place of .txt; standard output when the\n"
    "                     input is -; - writes standard output)\n"
    "  --x COLUMN         the deformation on the horizontal axis: EPSxx, EPSyy,\n"
    "                     GAMxy, Kxx, Kyy or Kxy (default: the one that goes\n"
    "                     with the loaded resultant, EPSxx for Nxx, Kxx for Mxx)\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the history cannot be read or is\n"
    "malformed, 2 for a wrong command line.\n";

struct Options {
  std::string input = "FAILURE.txt";
  std::optional<std::string> output;
  std::optional<Deformation> column;
};

struct UsageError {
  std::string message;
};

std::string valueOf(int& at, int argc, char** argv, std::string_view option,
                    std::optional<std::string_view> attached) {
  if (attached) return std::string(*attached);
  if (at + 1 >= argc) throw UsageError{"option '" + std::string(option) + "' needs a value"};
  return argv[++at];
}

// Returns nullopt when --help or --version has been answered.
std::optional<Options> parseArguments(int argc, char** argv) {
  Options options;
  bool inputGiven = false;
  bool optionsEnded = false;
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      const std::size_t equals = argument.find('=');
      const bool isLong = argument.substr(0, 2) == "--";
      const std::string_view name = isLong ? argument.substr(0, equals) : argument.substr(0, 2);
      std::optional<std::string_view> attached;
      if (isLong && equals != std::string_view::npos) attached = argument.substr(equals + 1);
      if (!isLong && argument.size() > 2) attached = argument.substr(2);

      if (name == "--help" || name == "-h") {
        std::cout << kUsage;
        return std::nullopt;
      }
      if (name == "--version") {
        std::cout << kProgram << ' ' << kVersion << '\n';
        return std::nullopt;
      }
      if (name == "-o" || name == "--output") {
        options.output = valueOf(at, argc, argv, name, attached);
      } else if (name == "--x") {
        const std::string value = valueOf(at, argc, argv, name, attached);
        options.column = plyfail::plot::deformationFromName(value);
        if (!options.column) {
          throw UsageError{"unknown column '" + value +
                           "' for --x; use EPSxx, EPSyy, GAMxy, Kxx, Kyy or Kxy"};
        }
      } else {
        throw UsageError{"unknown option '" + std::string(argument) + "'"};
      }
      continue;
    }
    if (inputGiven)
      throw UsageError{"only one history can be drawn at a time; '" + std::string(argument) +
                       "' is one too many"};
    options.input = argument;
    inputGiven = true;
  }
  return options;
}

std::string defaultOutput(const std::string& input) {
  if (input == "-") return "-";
  constexpr std::string_view kText = ".txt";
  if (input.size() > kText.size() && input.compare(input.size() - kText.size(), kText.size(), kText) == 0) {
    return input.substr(0, input.size() - kText.size()) + ".svg";
  }
  return input + ".svg";
}

void reportError(std::string_view message) { std::cerr << kProgram << ": " << message << '\n'; }

std::optional<std::string> readAll(const std::string& name) {
  std::ostringstream contents;
  if (name == "-") {
    contents << std::cin.rdbuf();
    if (std::cin.bad()) return std::nullopt;
    return contents.str();
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) return std::nullopt;
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  contents << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return contents.str();
}

bool writeAll(const std::string& name, const std::string& text) {
  if (name == "-") {
    std::cout << text;
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options;
  try {
    options = parseArguments(argc, argv);
  } catch (const UsageError& error) {
    reportError(error.message);
    std::cerr << "Try '" << kProgram << " --help' for more information.\n";
    return kUsageStatus;
  }
  if (!options) return 0;

  const std::string inputName = options->input == "-" ? "(standard input)" : options->input;
  const std::optional<std::string> text = readAll(options->input);
  if (!text) {
    reportError("cannot read '" + inputName + "'");
    return kInputStatus;
  }

  plyfail::plot::ParsedHistory parsed;
  try {
    parsed = plyfail::plot::parseHistory(*text);
  } catch (const plyfail::plot::HistoryError& error) {
    reportError(inputName + ":" + std::to_string(error.line()) + ": " + error.what());
    return kInputStatus;
  }
  for (const auto& warning : parsed.warnings) {
    reportError(inputName + ":" + std::to_string(warning.line) + ": warning: " + warning.text);
  }

  const Deformation column =
      options->column.value_or(plyfail::plot::conjugateDeformation(parsed.history.component));
  const std::string svg = plyfail::plot::renderSvg(parsed.history, column);

  const std::string outputName = options->output.value_or(defaultOutput(options->input));
  if (!writeAll(outputName, svg)) {
    reportError("cannot write '" + outputName + "'");
    return kInputStatus;
  }
  return 0;
}
