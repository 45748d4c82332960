/*
 * Turns an analysis state into the text of the four data files and puts that text in place on
 * disk. The write functions only format records onto a writer they are given, while the save
 * functions run them against a string in memory and pass the result to replaceDataFile. Values
 * carry no labels, so the order written here must stay the order in which the functions of
 * FileReaders.cpp read them.
 */
#include "datafiles/FileWriters.h"

#include <ostream>
#include <sstream>

#include "datafiles/DataFile.h"
#include "datafiles/FileReaders.h"

namespace plyfail {

void writeMaterialsFile(FreeFormWriter& records, int materialCount, const MaterialReals& E11,
                        const MaterialReals& E22, const MaterialReals& NU12, const MaterialReals& G12,
                        const MaterialReals& ALFA11, const MaterialReals& ALFA22, const MaterialReals& BETA11,
                        const MaterialReals& BETA22, const MaterialReals& thickness) {
  // Comes first because readMaterialsFile loops by it; a count outside 1 to 5 would make the file
  // refused.
  records.write(materialCount);
  for (int m = 1; m <= materialCount; ++m) {
    records.write(E11(m), E22(m), NU12(m), G12(m), ALFA11(m), ALFA22(m), BETA11(m), BETA22(m), thickness(m));
  }
}

void writeStrengthsFile(FreeFormWriter& records, int materialCount, const StrengthTable& strengths) {
  // Repeats PROPERTY's count: readStrengthsFile compares the two and reports Incompatible when
  // they differ.
  records.write(materialCount);
  for (int m = 1; m <= materialCount; ++m) {
    records.write(strengths(SIG11_PLUS, m), strengths(SIG11_MINUS, m), strengths(SIG22_PLUS, m),
                  strengths(SIG22_MINUS, m), strengths(SIG12, m));
  }
}

void writeReductionFile(FreeFormWriter& records, const ReductionFactors& reduction) {
  records.write(reduction(1), reduction(2), reduction(3));
}

void writeStackFile(FreeFormWriter& records, std::ostream& file, char symmetricFlag, int plyCount,
                    const PlyInts& material, const PlyReals& angleDegrees) {
  // The marker record is the character alone, not a free-form value (which
  // would begin with a blank). Data files end their lines with CR LF.
  file << symmetricFlag << "\r\n";
  // With 8 plies the file holds the marker, the count 8, then 8 records of material and angle.
  records.write(plyCount);
  // Only degrees are stored; the radians are computed again on reading.
  for (int i = 1; i <= plyCount; ++i) records.write(material(i), angleDegrees(i));
}

namespace {

// The records formed in full first, then the file replaced in one step.
template <class Write>
void save(const std::filesystem::path& directory, const char* name, Write write) {
  std::ostringstream content;
  FreeFormWriter records(content, LineEnding::CRLF);
  // Both are passed because writeStackFile puts its marker directly on the stream beneath the
  // writer; the other callers ignore the stream.
  write(records, content);
  replaceDataFile(directory, name, content.str());
}

}  // namespace

void saveStackFile(const std::filesystem::path& directory, char symmetricFlag, int plyCount,
                   const PlyInts& material, const PlyReals& angleDegrees) {
  save(directory, "LAMINATE", [&](FreeFormWriter& records, std::ostream& file) {
    writeStackFile(records, file, symmetricFlag, plyCount, material, angleDegrees);
  });
}

void saveDataFiles(const std::filesystem::path& directory, const AnalysisState& s) {
  const Material& m = s.materials;
  save(directory, "PROPERTY", [&](FreeFormWriter& records, std::ostream&) {
    writeMaterialsFile(records, s.materialCount, m.E11, m.E22, m.NU12, m.G12, m.ALFA11, m.ALFA22, m.BETA11,
                       m.BETA22, m.thickness);
  });
  // Takes the same s.materialCount as PROPERTY, so that the pair is accepted together on reading.
  save(directory, "FSTRS", [&](FreeFormWriter& records, std::ostream&) {
    writeStrengthsFile(records, s.materialCount, s.strengths);
  });
  save(directory, "REDUCE",
       [&](FreeFormWriter& records, std::ostream&) { writeReductionFile(records, s.reduction); });
  saveStackFile(directory, s.symmetricFlag, s.plyCount, s.plies.material, s.plies.angleDegrees);
}

}  // namespace plyfail
