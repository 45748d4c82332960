// Record writing with any layout and any values. The first byte chooses the
// writer and the line end: the fixed-field RecordWriter, with a layout built
// from valid descriptors (literals, nX, /, n( ... ), Iw, Fw.d, Ew.d) and
// values of the matching kinds; or the free-form writer of the data files,
// with any integers, reals and texts. Reals are any bit pattern, so NaN,
// infinities, subnormals and -0.0 all reach the formatting.
//
// What must hold: no crash, no undefined behaviour, no NUL in the output;
// every record ends with the line end, and there are exactly as many records
// as the layout makes; every field has its width; a field that is not
// asterisks reads back to its value within the rounding of its digits, and
// a field of asterisks really could not hold the value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "textio/FreeFormWriter.h"
#include "textio/LineEnding.h"
#include "textio/RecordWriter.h"

namespace {

using plyfail::FieldValue;
using plyfail::FreeFormValue;
using plyfail::LineEnding;
using plyfail::fuzz::ByteSource;

// The layout, as the fuzz input builds it.
struct Descriptor {
  enum class Kind { Literal, Skip, Slash, Group, Integer, Fixed, Exponent };
  Kind kind = Kind::Slash;
  std::size_t count = 1;
  std::size_t width = 0;
  std::size_t decimals = 0;
  std::string literal;  // as printed, quotes not doubled
  std::vector<Descriptor> body;
};

constexpr int kDeepestGroup = 3;
// Bounds the work and the output of one input: layouts of the program are
// small, and size is not what this target is after.
constexpr std::size_t kMostExpandedDescriptors = 4000;

std::string literalText(ByteSource& bytes) {
  // Printable ASCII and Latin-1 letters (the program writes one, Ñ), and the
  // characters that mean something in a layout: quote, comma, slash and
  // parentheses.
  std::string text;
  const unsigned length = bytes.upTo(12);
  for (unsigned k = 0; k < length; ++k) {
    const unsigned c = bytes.byte();
    text += static_cast<char>(c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) ? ' ' + c % 95 : c);
  }
  return text;
}

std::vector<Descriptor> makeList(ByteSource& bytes, int depth) {
  std::vector<Descriptor> list;
  const unsigned length = 1 + bytes.upTo(depth == 0 ? 9 : 4);
  for (unsigned k = 0; k < length && !bytes.exhausted(); ++k) {
    Descriptor d;
    switch (bytes.upTo(depth < kDeepestGroup ? 6 : 5)) {
      case 0:
        d.kind = Descriptor::Kind::Literal;
        d.literal = literalText(bytes);
        break;
      case 1:
        d.kind = Descriptor::Kind::Skip;
        d.count = 1 + bytes.upTo(99);
        break;
      case 2:
        d.kind = Descriptor::Kind::Slash;
        break;
      case 3:
        d.kind = Descriptor::Kind::Integer;
        d.width = 1 + bytes.upTo(30);
        break;
      case 4:
      case 5:
        d.kind = bytes.byte() & 1 ? Descriptor::Kind::Fixed : Descriptor::Kind::Exponent;
        // Mostly the widths of the program's layouts, now and then huge ones.
        if (bytes.byte() < 16) {
          d.width = 1 + bytes.upTo(299);
          d.decimals = bytes.upTo(200);
        } else {
          d.width = 1 + bytes.upTo(24);
          d.decimals = bytes.upTo(12);
        }
        break;
      default:
        d.kind = Descriptor::Kind::Group;
        d.count = 1 + bytes.upTo(5);
        d.body = makeList(bytes, depth + 1);
        break;
    }
    list.push_back(std::move(d));
  }
  return list;
}

