/*
 * Turns arbitrary bytes into text that can stand in XML content or a quoted attribute. The input
 * is first brought to UTF-8, either unchanged or converted from Latin-1, and then escaped byte by
 * byte.
 */
#include "drawing/XmlText.h"

namespace plyfail::drawing {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the UTF-8 sequence starting at text[at], or 0 if it is not a
// well-formed one (overlong forms and surrogates included).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  // The cast matters where char is signed: bytes from 0x80 up would compare as negative.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte has a narrower range after four leads: E0 and F0 shut out overlong forms, ED
    // the surrogates, F4 anything above U+10FFFF. So E0 80 80 is refused, while E0 A0 80 passes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a truncated
  // sequence.
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  }
  return length;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      // Codes from 0x80 to 0xFF always take two bytes: 0xF3 gives 0xC0 | 3 = 0xC3, then 0x80 |
      // 0x33 = 0xB3.
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
  // The choice is made for the whole text: a single malformed byte makes every byte count as
  // Latin-1.
  const std::string utf8 = isValidUtf8(text) ? std::string(text) : latin1ToUtf8(text);
  std::string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          escaped += kReplacement;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

int characterCount(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) {
    // Continuation bytes have the form 10xxxxxx, so counting the others counts one per character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace plyfail::drawing
