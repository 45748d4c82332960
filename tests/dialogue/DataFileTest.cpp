// Reading and replacing a data file: created when offered, replaced whole
// or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "DialogueTestSupport.h"
#include "dialogue/DataFile.h"

namespace plyfail::testing {
namespace {

int entriesIn(const std::filesystem::path& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++count;
  return count;
}

mode_t permissionsOf(const std::filesystem::path& path) {
  struct stat status;
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(DataFileTest, MissingFileOfferedForReadingIsCreatedEmpty) {
  ScratchDirectory directory;
  {
    DataFileReader file(directory.path(), "REDUCE");
    float value = 0.0f;
    EXPECT_EQ(file.reader().read(value), ReadOutcome::EndOfInput);
  }
  EXPECT_EQ(readFile(directory.path() / "REDUCE"), "");
}

TEST(DataFileTest, WriteFailureHalfWayKeepsTheOldFile) {
  ScratchDirectory directory;
  const std::string old = "  0.9000000      0.2000000      0.3000000    \r\n";
  writeFile(directory.path() / "REDUCE", old);

  // A file size limit below the new content makes the write fail part-way.
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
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

TEST(DataFileTest, ReplacementKeepsPermissionsAndLinks) {
  ScratchDirectory directory;
  const std::filesystem::path target = directory.path() / "stored-laminate";
  writeFile(target, "old content that is longer than the new one\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink("stored-laminate", directory.path() / "LAMINATE");

  replaceDataFile(directory.path(), "LAMINATE", "Y\r\n");

  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "LAMINATE"));
  EXPECT_EQ(readFile(target), "Y\r\n");
  EXPECT_EQ(permissionsOf(target), 0640u);
  EXPECT_EQ(entriesIn(directory.path()), 2);
}

}  // namespace
}  // namespace plyfail::testing
