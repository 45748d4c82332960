#include "textio/FreeFormReader.h"

#include <cstddef>
#include <string_view>

#include "textio/Characters.h"
#include "textio/FatalIoError.h"
#include "textio/ValueToken.h"

namespace plyfail {

namespace {

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool endsToken(char c) { return isSpaceOrTab(c) || c == ',' || c == '/'; }

// The position of one read within the records of its channel. Nothing
// outlives the read: whatever is left of the current record when the read
// ends is dropped, because the next read starts on a new record.
class RecordScanner {
 public:
  explicit RecordScanner(LineChannel& channel) : channel_(channel) {}

  bool nextRecord() {
    position_ = 0;
    return channel_.nextRecord(record_);
  }

  // Skips blanks, tabs and record ends; false when the channel has ended.
  bool skipToValue() {
    for (;;) {
      while (position_ < record_.size() && isSpaceOrTab(record_[position_])) ++position_;
      if (position_ < record_.size()) return true;
      if (!nextRecord()) {
        record_ = {};
        return false;
      }
    }
  }

  char peek() const { return record_[position_]; }
  void advance() { ++position_; }

  std::string_view takeToken() {
    const std::size_t start = position_;
    while (position_ < record_.size() && !endsToken(record_[position_])) ++position_;
    return record_.substr(start, position_ - start);
  }

  // The separator after a value: blanks, tabs and record ends, then at most
  // one comma, so that "1 , 2" and "1" + "," + "2" on two lines are two values.
  void skipSeparator() {
    if (skipToValue() && peek() == ',') advance();
  }

 private:
  LineChannel& channel_;
  std::string_view record_;
  std::size_t position_ = 0;
};

// The r of r*c or r*: an unsigned integer above zero. Zero when it is not.
std::size_t repeatCount(std::string_view text) {
  // Beyond any list of items, and ten times it still within a 32-bit size_t.
  constexpr std::size_t kSaturated = static_cast<std::size_t>(1) << (sizeof(std::size_t) >= 8 ? 40 : 28);
  if (text.empty()) return 0;
  std::size_t count = 0;
  for (const char c : text) {
    if (!isDigit(c)) return 0;
    count = count * 10 + static_cast<std::size_t>(c - '0');
    if (count > kSaturated) count = kSaturated;
  }
  return count;
}

IoFailure asFailure(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::SyntaxError:
      return IoFailure::SyntaxError;
    case ReadOutcome::ConversionError:
      return IoFailure::ConversionError;
    default:
      return IoFailure::EndOfFile;
  }
}

}  // namespace

ReadOutcome FreeFormReader::readList(std::span<const ReadItem> items) {
  RecordScanner scanner(channel_);
  if (!scanner.nextRecord()) return ReadOutcome::EndOfInput;

  std::size_t next = 0;
  while (next < items.size()) {
    // Blank and empty records are skipped while items remain.
    if (!scanner.skipToValue()) return ReadOutcome::EndOfInput;

    // A slash ends the read; the items not reached keep their values.
    if (scanner.peek() == '/') return ReadOutcome::Success;

    // A comma where a value should begin is a null value.
    if (scanner.peek() == ',') {
      scanner.advance();
      ++next;
      continue;
    }

    const std::string_view token = scanner.takeToken();
    std::size_t repeat = 1;
    std::string_view value = token;
    if (const std::size_t star = token.find('*'); star != std::string_view::npos) {
      repeat = repeatCount(token.substr(0, star));
      if (repeat == 0) return ReadOutcome::SyntaxError;  // "0*5", "*5", "x*5"
      value = token.substr(star + 1);                    // empty for r*, r nulls
    }
    if (!value.empty() && !isValueToken(value)) return ReadOutcome::SyntaxError;

    // Each value is stored as soon as it converts, so items filled before a
    // later failure keep what they received.
    for (std::size_t copy = 0; copy < repeat && next < items.size(); ++copy, ++next) {
      if (value.empty()) continue;
      const ReadOutcome stored = storeValue(value, items[next]);
      if (stored != ReadOutcome::Success) return stored;
    }
    // After the last item nothing more is read, not even the next record.
    if (next < items.size()) scanner.skipSeparator();
  }
  return ReadOutcome::Success;
}

void FreeFormReader::readListOrStop(std::span<const ReadItem> items) {
  const ReadOutcome outcome = readList(items);
  if (outcome != ReadOutcome::Success)
    throw FatalIoError(asFailure(outcome), channel_.unit(), channel_.name());
}

ReadOutcome FreeFormReader::readCharacter(char& character) {
  std::string_view record;
  if (!channel_.nextRecord(record)) return ReadOutcome::EndOfInput;
  character = record.empty() ? ' ' : record.front();
  return ReadOutcome::Success;
}

void FreeFormReader::readCharacterOrStop(char& character) {
  if (readCharacter(character) != ReadOutcome::Success) {
    throw FatalIoError(IoFailure::EndOfFile, channel_.unit(), channel_.name());
  }
}

}  // namespace plyfail
