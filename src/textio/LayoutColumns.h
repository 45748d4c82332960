#pragma once
// Where each data field of a one-record layout stands, so that a reader of
// fixed-field records takes its columns from the same layout text that the
// writer uses, instead of counting them again.

#include <cstddef>
#include <string_view>
#include <vector>

#include "textio/LayoutCursor.h"

namespace plyfail {

struct FieldPosition {
  std::size_t firstColumn = 0;  // 1-based
  std::size_t width = 0;
  LayoutItem::Kind kind = LayoutItem::Kind::Fixed;  // Integer, Fixed or Exponent
  std::size_t decimals = 0;
};

// Every Iw, Fw.d and Ew.d of `layout` in order, groups and repeat counts
// expanded. Literals and nX move the column. Precondition: the layout writes
// one record (no "/"); a "/" throws std::invalid_argument.
std::vector<FieldPosition> fieldPositions(std::string_view layout);

}  // namespace plyfail
