#pragma once
// What the programs do with CLI11's outcome: --help and --version answer on
// the standard output with status 0; anything else that CLI11 refuses is a
// usage error, one line on the error output and status 2.

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

namespace plyfail {

inline constexpr int kUsageErrorStatus = 2;

// The exit status when the run ends with the command line; nullopt when the
// program goes on.
[[nodiscard]] inline std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    return app.exit(answered);  // help or version, printed on the standard output
  } catch (const CLI::ParseError& error) {
    std::cerr << app.get_name() << ": " << error.what() << "\n"
              << "Try '" << app.get_name() << " --help' for more information.\n";
    return kUsageErrorStatus;
  }
  return std::nullopt;
}

}  // namespace plyfail
