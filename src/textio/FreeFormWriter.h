#pragma once
// Free-form output, the layout of the data files: every write begins a new
// record; integers take 12 columns, reals 15 (G15.7), a text its own length
// (after one blank when it opens a record); a value that no longer fits in
// the 80 columns of a record begins a new record.

#include <iosfwd>
#include <span>
#include <string_view>

#include "textio/LineEnding.h"

namespace plyfail {

struct FreeFormValue {
  enum class Kind { Integer, Real, Text };
  FreeFormValue(int value) : kind(Kind::Integer), integer(value) {}
  FreeFormValue(float value) : kind(Kind::Real), real(value) {}
  FreeFormValue(std::string_view value) : kind(Kind::Text), text(value) {}
  FreeFormValue(const char* value) : kind(Kind::Text), text(value) {}
  Kind kind;
  int integer = 0;
  float real = 0.0f;
  std::string_view text;
};

class FreeFormWriter {
 public:
  FreeFormWriter(std::ostream& out, LineEnding ending) : out_(out), ending_(ending) {}

  void writeList(std::span<const FreeFormValue> values);
  template <class... Values>
  void write(Values... values) {
    const FreeFormValue list[] = {FreeFormValue(values)...};
    writeList(list);
  }

 private:
  std::ostream& out_;
  LineEnding ending_;
};

}  // namespace plyfail
