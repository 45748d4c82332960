#include "wording/Names.h"

#include "model/HistoryLayout.h"
#include "model/Unreachable.h"
#include "wording/NumberText.h"

namespace plyfail::wording {

std::string_view criterionName(int criterion, Language language) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return says(language, "Tensión máxima", "Maximum stress");
    case TSAI_HILL:
      return "Tsai-Hill";
    case TSAI_WU:
      return "Tsai-Wu";
  }
  unreachable("unknown failure criterion");
}

std::string_view criterionPhrase(int criterion, Language language) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return says(language, "criterio de tensión máxima", "maximum stress criterion");
    case TSAI_HILL:
      return says(language, "criterio de Tsai-Hill", "Tsai-Hill criterion");
    case TSAI_WU:
      return says(language, "criterio de Tsai-Wu", "Tsai-Wu criterion");
  }
  unreachable("unknown failure criterion");
}

std::string_view modeName(FailureMode mode, Language language) {
  switch (mode) {
    case FailureMode::FibreTension:
      return says(language, "fibra a tracción", "fibre tension");
    case FailureMode::FibreCompression:
      return says(language, "fibra a compresión", "fibre compression");
    case FailureMode::MatrixTension:
      return says(language, "matriz a tracción", "matrix tension");
    case FailureMode::MatrixCompression:
      return says(language, "matriz a compresión", "matrix compression");
    case FailureMode::Shear:
      return says(language, "cortadura", "shear");
  }
  unreachable("unknown failure mode");
}

std::string_view modeKeyword(FailureMode mode) {
  switch (mode) {
    case FailureMode::FibreTension:
      return "fibre-tension";
    case FailureMode::FibreCompression:
      return "fibre-compression";
    case FailureMode::MatrixTension:
      return "matrix-tension";
    case FailureMode::MatrixCompression:
      return "matrix-compression";
    case FailureMode::Shear:
      return "shear";
  }
  unreachable("unknown failure mode");
}

std::string_view resultantName(int component) {
  return kResultantNames[static_cast<std::size_t>(component - 1)];
}

std::string stackText(const AnalysisState& s) {
  std::string text = "[";
  for (int i = 1; i <= s.plyCount; ++i) {
    if (i > 1) text += '/';
    text += shortNumber(s.plies.angleDegrees(i));
    if (s.materialCount > 1) text += "(" + std::to_string(s.plies.material(i)) + ")";
  }
  return text + "]";
}

}  // namespace plyfail::wording
