/*
 * Turns the text of a failure history into records by fixed column positions, not by splitting at
 * blanks. parseHistory cuts the text into lines, has the header checked and then reads each
 * non-blank line as a data record, whose length decides its kind. The field positions are derived
 * from kHistoryDataRecord, so reader and layout agree. A line that breaks the layout throws
 * HistoryError and ends the parse, while a field that shows an overflow or a non-finite value only
 * adds a warning and stays absent.
 */
#include "plot/HistoryParser.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/HistoryLayout.h"
#include "plot/RecordFields.h"
#include "textio/LayoutColumns.h"

namespace plyfail::plot {

namespace {

enum class FieldForm { Exponent, Fixed, Integer };

struct FieldLayout {
  std::string_view name;
  int firstColumn = 0;  // 1-based
  int width = 0;
  FieldForm form = FieldForm::Fixed;
  int decimals = 0;
  std::string formName;  // E12.6, F9.6, I2 ...
};

// The data records' columns, taken from the layout that plyfail writes them
// with: load, six deformations, ply number and angle. A load-drop record
// ends after the last deformation.
struct DataRecordLayout {
  // Indexed by HistoryField, so the order here must be that of the enum.
  std::array<FieldLayout, kHistoryFieldCount> fields;
  // Both lengths are the 1-based column in which the record's last field ends, to be compared with
  // a line whose trailing blanks are gone.
  int loadDropLength = 0;
  int failureLength = 0;
  // Columns between the fields, which stay blank.
  std::vector<std::array<int, 2>> gaps;

