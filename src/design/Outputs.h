#pragma once
// The files plyfail-design writes (the CSV table and LAMINATE): where they
// go, checked all before the search and before any is written, each
// replaced whole or not at all through the programs' one safe save
// (datafiles/SafeSave.h), and the failure worded as the operating system
// gives its reason.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "design/Options.h"

namespace plyfail::design {

struct OutputFiles {
  explicit OutputFiles(const Options& options);

  bool csvFile = false;              // a CSV table to a file
  bool csvToStandardOutput = false;  // a CSV table in place of the report (--csv -)
  bool laminate = false;             // --write-laminate
  std::filesystem::path csvPath;
  std::filesystem::path laminatePath;

  // A wrong path costs no search and leaves every file as it was: says on
  // `err` why an output cannot be written and gives the exit status, or
  // nothing when all can.
  [[nodiscard]] std::optional<int> refusal(const Options& options, std::ostream& err) const;
};

}  // namespace plyfail::design
