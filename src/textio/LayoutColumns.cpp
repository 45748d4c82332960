/*
 * Walks a layout with LayoutCursor and turns its data descriptors into field positions, using one
 * running count of the columns already passed, which the recursive calls for groups share by
 * reference.
 */
#include "textio/LayoutColumns.h"

#include <stdexcept>

namespace plyfail {

namespace {

void place(std::string_view list, std::size_t& column, std::vector<FieldPosition>& fields) {
  LayoutCursor cursor(list);
  LayoutItem item;
  while (cursor.next(item)) {
    switch (item.kind) {
      case LayoutItem::Kind::Literal:
        forEachLiteralPiece(item.text, [&column](std::string_view piece) { column += piece.size(); });
        break;
      case LayoutItem::Kind::Skip:
        column += item.count;
        break;
      case LayoutItem::Kind::Slash:
        throw std::invalid_argument("a layout of one record has no '/'");
      case LayoutItem::Kind::Group:
        // The body is parsed again on each pass, because the same text lands on new columns every
        // time.
        for (std::size_t k = 0; k < item.count; ++k) place(item.text, column, fields);
        break;
      case LayoutItem::Kind::Integer:
      case LayoutItem::Kind::Fixed:
      case LayoutItem::Kind::Exponent:
        for (std::size_t k = 0; k < item.count; ++k) {
          // With "2X,3I4" the count is 2 at the first I4, so the fields start in columns 3, 7 and
          // 11.
          fields.push_back({column + 1, item.width, item.kind, item.decimals});
          column += item.width;
        }
        break;
    }
  }
}

}  // namespace

std::vector<FieldPosition> fieldPositions(std::string_view layout) {
  std::vector<FieldPosition> fields;
  std::size_t column = 0;
  place(layout, column, fields);
  return fields;
}

}  // namespace plyfail
