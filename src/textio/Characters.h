#pragma once
// Character classes of the text records, the same whatever the locale.

namespace plyfail {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace plyfail
