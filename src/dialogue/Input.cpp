#include "dialogue/Input.h"

#include "dialogue/Dialogue.h"
#include "dialogue/Sections.h"

namespace plyfail {

void INPUT(DialogueContext& context, float& deltaT, float& deltaM, float& totalThickness, MaterialReals& E11,
           MaterialReals& E22, MaterialReals& NU12, MaterialReals& G12, MaterialReals& ALFA11,
           MaterialReals& ALFA22, MaterialReals& BETA11, MaterialReals& BETA22, MaterialReals& thickness,
           PlyReals& angleDegrees, PlyReals& angleRadians, Vector6& load, StrengthTable& strengths,
           PlyInts& material, int& materialCount, int& plyCount, char& symmetricFlag,
           float& stressFreeTemperature, float& serviceTemperature, int& criterion,
           ReductionFactors& reduction) {
  Dialogue dialogue{RecordWriter(context.console.out, LineEnding::LF), FreeFormReader(context.console.in),
                    context.dataDirectory};

  // Nothing here ends the process: an input that cannot be read or a data
  // file that cannot be opened or written throws FatalIoError, which the run
  // driver reports. The files of the sections confirmed before stay written.
  //
  // A fixed order with no way back: the strengths need the number of
  // materials, the stack needs the materials' numbers and ply thicknesses.
  askMaterials(dialogue, materialCount, E11, E22, NU12, G12, ALFA11, ALFA22, BETA11, BETA22, thickness);
  askStrengths(dialogue, materialCount, strengths);
  askReductionFactors(dialogue, materialCount, E11, E22, NU12, G12, reduction);
  askStackingSequence(dialogue, materialCount, thickness, plyCount, material, angleDegrees, angleRadians,
                      symmetricFlag, totalThickness);
  askLoad(dialogue, load);
  askEnvironment(dialogue, stressFreeTemperature, serviceTemperature, deltaT, deltaM);
  askCriterion(dialogue, criterion);
}

void readAnalysisInput(DialogueContext& context, AnalysisState& s) {
  Material& m = s.materials;
  INPUT(context, s.deltaT, s.deltaM, s.totalThickness, m.E11, m.E22, m.NU12, m.G12, m.ALFA11, m.ALFA22,
        m.BETA11, m.BETA22, m.thickness, s.plies.angleDegrees, s.plies.angleRadians, s.load, s.strengths,
        s.plies.material, s.materialCount, s.plyCount, s.symmetricFlag, s.stressFreeTemperature,
        s.serviceTemperature, s.criterion, s.reduction);
}

}  // namespace plyfail
