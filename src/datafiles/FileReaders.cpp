#include "datafiles/FileReaders.h"

#include <ostream>

#include "model/Angles.h"
#include "model/InputLimits.h"

namespace plyfail {

FileOutcome readMaterialsFile(FreeFormReader& file, int& materialCount, MaterialReals& E11,
                              MaterialReals& E22, MaterialReals& NU12, MaterialReals& G12,
                              MaterialReals& ALFA11, MaterialReals& ALFA22, MaterialReals& BETA11,
                              MaterialReals& BETA22, MaterialReals& thickness) {
  // The count goes through a local first: a count the arrays cannot hold
  // (or no material at all) makes the file unusable, and it is refused
  // like a missing file before anything is stored.
  int count = 0;
  if (file.read(count) != ReadOutcome::Success) return FileOutcome::NoFile;
  if (materialCountRange(count) != Range::Within) return FileOutcome::NoFile;
  materialCount = count;
  for (int m = 1; m <= materialCount; ++m) {
    if (file.read(E11(m), E22(m), NU12(m), G12(m), ALFA11(m), ALFA22(m), BETA11(m), BETA22(m),
                  thickness(m)) != ReadOutcome::Success) {
      return FileOutcome::NoFile;
    }
  }
  return FileOutcome::Used;
}

FileOutcome readStrengthsFile(FreeFormReader& file, int materialCount, StrengthTable& strengths) {
  // The file's count is the section's own; materialCount is fixed by now.
  int count = 0;
  if (file.read(count) != ReadOutcome::Success) return FileOutcome::NoFile;
  if (count != materialCount) return FileOutcome::Incompatible;
  // Past the count the file is trusted: a missing or malformed record ends
  // the run, and the values are taken without the keyboard's check.
  for (int m = 1; m <= materialCount; ++m) {
    file.readOrStop(strengths(SIG11_PLUS, m), strengths(SIG11_MINUS, m), strengths(SIG22_PLUS, m),
                    strengths(SIG22_MINUS, m), strengths(SIG12, m));
  }
  return FileOutcome::Used;
}

// Factors from the file are taken as stored, without the range check.
FileOutcome readReductionFile(FreeFormReader& file, ReductionFactors& reduction) {
  return file.read(reduction(1), reduction(2), reduction(3)) == ReadOutcome::Success ? FileOutcome::Used
                                                                                     : FileOutcome::NoFile;
}

// The stack is taken as stored: not mirrored, its symmetry not checked.
// Only the first record is guarded; a malformed or missing record after it
// ends the run. A ply count the arrays cannot hold, or a ply of an
// undefined material, makes the file unusable: it is refused like a
// missing file, and reading stops at the first such ply.
FileOutcome readStackFile(FreeFormReader& file, int materialCount, int& plyCount, PlyInts& material,
                          PlyReals& angleDegrees, PlyReals& angleRadians, char& symmetricFlag) {
  if (file.readCharacter(symmetricFlag) != ReadOutcome::Success) return FileOutcome::NoFile;
  int count = 0;
  file.readOrStop(count);
  if (plyCountRange(count) != Range::Within) return FileOutcome::NoFile;
  plyCount = count;
  for (int i = 1; i <= plyCount; ++i) {
    file.readOrStop(material(i), angleDegrees(i));
    if (materialNumberRange(material(i), materialCount) != Range::Within) return FileOutcome::NoFile;
    angleRadians(i) = degreesToRadians(angleDegrees(i));
  }
  return FileOutcome::Used;
}

void writeStackFile(FreeFormWriter& records, std::ostream& file, char symmetricFlag, int plyCount,
                    const PlyInts& material, const PlyReals& angleDegrees) {
  // The marker record is the character alone, not a free-form value (which
  // would begin with a blank). Data files end their lines with CR LF.
  file << symmetricFlag << "\r\n";
  records.write(plyCount);
  // Only degrees are stored; the radians are computed again on reading.
  for (int i = 1; i <= plyCount; ++i) records.write(material(i), angleDegrees(i));
}

// Summed in ply order, in single precision.
float stackThickness(int plyCount, const PlyInts& material, const MaterialReals& thickness) {
  float total = 0.0f;
  for (int i = 1; i <= plyCount; ++i) total += thickness(material(i));
  return total;
}

}  // namespace plyfail
