#include "model/StackNotation.h"

#include <charconv>

#include "model/AnalysisState.h"

namespace plyfail {

namespace {

// A repetition count is at most this: more would hold more plies than any
// stack can.
constexpr int kLargestCount = 60;

// Groups nested at most this deep. The reader recurses once per '(', so a
// bound keeps a text of thousands of them from exhausting the call stack;
// no stack needs more, since each level that repeats at least doubles the
// plies (six such levels already pass 60) and a level that does not repeat
// can be left out.
constexpr int kDeepestGroup = 8;

class NotationReader {
 public:
  explicit NotationReader(std::string_view text) : text_(text) {}

  StackNotation stack() {
    StackNotation result;
    if (!take('[')) return failed("it does not begin with '['");
    if (!list(result.angles)) return failed(error_);
    if (!take(']')) return failed("a ']' is missing");
    int count = 1;
    if (!repetition(count)) return failed(error_);
    const std::vector<float> once = result.angles;
    for (int k = 1; k < count && result.angles.size() <= kMaxPlies; ++k)
      result.angles.insert(result.angles.end(), once.begin(), once.end());
    if (take('s') || take('S'))
      result.angles.insert(result.angles.end(), result.angles.rbegin(), result.angles.rend());
    if (at_ != text_.size()) return failed("'" + std::string(text_.substr(at_)) + "' follows the stack");
    if (result.angles.size() > kMaxPlies)
      return failed("it has more than " + std::to_string(kMaxPlies) + " plies");
    return result;
  }

 private:
  StackNotation failed(const std::string& why) const { return {{}, why}; }

  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool takeText(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool list(std::vector<float>& angles) {
    do {
      if (!item(angles)) return false;
    } while (take('/'));
    return true;
  }

  bool item(std::vector<float>& angles) {
    std::vector<float> group;
    if (take('(')) {
      if (++depth_ > kDeepestGroup)
        return fail("its groups are nested more than " + std::to_string(kDeepestGroup) + " deep");
      if (!list(group)) return false;
      if (!take(')')) return fail("a ')' is missing");
      --depth_;
    } else {
      const bool both = takeText("±") || takeText("+-");
      float angle = 0.0f;
      if (!number(angle)) return false;
      group.push_back(angle);
      if (both) group.push_back(angle == 0.0f ? 0.0f : -angle);
    }
    int count = 1;
    if (!repetition(count)) return false;
    for (int k = 0; k < count && angles.size() <= kMaxPlies; ++k)
      angles.insert(angles.end(), group.begin(), group.end());
    if (angles.size() > kMaxPlies) return fail("it has more than " + std::to_string(kMaxPlies) + " plies");
    return true;
  }

  bool number(float& value) {
    const char* first = text_.data() + at_;
    const char* last = text_.data() + text_.size();
    if (first < last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end == first)
      return fail("an angle is expected at '" + std::string(text_.substr(at_)) + "'");
    at_ = static_cast<std::size_t>(end - text_.data());
    // "-0" is the angle 0: the reports would print the sign.
    if (value == 0.0f) value = 0.0f;
    return true;
  }

  // A count after an item or the list: digits after ')' or ']', "_n", or
  // subscript digits; none is 1.
  bool repetition(int& count) {
    const bool afterClose = at_ > 0 && (text_[at_ - 1] == ')' || text_[at_ - 1] == ']');
    std::string digits;
    const auto asciiDigits = [&] {
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') digits += text_[at_++];
    };
    if (take('_')) {
      asciiDigits();
      if (digits.empty()) return fail("a count is expected after '_'");
    } else if (afterClose) {
      asciiDigits();
    }
    // Subscript digits, U+2080 to U+2089: E2 82 80 to E2 82 89 in UTF-8.
    const auto subscript = [&]() -> int {
      if (at_ + 3 > text_.size() || text_[at_] != '\xE2' || text_[at_ + 1] != '\x82') return -1;
      const auto last = static_cast<unsigned char>(text_[at_ + 2]);
      return last >= 0x80 && last <= 0x89 ? last - 0x80 : -1;
    };
    if (digits.empty()) {
      for (int d = subscript(); d >= 0; d = subscript()) {
        digits += static_cast<char>('0' + d);
        at_ += 3;
      }
    }
    if (digits.empty()) return true;
    const int value = digits.size() > 2 ? kLargestCount + 1 : std::stoi(digits);
    if (value < 1 || value > kLargestCount)
      return fail("the count " + digits + " is not 1 to " + std::to_string(kLargestCount));
    count = value;
    return true;
  }

  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;  // of the group being read
  std::string error_;
};

}  // namespace

StackNotation parseStackNotation(std::string_view text) { return NotationReader(text).stack(); }

}  // namespace plyfail
