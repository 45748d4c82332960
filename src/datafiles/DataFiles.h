#pragma once
// The four data files of a directory read without a conversation, as a
// "yes" to each read-from-file question of the dialogue would read them:
// the same code, the same acceptance rules, the stack taken as stored; and
// then held to the physical checks of model/PhysicalChecks.h, which a
// program without a conversation cannot leave to the user's eye.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// readDataFiles, then what the companions take from their options instead
// of the dialogue: the criterion, and the temperatures (none given: no
// change of temperature) and moisture content in percent, the change of
// temperature computed in single precision as the dialogue computes it.
[[nodiscard]] std::optional<DataFileRefusal> readAnalysisInput(const std::filesystem::path& directory,
                                                               int criterion,
                                                               std::optional<float> stressFreeTemperature,
                                                               std::optional<float> serviceTemperature,
                                                               float moisture, AnalysisState& state);

// The same with `stack` (angles in degrees, bottom ply first, every ply of
// `material`) in place of LAMINATE's, which is not read.
[[nodiscard]] std::optional<DataFileRefusal> readAnalysisInput(const std::filesystem::path& directory,
                                                               const std::vector<float>& stack, int material,
                                                               int criterion,
                                                               std::optional<float> stressFreeTemperature,
                                                               std::optional<float> serviceTemperature,
                                                               float moisture, AnalysisState& state);

// Why `output` may not be written by a program that reads the data files of
// `directory`: the reason when it is one of them, by whatever name or link
// (an output written there would replace the data it was computed from),
// else nothing.
[[nodiscard]] std::optional<std::string> overwritesDataFile(const std::filesystem::path& directory,
                                                            const std::filesystem::path& output);

}  // namespace plyfail
