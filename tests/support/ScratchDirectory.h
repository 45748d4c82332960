/*
 * Makes a uniquely named directory under the system's temporary path on construction and deletes
 * its whole tree on destruction. The helpers in between resolve plain file names against that one
 * stored path.
 */
#pragma once
// A fresh directory for one test, removed with everything in it at the end.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace plyfail::testing {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // it holds the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "plyfail-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch directory");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    // A test may have made the directory read-only.
    std::error_code ignored;
    // Error codes replace exceptions here, since one leaving a destructor would end the test
    // program.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the directory while the other object still used it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace plyfail::testing