std::string render(const std::vector<Descriptor>& list, ByteSource& bytes) {
  std::string text;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k > 0) text += bytes.byte() & 1 ? ", " : ",";
    const Descriptor& d = list[k];
    switch (d.kind) {
      case Descriptor::Kind::Literal:
        text += '"';
        for (const char c : d.literal) text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
        break;
      case Descriptor::Kind::Skip:
        text += std::to_string(d.count) + "X";
        break;
      case Descriptor::Kind::Slash:
        text += "/";
        break;
      case Descriptor::Kind::Group:
        text += std::to_string(d.count) + "(" + render(d.body, bytes) + ")";
        break;
      case Descriptor::Kind::Integer:
        text += "I" + std::to_string(d.width);
        break;
      case Descriptor::Kind::Fixed:
      case Descriptor::Kind::Exponent:
        text += (d.kind == Descriptor::Kind::Fixed ? "F" : "E") + std::to_string(d.width) + "." +
                std::to_string(d.decimals);
        break;
    }
  }
  return text;
}

std::size_t expandedSize(const std::vector<Descriptor>& list) {
  std::size_t size = 0;
  for (const Descriptor& d : list) {
    size += d.kind == Descriptor::Kind::Group ? d.count * expandedSize(d.body) : 1;
    if (size > kMostExpandedDescriptors) return kMostExpandedDescriptors + 1;
  }
  return size;
}

void expand(const std::vector<Descriptor>& list, std::vector<const Descriptor*>& flat) {
  for (const Descriptor& d : list) {
    if (d.kind != Descriptor::Kind::Group) {
      flat.push_back(&d);
      continue;
    }
    for (std::size_t k = 0; k < d.count; ++k) expand(d.body, flat);
  }
}

// The records of the output, without their line ends.
std::vector<std::string_view> splitRecords(std::string_view output, LineEnding ending) {
  FUZZ_CHECK(output.find('\0') == std::string_view::npos, "the output holds a NUL");
  FUZZ_CHECK(!output.empty() && output.back() == '\n', "the last record has no line end");
  std::vector<std::string_view> records;
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = output.find('\n', start);
    std::string_view record = output.substr(start, end - start);
    if (ending == LineEnding::CRLF) {
      FUZZ_CHECK(!record.empty() && record.back() == '\r', "a record does not end with CR LF");
      record.remove_suffix(1);
    }
    records.push_back(record);
    start = end + 1;
  }
  return records;
}

bool allAsterisks(std::string_view field) { return field.find_first_not_of('*') == std::string_view::npos; }

std::size_t leadingBlanks(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  return first == std::string_view::npos ? field.size() : first;
}

bool allDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

void checkIntegerField(std::string_view field, int value) {
  const std::string digits = std::to_string(value);
  if (allAsterisks(field)) {
    FUZZ_CHECK(digits.size() > field.size(), "asterisks for an integer that fits");
    return;
  }
  const std::size_t blanks = leadingBlanks(field);
  FUZZ_CHECK(field.substr(blanks) == digits, "an integer field does not show its value");
}

// The columns that Fw.d needs at least for a value of this magnitude: the
// sign, the integer digits (none for a zero integer part), the point and
// the decimals; a rounding that carries into a new digit may need one more.
// A minus sign may be shown for a negative value that rounds to zero.
std::size_t fewestFixedColumns(float value, std::size_t decimals) {
  const double magnitude = std::fabs(static_cast<double>(value));
  std::size_t integerDigits = 0;
  for (double bound = 1.0; magnitude >= bound * (1.0 + 1e-9) && integerDigits < 60; bound *= 10.0) {
    ++integerDigits;
  }
  return (std::signbit(value) ? 1 : 0) + integerDigits + 1 + decimals;
}

void checkFixedField(std::string_view field, float value, std::size_t decimals) {
  if (!std::isfinite(value)) return;
  if (allAsterisks(field)) {
    FUZZ_CHECK(fewestFixedColumns(value, decimals) >= field.size(),
               "asterisks for a fixed-point value that fits");
    return;
  }
  const std::size_t blanks = leadingBlanks(field);
  std::string_view number = field.substr(blanks);
  const bool negative = !number.empty() && number.front() == '-';
  if (negative) number.remove_prefix(1);
  const std::size_t point = number.find('.');
  FUZZ_CHECK(point != std::string_view::npos, "a fixed-point field without a point");
  const std::string_view integerPart = number.substr(0, point);
  const std::string_view fraction = number.substr(point + 1);
  FUZZ_CHECK(allDigits(integerPart) && allDigits(fraction), "a fixed-point field holds a stray character");
  FUZZ_CHECK(fraction.size() == decimals, "a fixed-point field with the wrong number of decimals");
  // The zero before the point may be left out only when there is no room.
  FUZZ_CHECK(!integerPart.empty() || blanks == 0, "a zero integer part left out although there was room");

  const double shown = std::strtod(("0" + std::string(number)).c_str(), nullptr) * (negative ? -1.0 : 1.0);
  const double exact = value;
  const double tolerance =
      0.5 * std::pow(10.0, -static_cast<double>(decimals)) * (1.0 + 1e-9) + std::fabs(exact) * 1e-15;
  FUZZ_CHECK(std::fabs(shown - exact) <= tolerance, "a fixed-point field does not read back to its value");
}

