#pragma once
// The files plyfail-design writes (the CSV table and LAMINATE): checked
// all before any is written, each replaced whole or not at all, and the
// failure worded as the operating system gives its reason.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plyfail::design {

// Why `file` could not be written (its directory missing or not writable,
// a directory in its place, a file that is not writable), or nothing.
std::optional<std::string> cannotWrite(const std::filesystem::path& file);

// Removes what an interrupted save of `file` may have left beside it: the
// hidden temporary files named after it (".NAME.XXXXXX").
void removeLeftoverTemporaries(const std::filesystem::path& file);

// Replaces `file` with `content`: through a temporary file renamed into
// place for a regular file (or none), so that a failure or a kill leaves
// the old content or the new one; written straight to anything else (a
// terminal, a pipe, /dev/null). Returns the system's reason on failure.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view content);

}  // namespace plyfail::design
