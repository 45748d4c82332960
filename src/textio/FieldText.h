#pragma once
// The text of one numeric field, built in fixed storage so that formatting
// never touches the heap. A field reads: `padding` blanks, `head`, `zeros`
// zero digits, `tail`; or, when it does not fit, `width` asterisks.

#include <cstddef>

namespace plyfail {

struct FieldText {
  // Sign, up to 39 integer digits, the point and the 150 decimals that a
  // float can need to be written exactly, with room to spare.
  static constexpr std::size_t kHeadCapacity = 256;

  std::size_t width = 0;
  bool overflow = false;
  std::size_t padding = 0;
  char head[kHeadCapacity];
  std::size_t headLength = 0;
  std::size_t zeros = 0;
  char tail[8];
  std::size_t tailLength = 0;
};

// Iw: the value right-justified in `width` columns.
FieldText formatInteger(int value, std::size_t width);

// Fw.d: fixed point with `decimals` digits after the point.
FieldText formatFixed(float value, std::size_t width, std::size_t decimals);

// Ew.d: 0.d1...dd E+ee, right-justified.
FieldText formatExponent(float value, std::size_t width, std::size_t decimals);

// The 15-column real field of free-form output (G15.7).
FieldText formatGeneral(float value);

}  // namespace plyfail
