// The records the failure loop writes: one data record of FAILURE.txt (nine
// values, three kinds of field), a load-drop record, and a console notice
// made only of literals.

#include <benchmark/benchmark.h>

#include "MemoryStream.h"
#include "driver/FailureHistory.h"

namespace plyfail::bench {
namespace {

// 4096 bytes need to hold only one iteration's output, because every loop below rewinds the stream
// before it writes.
constexpr std::size_t kRecordOutputCapacity = 1 << 12;

Vector6 typicalMidplane() {
  Vector6 midplane;
  const float values[] = {-0.000532f, -0.000731f, 0.000061f, 0.0123f, -0.0045f, -0.00012f};
  // Vector6 counts from 1 and the array from 0, so midplane(1) takes values[0], -0.000532.
  for (int k = 1; k <= 6; ++k) midplane(k) = values[k - 1];
  return midplane;
}

void BM_FailureRecord(benchmark::State& state) {
  MemoryStream out(kRecordOutputCapacity);
  RecordWriter writer(out, LineEnding::CRLF);
  const Vector6 midplane = typicalMidplane();
  for (auto _ : state) {
    // Without this the records would pile up until the buffer was full, and later iterations would
    // time failed writes.
    out.rewind();
    writeFailureRecord(writer, 322.136f, midplane, 51, -45.0f);
  }
  // The stream still holds the last iteration's record, and every iteration writes the same
  // values, so its size times the iterations is the total.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.text().size()));
}
BENCHMARK(BM_FailureRecord);

void BM_LoadDropRecord(benchmark::State& state) {
  MemoryStream out(kRecordOutputCapacity);
  RecordWriter writer(out, LineEnding::CRLF);
  const Vector6 midplane = typicalMidplane();
  for (auto _ : state) {
    out.rewind();
    writeLoadDropRecord(writer, 323.694f, midplane);
  }
}
BENCHMARK(BM_LoadDropRecord);

void BM_LiteralNotice(benchmark::State& state) {
  MemoryStream out(kRecordOutputCapacity);
  RecordWriter writer(out, LineEnding::LF);
  for (auto _ : state) {
    out.rewind();
    // The first literal needs the ~ delimiter because its text contains a parenthesis followed by
    // a quote, which would end a plain raw string. The compiler joins the two literals into one
    // format.
    writer.write(
        R"~("  DESPUES DE LA ROTURA(S) DE LA(S) LAMINA(S), LAS ROTURAS ADICIONALES DE LA(S) LAMINA(S)", /, )~"
        R"("  SE DEBEN SOLAMENTE A TENSIONES DE ORIGEN HIGROTERMICO", /, /)");
  }
}
BENCHMARK(BM_LiteralNotice);

}  // namespace
}  // namespace plyfail::bench
