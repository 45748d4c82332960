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

#include <iosfwd>
#include <span>
#include <string_view>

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

class RecordWriter {
 public:
  RecordWriter(std::ostream& out, LineEnding ending) : out_(out), ending_(ending) {}

  // Emits the records of one layout. Throws std::invalid_argument for a
  // malformed layout (a programming error, never caused by input).
  void writeList(std::string_view layout, std::span<const FieldValue> values);

  template <class... Values>
  void write(std::string_view layout, Values... values) {
    if constexpr (sizeof...(Values) == 0) {
      writeList(layout, {});
    } else {
      const FieldValue list[] = {FieldValue(values)...};
      writeList(layout, list);
    }
  }

  std::ostream& stream() { return out_; }

 private:
  bool checkedBefore(std::string_view layout, std::span<const FieldValue> values) const;
  void rememberChecked(std::string_view layout, std::span<const FieldValue> values);

  std::ostream& out_;
  LineEnding ending_;
  // The last layout that passed the syntax check and the dry run, with the
  // kinds of its values: the failure loop writes one data layout over and
  // over, and checking it once is enough. A copy of the text, since a layout
  // may live in a temporary string.
  static constexpr std::size_t kMostRememberedValues = 64;  // one bit each in the mask
  static constexpr std::size_t kCheckedCapacity = 192;
  char checkedLayout_[kCheckedCapacity];
  std::size_t checkedLength_ = 0;
  std::size_t checkedValueCount_ = 0;
  unsigned long long checkedIntegerMask_ = 0;
  bool haveChecked_ = false;
};

}  // namespace plyfail
