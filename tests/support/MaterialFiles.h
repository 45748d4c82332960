#pragma once
// The data files of the design programs' tests: T300/5208 carbon/epoxy as
// the dialogue saves it (MPa and mm), retention factors 0.01.

#include "support/ScratchDirectory.h"

namespace plyfail::testing {

inline void writeMaterial(const ScratchDirectory& dir) {
  dir.write("PROPERTY",
            "           1\r\n   181000.0       10300.00      0.2800000       7170.000      2.0000000E-08\r\n"
            "  2.2500000E-05   0.000000      6.0000001E-03  0.1250000    \r\n");
  dir.write(
      "FSTRS",
      "           1\r\n   1500.000       1500.000       40.00000       246.0000       68.00000    \r\n");
  dir.write("REDUCE", "  9.9999998E-03  9.9999998E-03  9.9999998E-03\r\n");
}

}  // namespace plyfail::testing
