// case60-history CRITERION [RESULTANT]: writes to standard output, with CR
// LF line ends, the data records that the benchmarked analysis of the 60-ply
// case produces under that criterion, and its hygrothermal notices to the
// error output. They must equal the data records of the FAILURE.txt that
// plyfail writes for case60.in with the same criterion. Another growing
// resultant (1 to 6, Nxx to Mxy) gives other histories of the same
// laminate, for comparing two builds of the analysis record by record.

#include <cstdlib>
#include <iostream>

#include "Case60.h"
#include "driver/Analysis.h"
#include "driver/FailureHistory.h"

int main(int argc, char** argv) {
  const int criterion = argc > 1 ? std::atoi(argv[1]) : 0;
  const int resultant = argc > 2 ? std::atoi(argv[2]) : plyfail::bench::kGrowingResultant;
  if (criterion < 1 || criterion > 3 || resultant < 1 || resultant > 6) {
    std::cerr << "usage: case60-history 1|2|3 [1-6]\n";
    return 2;
  }
  plyfail::AnalysisState state = plyfail::bench::case60(criterion);
  state.load.fill(0.0f);
  state.load(resultant) = 1.0f;
  plyfail::RecordWriter history(std::cout, plyfail::LineEnding::CRLF);
  plyfail::RecordWriter console(std::cerr, plyfail::LineEnding::LF);
  plyfail::RecordHistory records(history);
  const plyfail::Ending ending = plyfail::runAnalysis(state, records, &console);
  std::cout.flush();
  return ending == plyfail::Ending::Normal || ending == plyfail::Ending::Hygrothermal ? 0 : 1;
}
