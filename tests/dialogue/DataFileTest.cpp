// Reading and replacing a data file: created when offered, replaced whole
// or not at all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "DialogueTestSupport.h"
#include "datafiles/DataFile.h"

namespace plyfail::testing {
namespace {

// Counts what lies directly in the directory, links included. The iterator leaves out dot and
// dot-dot, so the number is exactly the files a test made plus whatever a replacement left behind.
int entriesIn(const std::filesystem::path& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++count;
  return count;
}

// Follows a link to its target, since stat is used and not lstat. If the call fails, the check is
// recorded and a zeroed status comes back, so the calling test goes on.
struct stat statusOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

// The mask drops the file type bits and keeps the permission bits with setuid, setgid and sticky,
// so the result compares directly with an octal mode such as 0640.
mode_t permissionsOf(const std::filesystem::path& path) { return statusOf(path).st_mode & 07777; }

// Longer than one read block, so that the comparison with the file on disk
// spans several reads.
std::string longLaminate() {
  // The content is only compared as bytes, so the ply count of 60 need not match the far larger
  // number of records that fill the text up to 10000 bytes.
  std::string text = "Y\r\n60\r\n";
  while (text.size() < 10000) text += "           1   45.00000    \r\n";
  return text;
}

// The inner block ends the reader's life before the file is read back. An absent file must look
// like an empty one to the caller: end of input on the first read, not a failure to open.
TEST(DataFileTest, MissingFileOfferedForReadingIsCreatedEmpty) {
  ScratchDirectory directory;
  {
    DataFileReader file(directory.path(), "REDUCE");
    float value = 0.0f;
    EXPECT_EQ(file.reader().read(value), ReadOutcome::EndOfInput);
  }
  EXPECT_EQ(readFile(directory.path() / "REDUCE"), "");
}

// The limit and the signal handling belong to the whole process, so both are put back before the
// first check on the outcome.
TEST(DataFileTest, WriteFailureHalfWayKeepsTheOldFile) {
  ScratchDirectory directory;
  const std::string old = "  0.9000000      0.2000000      0.3000000    \r\n";
  writeFile(directory.path() / "REDUCE", old);

  // A file size limit below the new content makes the write fail part-way.
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, the write beyond the limit
  // returns an error instead, which is what the test needs.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  // Copying the saved limits keeps the hard limit as it was. Only the soft one drops to 16 bytes,
  // below the 100 to be written, and a process without privileges may raise it again afterwards.
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Nothing is checked until the limit is lifted, so that the report of a
  // failed check is not cut short by it.
  std::optional<FatalIoError> failure;
  try {
    replaceDataFile(directory.path(), "REDUCE", std::string(100, 'x'));
  } catch (const FatalIoError& error) {
    failure = error;
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  ASSERT_TRUE(failure.has_value()) << "the write did not fail";
  EXPECT_EQ(failure->failure(), IoFailure::WriteFailed) << failure->what();
  EXPECT_EQ(failure->unit(), 10);
  EXPECT_EQ(failure->file(), "REDUCE");
  EXPECT_EQ(readFile(directory.path() / "REDUCE"), old);
  EXPECT_EQ(entriesIn(directory.path()), 1) << "a temporary file was left behind";
}

// The link is relative, so it resolves inside the scratch directory. The replacement must land in
// the file behind the link, leaving two entries: the target and the link.
TEST(DataFileTest, ReplacementKeepsPermissionsAndLinks) {
  ScratchDirectory directory;
  const std::filesystem::path target = directory.path() / "stored-laminate";
  writeFile(target, "old content that is longer than the new one\r\n");
  // Set explicitly so that the umask of the test run has no influence on the mode expected later.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink("stored-laminate", directory.path() / "LAMINATE");

  replaceDataFile(directory.path(), "LAMINATE", "Y\r\n");

  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "LAMINATE"));
  EXPECT_EQ(readFile(target), "Y\r\n");
  EXPECT_EQ(permissionsOf(target), 0640u);
  EXPECT_EQ(entriesIn(directory.path()), 2);
}

TEST(DataFileTest, SaveOfTheContentAlreadyThereLeavesTheFileUntouched) {
  for (const std::string& content :
       {std::string("  0.9000000      0.2000000      0.3000000    \r\n"), longLaminate()}) {
    SCOPED_TRACE(content.size());
    ScratchDirectory directory;
    const std::filesystem::path path = directory.path() / "REDUCE";
    writeFile(path, content);
    // A time stamp far in the past, so that any rewrite would show.
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    const struct stat before = statusOf(path);

    replaceDataFile(directory.path(), "REDUCE", content);

    const struct stat after = statusOf(path);
    // The two checks catch different faults: a rename into place changes the inode, while a write
    // in place keeps the inode but moves the modification time.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "the file was written";
    EXPECT_EQ(readFile(path), content);
    EXPECT_EQ(entriesIn(directory.path()), 1);
  }
}

// Content that differs anywhere, or only in length, is replaced by a new
// file renamed into place.
TEST(DataFileTest, SaveOfOtherContentReplacesTheFile) {
  std::string changedAtTheEnd = longLaminate();
  // The fifth byte from the end is one of the four blanks before the line end of the last record.
  // The length stays the same, so only a comparison that reads to the last block finds the
  // difference.
  changedAtTheEnd[changedAtTheEnd.size() - 5] = '6';
  const struct {
    const char* what;
    std::string old;
    std::string wanted;
  } cases[] = {
      {"empty file", "", "Y\r\n"},
      {"same length, last byte differs", "Y\r\n2\r\n", "Y\r\n3\r\n"},
      {"old content is a prefix of the new", "Y\r\n", "Y\r\n2\r\n"},
      {"new content is a prefix of the old", "Y\r\n2\r\n", "Y\r\n"},
      {"long, differs in a later read block", longLaminate(), changedAtTheEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory directory;
    const std::filesystem::path path = directory.path() / "LAMINATE";
    writeFile(path, c.old);
    // The new file exists beside the old one until the rename, so the two cannot share an inode
    // number and a changed number proves the replacement.
    const ino_t oldInode = statusOf(path).st_ino;

    replaceDataFile(directory.path(), "LAMINATE", c.wanted);

    EXPECT_EQ(readFile(path), c.wanted);
    EXPECT_NE(statusOf(path).st_ino, oldInode) << "written in place, not renamed into place";
    EXPECT_EQ(entriesIn(directory.path()), 1) << "a temporary file was left behind";
  }
}

TEST(DataFileTest, NewFileGetsTheContentAndTheUsersDefaultPermissions) {
  ScratchDirectory directory;
  // With mask 027 the usual creation mode 0666 becomes 0640. A temporary file left at a private
  // mode such as 0600 would fail the permission check.
  const mode_t mask = ::umask(027);
  replaceDataFile(directory.path(), "PROPERTY", "1\r\n");
  ::umask(mask);

  EXPECT_EQ(readFile(directory.path() / "PROPERTY"), "1\r\n");
  EXPECT_EQ(permissionsOf(directory.path() / "PROPERTY"), 0640u);
  EXPECT_EQ(entriesIn(directory.path()), 1);
}

}  // namespace
}  // namespace plyfail::testing
