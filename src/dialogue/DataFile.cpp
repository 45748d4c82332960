#include "dialogue/DataFile.h"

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

  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, reasonFor(errno));

  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    throw FatalIoError(IoFailure::WriteFailed, kDataFileUnit, name, reasonFor(error));
  };
  if (::fchmod(fd, modeForReplacement(exists ? &old : nullptr)) != 0 || !writeAll(fd, content) ||
      ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    fail(error);
  }
  if (::close(fd) != 0) fail(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
}

}  // namespace plyfail
