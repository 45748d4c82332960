/*
 * Tells whether an output file can be written and replaces it, giving back the system's error text
 * on failure and nothing on success. cannotWrite changes nothing, so it can run long before the
 * write; replaceFile looks at the kind of file again for itself. For a regular or missing file it
 * clears leftover temporaries, then hands the content to replaceDataFile and turns a FatalIoError
 * into a returned reason.
 */
#include "design/Outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "datafiles/DataFile.h"
#include "textio/FatalIoError.h"

namespace plyfail::design {

namespace {

std::string reasonFor(int error) { return std::strerror(error); }

std::filesystem::path directoryOf(const std::filesystem::path& file) {
  // A bare name such as LAMINATE has an empty parent path, which stat and access would refuse.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Whether `name` is one of mkstemp's names for `base`: "." base "." and six
// letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& base) {
  const std::string prefix = "." + base + ".";
  // For base LAMINATE the prefix ".LAMINATE." has 10 characters, so only names of 16 pass.
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> cannotWrite(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return reasonFor(EISDIR);
    if (::access(file.c_str(), W_OK) != 0) return reasonFor(errno);
    // A regular file is replaced by renaming a new one into its directory.
    if (!S_ISREG(status.st_mode)) return std::nullopt;
  }
  const std::filesystem::path directory = directoryOf(file);
  struct stat folder {};
  if (::stat(directory.c_str(), &folder) != 0) return reasonFor(errno);
  if (!S_ISDIR(folder.st_mode)) return reasonFor(ENOTDIR);
  // Creating and renaming a file in a directory takes write and search permission on it.
  if (::access(directory.c_str(), W_OK | X_OK) != 0) return reasonFor(errno);
  return std::nullopt;
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
  std::error_code error;
  const std::string base = file.filename().string();
  // With `error` passed, a directory that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(directoryOf(file), error)) {
    if (isTemporaryOf(entry.path().filename().string(), base) && entry.is_regular_file(error))
      std::filesystem::remove(entry.path(), error);
  }
}

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view content) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return reasonFor(errno);
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop resumes at `written`; a call interrupted
    // by a signal is repeated.
    while (written < content.size()) {
      const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return reasonFor(error);
      }
      written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return reasonFor(errno);
    return std::nullopt;
  }
  removeLeftoverTemporaries(file);
  try {
    replaceDataFile(directoryOf(file), file.filename().c_str(), content);
  } catch (const FatalIoError& error) {
    return error.reason().empty() ? std::string("cannot be written") : error.reason();
  }
  return std::nullopt;
}

}  // namespace plyfail::design
