#pragma once
// A failure history as read back from FAILURE.txt: the criterion title, the
// loaded resultant named by the column header, and the data records in file
// order. Values that the file could not show (asterisks, NaN, Inf) are absent
// rather than guessed.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plot/Columns.h"

namespace plyfail::plot {

enum class RecordKind { Failure, LoadDrop };

struct HistoryRecord {
  int line = 0;  // 1-based line number in the file
  RecordKind kind = RecordKind::Failure;
  std::optional<double> load;
  std::array<std::optional<double>, kDeformationCount> deformation;
  std::optional<int> ply;       // failure records only
  std::optional<double> angle;  // degrees; failure records only

  // Plies that break under temperature and moisture alone are reported at
  // load 0.0; a failure under mechanical load never has exactly that value.
  bool isHygrothermalFailure() const { return kind == RecordKind::Failure && load && *load == 0.0; }
  std::optional<double> value(Deformation column) const { return deformation[static_cast<int>(column)]; }
};

struct History {
  std::string title;  // the criterion title without its leading and trailing blanks
  LoadComponent component = LoadComponent::Nxx;
  std::vector<HistoryRecord> records;
};

// Something worth telling the user that does not stop the plot.
struct Diagnostic {
  int line = 0;
  std::string text;
};

struct ParsedHistory {
  History history;
  std::vector<Diagnostic> warnings;
};

}  // namespace plyfail::plot
