#pragma once
// Fixed-field records described by edit descriptors:
//   "text"     literal (a doubled "" inside stands for one quote character)
//   nX         n blank positions, kept only when something follows in the record
//   /          ends the record
//   n( ... )   the descriptors inside, n times
//   Iw         integer, right-justified in w columns
//   Fw.d       real, fixed point, d decimals
//   Ew.d       real, 0.ddd...E+ee
// A field that does not fit is w asterisks. When the values run out at a
// data descriptor, the record built so far is emitted and the layout stops.

#include <array>
#include <iosfwd>
#include <span>
#include <string_view>

#include "textio/LayoutCursor.h"
#include "textio/LineEnding.h"

namespace plyfail {

// The value for one data descriptor: an integer for Iw, a real for Fw.d, Ew.d.
struct FieldValue {
  enum class Kind { Integer, Real };
  FieldValue(int value) : kind(Kind::Integer), integer(value) {}
  FieldValue(float value) : kind(Kind::Real), real(value) {}
  Kind kind;
  int integer = 0;
  float real = 0.0f;
};

// A layout prepared once for records written over and over: checked, its
// groups unrolled and its descriptors kept in order, so that writing a
// record walks a short list instead of the text. Its literals are views
// into the layout, which must outlive the format (a string literal does).
class RecordFormat {
 public:
  // Throws std::invalid_argument for a malformed layout, or one that
  // unrolls to more descriptors than a format holds (a programming error).
  explicit RecordFormat(std::string_view layout);

  std::span<const LayoutItem> steps() const { return {steps_.data(), count_}; }

 private:
  void unroll(std::string_view list);

  static constexpr std::size_t kMostSteps = 48;
  std::array<LayoutItem, kMostSteps> steps_{};
  std::size_t count_ = 0;
};

class RecordWriter {
 public:
  RecordWriter(std::ostream& out, LineEnding ending) : out_(out), ending_(ending) {}

  // Emits the records of one layout. Throws std::invalid_argument for a
  // malformed layout (a programming error, never caused by input).
  void writeList(std::string_view layout, std::span<const FieldValue> values);
  // The same bytes from a prepared layout.
  void writeList(const RecordFormat& format, std::span<const FieldValue> values);

  template <class Layout, class... Values>
  void write(const Layout& layout, Values... values) {
    if constexpr (sizeof...(Values) == 0) {
      writeList(layout, {});
    } else {
      const FieldValue list[] = {FieldValue(values)...};
      writeList(layout, list);
    }
  }

  std::ostream& stream() { return out_; }

 private:
  std::ostream& out_;
  LineEnding ending_;
};

}  // namespace plyfail
