// plyfail-plot --summary on the histories of the examples. The expected
// numbers are read off each history by hand: the first record under load,
// the record of the largest load, the last failure records and the records
// at load 0, with the plies that fail in the same event.

#include <gtest/gtest.h>

#include <string>

#include "plot/ProgramRun.h"

namespace plyfail::plot::testing {
namespace {

struct SummaryCase {
  std::string example;
  std::string arguments;
  std::string expected;
};

const SummaryCase kCases[] = {
    // 90 degree plies at 46.7 N/mm, +-45 at 99.1 (after a drop to 45.9), 0 degree
    // plies at 359.8: the largest load is the last event.
    {"quasi_isotropic_t300_nxx", "--summary",
     "Criterio: TSAI-WU\n"
     "Carga aplicada: Nxx\n"
     "Primer fallo de lámina: Nxx = 46.6775, EPSxx = 0.000434; láminas 4, 5 (90°)\n"
     "Carga última: Nxx = 359.782, EPSxx = 0.007902; láminas 1, 8 (0°)\n"
     "Último fallo: Nxx = 359.782, EPSxx = 0.007902; láminas 1, 8 (0°)\n"
     "Fallos solo por temperatura y humedad: ninguno\n"},
    // Under a moment each failure after the first 0 degree ply comes at a lower
    // load: the ultimate load is the second event, the last failure is ply 1.
    {"crossply_t300_mxx_si_units", "--summary",
     "Criterio: TENSION MAXIMA\n"
     "Carga aplicada: Mxx\n"
     "Primer fallo de lámina: Mxx = 5.13689, Kxx = 15.543; lámina 4 (90°)\n"
     "Carga última: Mxx = 17.9378, Kxx = 63.454; lámina 3 (0°)\n"
     "Último fallo: Mxx = 3.61651, Kxx = 209.975; lámina 1 (90°)\n"
     "Fallos solo por temperatura y humedad: ninguno\n"},
    // In shear the weakened laminate never again carries the first failure's
    // load: first-ply failure and ultimate load coincide.
    {"angle_ply_scotchply_nxy", "--summary --lang en",
     "Criterion: TSAI-HILL\n"
     "Loaded resultant: Nxy\n"
     "First-ply failure: Nxy = 38.4744, GAMxy = 0.00768; plies 2, 3 (-55°)\n"
     "Ultimate load: Nxy = 38.4744, GAMxy = 0.00768; plies 2, 3 (-55°)\n"
     "Last failure: Nxy = 28.0493, GAMxy = 0.019568; plies 1, 4 (55°)\n"
     "Failures under temperature and moisture alone: none\n"},
    // The 90 degree plies crack on cooling alone (load 0); the first failure
    // under load is the last one, all four 0 degree plies at once.
    {"crossply_t300_thermal_cracking", "--summary",
     "Criterio: TENSION MAXIMA\n"
     "Carga aplicada: Nxx\n"
     "Primer fallo de lámina: Nxx = 750.292, EPSxx = 0.008274; láminas 1, 3, 4, 6 (0°)\n"
     "Carga última: Nxx = 750.292, EPSxx = 0.008274; láminas 1, 3, 4, 6 (0°)\n"
     "Último fallo: Nxx = 750.292, EPSxx = 0.008274; láminas 1, 3, 4, 6 (0°)\n"
     "Fallos solo por temperatura y humedad: láminas 2, 5 (90°)\n"},
    // Another column: the deformations are those of EPSyy.
    {"crossply_t300_nxx_cooling", "--summary --x EPSyy",
     "Criterio: TENSION MAXIMA\n"
     "Carga aplicada: Nxx\n"
     "Primer fallo de lámina: Nxx = 32.9221, EPSyy = -0.000257; láminas 2, 3 (90°)\n"
     "Carga última: Nxx = 375.268, EPSyy = -0.004965; láminas 1, 4 (0°)\n"
     "Último fallo: Nxx = 375.268, EPSyy = -0.004965; láminas 1, 4 (0°)\n"
     "Fallos solo por temperatura y humedad: ninguno\n"},
};

TEST(Summary, GivesTheKeyNumbersOfEachExample) {
  for (const SummaryCase& c : kCases) {
    SCOPED_TRACE(c.example);
    ScratchDirectory dir;
    const ProgramResult run =
        runProgram(PLYFAIL_EXE, "", dir.path(), sourcePath("examples/" + c.example + ".in").string());
    ASSERT_EQ(run.status, 0) << run.err;
    const ProgramResult summary = runPlot(c.arguments, dir.path());
    EXPECT_EQ(summary.status, 0) << summary.err;
    EXPECT_EQ(summary.err, "");
    EXPECT_EQ(summary.out, c.expected);
    // The summary replaces the picture.
    EXPECT_FALSE(std::filesystem::exists(dir / "FAILURE.svg"));
  }
}

TEST(Summary, UltimateLoadIsTheLargestFailureNotALoadDropAndAgreesWithTheEnvelope) {
  // [0/+-15]s of T300/5208 cooled from 177 to 22 C, maximum stress, failed
  // plies keeping their fibres: the 0 degree plies break at 987.609 N/mm,
  // the load-drop record after them reads 993.083 (the weakened laminate at
  // that deformation, less the residual resultants of before the discount),
  // and the +-15 degree plies break at 914.848.
  ScratchDirectory dir;
  writeFile(dir / "answers",
            "N\n1\n181000 10300 0.28 7170\n0.02E-6 22.5E-6\n0 0.006\n0.125\nS\n"
            "N\n1500 1500 40 246 68\nS\nN\n1 0.01 0.01\nS\nN\n3\n1 0\n1 15\n1 -15\nS\n"
            "1\n177\n22\n0\nS\n1\n\n");
  const ProgramResult run = runProgram(PLYFAIL_EXE, "", dir.path(), (dir / "answers").string());
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(readFile(dir / "FAILURE.txt").find(" 0.993083E+03 "), std::string::npos);
  const ProgramResult summary = runPlot("--summary --lang en", dir.path());
  EXPECT_EQ(summary.out,
            "Criterion: MAXIMUM STRESS\n"
            "Loaded resultant: Nxx\n"
            "First-ply failure: Nxx = 987.609, EPSxx = 0.008351; plies 1, 6 (0°)\n"
            "Ultimate load: Nxx = 987.609, EPSxx = 0.008351; plies 1, 6 (0°)\n"
            "Last failure: Nxx = 914.848, EPSxx = 0.007807; plies 2, 5 (15°); 3, 4 (-15°)\n"
            "Failures under temperature and moisture alone: none\n");
  // The envelope's direction along Nxx: the same ultimate load.
  const ProgramResult envelope =
      runProgram(PLYFAIL_ENVELOPE_EXE,
                 "--criterion max-stress --stress-free-temperature 177 --service-temperature 22 "
                 "--directions 4 --csv - -o envelope.svg",
                 dir.path());
  ASSERT_EQ(envelope.status, 0) << envelope.err;
  EXPECT_NE(envelope.out.find("\n0,987.609192,0,1;6,0;0,987.609192,0,914.848328,0,complete\n"),
            std::string::npos)
      << envelope.out;
}

}  // namespace
}  // namespace plyfail::plot::testing
