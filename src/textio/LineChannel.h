#pragma once
// A channel of text records read line by line: the console (unit 5) or the
// one data file open at a time (unit 10).

#include <iosfwd>
#include <string>
#include <string_view>

namespace plyfail {

inline constexpr int kConsoleInputUnit = 5;
inline constexpr int kConsoleOutputUnit = 6;
inline constexpr int kDataFileUnit = 10;
inline constexpr int kFailureFileUnit = 11;
inline constexpr const char* kConsoleInputName = "stdin";

class LineChannel {
 public:
  // `flushBeforeRead`, when given, is flushed before every record is read, so
  // that a prompt is on screen before the program waits for the answer.
  LineChannel(std::istream& in, int unit, std::string name, std::ostream* flushBeforeRead = nullptr);

  // The next record, without its LF and without a CR just before the LF.
  // False when the channel has no more records. The view stays valid until
  // the next call.
  [[nodiscard]] bool nextRecord(std::string_view& record);

  int unit() const { return unit_; }
  const std::string& name() const { return name_; }

 private:
  std::istream& in_;
  int unit_;
  std::string name_;
  std::ostream* flushBeforeRead_;
  std::string line_;
};

}  // namespace plyfail