void checkExponentField(std::string_view field, float value, std::size_t decimals) {
  if (!std::isfinite(value)) return;
  if (allAsterisks(field)) {
    // A minus sign may be shown for -0.0 too.
    const std::size_t fewest = (std::signbit(value) ? 1 : 0) + 1 + decimals + 4;
    FUZZ_CHECK(decimals == 0 || fewest > field.size(), "asterisks for an exponent-form value that fits");
    return;
  }
  const std::size_t blanks = leadingBlanks(field);
  std::string_view number = field.substr(blanks);
  const bool negative = !number.empty() && number.front() == '-';
  if (negative) number.remove_prefix(1);
  const bool leadingZero = !number.empty() && number.front() == '0';
  if (leadingZero) number.remove_prefix(1);
  FUZZ_CHECK(leadingZero || blanks == 0, "the zero before the point left out although there was room");
  FUZZ_CHECK(number.size() == 1 + decimals + 4 && number.front() == '.',
             "an exponent field of the wrong shape");
  const std::string_view digits = number.substr(1, decimals);
  const std::string_view exponent = number.substr(1 + decimals);
  FUZZ_CHECK(allDigits(digits) && exponent[0] == 'E' && (exponent[1] == '+' || exponent[1] == '-') &&
                 allDigits(exponent.substr(2)),
             "an exponent field holds a stray character");
  const int power = std::atoi(std::string(exponent.substr(1)).c_str());
  if (value == 0.0f) {
    FUZZ_CHECK(digits.find_first_not_of('0') == std::string_view::npos && power == 0,
               "zero in exponent form is not .000...E+00");
    return;
  }
  FUZZ_CHECK(digits.front() != '0', "the first digit of an exponent field is zero");
  const double mantissa = std::strtod(("0." + std::string(digits)).c_str(), nullptr);
  const double shown = mantissa * std::pow(10.0, power) * (negative ? -1.0 : 1.0);
  const double exact = value;
  const double tolerance =
      0.5 * std::pow(10.0, power - static_cast<double>(decimals)) * (1.0 + 1e-9) + std::fabs(exact) * 1e-15;
  FUZZ_CHECK(std::fabs(shown - exact) <= tolerance, "an exponent field does not read back to its value");
}

