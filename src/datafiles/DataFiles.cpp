#include "datafiles/DataFiles.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "datafiles/DataFile.h"
#include "datafiles/FileReaders.h"
#include "model/Angles.h"
#include "model/PhysicalChecks.h"
#include "textio/FatalIoError.h"

namespace plyfail {

namespace {

// A read that ends the dialogue's run ends the reading of the file here,
// named by what went wrong rather than by a run-time error number.
std::string readFailureReason(const FatalIoError& error) {
  switch (error.failure()) {
    case IoFailure::EndOfFile:
      return "it ends before its last record";
    case IoFailure::SyntaxError:
    case IoFailure::ConversionError:
      return "a record holds a value that is not a number of the expected kind";
    case IoFailure::OpenFailed:
    case IoFailure::WriteFailed:
      break;
  }
  // The reader's own message carries the system's reason in parentheses.
  const std::string what = error.what();
  const auto open = what.rfind(" (");
  if (open != std::string::npos && what.back() == ')') return what.substr(open + 2, what.size() - open - 3);
  return "it cannot be read";
}

template <class Read>
std::optional<DataFileRefusal> readOne(const std::filesystem::path& directory, const char* name,
                                       const char* unusable, const char* incompatible, Read read) {
  // The dialogue creates a missing file when it offers to read it; here
  // nothing is asked, so nothing is created.
  std::error_code error;
  const auto status = std::filesystem::status(directory / name, error);
  if (!std::filesystem::exists(status)) return DataFileRefusal{name, "missing"};
  try {
    DataFileReader file(directory, name);
    switch (read(file.reader())) {
      case FileOutcome::Used:
        return std::nullopt;
      case FileOutcome::NoFile:
        return DataFileRefusal{name, unusable};
      case FileOutcome::Incompatible:
        return DataFileRefusal{name, incompatible};
    }
  } catch (const FatalIoError& failure) {
    return DataFileRefusal{name, readFailureReason(failure)};
  }
  return DataFileRefusal{name, unusable};
}

// What is wrong with factors that leave a failed ply unsound, for the
// error output.
std::string retentionFaultText(const RetentionFault& fault, float matrixFactor) {
  std::string text =
      "with these retention factors a failed ply of material " + std::to_string(fault.material);
  if (fault.kind == RetentionFault::Kind::NotPositive) {
    text += " has no positive stiffness (fibre x E11 must exceed NU12^2 x matrix x E22)";
  } else {
    text += " is stiffer than an intact one (its " + std::string(fault.term) + " grows)";
  }
  if (fault.largestMatrixFactor && *fault.largestMatrixFactor < matrixFactor) {
    char bound[32];
    std::snprintf(bound, sizeof bound, "%.4f", *fault.largestMatrixFactor);
    text += "; with this fibre factor the matrix factor may be at most " + std::string(bound);
  }
  return text;
}

// The counts and material numbers of a file that has been read whole, read
// again as reals: the readers take an integer's whole part, as the
// dialogue's reads do, so "2.5" would pass for 2. `stack`: the file has a
// marker line and ply records (LAMINATE).
std::optional<std::string> fractionalNumber(const std::filesystem::path& directory, const char* name,
                                            bool stack) {
  const auto fraction = [](float value) { return value != std::trunc(value); };
  const auto text = [](float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return std::string(buffer);
  };
  try {
    DataFileReader file(directory, name);
    FreeFormReader& reader = file.reader();
    char marker = ' ';
    if (stack && reader.readCharacter(marker) != ReadOutcome::Success) return std::nullopt;
    float count = 0.0f;
    if (reader.read(count) != ReadOutcome::Success) return std::nullopt;
    if (fraction(count)) return "the count " + text(count) + " is not a whole number";
    if (!stack) return std::nullopt;
    for (int i = 1; i <= static_cast<int>(count); ++i) {
      float material = 0.0f;
      float angle = 0.0f;
      if (reader.read(material, angle) != ReadOutcome::Success) return std::nullopt;
      if (fraction(material))
        return "ply " + std::to_string(i) + ": the material number " + text(material) +
               " is not a whole number";
    }
  } catch (const FatalIoError&) {
    // Read once already; what cannot be read again is judged there.
  }
  return std::nullopt;
}

}  // namespace

std::optional<DataFileRefusal> readMaterialFiles(const std::filesystem::path& directory, AnalysisState& s) {
  Material& m = s.materials;
  if (auto refusal = readOne(directory, "PROPERTY",
                             "empty, or not a count of 1 to 5 materials followed by nine numbers for each",
                             "", [&](FreeFormReader& file) {
                               return readMaterialsFile(file, s.materialCount, m.E11, m.E22, m.NU12, m.G12,
                                                        m.ALFA11, m.ALFA22, m.BETA11, m.BETA22, m.thickness);
                             })) {
    return refusal;
  }
  // Each file's values are judged as soon as it is read, so that a fault is
  // blamed on its own file (bad moduli would otherwise show up as retention
  // factors that leave a failed ply without stiffness).
  if (auto fault = fractionalNumber(directory, "PROPERTY", false)) return DataFileRefusal{"PROPERTY", *fault};
  if (auto fault = materialsFault(s.materialCount, m)) return DataFileRefusal{"PROPERTY", *fault};
  if (auto refusal = readOne(
          directory, "FSTRS", "empty, or its first record is not a count of materials",
          "made for a different number of materials than PROPERTY holds",
          [&](FreeFormReader& file) { return readStrengthsFile(file, s.materialCount, s.strengths); })) {
    return refusal;
  }
  if (auto fault = fractionalNumber(directory, "FSTRS", false)) return DataFileRefusal{"FSTRS", *fault};
  if (auto fault = allStrengthsFault(s.materialCount, s.strengths)) return DataFileRefusal{"FSTRS", *fault};
  std::optional<RetentionFault> fault;
  if (auto refusal =
          readOne(directory, "REDUCE", "empty, or not three numbers", "", [&](FreeFormReader& file) {
            return readReductionFile(file, s.materialCount, m.E11, m.E22, m.NU12, m.G12, s.reduction, fault);
          })) {
    if (fault) refusal->reason = retentionFaultText(*fault, s.reduction(2));
    return refusal;
  }
  return std::nullopt;
}

std::optional<DataFileRefusal> readDataFiles(const std::filesystem::path& directory, AnalysisState& s) {
  if (auto refusal = readMaterialFiles(directory, s)) return refusal;
  if (auto refusal = readOne(
          directory, "LAMINATE",
          "empty, or its ply count is not 1 to 60, or a ply names a material that PROPERTY does not define",
          "", [&](FreeFormReader& file) {
            return readStackFile(file, s.materialCount, s.plyCount, s.plies.material, s.plies.angleDegrees,
                                 s.plies.angleRadians, s.symmetricFlag);
          })) {
    return refusal;
  }
  if (auto fault = fractionalNumber(directory, "LAMINATE", true)) return DataFileRefusal{"LAMINATE", *fault};
  if (auto fault = stackAnglesFault(s.plyCount, s.plies.angleDegrees))
    return DataFileRefusal{"LAMINATE", *fault};
  s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
  return std::nullopt;
}

namespace {

void setEnvironment(int criterion, std::optional<float> stressFreeTemperature,
                    std::optional<float> serviceTemperature, float moisture, AnalysisState& s) {
  s.criterion = criterion;
  s.stressFreeTemperature = stressFreeTemperature.value_or(0.0f);
  s.serviceTemperature = serviceTemperature.value_or(0.0f);
  // As the dialogue computes them: the change of temperature in single
  // precision, the moisture content as given.
  s.deltaT = s.serviceTemperature - s.stressFreeTemperature;
  s.deltaM = moisture;
}

}  // namespace

std::optional<DataFileRefusal> readAnalysisInput(const std::filesystem::path& directory, int criterion,
                                                 std::optional<float> stressFreeTemperature,
                                                 std::optional<float> serviceTemperature, float moisture,
                                                 AnalysisState& s) {
  if (auto refusal = readDataFiles(directory, s)) return refusal;
  setEnvironment(criterion, stressFreeTemperature, serviceTemperature, moisture, s);
  return std::nullopt;
}

std::optional<DataFileRefusal> readAnalysisInput(const std::filesystem::path& directory,
                                                 const std::vector<float>& stack, int material, int criterion,
                                                 std::optional<float> stressFreeTemperature,
                                                 std::optional<float> serviceTemperature, float moisture,
                                                 AnalysisState& s) {
  if (auto refusal = readMaterialFiles(directory, s)) return refusal;
  if (material > s.materialCount) {
    return DataFileRefusal{"PROPERTY", "it defines " + std::to_string(s.materialCount) +
                                           (s.materialCount == 1 ? " material" : " materials") +
                                           ", so --material " + std::to_string(material) + " names none"};
  }
  s.plyCount = static_cast<int>(stack.size());
  s.symmetricFlag = 'N';
  for (int i = 1; i <= s.plyCount; ++i) {
    s.plies.material(i) = material;
    s.plies.angleDegrees(i) = stack[static_cast<std::size_t>(i - 1)];
    s.plies.angleRadians(i) = degreesToRadians(s.plies.angleDegrees(i));
  }
  s.totalThickness = stackThickness(s.plyCount, s.plies.material, s.materials.thickness);
  setEnvironment(criterion, stressFreeTemperature, serviceTemperature, moisture, s);
  return std::nullopt;
}

std::optional<std::string> overwritesDataFile(const std::filesystem::path& directory,
                                              const std::filesystem::path& output) {
  for (const char* name : {"PROPERTY", "FSTRS", "REDUCE", "LAMINATE"}) {
    // false, with the error set, when either does not exist
    std::error_code error;
    if (std::filesystem::equivalent(directory / name, output, error))
      return "it is the data file " + std::string(name) + " that this program reads";
  }
  return std::nullopt;
}

}  // namespace plyfail
