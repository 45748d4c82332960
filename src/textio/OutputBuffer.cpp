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

namespace {

// The pieces of a record are short: up to this many characters are moved
// in one fixed-size copy (a few instructions rather than a library call),
// which may write past the piece into the buffer's free room; what follows
// overwrites that, and only the counted characters are ever flushed.
constexpr std::size_t kShortPiece = 16;
constexpr char kBlanks[kShortPiece + 1] = "                ";

char* putBlanks(char* out, std::size_t count) {
  if (count <= kShortPiece) {
    std::memcpy(out, kBlanks, kShortPiece);
  } else {
    std::memset(out, ' ', count);
  }
  return out + count;
}

}  // namespace

void OutputBuffer::repeatBlanks(std::size_t count) {
  if (count + kShortPiece <= kCapacity - size_) {
    size_ = static_cast<std::size_t>(putBlanks(buffer_ + size_, count) - buffer_);
    return;
  }
  repeat(' ', count);
}

void OutputBuffer::appendField(const FieldText& field) {
  const std::size_t length = field.padding + field.headLength + field.zeros + field.tailLength;
  if (!field.overflow && length + kShortPiece <= kCapacity - size_) {
    // The common case, a field that fits what is left: straight in.
    char* out = putBlanks(buffer_ + size_, field.padding);
    if (field.headLength <= kShortPiece) {
      std::memcpy(out, field.head, kShortPiece);
    } else {
      std::memcpy(out, field.head, field.headLength);
    }
    out += field.headLength;
    std::memset(out, '0', field.zeros);
    out += field.zeros;
    static_assert(sizeof field.tail <= kShortPiece);
    std::memcpy(out, field.tail, sizeof field.tail);
    size_ += length;
    return;
  }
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
