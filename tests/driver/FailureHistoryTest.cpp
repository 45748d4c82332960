/*
 * Checks the text of the failure history character by character: the criterion titles, the column
 * headings and the two kinds of data record. Each test writes through a RecordWriter into a string
 * stream and compares the result with a literal, CR LF included. A failure record carries the
 * load, six midplane values, the ply and its angle, while a load-drop record stops after the sixth
 * midplane value. The cases also cover values too wide for their field.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/FailureHistory.h"

namespace plyfail {
namespace {

// Takes a plain function pointer, so only lambdas without captures can be passed.
std::string render(void (*write)(RecordWriter&)) {
  std::ostringstream out;
  RecordWriter history(out, LineEnding::CRLF);
  write(history);
  return out.str();
}

// Elements 1 to 3 are the strains and 4 to 6 the curvatures, which are printed with different
// widths and decimals.
Vector6 midplaneOf(float e1, float e2, float e3, float k1, float k2, float k3) {
  Vector6 v;
  v(1) = e1, v(2) = e2, v(3) = e3, v(4) = k1, v(5) = k2, v(6) = k3;
  return v;
}

TEST(FailureHistory, FailureRecordColumns) {
  const std::string record = render([](RecordWriter& h) {
    writeFailureRecord(h, 1234.5f, midplaneOf(0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f), 7, -45.0f);
  });
  // A blank; the load; three blanks and 0.004567; two and -0.001234; three and 0.000000; four and 0.000;
  // three and -1.234; three and 12.500; six blanks and the ply; two blanks and the angle.
  EXPECT_EQ(record,
            " 0.123450E+04   0.004567  -0.001234   0.000000    0.000   -1.234   12.500      7  -45.\r\n");
  // The load takes 13 characters with its leading blank, three strains 11 each and three
  // curvatures 9 each, which makes 73. Ply and angle add 13, and CR LF the last 2.
  EXPECT_EQ(record.size(), 86u + 2u);
}

TEST(FailureHistory, LoadDropRecordEndsAfterTheLastCurvature) {
  const std::string record = render([](RecordWriter& h) {
    writeLoadDropRecord(h, -1234.5f, midplaneOf(0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f));
  });
  // With the minus sign the load would need 13 characters in a field of 12, so the zero before the
  // decimal point is dropped.
  EXPECT_EQ(record, " -.123450E+04   0.004567  -0.001234   0.000000    0.000   -1.234   12.500\r\n");
  EXPECT_EQ(record.size(), 73u + 2u);
}

TEST(FailureHistory, FieldEdgeCases) {
  struct Case {
    float load;
    Vector6 midplane;
    int ply;
    float angle;
    const char* expected;
  };
  // A value too wide for its field is printed as asterisks. With six decimals 100 and -10 need 10
  // characters where 9 are available, and with three decimals 1000 and -100 need 8 where 7 are
  // available. 9.999999 and 999.900 still fit.
  const Case cases[] = {
      {0.0f, midplaneOf(0, 0, 0, 0, 0, 0), 1, 90.0f,
       " 0.000000E+00   0.000000   0.000000   0.000000    0.000    0.000    0.000      1   90.\r\n"},
      {1.0e20f, midplaneOf(100.0f, -10.0f, 9.999999f, 1000.0f, -100.0f, 999.9f), 60, 0.0f,
       " 0.100000E+21  *********  *********   9.999999  *******  *******  999.900     60    0.\r\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    RecordWriter history(out, LineEnding::CRLF);
    writeFailureRecord(history, c.load, c.midplane, c.ply, c.angle);
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST(FailureHistory, TitlesAndHeaders) {
  std::ostringstream out;
  RecordWriter history(out, LineEnding::CRLF);
  writeCriterionTitle(history, TSAI_HILL);
  // The 5 selects the load name Myy that stands above the first column.
  writeColumnHeader(history, 5);
  const std::string expected =
      "  PROGRESION DEL FALLO BASADA EM EL CRITERIO DE TSAI-HILL Y EL ESQUEMA DE DESCUENTO DE LAMINA\r\n"
      "\r\n"
      "    CARGA " +
      std::string(70, ' ') +
      "ROMPIO\r\n"
      "  DE ROTURA              DEFORMACIONES Y CURVATURAS (PLANO MEDIO)" +
      std::string(12, ' ') +
      "   LAMINA\r\n"
      "      Myy         EPSxx      EPSyy      GAMxy     Kxx      Kyy      Kxy       NO. ANGULO\r\n";
  EXPECT_EQ(out.str(), expected);

  const char* titles[] = {
      "  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TENSION MAXIMA Y EL ESQUEMA DE DESCUENTO DE "
      "LAMINA\r\n\r\n",
      "  PROGRESION DEL FALLO BASADA EM EL CRITERIO DE TSAI-HILL Y EL ESQUEMA DE DESCUENTO DE LAMINA\r\n\r\n",
      "  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TSAI-WU Y EL ESQUEMA DE DESCUENTO DE LAMINA\r\n\r\n"};
  // Criteria count from 1 in the order maximum stress, Tsai-Hill, Tsai-Wu, and the array from 0.
  for (int criterion = 1; criterion <= 3; ++criterion) {
    std::ostringstream title;
    RecordWriter writer(title, LineEnding::CRLF);
    writeCriterionTitle(writer, criterion);
    EXPECT_EQ(title.str(), titles[criterion - 1]);
  }
}

}  // namespace
}  // namespace plyfail
