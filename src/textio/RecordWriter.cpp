#include "textio/RecordWriter.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "textio/FieldText.h"
#include "textio/LayoutCursor.h"
#include "textio/OutputBuffer.h"

namespace plyfail {

namespace {

// The values of one write, taken in order by the data descriptors.
class ValueQueue {
 public:
  explicit ValueQueue(std::span<const FieldValue> values) : values_(values) {}
  bool empty() const { return next_ == values_.size(); }
  const FieldValue& take() { return values_[next_++]; }

 private:
  std::span<const FieldValue> values_;
  std::size_t next_ = 0;
};

// Writes records straight to the stream as the layout is walked. Every
// record keeps its first character: there is no carriage control, on the
// console either.
class RecordSink {
 public:
  RecordSink(std::ostream& out, LineEnding ending) : buffer_(out), ending_(ending) {}

  void literal(std::string_view text) {
    forEachLiteralPiece(text, [this](std::string_view piece) { write(piece); });
  }

  // The skipped columns become blanks only once something follows them in
  // the same record, so a record never ends in the blanks of an nX.
  void skip(std::size_t columns) {
    pendingBlanks_ = columns > kMostBlanks - pendingBlanks_ ? kMostBlanks : pendingBlanks_ + columns;
  }

  void field(const LayoutItem& descriptor, const FieldValue& value) {
    switch (descriptor.kind) {
      case LayoutItem::Kind::Integer:
        writeField(formatInteger(value.integer, descriptor.width));
        break;
      case LayoutItem::Kind::Fixed:
        writeField(formatFixed(value.real, descriptor.width, descriptor.decimals));
        break;
      default:
        writeField(formatExponent(value.real, descriptor.width, descriptor.decimals));
        break;
    }
  }

  void endRecord() {
    pendingBlanks_ = 0;
    buffer_.endLine(ending_);
  }

  void finish() { buffer_.flush(); }

 private:
  static constexpr std::size_t kMostBlanks = std::numeric_limits<std::size_t>::max();

  void placePendingBlanks() {
    buffer_.repeat(' ', pendingBlanks_);
    pendingBlanks_ = 0;
  }
  void write(std::string_view text) {
    if (text.empty()) return;
    placePendingBlanks();
    buffer_.append(text);
  }
  void writeField(const FieldText& text) {
    placePendingBlanks();
    buffer_.appendField(text);
  }

  OutputBuffer buffer_;
  LineEnding ending_;
  std::size_t pendingBlanks_ = 0;
};

// Walks the layout without writing, to find a value of the wrong kind before
// any of the records is on the stream.
struct DryRunSink {
  void literal(std::string_view) {}
  void skip(std::size_t) {}
  void field(const LayoutItem&, const FieldValue&) {}
  void endRecord() {}
};

bool matches(const LayoutItem& descriptor, const FieldValue& value) {
  return (descriptor.kind == LayoutItem::Kind::Integer) == (value.kind == FieldValue::Kind::Integer);
}

// Runs the descriptors of `list`; false once a data descriptor finds no
// value left, which ends the whole layout.
template <class Sink>
bool runList(std::string_view list, ValueQueue& values, Sink& sink) {
  LayoutCursor cursor(list);
  LayoutItem item;
  while (cursor.next(item)) {
    switch (item.kind) {
      case LayoutItem::Kind::Literal:
        sink.literal(item.text);
        break;
      case LayoutItem::Kind::Skip:
        sink.skip(item.count);
        break;
      case LayoutItem::Kind::Slash:
        sink.endRecord();
        break;
      case LayoutItem::Kind::Group:
        for (std::size_t i = 0; i < item.count; ++i) {
          if (!runList(item.text, values, sink)) return false;
        }
        break;
      default:
        for (std::size_t i = 0; i < item.count; ++i) {
          if (values.empty()) return false;
          const FieldValue& value = values.take();
          if (!matches(item, value)) {
            throw std::invalid_argument("record layout: an integer value must meet Iw, a real Fw.d or Ew.d");
          }
          sink.field(item, value);
        }
        break;
    }
  }
  return true;
}

unsigned long long integerMask(std::span<const FieldValue> values) {
  unsigned long long mask = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].kind == FieldValue::Kind::Integer) mask |= 1ull << i;
  }
  return mask;
}

}  // namespace

// Values whose kinds begin the checked list meet the same descriptors in the
// same order and stop no later, so the earlier check covers them too (a
// load-drop record is a failure record's first seven values).
bool RecordWriter::checkedBefore(std::string_view layout, std::span<const FieldValue> values) const {
  if (!haveChecked_ || values.size() > checkedValueCount_) return false;
  const unsigned long long prefix =
      values.size() == kMostRememberedValues ? ~0ull : (1ull << values.size()) - 1;
  return integerMask(values) == (checkedIntegerMask_ & prefix) &&
         std::string_view(checkedLayout_, checkedLength_) == layout;
}

void RecordWriter::rememberChecked(std::string_view layout, std::span<const FieldValue> values) {
  haveChecked_ = layout.size() <= kCheckedCapacity && values.size() <= kMostRememberedValues;
  if (!haveChecked_) return;
  std::memcpy(checkedLayout_, layout.data(), layout.size());
  checkedLength_ = layout.size();
  checkedValueCount_ = values.size();
  checkedIntegerMask_ = integerMask(values);
}

void RecordWriter::writeList(std::string_view layout, std::span<const FieldValue> values) {
  if (!checkedBefore(layout, values)) {
    validateLayout(layout);
    ValueQueue queue(values);
    DryRunSink dryRun;
    runList(layout, queue, dryRun);
    rememberChecked(layout, values);
  }

  ValueQueue queue(values);
  RecordSink sink(out_, ending_);
  // Whether the layout ends or stops at a data descriptor without a value,
  // the record in progress is emitted as it stands.
  runList(layout, queue, sink);
  sink.endRecord();
  sink.finish();
}

}  // namespace plyfail
