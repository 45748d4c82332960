#pragma once
// The records of FAILURE.txt: criterion title, column header, failure
// records and load-drop records.

#include "driver/AnalysisState.h"
#include "textio/RecordWriter.h"

namespace plyfail {

void writeCriterionTitle(RecordWriter& history, int criterion);
// Component k = 1 to 6 (Nxx, Nyy, Nxy, Mxx, Myy, Mxy).
void writeColumnHeader(RecordWriter& history, int component);
void writeFailureRecord(RecordWriter& history, float load, const Vector6& midplane, int ply,
                        float angleDegrees);
void writeLoadDropRecord(RecordWriter& history, float load, const Vector6& midplane);

}  // namespace plyfail
