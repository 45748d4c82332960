#pragma once
// The four data files (PROPERTY, FSTRS, REDUCE, LAMINATE) on unit 10: one read
// attempt at a time, and the replacement of a file by a section's confirmed
// data.

#include <filesystem>
#include <sstream>
#include <string_view>

#include "textio/FreeFormReader.h"
#include "textio/LineChannel.h"

namespace plyfail {

// One read attempt. The constructor opens the file, creating it empty when it
// is missing (so a file offered for reading exists afterwards), takes in its
// whole content and closes it again, so no data file stays open while the
// user is asked something. Throws FatalIoError(OpenFailed) when the file can
// be neither opened nor created.
class DataFileReader {
 public:
  DataFileReader(const std::filesystem::path& directory, const char* name);
  DataFileReader(const DataFileReader&) = delete;
  DataFileReader& operator=(const DataFileReader&) = delete;

  FreeFormReader& reader() { return reader_; }

 private:
  std::istringstream content_;
  LineChannel channel_;
  FreeFormReader reader_;
};

// Replaces the file with `content`. A file that already holds exactly
// `content` is left as it is (not even its time stamp changes). Otherwise
// the new content goes to a temporary file in the same directory, which is
// renamed over the old one only when every byte has been written (and, when
// there was old content, synced to disk) and the file closed; so a failure
// half-way, a killed process or a power cut leaves either the old file or
// the new one, never a mix. Throws FatalIoError(OpenFailed or WriteFailed)
// after removing the temporary file.
void replaceDataFile(const std::filesystem::path& directory, const char* name, std::string_view content);

}  // namespace plyfail
