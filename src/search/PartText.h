#pragma once
// The text of a part file below its grammar: the format's first line, the
// FNV-1a hash of its key and checksum, the reader of its lines (one at a
// time, bounded, numbered, counted in the checksum), the words of a line
// and its numbers, and the refusal that names a line.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace plyfail::design {

inline constexpr const char* kPartFirstLine = "plyfail-design part 2";

// The longest line of a part: an entry of 30 positions is under 150.
inline constexpr std::size_t kLongestLine = 1024;

// FNV-1a (64 bits) over text.
class Fnv1a {
 public:
  Fnv1a& add(std::string_view text) {
    for (const char c : text) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 1099511628211ULL;
    }
    return *this;
  }
  [[nodiscard]] std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

// 16 lower-case hexadecimal digits, as the key and the checksum are written.
[[nodiscard]] std::string hexadecimal(std::uint64_t value);

// Throws std::runtime_error "line N: what".
[[noreturn]] void refuseLine(int line, const std::string& what);

// The lines of a part, one at a time and never longer than a part's
// longest: what a file says is not believed before it is checked, its
// length included. A carriage return before the line feed is dropped.
class PartLines {
 public:
  explicit PartLines(std::istream& in) : in_(in) {}
  // The next line, counted in the checksum as written with its line feed;
  // `expected` names what the file lacks if it ends first.
  void take(const char* expected);
  // The next line, not counted: the checksum's own.
  void next(const char* expected);
  // Whether anything follows the line last read.
  [[nodiscard]] bool more() const;

  [[nodiscard]] const std::string& line() const { return line_; }
  [[nodiscard]] int number() const { return number_; }
  [[nodiscard]] std::uint64_t checksum() const { return checksum_.value(); }

 private:
  std::istream& in_;
  std::string line_;
  int number_ = 0;
  Fnv1a checksum_;
};

// The words of a line, split at single blanks: a line that is not written
// as the program writes it (two blanks, a tab) has other words.
class Fields {
 public:
  explicit Fields(const std::string& line);
  [[nodiscard]] std::size_t size() const { return words_.size(); }
  [[nodiscard]] const std::string& operator[](std::size_t k) const { return words_[k]; }

 private:
  std::vector<std::string> words_;
};

// A whole number written in decimal digits (a sign for a negative one),
// within long long.
[[nodiscard]] bool whole(const std::string& text, long long& value);

// A number as strtod reads it, the whole word.
[[nodiscard]] bool decimal(const std::string& text, double& value);

}  // namespace plyfail::design
