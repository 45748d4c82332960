#pragma once
// How each data file is read (and LAMINATE written), shared by the dialogue's sections (after a
// "yes" to the read-from-file question) and by readDataFiles, which takes
// all four without a conversation. Each stores every value into its field as
// it comes; an unguarded read that fails throws FatalIoError.

#include <iosfwd>

#include "model/AnalysisState.h"
#include "textio/FreeFormReader.h"
#include "textio/FreeFormWriter.h"

namespace plyfail {

// What became of a read attempt of a data file.
enum class [[nodiscard]] FileOutcome{
    Used,          // everything read
    NoFile,        // missing, empty, unreadable or unusable: as if there were no file
    Incompatible,  // made for another analysis
};

// PROPERTY: the number of materials (1 to 5), then nine values per material.
FileOutcome readMaterialsFile(FreeFormReader& file, int& materialCount, MaterialReals& E11,
                              MaterialReals& E22, MaterialReals& NU12, MaterialReals& G12,
                              MaterialReals& ALFA11, MaterialReals& ALFA22, MaterialReals& BETA11,
                              MaterialReals& BETA22, MaterialReals& thickness);

// FSTRS: a count that must equal materialCount, then five strengths per material.
FileOutcome readStrengthsFile(FreeFormReader& file, int materialCount, StrengthTable& strengths);

// REDUCE: the three retention factors.
FileOutcome readReductionFile(FreeFormReader& file, ReductionFactors& reduction);

// LAMINATE: the marker character, the ply count (1 to 60) and every ply's
// material and angle, the whole stack as stored.
FileOutcome readStackFile(FreeFormReader& file, int materialCount, int& plyCount, PlyInts& material,
                          PlyReals& angleDegrees, PlyReals& angleRadians, char& symmetricFlag);

// LAMINATE as the save step writes it: the marker character alone on the
// first record (not a free-form value), then the ply count and every ply's
// material and angle in degrees, free-form. `file` is the stream beneath
// `records`. A file so written reads back to the same stack.
void writeStackFile(FreeFormWriter& records, std::ostream& file, char symmetricFlag, int plyCount,
                    const PlyInts& material, const PlyReals& angleDegrees);

// The laminate thickness as the listing of the stack computes it.
float stackThickness(int plyCount, const PlyInts& material, const MaterialReals& thickness);

}  // namespace plyfail
