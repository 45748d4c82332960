#pragma once
// Free-form (list-directed) reading of integers and reals: values separated
// by blanks, tabs, commas or line ends; r*c repeats, r* and empty comma
// fields are nulls that leave their item unchanged; / ends the read. Each
// read starts on a new record and discards the rest of its last record.

#include <span>

#include "textio/LineChannel.h"

namespace plyfail {

enum class [[nodiscard]] ReadOutcome{Success, EndOfInput, SyntaxError, ConversionError};

// The destination of one value.
class ReadItem {
 public:
  ReadItem(int& target) : integer_(&target) {}
  ReadItem(float& target) : real_(&target) {}
  bool isInteger() const { return integer_ != nullptr; }
  int& integer() const { return *integer_; }
  float& real() const { return *real_; }

 private:
  int* integer_ = nullptr;
  float* real_ = nullptr;
};

class FreeFormReader {
 public:
  explicit FreeFormReader(LineChannel& channel) : channel_(channel) {}

  // Guarded read: the outcome goes to the caller. Items filled before a
  // failure keep their new values.
  ReadOutcome readList(std::span<const ReadItem> items);
  template <class... Items>
  ReadOutcome read(Items&... items) {
    const ReadItem list[] = {ReadItem(items)...};
    return readList(list);
  }

  // Unguarded read: end of input or an input error throws FatalIoError
  // naming the channel's unit and file.
  void readListOrStop(std::span<const ReadItem> items);
  template <class... Items>
  void readOrStop(Items&... items) {
    const ReadItem list[] = {ReadItem(items)...};
    readListOrStop(list);
  }

  // Layout (A1): the first character of the next record, a blank for an
  // empty record. Only the end of the channel can make it fail.
  ReadOutcome readCharacter(char& character);
  void readCharacterOrStop(char& character);

  LineChannel& channel() { return channel_; }

 private:
  LineChannel& channel_;
};

}  // namespace plyfail
