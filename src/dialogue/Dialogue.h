#pragma once
// What every step of the dialogue talks through: the console screen (unit 6),
// the keyboard (unit 5) and the directory of the data files.
//
// Console records are written as RecordWriter layouts in raw string literals
// with the delimiter "-", R"-( ... )-", because many of the texts end in a
// parenthesis right before their closing quote, which would end a plain
// R"( ... )" literal early.

#include <filesystem>

#include "model/PhysicalChecks.h"
#include "textio/FatalIoError.h"
#include "textio/FreeFormReader.h"
#include "textio/RecordWriter.h"

namespace plyfail {

struct Dialogue {
  RecordWriter screen;
  FreeFormReader keyboard;
  std::filesystem::path dataDirectory;
};

// A guarded read from the keyboard. An input error is handed back (false) so
// that the caller can answer with its message and ask again; the failed
// record has been consumed, so the next attempt reads a new line. The end of
// the console input cannot be answered by asking again, so it ends the run
// like an unguarded read would.
template <class... Items>
[[nodiscard]] bool readFromKeyboard(Dialogue& dialogue, Items&... items) {
  const ReadOutcome outcome = dialogue.keyboard.read(items...);
  if (outcome == ReadOutcome::EndOfInput) {
    const LineChannel& channel = dialogue.keyboard.channel();
    throw FatalIoError(IoFailure::EndOfFile, channel.unit(), channel.name());
  }
  return outcome == ReadOutcome::Success;
}

// Whether single precision carries every value: a magnitude below 2^64
// (model/PhysicalChecks.h), the companions' limit. A typed value at or
// beyond it would turn the analysis's squares and products infinite and
// write NaN into the history; it is refused with kTooLargeMessage and the
// same question again.
template <class... Values>
[[nodiscard]] bool withinPrecision(Values... values) {
  return (!magnitudeFault("", values).has_value() && ...);
}
inline constexpr const char* kTooLargeMessage =
    R"-(/, /, " ****ERROR!****", /, "  VALOR DEMASIADO GRANDE PARA LA PRECISION SIMPLE DEL ANALISIS", /, )-"
    R"-("  (A LO SUMO 1.8E19 EN VALOR ABSOLUTO; MAS ALLA DESBORDAN SUS CUADRADOS)", /)-";

}  // namespace plyfail
