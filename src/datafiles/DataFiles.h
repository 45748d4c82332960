#pragma once
// The four data files of a directory read without a conversation, as a
// "yes" to each read-from-file question of the dialogue would read them:
// the same code, the same acceptance rules, the stack taken as stored.

#include <filesystem>
#include <optional>
#include <string>

#include "model/AnalysisState.h"

namespace plyfail {

// Why a data file cannot be used.
struct DataFileRefusal {
  std::string file;    // PROPERTY, FSTRS, REDUCE or LAMINATE
  std::string reason;  // e.g. "missing", "the number of materials is not 1 to 5"
};

// Fills the materials, strengths, retention factors, stack and laminate
// thickness of `state` from PROPERTY, FSTRS, REDUCE and LAMINATE in
// `directory`, in that order. Nothing is created or written: a missing file
// is refused like any other unusable one. The load, temperatures, moisture
// and criterion are left as they are.
[[nodiscard]] std::optional<DataFileRefusal> readDataFiles(const std::filesystem::path& directory,
                                                           AnalysisState& state);

// PROPERTY, FSTRS and REDUCE alone, read as readDataFiles reads them: for a
// program that makes its own stack.
[[nodiscard]] std::optional<DataFileRefusal> readMaterialFiles(const std::filesystem::path& directory,
                                                               AnalysisState& state);

}  // namespace plyfail
