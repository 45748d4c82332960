#include "datafiles/SafeSave.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <system_error>

namespace plyfail {

namespace {

std::filesystem::path directoryOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// What stands in place of a regular file, in words; nothing for one.
std::optional<std::string> kindFault(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return systemReason(EISDIR);
  if (S_ISFIFO(mode)) return "a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

// Whether `name` is one of mkstemp's names for `base`: "." base "." and six
// letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& base) {
  const std::string prefix = "." + base + ".";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A deterministic stand-in for a kill during a save, for the tests: with
// PLYFAIL_TEST_KILL_SAVE_AFTER=N in the environment, the process kills
// itself once N bytes of a temporary file are written (before the rename).
long long killAfterBytes() {
  static const long long bytes = [] {
    const char* text = std::getenv("PLYFAIL_TEST_KILL_SAVE_AFTER");
    if (text == nullptr || *text == '\0') return -1LL;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    return *end == '\0' && n >= 0 ? n : -1LL;
  }();
  return bytes;
}

bool writeAll(int fd, std::string_view content) {
  const long long killAt = killAfterBytes();
  if (killAt >= 0 && static_cast<unsigned long long>(killAt) <= content.size()) {
    content = content.substr(0, static_cast<std::size_t>(killAt));
  }
  while (!content.empty()) {
    const ssize_t count = ::write(fd, content.data(), content.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(count));
  }
  if (killAt >= 0) ::raise(SIGKILL);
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

// The permissions of the replaced file, so that a save does not change them;
// a new file gets those of any file the user creates.
mode_t modeForReplacement(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string systemReason(int error) { return std::strerror(error); }

namespace safe_save_detail {

std::filesystem::path followLink(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target;
}

int readToEnd(int fd, std::size_t limit, std::string& content) {
  char block[4096];
  for (;;) {
    const ssize_t count = ::read(fd, block, sizeof block);
    if (count > 0) {
      content.append(block, static_cast<std::size_t>(count));
      if (content.size() > limit) return EFBIG;
    } else if (count == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

SaveFailure save(const std::filesystem::path& target, std::string_view content) {
  removeLeftoverTemporaries(target);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A run that read its data from the files and confirmed them saves what
  // is already there: the file is left exactly as it is.
  if (exists && holdsExactly(target, old, content)) return {};
  std::string temporary = (directoryOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return {errno, false};
  // The rename makes the new content appear whole or not at all, whatever
  // happens to the process. The sync guards against the machine going down:
  // without it the renamed file could come back empty after a power cut,
  // the old content lost. That matters only when there is old content: a
  // file that did not exist (or was empty) can come back missing or empty,
  // which the next run reads as no file at all, just as before the save.
  // Each sync costs a disk flush, the largest part of a first run.
  const bool protectsOldContent = exists && old.st_size > 0;
  int error = 0;
  if (::fchmod(fd, modeForReplacement(exists ? &old : nullptr)) != 0 || !writeAll(fd, content) ||
      (protectsOldContent && ::fsync(fd) != 0))
    error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return {error, true};
}

}  // namespace safe_save_detail

std::optional<std::string> notARegularFile(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return systemReason(errno);
  return kindFault(status.st_mode);
}

std::optional<std::string> cannotReplace(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0) {
    if (auto fault = kindFault(status.st_mode)) return fault;
    if (::access(file.c_str(), W_OK) != 0) return systemReason(errno);
  } else if (errno != ENOENT) {
    return systemReason(errno);
  }
  // A regular file is replaced by renaming a new one into its directory.
  const std::filesystem::path directory = directoryOf(safe_save_detail::followLink(file));
  struct stat folder {};
  if (::stat(directory.c_str(), &folder) != 0) return systemReason(errno);
  if (!S_ISDIR(folder.st_mode)) return systemReason(ENOTDIR);
  if (::access(directory.c_str(), W_OK | X_OK) != 0) return systemReason(errno);
  return std::nullopt;
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
  std::error_code error;
  const std::string base = file.filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(directoryOf(file), error)) {
    if (isTemporaryOf(entry.path().filename().string(), base) && entry.is_regular_file(error) &&
        !entry.is_symlink(error))
      std::filesystem::remove(entry.path(), error);
  }
}

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view content) {
  if (auto reason = cannotReplace(file)) return reason;
  const safe_save_detail::SaveFailure failure =
      safe_save_detail::save(safe_save_detail::followLink(file), content);
  if (failure.error != 0) return systemReason(failure.error);
  return std::nullopt;
}

std::optional<std::string> writeOutput(const std::filesystem::path& directory, const std::string& name,
                                       std::string_view content, std::ostream& out) {
  if (name == kStandardOutputName) {
    out << content;
    out.flush();
    if (!out) return std::string("a write error");
    return std::nullopt;
  }
  return replaceFile(directory / name, content);
}

FileContent readRegularFile(const std::filesystem::path& file, std::size_t limit) {
  FileContent result;
  // O_NONBLOCK: a named pipe must not hold the open until someone writes.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.reason = systemReason(errno);
    return result;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.reason = systemReason(errno);
  } else if (auto fault = kindFault(status.st_mode)) {
    result.reason = *fault;
  } else if (static_cast<unsigned long long>(status.st_size) > limit) {
    result.reason = "too large (" + std::to_string(status.st_size) + " bytes; at most " +
                    std::to_string(limit) + " are expected)";
  }
  if (!result.reason.empty()) {
    ::close(fd);
    return result;
  }
  std::string content;
  const int error = safe_save_detail::readToEnd(fd, limit, content);
  if (error == EFBIG) {
    result.reason = "too large (more than " + std::to_string(limit) + " bytes)";
  } else if (error != 0) {
    result.reason = systemReason(error);
  } else {
    result.content = std::move(content);
  }
  ::close(fd);
  return result;
}

}  // namespace plyfail
