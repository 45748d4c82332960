#pragma once
// Collects output in a small array on the stack and hands it to the stream
// in chunks, so that records are written without any heap allocation of our
// own and without one stream call per character.

#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "textio/FieldText.h"
#include "textio/LineEnding.h"

namespace plyfail {

class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out) : out_(out) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void append(std::string_view text);
  void repeat(char character, std::size_t count);
  void repeatBlanks(std::size_t count);  // repeat(' ', count), quicker for a few
  void appendField(const FieldText& field);
  void endLine(LineEnding ending);
  void flush();

 private:
  static constexpr std::size_t kCapacity = 512;

  std::ostream& out_;
  char buffer_[kCapacity];
  std::size_t size_ = 0;
};

}  // namespace plyfail
