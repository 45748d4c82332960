#pragma once
// How PROPERTY, FSTRS and REDUCE are written, shared by the dialogue's
// sections (the save at the end of each) and by saveDataFiles, which writes
// all four from a state. A file so written reads back to the same values, up
// to the precision that the free-form writer keeps.

#include <filesystem>

#include "model/AnalysisState.h"
#include "textio/FreeFormWriter.h"

namespace plyfail {

// PROPERTY: the number of materials, then one record of nine values per
// material, which the writer spreads over two lines (five and four values).
void writeMaterialsFile(FreeFormWriter& records, int materialCount, const MaterialReals& E11,
                        const MaterialReals& E22, const MaterialReals& NU12, const MaterialReals& G12,
                        const MaterialReals& ALFA11, const MaterialReals& ALFA22, const MaterialReals& BETA11,
                        const MaterialReals& BETA22, const MaterialReals& thickness);

// FSTRS: the number of materials, then the five strengths of each.
void writeStrengthsFile(FreeFormWriter& records, int materialCount, const StrengthTable& strengths);

// REDUCE: the three retention factors.
void writeReductionFile(FreeFormWriter& records, const ReductionFactors& reduction);

// The four files of `directory` replaced by the materials, strengths,
// retention factors and stack of `state`, each by the safe save
// (replaceDataFile), in the dialogue's order. Throws FatalIoError naming the
// file that cannot be written; the files saved before it stay.
void saveDataFiles(const std::filesystem::path& directory, const AnalysisState& state);

}  // namespace plyfail
