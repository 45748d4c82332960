#pragma once

namespace plyfail {

// Records in files end with CR LF; on the console each record is a plain line.
enum class LineEnding { LF, CRLF };

}  // namespace plyfail
