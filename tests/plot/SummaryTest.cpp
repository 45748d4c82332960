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

}  // namespace
}  // namespace plyfail::plot::testing
