#pragma once
// The failure that ends a run from deep inside the input or output layer:
// an unguarded read that cannot be completed, or a data file that cannot be
// opened or written. It unwinds to the run driver, which prints what() as
// one line on the error output and ends the run with a non-zero status.

#include <stdexcept>
#include <string>

namespace plyfail {

enum class IoFailure { EndOfFile, SyntaxError, ConversionError, OpenFailed, WriteFailed };

class FatalIoError : public std::runtime_error {
 public:
  // `reason` (optional) is the system's explanation, e.g. "Is a directory".
  FatalIoError(IoFailure failure, int unit, const std::string& file, const std::string& reason = {});

  IoFailure failure() const { return failure_; }
  int unit() const { return unit_; }
  const std::string& file() const { return file_; }
  // The system's explanation alone, for a program that words its own message.
  const std::string& reason() const { return reason_; }

 private:
  IoFailure failure_;
  int unit_;
  std::string file_;
  std::string reason_;
};

}  // namespace plyfail
