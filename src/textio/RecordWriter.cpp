#include "textio/RecordWriter.h"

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
    buffer_.repeatBlanks(pendingBlanks_);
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

bool isData(const LayoutItem& item) {
  return item.kind == LayoutItem::Kind::Integer || item.kind == LayoutItem::Kind::Fixed ||
         item.kind == LayoutItem::Kind::Exponent;
}

void checkKind(const LayoutItem& descriptor, const FieldValue& value) {
  if ((descriptor.kind == LayoutItem::Kind::Integer) != (value.kind == FieldValue::Kind::Integer)) {
    throw std::invalid_argument("record layout: an integer value must meet Iw, a real Fw.d or Ew.d");
  }
}

// A literal, nX or /: what it does to the record does not depend on values.
template <class Sink>
void emitLayoutItem(const LayoutItem& item, Sink& sink) {
  switch (item.kind) {
    case LayoutItem::Kind::Literal:
      sink.literal(item.text);
      break;
    case LayoutItem::Kind::Skip:
      sink.skip(item.count);
      break;
    default:
      sink.endRecord();
      break;
  }
}

// Runs the descriptors of `list`; false once a data descriptor finds no
// value left, which ends the whole layout.
template <class Sink>
bool runList(std::string_view list, ValueQueue& values, Sink& sink) {
  LayoutCursor cursor(list);
  LayoutItem item;
  while (cursor.next(item)) {
    if (item.kind == LayoutItem::Kind::Group) {
      for (std::size_t i = 0; i < item.count; ++i) {
        if (!runList(item.text, values, sink)) return false;
      }
    } else if (isData(item)) {
      for (std::size_t i = 0; i < item.count; ++i) {
        if (values.empty()) return false;
        const FieldValue& value = values.take();
        checkKind(item, value);
        sink.field(item, value);
      }
    } else {
      emitLayoutItem(item, sink);
    }
  }
  return true;
}

}  // namespace

RecordFormat::RecordFormat(std::string_view layout) {
  validateLayout(layout);
  unroll(layout);
}

void RecordFormat::unroll(std::string_view list) {
  LayoutCursor cursor(list);
  LayoutItem item;
  while (cursor.next(item)) {
    const bool group = item.kind == LayoutItem::Kind::Group;
    const bool data = isData(item);
    const std::size_t copies = group || data ? item.count : 1;
    for (std::size_t i = 0; i < copies; ++i) {
      if (group) {
        unroll(item.text);
        continue;
      }
      if (count_ == kMostSteps) throw std::invalid_argument("record layout: too many descriptors to prepare");
      steps_[count_] = item;
      if (data) steps_[count_].count = 1;
      ++count_;
    }
  }
}

void RecordWriter::writeList(std::string_view layout, std::span<const FieldValue> values) {
  validateLayout(layout);
  {
    ValueQueue queue(values);
    DryRunSink dryRun;
    runList(layout, queue, dryRun);
  }

  ValueQueue queue(values);
  RecordSink sink(out_, ending_);
  // Whether the layout ends or stops at a data descriptor without a value,
  // the record in progress is emitted as it stands.
  runList(layout, queue, sink);
  sink.endRecord();
  sink.finish();
}

void RecordWriter::writeList(const RecordFormat& format, std::span<const FieldValue> values) {
  const std::span<const LayoutItem> steps = format.steps();
  // The kinds first, so that nothing is written when one is wrong.
  std::size_t next = 0;
  for (const LayoutItem& step : steps) {
    if (next == values.size()) break;
    if (isData(step)) checkKind(step, values[next++]);
  }

  RecordSink sink(out_, ending_);
  next = 0;
  for (const LayoutItem& step : steps) {
    if (isData(step)) {
      if (next == values.size()) break;
      sink.field(step, values[next++]);
    } else {
      emitLayoutItem(step, sink);
    }
  }
  sink.endRecord();
  sink.finish();
}

}  // namespace plyfail
