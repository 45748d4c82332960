// Free-form reading of any bytes: the first bytes choose a list of integer
// and real items and the kind of each read (guarded, unguarded, one
// character); the rest is the channel, read until it ends.
//
// What must hold whatever the bytes: no crash or undefined behaviour; no
// NaN or infinity ever lands in a real item (an overflowing value is an
// input error, not an infinity); every read takes at least one record, so
// reading a finite channel ends; a fatal failure names unit 10 and the
// file; once a read meets the end, the channel has nothing left.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "textio/FatalIoError.h"
#include "textio/FreeFormReader.h"
#include "textio/LineChannel.h"

namespace {

using plyfail::FatalIoError;
using plyfail::FreeFormReader;
using plyfail::IoFailure;
using plyfail::LineChannel;
using plyfail::ReadItem;
using plyfail::ReadOutcome;

constexpr std::size_t kMostItems = 16;
constexpr const char* kFileName = "FUZZ";

enum class ReadKind { Guarded, Unguarded, Character };

ReadKind kindOfRead(unsigned schedule, std::size_t readNumber) {
  switch (schedule >> (2 * (readNumber % 4)) & 3u) {
    case 2:
      return ReadKind::Unguarded;
    case 3:
      return ReadKind::Character;
    default:
      return ReadKind::Guarded;
  }
}

void checkRealsFinite(const float (&reals)[kMostItems]) {
  for (const float value : reals) FUZZ_CHECK(std::isfinite(value), "a real item holds NaN or infinity");
}

void checkFatalMessage(const FatalIoError& error) {
  FUZZ_CHECK(error.unit() == plyfail::kDataFileUnit, "the fatal failure names the wrong unit");
  FUZZ_CHECK(error.file() == kFileName, "the fatal failure names the wrong file");
  const std::string_view message = error.what();
  FUZZ_CHECK(message.starts_with("plyfail: fatal error "), "the fatal message lacks its prefix");
  FUZZ_CHECK(message.find(", unit 10, file FUZZ") != std::string_view::npos,
             "the fatal message does not name the unit and the file");
  FUZZ_CHECK(message.find('\n') == std::string_view::npos, "the fatal message is not one line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plyfail::fuzz::ByteSource bytes(data, size);
  const std::size_t itemCount = 1 + bytes.upTo(kMostItems - 1);
  const unsigned integerMask = bytes.byte() << 8 | bytes.byte();
  const unsigned schedule = bytes.byte();
  const std::string channelText(bytes.rest());

  int integers[kMostItems] = {};
  float reals[kMostItems] = {};
  std::vector<ReadItem> items;
  for (std::size_t k = 0; k < itemCount; ++k) {
    if (integerMask >> k & 1u) {
      items.emplace_back(integers[k]);
    } else {
      items.emplace_back(reals[k]);
    }
  }

  std::istringstream stream(channelText);
  LineChannel channel(stream, plyfail::kDataFileUnit, kFileName);
  FreeFormReader reader(channel);

  // Every read that does not meet the end consumes at least one record, so
  // there can be no more reads than records, plus the one that finds the end.
  std::size_t records = 1;
  for (const char c : channelText) records += c == '\n' ? 1 : 0;

  bool ended = false;
  for (std::size_t readNumber = 0; !ended; ++readNumber) {
    FUZZ_CHECK(readNumber <= records, "a read came back without consuming a record");
    switch (kindOfRead(schedule, readNumber)) {
      case ReadKind::Guarded:
        ended = reader.readList(items) == ReadOutcome::EndOfInput;
        break;
      case ReadKind::Unguarded:
        try {
          reader.readListOrStop(items);
        } catch (const FatalIoError& error) {
          checkFatalMessage(error);
          ended = error.failure() == IoFailure::EndOfFile;
        }
        break;
      case ReadKind::Character: {
        char character = 0;
        ended = reader.readCharacter(character) == ReadOutcome::EndOfInput;
        break;
      }
    }
    checkRealsFinite(reals);
  }

  std::string_view leftOver;
  FUZZ_CHECK(!channel.nextRecord(leftOver), "a read reported the end while records were left");
  return 0;
}
