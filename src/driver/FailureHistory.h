#pragma once
// The records of FAILURE.txt: criterion title, column header, failure
// records and load-drop records.

#include "driver/HistorySink.h"
#include "model/AnalysisState.h"
#include "textio/RecordWriter.h"

namespace plyfail {

void writeCriterionTitle(RecordWriter& history, int criterion);
// Component k = 1 to 6 (Nxx, Nyy, Nxy, Mxx, Myy, Mxy).
void writeColumnHeader(RecordWriter& history, int component);
// The criterion title and a column header for each loaded resultant.
void writeHistoryHeading(RecordWriter& history, const AnalysisState& state);
void writeFailureRecord(RecordWriter& history, float load, const Vector6& midplane, int ply,
                        float angleDegrees);
void writeLoadDropRecord(RecordWriter& history, float load, const Vector6& midplane);

// The loop's events as FAILURE.txt records.
class RecordHistory final : public HistorySink {
 public:
  explicit RecordHistory(RecordWriter& writer) : writer_(writer) {}
  void failure(int component, float loadFactor, float load, const Vector6& midplane, int ply,
               float angleDegrees) override;
  void loadDrop(int component, float load, const Vector6& midplane) override;

 private:
  RecordWriter& writer_;
};

}  // namespace plyfail
