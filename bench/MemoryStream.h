#pragma once
// An output stream over a buffer allocated once, up front: writing to it
// costs a copy and nothing else, so a benchmark measures the analysis and
// the formatting, not the destination.

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace plyfail::bench {

class MemoryStream : public std::ostream {
 public:
  explicit MemoryStream(std::size_t capacity) : std::ostream(nullptr), buffer_(capacity) { rdbuf(&buffer_); }

  // Forgets what was written; the storage stays.
  void rewind() {
    buffer_.rewind();
    clear();
  }

  std::string_view text() const { return buffer_.text(); }
  // True when a write did not fit: the text is then incomplete.
  bool overflowed() const { return buffer_.overflowed; }

 private:
  struct Buffer : std::streambuf {
    explicit Buffer(std::size_t capacity) : storage(new char[capacity]), capacity(capacity) { rewind(); }
    void rewind() {
      setp(storage.get(), storage.get() + capacity);
      overflowed = false;
    }
    std::string_view text() const {
      return std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    }
    // Called only when the put area is full.
    int_type overflow(int_type) override {
      overflowed = true;
      return traits_type::eof();
    }

    std::unique_ptr<char[]> storage;
    std::size_t capacity;
    bool overflowed = false;
  };

  Buffer buffer_;
};

}  // namespace plyfail::bench
