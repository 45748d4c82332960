// The angle as LAMINATE keeps it (search/Design.h).

#include <sstream>

#include "datafiles/FileReaders.h"
#include "datafiles/FileWriters.h"
#include "search/Design.h"

namespace plyfail::design {

float storedAngle(float degrees) {
  // Through the very records that LAMINATE holds and the reader that takes
  // them back: the angle the analysis of the written file will use.
  PlyInts material;
  PlyReals angles;
  material(1) = 1;
  angles(1) = degrees;
  std::ostringstream content;
  FreeFormWriter records(content, LineEnding::CRLF);
  writeStackFile(records, content, 'Y', 1, material, angles);
  std::istringstream in(content.str());
  LineChannel channel(in, kDataFileUnit, "LAMINATE");
  FreeFormReader reader(channel);
  int plyCount = 0;
  PlyReals radians;
  char flag = ' ';
  const FileOutcome outcome = readStackFile(reader, 1, plyCount, material, angles, radians, flag);
  return outcome == FileOutcome::Used ? angles(1) : degrees;
}

}  // namespace plyfail::design
