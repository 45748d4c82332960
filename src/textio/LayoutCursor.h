#pragma once
// Walks the comma-separated descriptors of a record layout (or of the body
// of one group) one at a time, straight from the text: nothing is stored,
// so writing a record needs no allocation. Malformed text throws
// std::invalid_argument, a programming error.

#include <cstddef>
#include <string_view>

namespace plyfail {

struct LayoutItem {
  enum class Kind { Literal, Skip, Slash, Group, Integer, Fixed, Exponent };
  Kind kind = Kind::Slash;
  std::size_t count = 1;  // nX, n( ... ), and an optional repeat count on Iw, Fw.d, Ew.d
  std::size_t width = 0;
  std::size_t decimals = 0;
  // A literal's characters between its quotes (a quote still doubled), or a
  // group's body between its parentheses.
  std::string_view text;
};

class LayoutCursor {
 public:
  explicit LayoutCursor(std::string_view list) : list_(list) {}

  // The next descriptor; false at the end of the list.
  bool next(LayoutItem& item);

 private:
  void skipBlanks();
  std::size_t number(const char* what, bool required);
  void readLiteral(LayoutItem& item);
  void readGroup(LayoutItem& item);
  void readDataDescriptor(LayoutItem& item, char letter);

  std::string_view list_;
  std::size_t position_ = 0;
  bool afterComma_ = false;
};

// Checks the syntax of a whole layout, every group once, so that a malformed
// layout fails before anything is written.
void validateLayout(std::string_view layout);

// Calls `emit` with each run of characters of a literal, a doubled quote
// giving one quote character.
template <class Emit>
void forEachLiteralPiece(std::string_view literal, Emit emit) {
  for (std::size_t quote; (quote = literal.find('"')) != std::string_view::npos;) {
    emit(literal.substr(0, quote + 1));
    literal.remove_prefix(quote + 2);
  }
  emit(literal);
}

}  // namespace plyfail
