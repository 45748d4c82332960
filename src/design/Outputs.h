#pragma once
// The files plyfail-design writes (the CSV table and LAMINATE): checked
// all before any is written, each replaced whole or not at all through the
// programs' one safe save (datafiles/SafeSave.h), and the failure worded
// as the operating system gives its reason.

#include <filesystem>
#include <optional>
#include <string>

#include "datafiles/SafeSave.h"

namespace plyfail::design {

// Why `file` could not be written (its directory missing or not writable,
// a directory, a named pipe or a device in its place, a file that is not
// writable), or nothing.
[[nodiscard]] inline std::optional<std::string> cannotWrite(const std::filesystem::path& file) {
  return cannotReplace(file);
}

using plyfail::replaceFile;

}  // namespace plyfail::design
