/*
 * Reads a failure history from a named file or the standard input, parses it, and then either
 * prints its summary or renders the picture and writes it out. A history that does not parse ends
 * the run with the input status, while warnings are reported and the run goes on. The picture is
 * complete in memory before the output file is opened, so an error up to that point leaves an
 * earlier output file as it was.
 */
#include "plot/Program.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "plot/HistoryParser.h"
#include "plot/Summary.h"
#include "plot/SvgPlot.h"

namespace plyfail::plot {

namespace {

constexpr std::string_view kProgram = "plyfail-plot";

// FAILURE.txt becomes FAILURE.svg and a.dat becomes a.dat.svg. A name that is just ".txt" is not
// longer than the suffix, so it becomes ".txt.svg" instead of losing its whole stem.
std::string defaultOutput(const std::string& input) {
  if (input == "-") return "-";
  constexpr std::string_view kText = ".txt";
  if (input.size() > kText.size() && input.compare(input.size() - kText.size(), kText.size(), kText) == 0) {
    return input.substr(0, input.size() - kText.size()) + ".svg";
  }
  return input + ".svg";
}

std::optional<std::string> readAll(const std::string& name, std::istream& in) {
  std::ostringstream contents;
  if (name == "-") {
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return contents.str();
  }
  std::error_code ignored;
  // Opening a directory as a stream succeeds on some platforms, so it is refused beforehand. The
  // error code keeps the test from throwing; a name that cannot be examined goes on to the open
  // below.
  if (std::filesystem::is_directory(name, ignored)) return std::nullopt;
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  // An empty file sets the fail bit of contents, not of file, so it is returned as empty text and
  // not as a read failure.
  contents << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return contents.str();
}

bool writeAll(const std::string& name, const std::string& text, std::ostream& out) {
  if (name == "-") {
    out << text;
    out.flush();
    return static_cast<bool>(out);
  }
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so a full disk shows in the stream state only if the test comes
  // after it.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

int runPlot(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto reportError = [&err](std::string_view message) { err << kProgram << ": " << message << '\n'; };
  const std::string inputName = options.input == "-" ? "(standard input)" : options.input;
  const std::optional<std::string> text = readAll(options.input, in);
  if (!text) {
    reportError("cannot read '" + inputName + "'");
    return kInputStatus;
  }

  ParsedHistory parsed;
  try {
    parsed = parseHistory(*text);
  } catch (const HistoryError& error) {
    reportError(inputName + ":" + std::to_string(error.line()) + ": " + error.what());
    return kInputStatus;
  }
  for (const auto& warning : parsed.warnings) {
    reportError(inputName + ":" + std::to_string(warning.line) + ": warning: " + warning.text);
  }

  const Deformation deformation = options.column.value_or(conjugateDeformation(parsed.history.component));
  if (options.summary) {
    out << summaryText(parsed.history, deformation, options.language);
    out.flush();
    if (!out) {
      reportError("cannot write the standard output");
      return kInputStatus;
    }
    return 0;
  }
  const std::string svg = renderSvg(parsed.history, deformation, options.language);

  const std::string outputName = options.output.value_or(defaultOutput(options.input));
  if (!writeAll(outputName, svg, out)) {
    reportError("cannot write '" + outputName + "'");
    return kInputStatus;
  }
  return 0;
}

}  // namespace plyfail::plot
