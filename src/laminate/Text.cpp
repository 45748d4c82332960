/*
 * Numbers become text through std::to_chars, which ignores the locale, and strings are padded to a
 * width counted in characters, so accented words still line up.
 */
#include "laminate/Text.h"

#include <charconv>

#include "wording/Names.h"

namespace plyfail::laminate {

namespace {

std::string general(double value, int digits) {
  if (value == 0.0) value = 0.0;  // "-0" would only say how a zero was rounded
  // With the nine digits asked for at most, the longest result is 16 characters
  // ("-1.23456789e-308"), so the conversion fits.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return std::string(text, written.ptr);
}

std::string padding(std::string_view text, std::size_t width) {
  const std::size_t used = displayWidth(text);
  // Text wider than the column is neither padded nor cut; the test also keeps the unsigned
  // subtraction from wrapping.
  return std::string(used < width ? width - used : 0, ' ');
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) {
    // In "á", bytes C3 A1, the second masks to 80 and is skipped.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;  // not a continuation byte
  }
  return width;
}

std::string shown(double value) { return general(value, 6); }

std::string exact(double value) { return general(value, 9); }

std::string right(std::string_view text, std::size_t width) {
  return padding(text, width) + std::string(text);
}

std::string left(std::string_view text, std::size_t width) {
  return std::string(text) + padding(text, width);
}

std::string loadText(const Vector6& load) {
  return wording::loadText(load, wording::LoadLayout::Spaced, [](float value) { return shown(value); });
}

}  // namespace plyfail::laminate
