/*
 * Reads a part's text at the level of characters and words. PartLines hands out one bounded,
 * numbered line at a time and hashes those fetched through take, Fields cuts a line into words,
 * and whole and decimal turn a word into a number. The line reader throws through refuseLine,
 * while the number readers return false and leave the refusal to their caller.
 */
#include "search/PartText.h"

#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace plyfail::design {

std::string hexadecimal(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

void refuseLine(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

void PartLines::next(const char* expected) {
  ++number_;
  line_.clear();
  int c = 0;
  while ((c = in_.get()) != std::char_traits<char>::eof() && c != '\n') {
    // Tested before the append, so 1024 characters pass and the next one is refused; a carriage
    // return counts here.
    if (line_.size() >= kLongestLine)
      refuseLine(number_,
                 "longer than " + std::to_string(kLongestLine) + " characters: not a line of a part");
    line_.push_back(static_cast<char>(c));
  }
  // A last line without its line feed is still accepted if it holds characters.
  if (c != '\n' && line_.empty())
    refuseLine(number_, std::string("the file ends where ") + expected + " was expected");
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
}

void PartLines::take(const char* expected) {
  next(expected);
  // Hashing the stripped line plus a line feed gives CRLF and LF copies the same checksum.
  checksum_.add(line_).add("\n");
}

bool PartLines::more() const { return in_.peek() != std::char_traits<char>::eof(); }

Fields::Fields(const std::string& line) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    // At the last word blank is npos, and substr cuts the oversized count at the line's end.
    words_.push_back(line.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
}

bool whole(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

bool decimal(const std::string& text, double& value) {
  // strtod would skip leading white space.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

}  // namespace plyfail::design
