#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "textio/FreeFormReader.h"
#include "textio/FreeFormWriter.h"

namespace plyfail {
namespace {

template <class... Values>
std::string written(LineEnding ending, Values... values) {
  std::ostringstream out;
  FreeFormWriter(out, ending).write(values...);
  return out.str();
}

struct RealCase {
  float value;
  const char* field;  // all 15 columns
};

TEST(FreeFormWriter, RealFieldIsG15_7) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const RealCase cases[] = {
      {1.0f, "   1.000000    "},
      {0.28f, "  0.2800000    "},
      {45.0f, "   45.00000    "},
      {1.81e11f, "  1.8100000E+11"},
      {2.0e-8f, "  2.0000000E-08"},
      {0.0f, "   0.000000    "},
      {-0.5f, " -0.5000000    "},
      {-45.0f, "  -45.00000    "},
      {123456.7f, "   123456.7    "},
      {9999999.0f, "   9999999.    "},
      {1.0e7f, "  1.0000000E+07"},
      {-1.81e11f, " -1.8100000E+11"},
      {0.1f, "  0.1000000    "},
      {0.099999994f, "  9.9999994E-02"},  // below 0.1 even after rounding to 7 digits
      {99.99999f, "   99.99999    "},     // the float just below 100
      {3.4028235e38f, "  3.4028235E+38"},
      {1.0e-45f, "  1.4012985E-45"},
      {std::numeric_limits<float>::quiet_NaN(), "        NaN    "},
      {kInf, "        Inf    "},
      {-kInf, "       -Inf    "},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(written(LineEnding::LF, c.value), std::string(c.field) + "\n") << c.field;
  }
}

TEST(FreeFormWriter, IntegersAndTexts) {
  EXPECT_EQ(written(LineEnding::LF, 3), "           3\n");
  EXPECT_EQ(written(LineEnding::LF, -12), "         -12\n");
  EXPECT_EQ(written(LineEnding::LF, "SOLUTION CANNOT BE FOUND"), " SOLUTION CANNOT BE FOUND\n");
  EXPECT_EQ(written(LineEnding::LF, 1, "AB"), "           1AB\n");
}

TEST(FreeFormWriter, RecordsHoldAtMost80Columns) {
  // A ply record of LAMINATE: 27 columns.
  EXPECT_EQ(written(LineEnding::CRLF, 3, -45.0f), "           3  -45.00000    \r\n");

  // A material record of PROPERTY: five reals (75 columns), then four (60).
  EXPECT_EQ(
      written(LineEnding::CRLF, 1.81e11f, 1.03e10f, 0.28f, 7.17e9f, -0.3e-6f, 25.0e-6f, 0.0f, 0.6f, 0.125f),
      "  1.8100000E+11  1.0300000E+10  0.2800000      7.1699999E+09 -3.0000001E-07\r\n"
      "  2.4999999E-05   0.000000      0.6000000      0.1250000    \r\n");

  // Six integers fill 72 columns; a seventh, or a real, opens a new record.
  EXPECT_EQ(written(LineEnding::LF, 1, 2, 3, 4, 5, 6, 7),
            "           1           2           3           4           5           6\n"
            "           7\n");
  EXPECT_EQ(written(LineEnding::LF, 1, 2, 3, 4, 5, 6, 7.0f),
            "           1           2           3           4           5           6\n"
            "   7.000000    \n");
  EXPECT_EQ(written(LineEnding::LF, 1, 2, 3, 4, 5, 6.0f),
            "           1           2           3           4           5   6.000000    \n");

  // A text that still fits stays on the record; one that does not opens a
  // record of its own, after its blank.
  const std::string fiveReals = "   1.000000       2.000000       3.000000       4.000000       5.000000    ";
  EXPECT_EQ(written(LineEnding::LF, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, "XXXXX"), fiveReals + "XXXXX\n");
  EXPECT_EQ(written(LineEnding::LF, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, "XXXXXX"), fiveReals + "\n XXXXXX\n");
}

TEST(FreeFormWriter, WrittenRealsReadBack) {
  // Values of seven significant digits, as a PROPERTY record holds them.
  const std::array<float, 9> material{1.812345e11f, 1.034567e10f, 0.2812345f, 7.171234e9f, -0.3123456e-6f,
                                      25.12345e-6f, 0.0f,         0.6012345f, 0.1251234f};
  std::stringstream file;
  FreeFormWriter(file, LineEnding::CRLF)
      .write(material[0], material[1], material[2], material[3], material[4], material[5], material[6],
             material[7], material[8]);

  LineChannel channel(file, kDataFileUnit, "PROPERTY");
  FreeFormReader reader(channel);
  std::array<float, 9> back{};
  EXPECT_EQ(reader.read(back[0], back[1], back[2], back[3], back[4], back[5], back[6], back[7], back[8]),
            ReadOutcome::Success);
  EXPECT_EQ(back, material);
}

}  // namespace
}  // namespace plyfail
