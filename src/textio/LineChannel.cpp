#include "textio/LineChannel.h"

#include <istream>
#include <ostream>
#include <utility>

namespace plyfail {

LineChannel::LineChannel(std::istream& in, int unit, std::string name, std::ostream* flushBeforeRead)
    : in_(in), unit_(unit), name_(std::move(name)), flushBeforeRead_(flushBeforeRead) {}

bool LineChannel::nextRecord(std::string_view& record) {
  // Only a read that may wait needs the prompt on screen first: when the
  // next line is already buffered (typed ahead, or a script's input), the
  // output is left to collect and goes out in large writes.
  if (flushBeforeRead_ != nullptr && in_.rdbuf()->in_avail() <= 0) flushBeforeRead_->flush();
  // getline reuses the capacity of line_ and still returns a last line that
  // has no LF; it fails only when not a single character is left.
  if (!std::getline(in_, line_)) return false;
  // Data files are written with CR LF; the CR is not part of the record.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  record = line_;
  return true;
}

}  // namespace plyfail
