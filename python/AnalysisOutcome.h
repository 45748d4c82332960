#pragma once
// One analysis as the module returns it: every record that plyfail writes
// to FAILURE.txt, with what the record cannot show (the load factor, the
// kind of record, the component), and the key numbers of the history.

#include <optional>
#include <string>
#include <vector>

#include "driver/HistorySink.h"
#include "driver/ProgressiveFailure.h"
#include "model/AnalysisState.h"
#include "model/PlyList.h"

namespace plyfail::python {

enum class AnalysisRecordKind { UnderLoad, Hygrothermal, LoadDrop };

struct AnalysisRecord {
  AnalysisRecordKind kind;
  int component;     // 1 to 6 (Nxx ... Mxy); 0 for a failure under temperature and moisture alone
  float loadFactor;  // the multiple of the reference load; 0 under temperature and moisture alone
  float load;        // the load column of FAILURE.txt
  Vector6 midplane;
  int ply;  // 0 in a load drop
  float angleDegrees;
};

struct AnalysisOutcome {
  std::vector<AnalysisRecord> records;  // in the order of FAILURE.txt
  Ending ending = Ending::Normal;
  Vector6 referenceLoad;
  bool failedUnderLoad = false;
  float firstFactor = 0.0f;     // the first failure under load
  PlyList firstPlies;           // and its plies
  float ultimateFactor = 0.0f;  // the ultimate load's factor (model/UltimateLoad.h)
  PlyList ultimatePlies;        // the plies of the first failure at that factor
  PlyList hygrothermalPlies;    // failed under temperature and moisture alone before any load
};

// Keeps every event of the failure loop as a record.
class AnalysisRecorder final : public HistorySink {
 public:
  explicit AnalysisRecorder(std::vector<AnalysisRecord>& records) : records_(records) {}
  void failure(int component, float loadFactor, float load, const Vector6& midplane, int ply,
               float angleDegrees) override;
  void loadDrop(int component, float load, const Vector6& midplane) override;

 private:
  std::vector<AnalysisRecord>& records_;
};

// The whole analysis of `state` (input and conditions set) through the
// front door; fills the key numbers from the records.
AnalysisOutcome analyseState(AnalysisState& state);

// Why the history cannot be returned: a load factor that is not a load at
// which a ply fails (model/PhysicalChecks.h), or a load or strain that
// single precision does not hold; nothing when every record is sound. A
// look at the records already made, next to nothing beside the analysis.
[[nodiscard]] std::optional<std::string> unanswerable(const AnalysisOutcome& outcome);

}  // namespace plyfail::python
