// Reading failure histories: the header, both kinds of data record, line
// endings, fields the file could not show, and histories that are not of
// the layout.

#include <gtest/gtest.h>

#include <string>

#include "plot/HistoryParser.h"
#include "plot/ProgramRun.h"

namespace plyfail::plot {
namespace {

const std::string kTitle =
    "  PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TENSION MAXIMA Y EL ESQUEMA DE DESCUENTO DE LAMINA";
// Four blanks, CARGA, 71 more blanks and ROMPIO make 86 columns, the width of a full failure
// record, so ROMPIO ends above the last column of the angle.
const std::string kHeader1 = "    CARGA " + std::string(70, ' ') + "ROMPIO";
const std::string kHeader2 =
    "  DE ROTURA              DEFORMACIONES Y CURVATURAS (PLANO MEDIO)" + std::string(12, ' ') + "   LAMINA";
// The load component is the only part of the header that varies. It starts in column 7, and the
// parser takes the history's component from here.
std::string header3(const std::string& component) {
  return "      " + component +
         "         EPSxx      EPSyy      GAMxy     Kxx      Kyy      Kxy       NO. ANGULO";
}

// Data records written out column by column from the layout
// 1X, E12.6, 3(2X, F9.6), 3(2X, F7.3), 5X, I2, 2X, F4.0.
const std::string kFailure =
    " 0.123450E+04   0.004567  -0.001234   0.000000    0.000   -1.234   12.500      7  -45.";
// A load drop stops after Kxy in column 73, with no ply or angle. Its negative load is written
// without a zero before the point, because -0.123450E+04 would need 13 columns and E12.6 has 12.
const std::string kLoadDrop = " -.123450E+04   0.004567  -0.001234   0.000000    0.000   -1.234   12.500";

std::string history(const std::string& component, const std::vector<std::string>& records,
                    const std::string& ending = "\r\n") {
  std::string text =
      kTitle + ending + ending + kHeader1 + ending + kHeader2 + ending + header3(component) + ending;
  for (const std::string& record : records) text += record + ending;
  return text;
}

TEST(HistoryParser, ReadsTheHandWrittenHistory) {
  const ParsedHistory parsed =
      parseHistory(testing::readFile(testing::sourcePath("tests/plot/data/small_history.txt")));
  const History& h = parsed.history;
  EXPECT_TRUE(parsed.warnings.empty());
  EXPECT_EQ(
      h.title,
      "PROGRESION DEL FALLO BASADA EN EL CRITERIO DE TENSION MAXIMA Y EL ESQUEMA DE DESCUENTO DE LAMINA");
  EXPECT_EQ(h.component, LoadComponent::Nxx);
  // Stops the test here if the count differs, since the indexing up to records[6] below would
  // otherwise run past the end.
  ASSERT_EQ(h.records.size(), 7u);

  const HistoryRecord& hygro = h.records[0];
  EXPECT_EQ(hygro.line, 6);
  EXPECT_TRUE(hygro.isHygrothermalFailure());
  // The value is an optional, so this comparison also fails when the field is missing. It is
  // exact: the parser must give the same double as the literal.
  EXPECT_EQ(hygro.value(Deformation::EPSxx), -0.0003);
  EXPECT_EQ(hygro.ply, 3);
  EXPECT_EQ(hygro.angle, 90.0);

  const HistoryRecord& drop = h.records[4];
  EXPECT_EQ(drop.line, 10);
  EXPECT_EQ(drop.kind, RecordKind::LoadDrop);
  EXPECT_FALSE(drop.isHygrothermalFailure());
  EXPECT_EQ(drop.load, 355.0);
  EXPECT_EQ(drop.value(Deformation::EPSyy), -0.0026);
  EXPECT_FALSE(drop.ply.has_value());

  const HistoryRecord& last = h.records[6];
  EXPECT_EQ(last.kind, RecordKind::Failure);
  EXPECT_FALSE(last.isHygrothermalFailure());
  EXPECT_EQ(last.load, 620.0);
  EXPECT_EQ(last.ply, 6);
  EXPECT_EQ(last.angle, 0.0);
}

// The two records show the same six deformations in the same columns, so one expected list serves
// both, and only the load, the ply and the angle tell them apart.
TEST(HistoryParser, ReadsEveryFieldOfBothRecordKinds) {
  const ParsedHistory parsed = parseHistory(history("Mxy", {kFailure, kLoadDrop}));
  EXPECT_EQ(parsed.history.component, LoadComponent::Mxy);
  ASSERT_EQ(parsed.history.records.size(), 2u);
  const HistoryRecord& failure = parsed.history.records[0];
  EXPECT_EQ(failure.kind, RecordKind::Failure);
  EXPECT_EQ(failure.load, 1234.5);
  const double expected[] = {0.004567, -0.001234, 0.0, 0.0, -1.234, 12.5};
  for (int k = 0; k < kDeformationCount; ++k) {
    EXPECT_EQ(failure.deformation[static_cast<std::size_t>(k)], expected[k]) << "column " << k;
  }
  EXPECT_EQ(failure.ply, 7);
  EXPECT_EQ(failure.angle, -45.0);

  const HistoryRecord& drop = parsed.history.records[1];
  EXPECT_EQ(drop.kind, RecordKind::LoadDrop);
  EXPECT_EQ(drop.load, -1234.5);
  EXPECT_EQ(drop.deformation, failure.deformation);
}

// The five blanks stand for the 5X after Kxy and carry a load drop to column 78. They must not
// turn it into a failure record with an empty ply field.
TEST(HistoryParser, LineEndingsAndTheBlanksAfterALoadDropDoNotMatter) {
  const std::string crlf = history("Nxx", {kFailure, kLoadDrop, kFailure});
  const ParsedHistory reference = parseHistory(crlf);
  const std::string variants[] = {
      history("Nxx", {kFailure, kLoadDrop, kFailure}, "\n"),
      history("Nxx", {kFailure, kLoadDrop + "     ", kFailure}),
      history("Nxx", {kFailure, kLoadDrop + "     ", kFailure}, "\n"),
      // No line ending after the last record.
      crlf.substr(0, crlf.size() - 2),
  };
  for (const std::string& text : variants) {
    SCOPED_TRACE(text);
    const ParsedHistory parsed = parseHistory(text);
    ASSERT_EQ(parsed.history.records.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      const HistoryRecord& a = parsed.history.records[k];
      const HistoryRecord& b = reference.history.records[k];
      EXPECT_EQ(a.kind, b.kind);
      // Equal line numbers show that a CRLF counts as one line break, not two.
      EXPECT_EQ(a.line, b.line);
      EXPECT_EQ(a.load, b.load);
      EXPECT_EQ(a.deformation, b.deformation);
      EXPECT_EQ(a.ply, b.ply);
    }
  }
}

// Fortran fills a field with asterisks when the number does not fit. Such a field, like NaN or
// Inf, costs only its own value: the record stays and its other fields are still read. Text that
// is no number at all is refused instead, as the next test shows.
TEST(HistoryParser, SkipsFieldsThatShowNoValueWithAWarningNamingLineAndField) {
  std::string overflowStrain = kFailure;
  // String offsets count from 0 and columns from 1, so offset 15 with length 9 covers columns
  // 16-24. Each replacement is as long as its field, which keeps the later fields in their
  // columns.
  overflowStrain.replace(15, 9, "*********");  // EPSxx, columns 16-24
  std::string nanCurvature = kLoadDrop;
  nanCurvature.replace(66, 7, "    NaN");  // Kxy, columns 67-73
  std::string infLoad = kFailure;
  infLoad.replace(1, 12, "        -Inf");

  const ParsedHistory parsed =
      parseHistory(history("Nxx", {kFailure, overflowStrain, nanCurvature, infLoad}));
  ASSERT_EQ(parsed.history.records.size(), 4u);
  EXPECT_FALSE(parsed.history.records[1].value(Deformation::EPSxx).has_value());
  EXPECT_EQ(parsed.history.records[1].value(Deformation::EPSyy), -0.001234);
  EXPECT_FALSE(parsed.history.records[2].value(Deformation::Kxy).has_value());
  EXPECT_FALSE(parsed.history.records[3].load.has_value());
  EXPECT_EQ(parsed.history.records[3].ply, 7);

  ASSERT_EQ(parsed.warnings.size(), 3u);
  EXPECT_EQ(parsed.warnings[0].line, 7);
  EXPECT_NE(parsed.warnings[0].text.find("EPSxx field (columns 16-24)"), std::string::npos);
  EXPECT_NE(parsed.warnings[0].text.find("'*********'"), std::string::npos);
  EXPECT_EQ(parsed.warnings[1].line, 8);
  EXPECT_NE(parsed.warnings[1].text.find("Kxy field"), std::string::npos);
  // The field holds four blanks before NaN, but the warning quotes it trimmed.
  EXPECT_NE(parsed.warnings[1].text.find("'NaN'"), std::string::npos);
  EXPECT_EQ(parsed.warnings[2].line, 9);
  EXPECT_NE(parsed.warnings[2].text.find("load field"), std::string::npos);
}

struct MalformedCase {
  std::string what;
  std::string text;
  // Counted from 1. When the text ends too early it is the line after the last one: 6 for a header
  // of five lines, 4 for a file cut after three.
  int line;
  std::string message;  // a part of the error message
};

TEST(HistoryParser, RefusesMalformedHistoriesNamingTheLine) {
  // The inserted blank and the dropped final point cancel out, so the length alone cannot reveal
  // the shift.
  std::string shifted = kFailure;
  shifted.insert(1, " ");
  shifted.pop_back();  // still 86 columns, every field one column late
  std::string badStrain = kFailure;
  // Nine characters wide like the field, with a letter O among the digits, so only the content is
  // wrong.
  badStrain.replace(15, 9, "  0.0O45X");
  // Column 80 is the end of the ply number, so the record is too long for a load drop and too
  // short for a failure.
  std::string missingAngle = kFailure.substr(0, 80);
  const std::string body = history("Nxx", {});
  const MalformedCase cases[] = {
      {"empty file", "", 1, "empty"},
      {"header only, no data", body, 6, "no data records"},
      {"no title", kHeader1 + "\n" + kHeader2 + "\n" + header3("Nxx") + "\n" + kFailure + "\n", 1,
       "criterion title"},
      {"title not followed by an empty line", kTitle + "\n" + kHeader1 + "\n" + kHeader2 + "\n", 2, "empty"},
      {"file ends inside the header", kTitle + "\n\n" + kHeader1 + "\n", 4, "header"},
      {"no column header", kTitle + "\n\n" + kFailure + "\n" + kFailure + "\n" + kFailure + "\n", 3, "CARGA"},
      {"unknown load name", history("Fxx", {kFailure}), 5, "Nxx, Nyy, Nxy, Mxx, Myy or Mxy"},
      {"record too short", history("Nxx", {kFailure, missingAngle}), 7, "ends in column 80"},
      {"record out of line", history("Nxx", {shifted}), 6, "out of line"},
      {"field not a number", history("Nxx", {kFailure, kFailure, badStrain}), 8,
       "EPSxx field (columns 16-24)"},
      {"text after the data", history("Nxx", {kFailure, "   FIN"}), 7, "not a data record"},
      {"tab characters", history("Nxx", {" 0.123450E+04\t0.004567"}), 6, "tab"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      parseHistory(c.text);
      // Reached only when parseHistory returns normally. Without it an accepted malformed history
      // would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const HistoryError& error) {
      EXPECT_EQ(error.line(), c.line);
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace plyfail::plot
