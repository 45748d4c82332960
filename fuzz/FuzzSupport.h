#pragma once
// What the fuzz targets share: a check that stops the process loudly (so
// that libFuzzer, or the corpus replay under CTest, records a failure), and
// a reader that turns the fuzzer's bytes into choices.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace plyfail::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* condition, const char* why) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, why);
  std::abort();
}

}  // namespace plyfail::fuzz

#define FUZZ_CHECK(condition, why) \
  ((condition) ? static_cast<void>(0) : ::plyfail::fuzz::fail(__FILE__, __LINE__, #condition, why))

namespace plyfail::fuzz {

// Takes choices from the front of the input; once the bytes run out every
// choice is zero, so any input, however short, is a valid recipe.
class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }

  // A number from 0 to `most`, from one byte (two when `most` needs it).
  unsigned upTo(unsigned most) {
    unsigned raw = byte();
    if (most > 255) raw = raw << 8 | byte();
    return raw % (most + 1);
  }

  std::uint32_t word() {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) value = value << 8 | byte();
    return value;
  }

  // Any bit pattern: NaN, infinities, subnormals and -0.0 included.
  float anyFloat() {
    const std::uint32_t bits = word();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  int anyInt() {
    const std::uint32_t bits = word();
    int value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // Whatever has not been taken yet.
  std::string_view rest() {
    const std::string_view left(reinterpret_cast<const char*>(data_ + position_), size_ - position_);
    position_ = size_;
    return left;
  }

  bool exhausted() const { return position_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace plyfail::fuzz
