#pragma once
// Reads a failure history in the layout that the analysis writes to
// FAILURE.txt: the criterion title, an empty record, three header records and
// the data records (failure records of 86 columns, load-drop records of 73).
// Lines may end with CR LF or LF.

#include <stdexcept>
#include <string>
#include <string_view>

#include "plot/History.h"

namespace plyfail::plot {

// The text is not a failure history; line() is the 1-based line at fault.
class HistoryError : public std::runtime_error {
 public:
  HistoryError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Throws HistoryError for a malformed history. Fields that show asterisks or
// a non-finite value are left out of the record, with a warning each.
ParsedHistory parseHistory(std::string_view text);

}  // namespace plyfail::plot
