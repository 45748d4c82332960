#include "plot/HistoryParser.h"

#include <array>
#include <vector>

#include "plot/RecordFields.h"

namespace plyfail::plot {

namespace {

// Data record layout: 1X, E12.6, 3(2X, F9.6), 3(2X, F7.3), 5X, I2, 2X, F4.0.
enum class FieldForm { Exponent, Fixed, Integer };

struct FieldLayout {
  std::string_view name;
  int firstColumn;  // 1-based
  int width;
  FieldForm form;
  int decimals;
  std::string_view formName;
};

constexpr FieldLayout kLoadField{"load", 2, 12, FieldForm::Exponent, 6, "E12.6"};
constexpr std::array<FieldLayout, kDeformationCount> kDeformationFields = {{
    {"EPSxx", 16, 9, FieldForm::Fixed, 6, "F9.6"},
    {"EPSyy", 27, 9, FieldForm::Fixed, 6, "F9.6"},
    {"GAMxy", 38, 9, FieldForm::Fixed, 6, "F9.6"},
    {"Kxx", 49, 7, FieldForm::Fixed, 3, "F7.3"},
    {"Kyy", 58, 7, FieldForm::Fixed, 3, "F7.3"},
    {"Kxy", 67, 7, FieldForm::Fixed, 3, "F7.3"},
}};
constexpr FieldLayout kPlyField{"ply number", 79, 2, FieldForm::Integer, 0, "I2"};
constexpr FieldLayout kAngleField{"angle", 83, 4, FieldForm::Fixed, 0, "F4.0"};

constexpr int kLoadDropLength = 73;
constexpr int kFailureLength = 86;
// Columns between the fields (1X, the 2X gaps, 5X, 2X), which stay blank.
constexpr std::array<std::array<int, 2>, 9> kGaps = {
    {{1, 1}, {14, 15}, {25, 26}, {36, 37}, {47, 48}, {56, 57}, {65, 66}, {74, 78}, {81, 82}}};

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

bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string_view withoutTrailingBlanks(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
}

bool startsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Splits into lines, taking off the CR of a CR LF ending. A final line
// without its ending still counts; the empty remainder after a last ending
// does not.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

class RecordReader {
 public:
  RecordReader(std::string_view line, int lineNumber, std::vector<Diagnostic>& warnings)
      : line_(line), lineNumber_(lineNumber), warnings_(warnings) {}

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
      case FieldStatus::Malformed:
        break;
    }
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

HistoryRecord readDataRecord(std::string_view rawLine, int lineNumber, std::vector<Diagnostic>& warnings) {
  // A load-drop record may or may not carry the blanks of its 5X.
  const std::string_view line = withoutTrailingBlanks(rawLine);
  const int length = static_cast<int>(line.size());
  if (line.find('\t') != std::string_view::npos) {
    throw HistoryError(lineNumber, "a data record holds blanks between its fields, not tab characters");
  }
  if (length != kFailureLength && length != kLoadDropLength) {
    throw HistoryError(lineNumber, "not a data record: a failure record ends in column " +
                                       std::to_string(kFailureLength) + " and a load-drop record in column " +
                                       std::to_string(kLoadDropLength) + ", but this line ends in column " +
                                       std::to_string(length));
  }
  for (const auto& gap : kGaps) {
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
  record.kind = length == kFailureLength ? RecordKind::Failure : RecordKind::LoadDrop;
  record.load = reader.read(kLoadField);
  for (int k = 0; k < kDeformationCount; ++k) {
    record.deformation[static_cast<std::size_t>(k)] =
        reader.read(kDeformationFields[static_cast<std::size_t>(k)]);
  }
  if (record.kind == RecordKind::Failure) {
    if (const auto ply = reader.read(kPlyField)) record.ply = static_cast<int>(*ply);
    record.angle = reader.read(kAngleField);
  }
  return record;
}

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
  const std::string_view name = names.size() >= 9 ? names.substr(6, 3) : std::string_view{};
  const auto component = componentFromName(name);
  if (!component || names.find("EPSxx") == std::string_view::npos) {
    throw HistoryError(kComponentLine,
                       "the third header line should name the load (Nxx, Nyy, Nxy, Mxx, Myy or Mxy) in "
                       "columns 7-9, above the load column, and the strains after it");
  }
  return *component;
}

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
  parsed.history.component = readHeader(lines);
  parsed.history.title = trimmed(lines[kTitleLine - 1]);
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
