#pragma once
// The one way every program writes a file: the new content goes to a
// temporary file beside the target (".NAME.XXXXXX"), which is renamed over
// it once every byte is written, so that a failure, a kill or a power cut
// leaves the old content or the new one, never an empty or half-written
// file; and the one way the companions read one. Only a regular file (or
// none, for an output) is read or replaced: a named pipe would block the
// open, a device never ends or swallows the content, a directory is no file.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace plyfail {

// The system's words for errno `error` ("No such file or directory").
[[nodiscard]] std::string systemReason(int error);

// Why `file` cannot be read as a regular file, or nothing: a directory, a
// named pipe, a device or a socket in its place, or a missing directory.
[[nodiscard]] std::optional<std::string> notARegularFile(const std::filesystem::path& file);

// Why `file` cannot be replaced (something other than a regular file in its
// place, a file or directory that is not writable, a missing directory), or
// nothing. A missing file can be created.
[[nodiscard]] std::optional<std::string> cannotReplace(const std::filesystem::path& file);

// Removes what an interrupted save of `file` may have left beside it: the
// hidden regular files named after it as mkstemp names them (".NAME." and
// six letters or digits).
void removeLeftoverTemporaries(const std::filesystem::path& file);

// Replaces `file` (after cannotReplace's checks) with `content` through a
// temporary file renamed into place, after removing the leftovers of an
// earlier interrupted save; a symbolic link is followed, so that the link
// survives. A file that already holds exactly `content` is left untouched.
// Returns the system's reason on failure, having removed the temporary.
[[nodiscard]] std::optional<std::string> replaceFile(const std::filesystem::path& file,
                                                     std::string_view content);

// The one writer of the companions' outputs (tables, pictures, the
// laminate a design chooses): the name "-" is the standard output `out`,
// written whole and flushed; any other name is `directory / name` (an
// absolute name stays as it is) replaced through replaceFile. Nothing, or
// why not: "a write error" for the standard output.
inline constexpr std::string_view kStandardOutputName = "-";
[[nodiscard]] std::optional<std::string> writeOutput(const std::filesystem::path& directory,
                                                     const std::string& name, std::string_view content,
                                                     std::ostream& out);

// The content of the regular file `file`, read whole, or why not (as
// notARegularFile, or the system's reason); `limit` bytes at most, beyond
// which the file is refused as too large.
struct FileContent {
  std::optional<std::string> content;
  std::string reason;  // when there is no content
};
[[nodiscard]] FileContent readRegularFile(const std::filesystem::path& file, std::size_t limit);

namespace safe_save_detail {

// What the saves of plyfail's data files and the companions' outputs
// share. The save of `content` over `target` (a path that is not a
// symbolic link): nothing when the file already holds exactly `content`,
// else a temporary beside it with the old file's permissions (a new file's
// for none), synced when there is old content to lose, renamed over it.
// The leftovers of earlier interrupted saves are removed first.
struct SaveFailure {
  int error = 0;           // errno, 0 for none
  bool temporary = false;  // the failure came after the temporary was made
};
[[nodiscard]] SaveFailure save(const std::filesystem::path& target, std::string_view content);

// Reads the open file `fd` to its end into `content`: 0, the errno of a
// read that failed, or EFBIG once more than `limit` bytes have come. A file
// that cannot be read to its end is as unusable as one that cannot be
// opened: going on with part of it would pass it off as a shorter file.
[[nodiscard]] int readToEnd(int fd, std::size_t limit, std::string& content);

// The target of a symbolic link, so that the link survives the save.
[[nodiscard]] std::filesystem::path followLink(const std::filesystem::path& path);

}  // namespace safe_save_detail

}  // namespace plyfail
