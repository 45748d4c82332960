#include "datafiles/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "textio/FatalIoError.h"

namespace plyfail {

namespace {

std::string reasonFor(int error) { return std::strerror(error); }

// The file opened for reading with status UNKNOWN: an existing file as it is,
// a missing one created empty. A directory of that name, or a directory in
// which the file cannot be created, is an open failure.
std::string takeInDataFile(const std::filesystem::path& path, const char* name) {
  // O_NONBLOCK so that a named pipe of that name cannot hold the open for
  // ever; only a regular file is a data file (a pipe or a device such as
  // /dev/zero would wait or never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, reasonFor(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, "not a regular file");
  }
  std::string content;
  char block[4096];
  for (;;) {
    const ssize_t count = ::read(fd, block, sizeof block);
    if (count > 0) {
      content.append(block, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      // A file that cannot be read to its end is as unusable as one that
      // cannot be opened; going on with part of it would pass it off as a
      // shorter file.
      const int error = errno;
      ::close(fd);
      throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, reasonFor(error));
    }
  }
  ::close(fd);
  return content;
}

// A data file that is a symbolic link is replaced where the link points, so
// the link itself survives the save.
std::filesystem::path resolveLink(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

// The permissions of the replaced file, so that a save does not change them;
// a new file gets those of any file the user creates.
mode_t modeForReplacement(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t count = ::write(fd, content.data(), content.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Whether the regular file `path` (whose status is `status`) holds exactly
// `content`. Any doubt (a read error, a file changing length under us) is a
// "no", and the save goes ahead.
bool holdsExactly(const std::filesystem::path& path, const struct stat& status, std::string_view content) {
  if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) != content.size()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  // Read to the end, so that a file grown since the stat shows.
  char block[4096];
  std::size_t matched = 0;
  bool same = true;
  for (;;) {
    const ssize_t count = ::read(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      same = count == 0 && matched == content.size();
      break;
    }
    const auto size = static_cast<std::size_t>(count);
    if (size > content.size() - matched ||
        content.compare(matched, size, std::string_view(block, size)) != 0) {
      same = false;
      break;
    }
    matched += size;
  }
  ::close(fd);
  return same;
}

}  // namespace

DataFileReader::DataFileReader(const std::filesystem::path& directory, const char* name)
    : content_(takeInDataFile(directory / name, name)),
      channel_(content_, kDataFileUnit, name),
      reader_(channel_) {}

void replaceDataFile(const std::filesystem::path& directory, const char* name, std::string_view content) {
  const std::filesystem::path target = resolveLink(directory / name);

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Renaming over a directory, or over a file the user has made read-only,
  // is refused just as opening it for writing would be.
  if (exists && S_ISDIR(old.st_mode)) {
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, reasonFor(EISDIR));
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) {
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, reasonFor(errno));
  }
  // A run that read its data from the files and confirmed them saves what
  // is already there: the file is left exactly as it is.
  if (exists && holdsExactly(target, old, content)) return;

  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, reasonFor(errno));

  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    throw FatalIoError(IoFailure::WriteFailed, kDataFileUnit, name, reasonFor(error));
  };
  // The rename makes the new content appear whole or not at all, whatever
  // happens to the process. The sync guards against the machine going down:
  // without it the renamed file could come back empty after a power cut,
  // the old content lost. That matters only when there is old content: a
  // file that did not exist (or was empty) can come back missing or empty,
  // which the next run reads as no file at all, just as before the save.
  // Each sync costs a disk flush, the largest part of a first run.
  const bool protectsOldContent = exists && old.st_size > 0;
  if (::fchmod(fd, modeForReplacement(exists ? &old : nullptr)) != 0 || !writeAll(fd, content) ||
      (protectsOldContent && ::fsync(fd) != 0)) {
    const int error = errno;
    ::close(fd);
    fail(error);
  }
  if (::close(fd) != 0) fail(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
}

}  // namespace plyfail