  const FieldLayout& operator[](HistoryField field) const { return fields[static_cast<std::size_t>(field)]; }
};

// Keeps the name as a view, so the caller must pass text that outlives the layout.
FieldLayout fieldLayout(std::string_view name, const FieldPosition& position) {
  FieldLayout layout;
  layout.name = name;
  layout.firstColumn = static_cast<int>(position.firstColumn);
  layout.width = static_cast<int>(position.width);
  layout.decimals = static_cast<int>(position.decimals);
  const std::string width = std::to_string(position.width);
  switch (position.kind) {
    case LayoutItem::Kind::Exponent:
      layout.form = FieldForm::Exponent;
      layout.formName = "E" + width + "." + std::to_string(position.decimals);
      break;
    case LayoutItem::Kind::Fixed:
      layout.form = FieldForm::Fixed;
      layout.formName = "F" + width + "." + std::to_string(position.decimals);
      break;
    case LayoutItem::Kind::Integer:
      layout.form = FieldForm::Integer;
      layout.formName = "I" + width;
      break;
    // Any other kind means that the layout constant changed, not that the file is bad, hence
    // logic_error and not HistoryError.
    default:
      throw std::logic_error("a history field is written as a number");
  }
  return layout;
}

DataRecordLayout makeDataRecordLayout() {
  const std::vector<FieldPosition> positions = fieldPositions(kHistoryDataRecord);
  // Checked before the loop, which writes fields[k] for every position and would run past the
  // array if there were more.
  if (positions.size() != kHistoryFieldCount) throw std::logic_error("the history record has nine fields");
  DataRecordLayout layout;
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const std::string_view name = k == 0   ? std::string_view("load")
                                  : k <= 6 ? kDeformationNames[k - 1]
                                  : k == 7 ? std::string_view("ply number")
                                           : std::string_view("angle");
    layout.fields[k] = fieldLayout(name, positions[k]);
  }
  // The first column not yet covered by a field. A field of width 12 that starts in column 3 gives
  // the gap {1, 2} and moves this on to 15; a field that starts right at it leaves no gap.
  int column = 1;
  for (const FieldLayout& field : layout.fields) {
    if (field.firstColumn > column) layout.gaps.push_back({column, field.firstColumn - 1});
    column = field.firstColumn + field.width;
  }
  const FieldLayout& lastDeformation = layout[HistoryField::Kxy];
  layout.loadDropLength = lastDeformation.firstColumn + lastDeformation.width - 1;
  // The loop leaves column one past the angle field, so 87 would give a length of 86.
  layout.failureLength = column - 1;
  return layout;
}

// Built on the first call and shared by every record after it; the reference stays valid between
// calls.
const DataRecordLayout& dataRecordLayout() {
  static const DataRecordLayout layout = makeDataRecordLayout();
  return layout;
}

// Line numbers count from 1, as the messages show them; subtract 1 to index the vector of lines.
constexpr int kTitleLine = 1;
constexpr int kFirstHeaderLine = 3;
constexpr int kComponentLine = 5;
constexpr int kFirstDataLine = 6;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string columnRange(int first, int last) {
  return first == last ? "column " + std::to_string(first)
                       : "columns " + std::to_string(first) + "-" + std::to_string(last);
}

std::string fieldDescription(const FieldLayout& layout) {
  return "the " + std::string(layout.name) + " field (" +
         columnRange(layout.firstColumn, layout.firstColumn + layout.width - 1) + ")";
}

// Only the space counts as blank, and an empty line is blank too. A line that holds just a tab is
// not, so it reaches readDataRecord and is refused there.
bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string_view withoutTrailingBlanks(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
}

// substr stops at the end of the line, so a line shorter than the prefix compares unequal without
// a length check.
bool startsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Splits into lines, taking off the CR of a CR LF ending. A final line
// without its ending still counts; the empty remainder after a last ending
// does not.
std::vector<std::string_view> splitLines(std::string_view text) {
  // Views into the caller's text, not copies: the text must outlive them.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Must come before the removal below: npos + 1 wraps to 0, which would remove nothing and
    // repeat the last line without end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Reads fields of one line by position. It does not check the line's length itself: substr throws
// when a field starts beyond the end and shortens one that crosses it, so readDataRecord settles
// the length first.
class RecordReader {
 public:
  RecordReader(std::string_view line, int lineNumber, std::vector<Diagnostic>& warnings)
      : line_(line), lineNumber_(lineNumber), warnings_(warnings) {}

  // Gives the number, or nothing plus a warning when the field shows that a value existed but
  // cannot be recovered. Text that is no such number throws, because the columns can then no
  // longer be relied on.
  std::optional<double> read(const FieldLayout& layout) {
    const std::string_view field = line_.substr(static_cast<std::size_t>(layout.firstColumn - 1),
                                                static_cast<std::size_t>(layout.width));
    FieldReading reading;
    switch (layout.form) {
      case FieldForm::Exponent:
        reading = readExponentField(field, layout.decimals);
        break;
      case FieldForm::Fixed:
        reading = readFixedField(field, layout.decimals);
        break;
      case FieldForm::Integer:
        reading = readIntegerField(field);
        break;
    }
    const std::string shown = quoted(withoutBlanksAround(field));
    switch (reading.status) {
      case FieldStatus::Value:
        return reading.value;
      case FieldStatus::Overflow:
        warn(fieldDescription(layout) + " shows " + shown +
             ": the value was too wide for the field; skipped");
        return std::nullopt;
      case FieldStatus::NonFinite:
        warn(fieldDescription(layout) + " holds the non-finite value " + shown + "; skipped");
        return std::nullopt;
      // Leaves the switch for the throw below.
      case FieldStatus::Malformed:
        break;
    }
    // Quotes the field with its blanks, unlike the warnings, so that a number shifted within its
    // columns can be seen.
    throw HistoryError(lineNumber_, fieldDescription(layout) + " should hold a number of the form " +
                                        std::string(layout.formName) + ", not " + quoted(field));
  }

 private:
  static std::string_view withoutBlanksAround(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
  }

  void warn(std::string text) { warnings_.push_back({lineNumber_, std::move(text)}); }

  std::string_view line_;
  int lineNumber_;
  std::vector<Diagnostic>& warnings_;
};

// Checks the shape of the whole line before it reads a field, so a shifted record is reported as
// such and not as a bad number.
HistoryRecord readDataRecord(std::string_view rawLine, int lineNumber, std::vector<Diagnostic>& warnings) {
  // A load-drop record may or may not carry the blanks of its 5X.
  const std::string_view line = withoutTrailingBlanks(rawLine);
  const DataRecordLayout& layout = dataRecordLayout();
  const int length = static_cast<int>(line.size());
  // Tested before the length, since a tab counts as one character and would otherwise give a
  // misleading end column.
  if (line.find('\t') != std::string_view::npos) {
    throw HistoryError(lineNumber, "a data record holds blanks between its fields, not tab characters");
  }
  if (length != layout.failureLength && length != layout.loadDropLength) {
    throw HistoryError(lineNumber, "not a data record: a failure record ends in column " +
                                       std::to_string(layout.failureLength) +
                                       " and a load-drop record in column " +
                                       std::to_string(layout.loadDropLength) +
                                       ", but this line ends in column " + std::to_string(length));
  }
  for (const auto& gap : layout.gaps) {
    // Gaps run from left to right, so the first one beyond the end of a load-drop record ends the
    // check. Without this the index below would pass the end of the line.
    if (gap[0] > length) break;
    for (int column = gap[0]; column <= gap[1]; ++column) {
      if (line[static_cast<std::size_t>(column - 1)] != ' ') {
        throw HistoryError(lineNumber, columnRange(gap[0], gap[1]) +
                                           " between the fields should be blank; the record is out of line");
      }
    }
  }

  RecordReader reader(line, lineNumber, warnings);
  HistoryRecord record;
  record.line = lineNumber;
  record.kind = length == layout.failureLength ? RecordKind::Failure : RecordKind::LoadDrop;
  record.load = reader.read(layout[HistoryField::Load]);
  for (int k = 0; k < kDeformationCount; ++k) {
    // Relies on the six deformations following one another in HistoryField from EPSxx on: k = 5
    // gives Kxy.
    record.deformation[static_cast<std::size_t>(k)] =
        reader.read(layout[static_cast<HistoryField>(static_cast<int>(HistoryField::EPSxx) + k)]);
  }
  // A load-drop line ends before these two fields, so they must not be read from it.
  if (record.kind == RecordKind::Failure) {
    // The reader returns every number as a double; an unreadable ply number leaves ply empty but
    // keeps the record.
    if (const auto ply = reader.read(layout[HistoryField::Ply])) record.ply = static_cast<int>(*ply);
    record.angle = reader.read(layout[HistoryField::Angle]);
  }
  return record;
}

// Checks the lines from top to bottom, so the first one out of place is the one reported.
LoadComponent readHeader(const std::vector<std::string_view>& lines) {
  auto lineAt = [&](int number) -> std::string_view {
    if (number > static_cast<int>(lines.size())) {
      throw HistoryError(number, "the file ends before the column header is complete");
    }
    return lines[static_cast<std::size_t>(number - 1)];
  };

  const std::string_view title = lineAt(kTitleLine);
  if (isBlank(title)) throw HistoryError(kTitleLine, "the criterion title is missing (the line is empty)");
  if (startsWith(title, "    CARGA")) {
    throw HistoryError(kTitleLine, "the criterion title and the empty line after it are missing");
  }
  if (!isBlank(lineAt(2))) throw HistoryError(2, "the line after the criterion title should be empty");
  if (!startsWith(lineAt(3), "    CARGA")) {
    throw HistoryError(kFirstHeaderLine, "the column header should begin here, with '    CARGA'");
  }
  if (!startsWith(lineAt(4), "  DE ROTURA")) {
    throw HistoryError(4, "the second header line should begin with '  DE ROTURA'");
  }
  const std::string_view names = lineAt(kComponentLine);
  // Offset 6 is column 7. A line too short to hold columns 7-9 gives an empty name, which matches
  // no resultant and so ends in the error below.
  const std::string_view name = names.size() >= 9 ? names.substr(6, 3) : std::string_view{};
  const auto component = componentFromName(name);
  if (!component || names.find("EPSxx") == std::string_view::npos) {
    throw HistoryError(kComponentLine,
                       "the third header line should name the load (Nxx, Nyy, Nxy, Mxx, Myy or Mxy) in "
                       "columns 7-9, above the load column, and the strains after it");
  }
  return *component;
}

// Returns a copy, so the title stays valid after the text is gone.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

ParsedHistory parseHistory(std::string_view text) {
  const std::vector<std::string_view> lines = splitLines(text);
  if (lines.empty())
    throw HistoryError(kTitleLine, "the file is empty; a failure history begins with its title");

  ParsedHistory parsed;
  // Comes before the title is taken, as it throws when the first line is blank or the header is
  // cut short.
  parsed.history.component = readHeader(lines);
  parsed.history.title = trimmed(lines[kTitleLine - 1]);
  // Counts the skipped blank lines too, so that number stays the line's place in the file.
  for (int number = kFirstDataLine; number <= static_cast<int>(lines.size()); ++number) {
    const std::string_view line = lines[static_cast<std::size_t>(number - 1)];
    if (isBlank(line)) continue;  // a stray empty line carries no data
    parsed.history.records.push_back(readDataRecord(line, number, parsed.warnings));
  }
  if (parsed.history.records.empty()) {
    throw HistoryError(kFirstDataLine, "no data records follow the column header");
  }
  return parsed;
}

}  // namespace plyfail::plot
