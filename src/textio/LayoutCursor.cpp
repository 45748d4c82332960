/*
 * Parses layout text without building a tree: next() takes one descriptor and the comma behind it,
 * and hands a group back as raw text for the caller to open with a new cursor. The helpers start
 * at position_ and leave it just past what they consumed, so their order within next() matters.
 * validateLayout() sends such cursors through the nested groups, reaching faults that a walk of
 * the outer list alone would step over.
 */
#include "textio/LayoutCursor.h"

#include <stdexcept>
#include <string>

#include "textio/Characters.h"

namespace plyfail {

namespace {

// Counts and widths above this are mistakes; the bound also keeps every
// product of them far from overflow.
constexpr std::size_t kLargestNumber = 10000;
// The outermost list has depth 0, so 32 groups inside one another pass and a 33rd throws before
// the recursion goes deeper.
constexpr int kDeepestNesting = 32;

[[noreturn]] void malformed(std::string_view list, std::size_t position, const char* problem) {
  throw std::invalid_argument("record layout: " + std::string(problem) + " at offset " +
                              std::to_string(position) + " of \"" + std::string(list) + "\"");
}

// A layout may be written over several lines.
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void validateList(std::string_view list, int depth) {
  if (depth > kDeepestNesting) throw std::invalid_argument("record layout: groups nested too deeply");
  LayoutCursor cursor(list);
  LayoutItem item;
  while (cursor.next(item)) {
    if (item.kind == LayoutItem::Kind::Group) validateList(item.text, depth + 1);
  }
}

}  // namespace

void validateLayout(std::string_view layout) { validateList(layout, 0); }

void LayoutCursor::skipBlanks() {
  while (position_ < list_.size() && isWhiteSpace(list_[position_])) ++position_;
}

// The bound is tested after each digit, so a long run of digits throws before value can wrap:
// 10000 passes, 10001 does not. Zero is returned like any other number, and callers that cannot
// accept it test for it themselves.
std::size_t LayoutCursor::number(const char* what, bool required) {
  const std::size_t start = position_;
  std::size_t value = 0;
  while (position_ < list_.size() && isDigit(list_[position_])) {
    value = value * 10 + static_cast<std::size_t>(list_[position_] - '0');
    if (value > kLargestNumber) malformed(list_, start, what);
    ++position_;
  }
  if (required && position_ == start) malformed(list_, start, what);
  return value;
}

// Blanks between descriptors are only there for reading; commas separate.
bool LayoutCursor::next(LayoutItem& item) {
  skipBlanks();
  if (position_ == list_.size()) {
    // An empty list ends quietly because afterComma_ starts false, while "I4," throws here on the
    // second call.
    if (afterComma_) malformed(list_, position_, "descriptor expected after the comma");
    return false;
  }
  // Callers reuse one item, so the count and text of the previous descriptor must be cleared.
  item = LayoutItem{};
  const std::size_t start = position_;
  const char c = list_[position_];
  if (c == '"') {
    readLiteral(item);
  } else if (c == '/') {
    item.kind = LayoutItem::Kind::Slash;
    ++position_;
  } else {
    const bool counted = isDigit(c);
    if (counted) {
      item.count = number("bad repeat count", true);
      if (item.count == 0) malformed(list_, start, "repeat count of zero");
    }
    if (position_ == list_.size()) malformed(list_, start, "descriptor expected after the count");
    // Blanks are not skipped after a count: "3I4" repeats I4, but "3 I4" is an unknown descriptor.
    const char letter = upper(list_[position_]);
    if (letter == 'X') {
      if (!counted) malformed(list_, start, "X needs a count");
      item.kind = LayoutItem::Kind::Skip;
      ++position_;
    } else if (letter == '(') {
      readGroup(item);
    } else if (letter == 'I' || letter == 'F' || letter == 'E') {
      ++position_;
      readDataDescriptor(item, letter);
    } else {
      malformed(list_, start, "unknown descriptor");
    }
  }

  skipBlanks();
  afterComma_ = position_ < list_.size();
  if (afterComma_) {
    if (list_[position_] != ',') malformed(list_, position_, "comma expected");
    ++position_;
  }
  return true;
}

// Inside a literal a doubled quote stands for one quote character.
void LayoutCursor::readLiteral(LayoutItem& item) {
  const std::size_t start = position_;
  std::size_t end = position_ + 1;
  // A quote followed by another is stepped over as a pair. In "a""b" the search passes the pair at
  // offsets 2 and 3 and closes at 5, leaving the pair in the text for forEachLiteralPiece to
  // reduce.
  for (;; end += 2) {
    end = list_.find('"', end);
    if (end == std::string_view::npos) malformed(list_, start, "unterminated literal");
    if (end + 1 >= list_.size() || list_[end + 1] != '"') break;
  }
  item.kind = LayoutItem::Kind::Literal;
  item.text = list_.substr(start + 1, end - start - 1);
  position_ = end + 1;
}

void LayoutCursor::readGroup(LayoutItem& item) {
  const std::size_t open = position_;
  // In "(I4,(F5.1))" the depth falls to 1 at the first closing parenthesis and to 0 at the last,
  // so the body is "I4,(F5.1)".
  int depth = 0;
  for (std::size_t i = open; i < list_.size(); ++i) {
    if (list_[i] == '"') {
      // Skip the literal; its quotes and parentheses are text.
      const std::size_t close = list_.find('"', i + 1);
      if (close == std::string_view::npos) malformed(list_, i, "unterminated literal");
      i = close;
    } else if (list_[i] == '(') {
      ++depth;
    } else if (list_[i] == ')' && --depth == 0) {
      item.kind = LayoutItem::Kind::Group;
      item.text = list_.substr(open + 1, i - open - 1);
      position_ = i + 1;
      return;
    }
  }
  malformed(list_, open, "unbalanced parenthesis");
}

void LayoutCursor::readDataDescriptor(LayoutItem& item, char letter) {
  item.width = number("field width expected", true);
  if (item.width == 0) malformed(list_, position_, "field width of zero");
  if (letter == 'I') {
    item.kind = LayoutItem::Kind::Integer;
    return;
  }
  item.kind = letter == 'F' ? LayoutItem::Kind::Fixed : LayoutItem::Kind::Exponent;
  // The decimals are mandatory but may be zero: "F8.0" passes and "F8" throws.
  if (position_ == list_.size() || list_[position_] != '.') malformed(list_, position_, "decimals expected");
  ++position_;
  item.decimals = number("decimals expected", true);
}

}  // namespace plyfail
