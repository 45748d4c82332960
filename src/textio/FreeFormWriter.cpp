#include "textio/FreeFormWriter.h"

#include "textio/FieldText.h"
#include "textio/OutputBuffer.h"

namespace plyfail {

namespace {

constexpr std::size_t kRecordColumns = 80;
constexpr std::size_t kIntegerColumns = 12;
constexpr std::size_t kRealColumns = 15;

// A text that opens a record is preceded by one blank.
std::size_t columnsOf(const FreeFormValue& value, std::size_t column) {
  switch (value.kind) {
    case FreeFormValue::Kind::Integer:
      return kIntegerColumns;
    case FreeFormValue::Kind::Real:
      return kRealColumns;
    case FreeFormValue::Kind::Text:
      break;
  }
  return value.text.size() + (column == 0 ? 1 : 0);
}

}  // namespace

void FreeFormWriter::writeList(std::span<const FreeFormValue> values) {
  OutputBuffer buffer(out_);
  std::size_t column = 0;
  for (const FreeFormValue& value : values) {
    // A value that no longer fits begins a new record; a text longer than a
    // whole record still goes out in one piece.
    if (column > 0 && column + columnsOf(value, column) > kRecordColumns) {
      buffer.endLine(ending_);
      column = 0;
    }
    const std::size_t columns = columnsOf(value, column);
    switch (value.kind) {
      case FreeFormValue::Kind::Integer:
        buffer.appendField(formatInteger(value.integer, kIntegerColumns));
        break;
      case FreeFormValue::Kind::Real:
        // The four blanks that close a real in fixed form are written too.
        buffer.appendField(formatGeneral(value.real));
        break;
      case FreeFormValue::Kind::Text:
        if (column == 0) buffer.append(" ");
        buffer.append(value.text);
        break;
    }
    column += columns;
  }
  buffer.endLine(ending_);
  buffer.flush();
}

}  // namespace plyfail
