/*
 * Builds the one-line message of a fatal input or output error and keeps its parts in the
 * exception as well. The kind of failure selects a number and a phrase, to which the unit, the
 * file and an optional reason are added.
 */
#include "textio/FatalIoError.h"

namespace plyfail {

namespace {

struct FailureText {
  int number;
  const char* text;
};

FailureText describe(IoFailure failure) {
  switch (failure) {
    case IoFailure::EndOfFile:
      return {5001, "end-of-file during read"};
    case IoFailure::SyntaxError:
      return {5002, "list-directed I/O syntax error"};
    case IoFailure::ConversionError:
      return {5003, "input conversion error"};
    case IoFailure::OpenFailed:
      return {5004, "cannot open file"};
    case IoFailure::WriteFailed:
      // A write failure leaves the switch for the return below, which also gives the function a
      // result on every path. Without a default label, compilers can warn when a new enumerator is
      // not handled.
      break;
  }
  return {5005, "write error"};
}

// One line: "plyfail: fatal error NNNN: TEXT, unit U, file F[ (REASON)]".
std::string compose(IoFailure failure, int unit, const std::string& file, const std::string& reason) {
  const FailureText described = describe(failure);
  std::string message = "plyfail: fatal error " + std::to_string(described.number) + ": " + described.text +
                        ", unit " + std::to_string(unit) + ", file " + file;
  if (!reason.empty()) message += " (" + reason + ")";
  return message;
}

}  // namespace

FatalIoError::FatalIoError(IoFailure failure, int unit, const std::string& file, const std::string& reason)
    : std::runtime_error(compose(failure, unit, file, reason)),
      failure_(failure),
      unit_(unit),
      file_(file),
      reason_(reason) {}

}  // namespace plyfail
