#pragma once
// How the data files are written, shared by the dialogue's
// sections (the save at the end of each) and by saveDataFiles, which writes
// all four from a state. A file so written reads back to the same values, up
// to the precision that the free-form writer keeps.

#include <filesystem>
#include <iosfwd>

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

// LAMINATE: the marker character alone on the first record (not a
// free-form value), then the ply count and every ply's material and angle in
// degrees, free-form. `file` is the stream beneath `records`.
void writeStackFile(FreeFormWriter& records, std::ostream& file, char symmetricFlag, int plyCount,
                    const PlyInts& material, const PlyReals& angleDegrees);

// LAMINATE of `directory` replaced by that stack, by the safe save
// (replaceDataFile); throws FatalIoError when it cannot be written.
void saveStackFile(const std::filesystem::path& directory, char symmetricFlag, int plyCount,
                   const PlyInts& material, const PlyReals& angleDegrees);

// The four files of `directory` replaced by the materials, strengths,
// retention factors and stack of `state`, each by the safe save
// (replaceDataFile), in the dialogue's order. Throws FatalIoError naming the
// file that cannot be written; the files saved before it stay.
void saveDataFiles(const std::filesystem::path& directory, const AnalysisState& state);

}  // namespace plyfail
