#include "plot/Program.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "datafiles/SafeSave.h"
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

// A history of 60 plies has a few hundred records: a gigabyte is no history.
constexpr std::size_t kLargestHistory = std::size_t{1} << 30;

// The history's text, or why it cannot be read: only a regular file (or
// the standard input) is read, so that a named pipe cannot hold the run.
FileContent readAll(const std::string& name, std::istream& in) {
  FileContent read;
  if (name == "-") {
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
      read.reason = "a read error";
    } else {
      read.content = contents.str();
    }
    return read;
  }
  return readRegularFile(name, kLargestHistory);
}

}  // namespace

int runPlot(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto reportError = [&err](std::string_view message) { err << kProgram << ": " << message << '\n'; };
  const std::string inputName = options.input == "-" ? "(standard input)" : options.input;
  const FileContent read = readAll(options.input, in);
  if (!read.content) {
    reportError("cannot read '" + inputName + "': " + read.reason);
    return kInputStatus;
  }
  const std::optional<std::string>& text = read.content;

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
  // The picture in place of the history it was drawn from would lose it.
  std::error_code error;  // set, and false returned, when either is missing
  if (options.input != "-" && outputName != "-" &&
      std::filesystem::equivalent(options.input, outputName, error)) {
    reportError("cannot write '" + outputName + "': it is the history " + inputName +
                " that it is drawn from");
    return kInputStatus;
  }
  // The picture through the one writer: the old picture or the new one,
  // never half of one.
  if (const auto reason = writeOutput({}, outputName, svg, out)) {
    reportError("cannot write '" + outputName + "': " + *reason);
    return kInputStatus;
  }
  return 0;
}

}  // namespace plyfail::plot
