#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "textio/LineChannel.h"

namespace plyfail {
namespace {

std::vector<std::string> records(const std::string& text) {
  std::istringstream in(text);
  LineChannel channel(in, kDataFileUnit, "PROPERTY");
  std::vector<std::string> result;
  std::string_view record;
  while (channel.nextRecord(record)) result.emplace_back(record);
  return result;
}

using Records = std::vector<std::string>;

TEST(LineChannel, SplitsLinesAndDropsTheirEnds) {
  EXPECT_EQ(records("a\r\nb\r\n"), (Records{"a", "b"}));
  EXPECT_EQ(records("a\nb\n"), (Records{"a", "b"}));
  EXPECT_EQ(records("a\r\n\r\n\nb"), (Records{"a", "", "", "b"}));  // a last line without LF counts
  EXPECT_EQ(records("a\r\r\n"), (Records{"a\r"}));                  // only the CR of the CR LF
  EXPECT_EQ(records(""), Records{});
  EXPECT_EQ(records("\n"), Records{""});
}

TEST(LineChannel, CarriesAnyBytesAndAnyLength) {
  const std::string odd("x\0y\xff\xc3(", 6);
  EXPECT_EQ(records(odd + "\n" + odd), (Records{odd, odd}));

  const std::string longLine(1 << 20, '7');
  EXPECT_EQ(records(longLine + "\n1"), (Records{longLine, "1"}));
}

// Counts the flushes of the prompt stream.
class SyncCounter : public std::stringbuf {
 public:
  int syncs = 0;

 protected:
  int sync() override {
    ++syncs;
    return 0;
  }
};

// Hands out one line at a time and never reports more as available, as a
// terminal does while the user has not typed the next line yet.
class Typist : public std::streambuf {
 public:
  explicit Typist(std::vector<std::string> lines) : lines_(std::move(lines)) {}

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    std::string& line = lines_[next_++];
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(line.front());
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A read that may wait finds the prompt on screen.
TEST(LineChannel, FlushesThePromptBeforeAReadThatMayWait) {
  SyncCounter prompts;
  std::ostream out(&prompts);
  Typist typist({"1\n", "2\n"});
  std::istream in(&typist);
  LineChannel channel(in, kConsoleInputUnit, kConsoleInputName, &out);
  EXPECT_EQ(channel.unit(), 5);
  EXPECT_EQ(channel.name(), "stdin");

  std::string_view record;
  EXPECT_TRUE(channel.nextRecord(record));
  EXPECT_EQ(prompts.syncs, 1);
  EXPECT_TRUE(channel.nextRecord(record));
  EXPECT_EQ(prompts.syncs, 2);
  EXPECT_FALSE(channel.nextRecord(record));
  EXPECT_EQ(prompts.syncs, 3);
}

// Lines already buffered (typed ahead, or a script's input) are read without
// a flush, so the output of a scripted run goes out in large writes; the end
// of the input, where the read may wait, flushes again.
TEST(LineChannel, ReadsBufferedLinesWithoutFlushing) {
  SyncCounter prompts;
  std::ostream out(&prompts);
  std::istringstream in("1\n2\n");
  LineChannel channel(in, kConsoleInputUnit, kConsoleInputName, &out);

  std::string_view record;
  EXPECT_TRUE(channel.nextRecord(record));
  EXPECT_TRUE(channel.nextRecord(record));
  EXPECT_EQ(prompts.syncs, 0);
  EXPECT_FALSE(channel.nextRecord(record));
  EXPECT_EQ(prompts.syncs, 1);
}

}  // namespace
}  // namespace plyfail
