#pragma once
// The steps of the dialogue, in the order in which INPUT runs them. Each
// writes straight into the fields it is given.

#include "dialogue/Dialogue.h"
#include "model/AnalysisState.h"

namespace plyfail {

void askMaterials(Dialogue& dialogue, int& materialCount, MaterialReals& E11, MaterialReals& E22,
                  MaterialReals& NU12, MaterialReals& G12, MaterialReals& ALFA11, MaterialReals& ALFA22,
                  MaterialReals& BETA11, MaterialReals& BETA22, MaterialReals& thickness);

void askStrengths(Dialogue& dialogue, const int& materialCount, StrengthTable& strengths);

// The factors must leave every material's degraded stiffness positive and
// no stiffer than the intact one.
void askReductionFactors(Dialogue& dialogue, const int& materialCount, const MaterialReals& E11,
                         const MaterialReals& E22, const MaterialReals& NU12, const MaterialReals& G12,
                         ReductionFactors& reduction);

void askStackingSequence(Dialogue& dialogue, const int& materialCount, const MaterialReals& thickness,
                         int& plyCount, PlyInts& material, PlyReals& angleDegrees, PlyReals& angleRadians,
                         char& symmetricFlag, float& totalThickness);

void askLoad(Dialogue& dialogue, Vector6& load);

void askEnvironment(Dialogue& dialogue, float& stressFreeTemperature, float& serviceTemperature,
                    float& deltaT, float& deltaM);

void askCriterion(Dialogue& dialogue, int& criterion);

}  // namespace plyfail
