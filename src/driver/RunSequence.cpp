/*
 * Takes an interactive run from the banner to an exit status. One writer with LF line ends puts
 * the banner, the analysis notices and the closing texts on the console, while a second one with
 * CRLF ends carries the failure history into the results file. The dialogue comes before that file
 * is opened, so an exception thrown while reading the input leaves earlier results untruncated.
 * I/O errors travel as exceptions to the outermost function, whereas a singular stiffness is an
 * ordinary ending with its own status.
 */
#include "driver/RunSequence.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "dialogue/Input.h"
#include "driver/Analysis.h"
#include "driver/FailureHistory.h"
#include "model/AnalysisState.h"
#include "model/Unreachable.h"
#include "textio/FatalIoError.h"
#include "textio/FreeFormWriter.h"
#include "textio/RecordWriter.h"

namespace plyfail {

namespace {

constexpr const char* kFailureFileName = "FAILURE.txt";
// A run in which Tsai-Hill finds no root still exits with 0; these two mark an exception and a
// singular laminate stiffness.
constexpr int kFatalStatus = 2;
constexpr int kSingularStatus = 3;

void writeBanner(RecordWriter& screen) {
  screen.write(R"-("           *****PROGRAMA PROGRESION DE FALLO*****", /, /, )-"
               R"-("             ESCRITO POR EL PROF. QUELVARINDOSKA", /, )-"
               R"-("             DEPARTMENTO DE INGENIERIA MECANICA", /, )-"
               R"-("                 UNIVERSIDAD DE BRELMOSTAN", /, /, )-"
               R"-("  ESTE PROGRAMA REALIZA UN ANALISIS DEL FALLO PROGRESIVO DE UN LAMINADO", /, )-"
               R"-("  EN EL CASO DE QUE ESTE CONTENGA VARIAS LAMINAS, EN LAS QUE LAS FIBRAS", /, )-"
               R"-("  PUEDEN IR EN DIFERENTES DIRECCIONES EN UNAS Y OTRAS LAMINAS,", /, )-"
               R"-("  UTILIZANDO LA TEORIA CLASICA DE LAMINADOS, UN CRITERIO DE FALLO", /, )-"
               R"-("  Y UN ESQUEMA DE REDUCCION DE LA RIGIDEZ PROGRESIVA DEL LAMINADO", /, )-"
               R"-("  A MEDIDA QUE LAS DIFERENTES LAMINAS CUMPLEN EL CRITERIO DE ROTURA SUPUESTO", /, /)-");
}

void writeClosingMessage(RecordWriter& screen) {
  // The text contains a parenthesis followed by a quote, which would end a plain raw string, hence
  // the dash in the delimiters. The file name is spelled out here, so a change to kFailureFileName
  // must be repeated in this text.
  screen.write(
      R"-(/, " TRABAJO TERMINADO CON NORMALIDAD", /, )-"
      R"-(" LOS RESULTADOS SE RESUMEN EN LA ARCHIVO ""FAILURE.txt""", /, )-"
      R"-(" (DIBUJE LOS RESULTADOS DE ESTE ARCHIVO PARA CREAR UNA HISTORIA DEL FALLO DEL LAMINADO)")-");
}

// Waits for an empty line. The analysis is complete by now, so the end of
// the input here simply ends the wait.
void pause(Console& console, RecordWriter& screen) {
  screen.write(R"-(" PULSE INTRO PARA TERMINAR")-");
  std::string_view line;
  // Lines with any text in them are dropped and the wait goes on.
  while (console.in.nextRecord(line)) {
    if (line.empty()) return;
  }
}

void reportFatal(Console& console, std::string_view message) {
  // Flushed first so that the screen text so far comes before the error when both streams share a
  // terminal.
  console.out.flush();
  console.err << message << '\n';
  console.err.flush();
}

int analyse(Console& console, const std::filesystem::path& workingDirectory, AnalysisState& s,
            RecordWriter& screen) {
  DialogueContext context{console, workingDirectory};
  readAnalysisInput(context, s);

  // Binary mode keeps the writer's CRLF as it is; text mode on Windows would expand the LF once
  // more.
  std::ofstream file(workingDirectory / kFailureFileName, std::ios::binary | std::ios::trunc);
  if (!file)
    throw FatalIoError(IoFailure::OpenFailed, kFailureFileUnit, kFailureFileName, std::strerror(errno));
  RecordWriter historyFile(file, LineEnding::CRLF);
  writeHistoryHeading(historyFile, s);
  RecordHistory history(historyFile);
  const Ending ending = runAnalysis(s, history, &screen);

  // Buffered data may reach the disk only on closing, so a write failure can show up as late as
  // this. The stream also keeps any earlier failure. The check must stay ahead of the switch, or
  // the closing message could announce a file that was not fully written.
  file.close();
  if (!file)
    throw FatalIoError(IoFailure::WriteFailed, kFailureFileUnit, kFailureFileName, std::strerror(errno));

  switch (ending) {
    case Ending::Normal:
      writeClosingMessage(screen);
      pause(console, screen);
      return 0;
    case Ending::Hygrothermal:
      return 0;
    case Ending::NoSolution:
      FreeFormWriter(console.out, LineEnding::LF).write("SOLUTION CANNOT BE FOUND");
      pause(console, screen);
      return 0;
    case Ending::SingularStiffness:
      reportFatal(console,
                  "plyfail: the laminate stiffness matrix is singular; the analysis cannot go on "
                  "(check the material data)");
      return kSingularStatus;
    case Ending::Stopped:
      break;  // the history file's sink follows the analysis to its end
  }
  unreachable("unknown end of the analysis");
}

}  // namespace

// A FatalIoError is printed as it stands, any other exception with a prefix, and both give
// kFatalStatus.
int runPlyfail(Console& console, const std::filesystem::path& workingDirectory) {
  RecordWriter screen(console.out, LineEnding::LF);
  writeBanner(screen);
  AnalysisState state;
  try {
    const int status = analyse(console, workingDirectory, state, screen);
    console.out.flush();
    return status;
  } catch (const FatalIoError& error) {
    reportFatal(console, error.what());
    return kFatalStatus;
  } catch (const std::exception& error) {
    // Anything else (memory exhausted, say) still ends the run with one line.
    reportFatal(console, std::string("plyfail: fatal error: ") + error.what());
    return kFatalStatus;
  }
}

}  // namespace plyfail
