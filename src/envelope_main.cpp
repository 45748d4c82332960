// plyfail-envelope: the first-ply and ultimate failure envelopes of the
// laminate described by the four data files, in the plane of two resultants.

#include <iostream>

#include "Version.h"
#include "cli/CommandLines.h"
#include "envelope/Program.h"

int main(int argc, char** argv) {
  plyfail::envelope::Options options;
  if (const auto status = plyfail::cli::parseEnvelopeCommandLine(argc, argv, options)) return *status;
  return plyfail::envelope::runEnvelope(options, std::cout, std::cerr, plyfail::kVersion);
}
