// plyfail-plot: draws the failure history that plyfail writes to FAILURE.txt
// as an SVG picture (load against a mid-plane strain or curvature).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "Version.h"
#include "plot/Columns.h"
#include "plot/HistoryParser.h"
#include "plot/Summary.h"
#include "plot/SvgPlot.h"

namespace {

using plyfail::plot::Deformation;
using plyfail::plot::Language;

constexpr std::string_view kProgram = "plyfail-plot";
constexpr int kInputStatus = 1;

constexpr const char* kDescription =
    "Draws the failure history written by plyfail as an SVG picture: the load\n"
    "against a mid-plane strain or curvature, with every ply failure marked and\n"
    "labelled with its ply number and fibre angle, and the first-ply failure and\n"
    "the ultimate load ringed with their values. With --summary, prints those key\n"
    "numbers instead of drawing.\n";

constexpr const char* kFooter =
    "Exit status: 0 on success, 1 when the history cannot be read or is\n"
    "malformed, 2 for a wrong command line.";

struct Options {
  std::string input = "FAILURE.txt";
  std::optional<std::string> output;
  std::optional<Deformation> column;
  Language language = Language::Spanish;
  bool summary = false;
};

// Converts the text of --x to its column, refusing unknown names.
std::string columnCheck(const std::string& name) {
  return plyfail::plot::deformationFromName(name)
             ? std::string()
             : "unknown column '" + name + "'; use EPSxx, EPSyy, GAMxy, Kxx, Kyy or Kxy";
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
  Options options;
  std::string column;
  std::string language = "es";
  CLI::App app{kDescription, std::string(kProgram)};
  app.set_version_flag("--version", std::string(kProgram) + " " + std::string(plyfail::kVersion));
  app.footer(kFooter);
  app.add_option("history", options.input, "the history (default FAILURE.txt; - reads the standard input)");
  std::string output;
  CLI::Option* outputOption = app.add_option("-o,--output", output,
                                             "the SVG file (default: the history's name with .svg for .txt;\n"
                                             "- or a history read from - writes the standard output)");
  app.add_option("--x", column,
                 "the deformation on the horizontal axis and in the summary: EPSxx,\n"
                 "EPSyy, GAMxy, Kxx, Kyy or Kxy (default: the one that goes with the\n"
                 "loaded resultant, EPSxx for Nxx, Kxx for Mxx)")
      ->check(columnCheck);
  app.add_option("--lang", language, "the language of the labels and the summary: es (default) or en")
      ->check(CLI::IsMember({"es", "en"}));
  app.add_flag("--summary", options.summary,
               "print the criterion, the loaded resultant, the first-ply failure,\n"
               "the ultimate load, the last failure and the failures under\n"
               "temperature and moisture alone, instead of drawing");
  if (const auto status = plyfail::parseCommandLine(app, argc, argv)) return *status;
  if (outputOption->count() > 0) options.output = output;
  if (!column.empty()) options.column = plyfail::plot::deformationFromName(column);
  options.language = plyfail::plot::languageFromCode(language).value_or(Language::Spanish);

  const std::string inputName = options.input == "-" ? "(standard input)" : options.input;
  const std::optional<std::string> text = readAll(options.input);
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

  const Deformation deformation =
      options.column.value_or(plyfail::plot::conjugateDeformation(parsed.history.component));
  if (options.summary) {
    std::cout << plyfail::plot::summaryText(parsed.history, deformation, options.language);
    std::cout.flush();
    if (!std::cout) {
      reportError("cannot write the standard output");
      return kInputStatus;
    }
    return 0;
  }
  const std::string svg = plyfail::plot::renderSvg(parsed.history, deformation, options.language);

  const std::string outputName = options.output.value_or(defaultOutput(options.input));
  if (!writeAll(outputName, svg)) {
    reportError("cannot write '" + outputName + "'");
    return kInputStatus;
  }
  return 0;
}
