#pragma once
// One complete dialogue typed at the keyboard, with what it shows and the
// data files it writes.

#include <string>

#include "ExpectedTexts.h"

namespace plyfail::testing {

// clang-format off

// Two materials, a symmetric half of three plies, Nxx, cooling by 100
// degrees, 0.5 % moisture, Tsai-Wu.
inline const std::string kTypedRun =
    "N\n"
    "2\n"
    "181.0E9 10.3E9 0.28 7.17E9\n"
    "0.02E-6 22.5E-6\n"
    "0.0 0.6\n"
    "0.000125\n"
    "38.6E9 8.27E9 0.26 4.14E9\n"
    "8.6E-6 22.1E-6\n"
    "0.0 0.6\n"
    "0.00015\n"
    "S\n"
    "N\n"
    "1500E6 1500E6 40E6 246E6 68E6\n"
    "1062E6 610E6 31E6 118E6 72E6\n"
    "S\n"
    "N\n"
    "0.90, 0.20, 0.30\n"
    "S\n"
    "N\n"
    "3\n"
    "1 0\n"
    "2 45\n"
    "1 -45\n"
    "S\n"
    "1\n"
    "120\n"
    "20\n"
    "0.5\n"
    "S\n"
    "3\n";

// The echoes and listing of those data, field by field.
inline const std::string kMaterialEcho =
    materialEchoFirstHeading(2) +
    // I3, 1X, 2(E10.3, 1X), F5.2, 1X, E10.3
    lines({"  1" " " " 0.181E+12" " " " 0.103E+11" " " " 0.28" " " " 0.717E+10",
           "  2" " " " 0.386E+11" " " " 0.827E+10" " " " 0.26" " " " 0.414E+10"}) +
    kMaterialEchoSecondHeading +
    // I3, 1X, 4(E10.3), 1X, F9.6
    lines({"  1" " " " 0.200E-07" " 0.225E-04" " 0.000E+00" " 0.600E+00" " " " 0.000125",
           "  2" " " " 0.860E-05" " 0.221E-04" " 0.000E+00" " 0.600E+00" " " " 0.000150"});

inline const std::string kStrengthEcho =
    strengthEchoHeading(2) +
    // I3, 1X, 5(E12.6, 2X); the blanks of the last 2X are not written
    lines({"  1" " " "0.150000E+10" "  " "0.150000E+10" "  " "0.400000E+08" "  " "0.246000E+09" "  " "0.680000E+08",
           "  2" " " "0.106200E+10" "  " "0.610000E+09" "  " "0.310000E+08" "  " "0.118000E+09" "  " "0.720000E+08"});

inline const std::string kReductionEcho = reductionEcho("  0.90     0.20     0.30");

inline const std::string kListing =
    listingHeading("  6") +
    // I5, 6X, I5, 10X, F8.6, 10X, F7.2
    lines({"    1" "      " "    1" "          " "0.000125" "          " "   0.00",
           "    2" "      " "    2" "          " "0.000150" "          " "  45.00",
           "    3" "      " "    1" "          " "0.000125" "          " " -45.00",
           "    4" "      " "    1" "          " "0.000125" "          " " -45.00",
           "    5" "      " "    2" "          " "0.000150" "          " "  45.00",
           "    6" "      " "    1" "          " "0.000125" "          " "   0.00"}) +
    totalThicknessLine(" 0.000800");

inline const std::string kClosingSteps =
    kLoadPrompt + kEnvironmentPrompts + environmentSummary(" 120.0", "  20.0", "-100.0", "0.50") + kConfirmation +
    kCriterionPrompt;

// The files in the free-form writer's layout: I12 for integers, G15.7 for
// reals (8 significant digits of the float in exponent form), at most five
// reals to a line, CR LF.
inline const std::string kPropertyFile =
    "           2\r\n"
    "  1.8100000E+11" "  1.0300000E+10" "  0.2800000    " "  7.1699999E+09" "  2.0000000E-08" "\r\n"
    "  2.2500000E-05" "   0.000000    " "  0.6000000    " "  1.2500001E-04" "\r\n"
    "  3.8599999E+10" "  8.2700001E+09" "  0.2600000    " "  4.1400000E+09" "  8.6000000E-06" "\r\n"
    "  2.2099999E-05" "   0.000000    " "  0.6000000    " "  1.5000001E-04" "\r\n";

inline const std::string kStrengthFile =
    "           2\r\n"
    "  1.5000000E+09" "  1.5000000E+09" "  4.0000000E+07" "  2.4600000E+08" "  6.8000000E+07" "\r\n"
    "  1.0620000E+09" "  6.1000000E+08" "  3.1000000E+07" "  1.1800000E+08" "  7.2000000E+07" "\r\n";

inline const std::string kReductionFile =
    "  0.9000000    " "  0.2000000    " "  0.3000000    " "\r\n";

inline const std::string kLaminateFile =
    "Y\r\n"
    "           6\r\n"
    "           1" "   0.000000    " "\r\n"
    "           2" "   45.00000    " "\r\n"
    "           1" "  -45.00000    " "\r\n"
    "           1" "  -45.00000    " "\r\n"
    "           2" "   45.00000    " "\r\n"
    "           1" "   0.000000    " "\r\n";

// clang-format on

}  // namespace plyfail::testing