void fuzzRecordWriter(ByteSource& bytes, LineEnding ending) {
  const std::vector<Descriptor> layout = makeList(bytes, 0);
  if (expandedSize(layout) > kMostExpandedDescriptors) return;
  const std::string text = render(layout, bytes);
  std::vector<const Descriptor*> flat;
  expand(layout, flat);

  std::size_t dataCount = 0;
  for (const Descriptor* d : flat) dataCount += d->kind >= Descriptor::Kind::Integer ? 1 : 0;
  // As many values as the layout has data descriptors, or fewer, which
  // stops the layout at the first descriptor without one.
  const std::size_t valueCount = bytes.upTo(static_cast<unsigned>(dataCount));
  std::vector<FieldValue> values;
  for (const Descriptor* d : flat) {
    if (values.size() == valueCount) break;
    if (d->kind == Descriptor::Kind::Integer) values.emplace_back(bytes.anyInt());
    if (d->kind == Descriptor::Kind::Fixed || d->kind == Descriptor::Kind::Exponent) {
      values.emplace_back(bytes.anyFloat());
    }
  }

  std::ostringstream out;
  plyfail::RecordWriter(out, ending).writeList(text, values);
  const std::string output = out.str();
  const std::vector<std::string_view> records = splitRecords(output, ending);

  // Walk the layout as the writer should, checking each record as it ends.
  std::size_t record = 0;
  std::size_t column = 0;
  std::size_t pendingBlanks = 0;
  std::size_t nextValue = 0;
  auto endRecord = [&] {
    FUZZ_CHECK(record < records.size(), "fewer records than the layout makes");
    const std::string_view written = records[record];
    // Blanks of an nX that ends a record may be kept or dropped.
    FUZZ_CHECK(written.size() == column || (written.size() == column + pendingBlanks &&
                                            leadingBlanks(written.substr(column)) == pendingBlanks),
               "a record is longer or shorter than its layout");
    ++record;
    column = 0;
    pendingBlanks = 0;
  };
  auto place = [&](std::size_t width) {
    FUZZ_CHECK(record < records.size() && records[record].size() >= column + pendingBlanks + width,
               "a record is shorter than its layout");
    FUZZ_CHECK(leadingBlanks(records[record].substr(column, pendingBlanks)) == pendingBlanks,
               "skipped columns are not blank");
    column += pendingBlanks;
    pendingBlanks = 0;
    const std::string_view field = records[record].substr(column, width);
    column += width;
    return field;
  };
  for (const Descriptor* d : flat) {
    if (d->kind >= Descriptor::Kind::Integer && nextValue == values.size()) break;
    switch (d->kind) {
      case Descriptor::Kind::Literal:
        if (!d->literal.empty()) {
          FUZZ_CHECK(place(d->literal.size()) == d->literal, "a literal is not written as given");
        }
        break;
      case Descriptor::Kind::Skip:
        pendingBlanks += d->count;
        break;
      case Descriptor::Kind::Slash:
        endRecord();
        break;
      case Descriptor::Kind::Integer:
        checkIntegerField(place(d->width), values[nextValue++].integer);
        break;
      case Descriptor::Kind::Fixed:
        checkFixedField(place(d->width), values[nextValue++].real, d->decimals);
        break;
      case Descriptor::Kind::Exponent:
        checkExponentField(place(d->width), values[nextValue++].real, d->decimals);
        break;
      case Descriptor::Kind::Group:
        break;
    }
  }
  endRecord();
  FUZZ_CHECK(record == records.size(), "more records than the layout makes");
}

// The real field of the data files: 7 significant digits in fixed form
// (right-justified in 11 columns, then 4 blanks) for magnitudes from 0.1 to
// below 10 000 000 and for zero, exponent form with 8 digits otherwise.
// `field` may lack the four closing blanks at the end of a record.
void checkGeneralField(std::string_view field, float value) {
  if (!std::isfinite(value)) return;
  const double exact = value;
  const double magnitude = std::fabs(exact);
  const bool exponentForm = field.find('E') != std::string_view::npos;
  if (value != 0.0f && (magnitude < 0.0999999 || magnitude > 9999999.6)) {
    FUZZ_CHECK(exponentForm, "a real far outside 0.1 to 10 000 000 is not in exponent form");
  }
  if (value == 0.0f || (magnitude > 0.1000001 && magnitude < 9999999.4)) {
    FUZZ_CHECK(!exponentForm, "a real well inside 0.1 to 10 000 000 is in exponent form");
  }

  const std::size_t blanks = leadingBlanks(field);
  std::string_view number = field.substr(blanks);
  if (!exponentForm) {
    FUZZ_CHECK(
        blanks + number.find(' ') == 11 || (number.find(' ') == std::string_view::npos && field.size() == 11),
        "a fixed-form real is not right-justified in 11 columns");
    number = number.substr(0, number.find(' '));
  }
  const std::string text(number);
  char* end = nullptr;
  const double shown = std::strtod(text.c_str(), &end);
  FUZZ_CHECK(end == text.c_str() + text.size(), "a real field holds something besides its number");

  const bool negative = number.front() == '-';
  if (negative) number.remove_prefix(1);
  const std::size_t point = number.find('.');
  FUZZ_CHECK(point != std::string_view::npos, "a real field without a point");
  if (exponentForm) {
    FUZZ_CHECK(point == 1 && number.size() == 13 && number[9] == 'E',
               "an exponent-form real of the wrong shape");
    FUZZ_CHECK(number[0] != '0', "an exponent-form real begins with a zero");
    FUZZ_CHECK(std::fabs(shown - exact) <= magnitude * 5.0000001e-8, "a real field does not read back");
  } else {
    const std::string_view integerPart = number.substr(0, point);
    const std::size_t decimals = number.size() - point - 1;
    const std::size_t integerDigits = integerPart == "0" ? 0 : integerPart.size();
    FUZZ_CHECK(decimals == (value == 0.0f ? 6 : 7 - integerDigits),
               "a fixed-form real without 7 significant digits");
    FUZZ_CHECK(std::fabs(shown - exact) <= magnitude * 5.0000001e-7, "a real field does not read back");
  }
}

