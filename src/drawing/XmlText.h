#pragma once
// Text made safe for XML character data and attribute values.

#include <string>
#include <string_view>

namespace plyfail::drawing {

// Escapes &, <, >, " and '. Text that is not valid UTF-8 is taken as
// Latin-1 (the analysis writes its one accented letter that way) and
// converted; control characters that XML 1.0 forbids become U+FFFD.
std::string xmlEscaped(std::string_view text);

// Number of characters (code points) of valid UTF-8 text.
int characterCount(std::string_view utf8);

}  // namespace plyfail::drawing
