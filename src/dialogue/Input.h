#pragma once
// The whole interactive dialogue: materials (PROPERTY), strengths (FSTRS),
// retention factors (REDUCE), stacking sequence (LAMINATE), the growing
// resultant, temperatures and moisture, the criterion. On return every input
// field is set and confirmed, and the four data files have been rewritten.
// An unguarded read that fails, or a data file that cannot be opened or
// written, throws FatalIoError.

#include <filesystem>

#include "model/AnalysisState.h"
#include "textio/Console.h"

namespace plyfail {

// Where the dialogue talks and where its data files live (the working
// directory in a real run).
struct DialogueContext {
  Console& console;
  std::filesystem::path dataDirectory;
};

void INPUT(DialogueContext& context, float& deltaT, float& deltaM, float& totalThickness, MaterialReals& E11,
           MaterialReals& E22, MaterialReals& NU12, MaterialReals& G12, MaterialReals& ALFA11,
           MaterialReals& ALFA22, MaterialReals& BETA11, MaterialReals& BETA22, MaterialReals& thickness,
           PlyReals& angleDegrees, PlyReals& angleRadians, Vector6& load, StrengthTable& strengths,
           PlyInts& material, int& materialCount, int& plyCount, char& symmetricFlag,
           float& stressFreeTemperature, float& serviceTemperature, int& criterion,
           ReductionFactors& reduction);

// INPUT into the input fields of `state`: the one way a program fills a
// state from the dialogue.
void readAnalysisInput(DialogueContext& context, AnalysisState& state);

}  // namespace plyfail
