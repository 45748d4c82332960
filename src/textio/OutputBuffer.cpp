#include "textio/OutputBuffer.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace plyfail {

void OutputBuffer::append(std::string_view text) {
  while (!text.empty()) {
    if (size_ == kCapacity) flush();
    const std::size_t chunk = std::min(text.size(), kCapacity - size_);
    std::memcpy(buffer_ + size_, text.data(), chunk);
    size_ += chunk;
    text.remove_prefix(chunk);
  }
}

void OutputBuffer::repeat(char character, std::size_t count) {
  while (count > 0) {
    if (size_ == kCapacity) flush();
    const std::size_t chunk = std::min(count, kCapacity - size_);
    std::memset(buffer_ + size_, character, chunk);
    size_ += chunk;
    count -= chunk;
  }
}

void OutputBuffer::appendField(const FieldText& field) {
  if (field.overflow) {
    repeat('*', field.width);
    return;
  }
  repeat(' ', field.padding);
  append(std::string_view(field.head, field.headLength));
  repeat('0', field.zeros);
  append(std::string_view(field.tail, field.tailLength));
}

void OutputBuffer::endLine(LineEnding ending) { append(ending == LineEnding::CRLF ? "\r\n" : "\n"); }

void OutputBuffer::flush() {
  if (size_ == 0) return;
  out_.write(buffer_, static_cast<std::streamsize>(size_));
  size_ = 0;
}

}  // namespace plyfail
