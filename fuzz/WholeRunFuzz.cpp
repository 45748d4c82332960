// A whole run of the program on any input. The bytes are cut after each
// "~~~~" followed by a line feed: the first piece is what the user types,
// the next ones, in this order, the contents of PROPERTY, FSTRS, REDUCE and
// LAMINATE before the run (a file without a piece does not exist; a piece
// that is exactly "<dir>", with no line feed, makes a directory of that
// name). The run happens in a scratch directory, made once per process and
// emptied for every input, with the console held in memory.
//
// What must hold: the run ends (the input is finite and every question
// that is asked again has read a line first); no crash, no undefined
// behaviour; the exit status is 0, or else exactly one line on the error
// output says why; the output stays in proportion to the input; no stray
// file is left behind (a save never leaves its temporary file); a data file
// is either left as it was or wholly rewritten, with every record ending in
// CR LF.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "driver/RunSequence.h"
#include "textio/Console.h"
#include "textio/LineChannel.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparator = "~~~~\n";
constexpr std::string_view kDirectoryPiece = "<dir>";
constexpr const char* kDataFiles[] = {"PROPERTY", "FSTRS", "REDUCE", "LAMINATE"};
constexpr const char* kHistoryFile = "FAILURE.txt";

// Made on first use, removed when the process ends normally. Kept in
// memory-backed storage when there is one: every save syncs its file.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "plyfail-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make the scratch directory");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

  void empty() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
  }

 private:
  fs::path path_;
};

std::vector<std::string_view> splitPieces(std::string_view input) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t cut = input.find(kSeparator);
    pieces.push_back(input.substr(0, cut));
    if (cut == std::string_view::npos) return pieces;
    input.remove_prefix(cut + kSeparator.size());
  }
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool endsEveryRecordWithCrLf(std::string_view content) {
  if (content.empty() || content.back() != '\n') return false;
  for (std::size_t at = content.find('\n'); at != std::string_view::npos; at = content.find('\n', at + 1)) {
    if (at == 0 || content[at - 1] != '\r') return false;
  }
  return true;
}

void checkDirectoryAfterRun(const fs::path& directory, const std::vector<std::string_view>& pieces) {
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    bool known = name == kHistoryFile;
    for (const char* dataFile : kDataFiles) known = known || name == dataFile;
    FUZZ_CHECK(known, "a stray file is left in the working directory");
  }
  for (std::size_t k = 0; k < std::size(kDataFiles); ++k) {
    const fs::path path = directory / kDataFiles[k];
    const bool given = k + 1 < pieces.size();
    if (given && pieces[k + 1] == kDirectoryPiece) {
      FUZZ_CHECK(fs::is_directory(path) && fs::is_empty(path),
                 "a directory in place of a data file was touched");
      continue;
    }
    if (!fs::exists(path)) {
      FUZZ_CHECK(!given, "a data file has disappeared");
      continue;
    }
    const std::string content = readFile(path);
    if (given && content == pieces[k + 1]) continue;
    // Offered for reading and missing: the open creates it empty.
    if (content.empty()) continue;
    FUZZ_CHECK(endsEveryRecordWithCrLf(content), "a rewritten data file has a record without CR LF");
  }
}

void checkRunReport(int status, const std::string& out, const std::string& err, std::string_view typed) {
  FUZZ_CHECK(out.starts_with("           *****PROGRAMA PROGRESION DE FALLO*****\n"), "the banner is missing");
  if (status == 0) {
    FUZZ_CHECK(err.empty(), "a run that ends normally wrote to the error output");
  } else {
    FUZZ_CHECK(err.starts_with("plyfail: ") && err.find('\n') == err.size() - 1,
               "a run that failed did not say why in one line");
  }
  if (err.find(", unit 5, file stdin") != std::string::npos) {
    FUZZ_CHECK(err.find("end-of-file during read") != std::string::npos ||
                   err.find("list-directed I/O syntax error") != std::string::npos ||
                   err.find("input conversion error") != std::string::npos,
               "an unexpected failure of the console input");
  }
  // Each typed line gets at most a prompt, a message and a listing back
  // (60 plies at most); the analysis adds at most a notice per ply.
  std::size_t lines = 1;
  for (const char c : typed) lines += c == '\n' ? 1 : 0;
  FUZZ_CHECK(out.size() <= 8192 * lines + 65536, "the console output is out of all proportion to the input");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDirectory scratch;
  scratch.empty();

  const std::vector<std::string_view> pieces =
      splitPieces(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t k = 0; k < std::size(kDataFiles) && k + 1 < pieces.size(); ++k) {
    const fs::path path = scratch.path() / kDataFiles[k];
    if (pieces[k + 1] == kDirectoryPiece) {
      fs::create_directory(path);
    } else {
      std::ofstream(path, std::ios::binary) << pieces[k + 1];
    }
  }

  std::istringstream typed{std::string(pieces[0])};
  std::ostringstream out;
  std::ostringstream err;
  plyfail::LineChannel keyboard(typed, plyfail::kConsoleInputUnit, plyfail::kConsoleInputName, &out);
  plyfail::Console console{keyboard, out, err};
  const int status = plyfail::runPlyfail(console, scratch.path());

  checkRunReport(status, out.str(), err.str(), pieces[0]);
  checkDirectoryAfterRun(scratch.path(), pieces);
  return 0;
}