void fuzzFreeFormWriter(ByteSource& bytes, LineEnding ending) {
  constexpr std::size_t kColumns = 80;
  const unsigned count = bytes.upTo(24);
  std::vector<std::string> texts;
  texts.reserve(count);  // the values keep views of these
  std::vector<FreeFormValue> values;
  for (unsigned k = 0; k < count; ++k) {
    switch (bytes.upTo(5)) {
      case 0:
      case 1:
        values.emplace_back(bytes.anyInt());
        break;
      case 5:
        texts.push_back(literalText(bytes) + literalText(bytes));
        values.emplace_back(std::string_view(texts.back()));
        break;
      default:
        values.emplace_back(bytes.anyFloat());
        break;
    }
  }

  std::ostringstream out;
  plyfail::FreeFormWriter(out, ending).writeList(values);
  const std::string output = out.str();
  const std::vector<std::string_view> records = splitRecords(output, ending);

  std::size_t record = 0;
  std::size_t column = 0;
  bool endsInReal = false;
  // A record holds what its values take, less the closing blanks of a real
  // at its end if those are left out.
  auto endRecord = [&] {
    FUZZ_CHECK(record < records.size(), "fewer data records than the values need");
    const std::size_t length = records[record].size();
    FUZZ_CHECK(length == column || (endsInReal && length + 4 == column), "a data record of the wrong length");
    ++record;
    column = 0;
  };
  for (const FreeFormValue& value : values) {
    // A text that opens a record takes one blank more.
    auto widthAt = [&value](std::size_t at) {
      return value.kind == FreeFormValue::Kind::Integer ? 12
             : value.kind == FreeFormValue::Kind::Real  ? 15
                                                        : value.text.size() + (at == 0 ? 1 : 0);
    };
    if (column > 0 && column + widthAt(column) > kColumns) endRecord();
    const std::size_t width = widthAt(column);
    FUZZ_CHECK(record < records.size(), "fewer data records than the values need");
    const std::string_view line = records[record];
    // The blanks that end a real may be missing at the end of a record.
    const std::string_view field = line.substr(std::min(column, line.size()), width);
    switch (value.kind) {
      case FreeFormValue::Kind::Integer:
        FUZZ_CHECK(field.size() == width, "an integer of a data record is cut short");
        checkIntegerField(field, value.integer);
        break;
      case FreeFormValue::Kind::Real:
        FUZZ_CHECK(field.size() + 4 >= width, "a real of a data record is cut short");
        checkGeneralField(field, value.real);
        break;
      case FreeFormValue::Kind::Text:
        FUZZ_CHECK(field == (column == 0 ? " " + std::string(value.text) : std::string(value.text)),
                   "a text of a data record is not written as given");
        break;
    }
    column += width;
    endsInReal = value.kind == FreeFormValue::Kind::Real;
  }
  endRecord();
  FUZZ_CHECK(record == records.size(), "more data records than the values need");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteSource bytes(data, size);
  const unsigned choice = bytes.byte();
  const LineEnding ending = choice & 2u ? LineEnding::CRLF : LineEnding::LF;
  if (choice & 1u) {
    fuzzFreeFormWriter(bytes, ending);
  } else {
    fuzzRecordWriter(bytes, ending);
  }
  return 0;
}
