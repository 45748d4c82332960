#pragma once
// How each data file is read, shared by the dialogue's sections (after a
// "yes" to the read-from-file question) and by readDataFiles, which takes
// all four without a conversation. Each stores every value into its field as
// it comes; an unguarded read that fails throws FatalIoError.

#include <optional>

#include "mechanics/RetentionFactors.h"
#include "model/AnalysisState.h"
#include "textio/FreeFormReader.h"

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

// REDUCE: the three retention factors, refused (NoFile, with `fault` set)
// when they make some material's degraded stiffness unsound, as typed
// factors are (mechanics/RetentionFactors.h).
FileOutcome readReductionFile(FreeFormReader& file, int materialCount, const MaterialReals& E11,
                              const MaterialReals& E22, const MaterialReals& NU12, const MaterialReals& G12,
                              ReductionFactors& reduction, std::optional<RetentionFault>& fault);

// LAMINATE: the marker character, the ply count (1 to 60) and every ply's
// material and angle, the whole stack as stored.
FileOutcome readStackFile(FreeFormReader& file, int materialCount, int& plyCount, PlyInts& material,
                          PlyReals& angleDegrees, PlyReals& angleRadians, char& symmetricFlag);

// The laminate thickness as the listing of the stack computes it.
float stackThickness(int plyCount, const PlyInts& material, const MaterialReals& thickness);

}  // namespace plyfail
