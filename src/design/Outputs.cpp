#include "design/Outputs.h"

#include <vector>

#include "datafiles/DataFiles.h"
#include "datafiles/SafeSave.h"

namespace plyfail::design {

OutputFiles::OutputFiles(const Options& options)
    : csvFile(options.csv && *options.csv != "-"),
      csvToStandardOutput(options.csv && *options.csv == "-"),
      laminate(options.writeLaminate),
      csvPath(options.csv ? options.directory / *options.csv : std::filesystem::path()),
      laminatePath(options.directory / "LAMINATE") {}

std::optional<int> OutputFiles::refusal(const Options& options, std::ostream& err) const {
  const auto refuse = [&err](const std::filesystem::path& file, const std::string& reason) {
    err << "plyfail-design: cannot write '" << file.string() << "': " << reason << '\n';
    return kInputStatus;
  };
  if (csvFile) {
    if (const auto reason = overwritesDataFile(options.directory, csvPath)) return refuse(csvPath, *reason);
  }
  std::vector<std::filesystem::path> outputs;
  if (csvFile) outputs.push_back(csvPath);
  if (laminate) outputs.push_back(laminatePath);
  for (const std::filesystem::path& output : outputs) {
    // Its directory missing or not writable, a directory, a named pipe or a
    // device in its place, a file that is not writable.
    if (const auto reason = cannotReplace(output)) return refuse(output, *reason);
  }
  return std::nullopt;
}

}  // namespace plyfail::design
