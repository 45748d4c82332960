#include "datafiles/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "datafiles/SafeSave.h"
#include "textio/FatalIoError.h"

namespace plyfail {

namespace {

// The file opened for reading with status UNKNOWN: an existing file as it is,
// a missing one created empty. A directory of that name, or a directory in
// which the file cannot be created, is an open failure.
std::string takeInDataFile(const std::filesystem::path& path, const char* name) {
  // O_NONBLOCK so that a named pipe of that name cannot hold the open for
  // ever; only a regular file is a data file (a pipe or a device such as
  // /dev/zero would wait or never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, systemReason(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, "not a regular file");
  }
  std::string content;
  const int error = safe_save_detail::readToEnd(fd, content.max_size(), content);
  if (error != 0) {
    ::close(fd);
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, systemReason(error));
  }
  ::close(fd);
  return content;
}

}  // namespace

DataFileReader::DataFileReader(const std::filesystem::path& directory, const char* name)
    : content_(takeInDataFile(directory / name, name)),
      channel_(content_, kDataFileUnit, name),
      reader_(channel_) {}

void replaceDataFile(const std::filesystem::path& directory, const char* name, std::string_view content) {
  const std::filesystem::path target = safe_save_detail::followLink(directory / name);

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Renaming over a directory, or over a file the user has made read-only,
  // is refused just as opening it for writing would be.
  if (exists && S_ISDIR(old.st_mode)) {
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, systemReason(EISDIR));
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) {
    throw FatalIoError(IoFailure::OpenFailed, kDataFileUnit, name, systemReason(errno));
  }
  // The same save as every output's (datafiles/SafeSave.h): left alone when
  // it already holds `content`, else a temporary renamed over it.
  const safe_save_detail::SaveFailure failure = safe_save_detail::save(target, content);
  if (failure.error != 0) {
    throw FatalIoError(failure.temporary ? IoFailure::WriteFailed : IoFailure::OpenFailed, kDataFileUnit,
                       name, systemReason(failure.error));
  }
}

}  // namespace plyfail
