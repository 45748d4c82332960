#pragma once
// The tables of docs/validation.md: each row a published (or hand-computed)
// value, the program's value as the document prints it, their difference and
// the tolerance. A row's test recomputes the value and checks it against
// both; a document test checks that the table holds exactly the rows tested.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plyfail::testing {

struct ValidationRow {
  const char* id;
  const char* source;
  const char* quantity;
  const char* published;   // as the document prints it
  const char* computed;    // the program's value, as the document prints it
  const char* difference;  // (computed - published) / published, as printed
  const char* tolerance;   // against the published value
  double (*value)();       // the program's value, recomputed
};

// gtest names a failing row by its id rather than by its bytes.
inline void PrintTo(const ValidationRow& row, std::ostream* out) { *out << row.id; }

// The number of a cell without its thousands commas, sign "+" or " %".
inline std::string numeral(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c != ',' && c != ' ' && c != '%' && c != '+') digits += c;
  }
  return digits;
}

inline double number(const std::string& text) { return std::strtod(numeral(text).c_str(), nullptr); }

// Half a unit in the last printed digit: "36.68" gives 0.005, "20.13e6" 5000.
inline double halfUnit(const std::string& cell) {
  const std::string text = numeral(cell);
  const std::size_t exponentAt = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = exponentAt == std::string::npos ? 0 : std::atoi(text.c_str() + exponentAt + 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// The value recomputed against the published one (within the tolerance) and
// against the printed one (to its last digit), and the difference column.
inline void checkValidationRow(const ValidationRow& row, std::string_view program) {
  const double actual = row.value();
  const double published = number(row.published);
  const double tolerance = number(row.tolerance) / 100.0 * std::fabs(published);
  EXPECT_NEAR(actual, published, tolerance)
      << "against the published value; " << program << " computes " << ::testing::PrintToString(actual);
  // A hair above half a unit, so that a value printed by correct rounding passes.
  EXPECT_NEAR(actual, number(row.computed), halfUnit(row.computed) * 1.000001)
      << "docs/validation.md prints " << row.computed << "; " << program << " computes "
      << std::setprecision(9) << actual;
  const double difference = (number(row.computed) / published - 1.0) * 100.0;
  EXPECT_NEAR(difference, number(row.difference), halfUnit(row.difference) * 1.000001 + 1e-12)
      << "difference column";
}

// The cells of a table row "| a | b | ... |", trimmed.
inline std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> result;
  std::size_t start = line.find('|') + 1;
  for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
    std::string cell = line.substr(start, bar - start);
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    result.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return result;
}

// The rows of docs/validation.md whose test cell names `testPrefix` + ID
// are exactly `rows`, cell for cell.
template <std::size_t N>
void checkValidationDocument(const ValidationRow (&rows)[N], const std::string& testPrefix) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/docs/validation.md");
  ASSERT_TRUE(file) << "docs/validation.md is missing";
  std::map<std::string, std::vector<std::string>> documented;
  for (std::string line; std::getline(file, line);) {
    const std::vector<std::string> row = cells(line);
    if (line.rfind("| ", 0) == 0 && row.size() >= 8 && !row[0].empty() &&
        std::isupper(static_cast<unsigned char>(row[0][0])) &&
        std::isdigit(static_cast<unsigned char>(row[0].back())) && row[7].rfind("`" + testPrefix, 0) == 0) {
      EXPECT_TRUE(documented.emplace(row[0], row).second) << "row " << row[0] << " appears twice";
    }
  }
  for (const ValidationRow& row : rows) {
    const auto found = documented.find(row.id);
    if (found == documented.end()) {
      ADD_FAILURE() << "row " << row.id << " is not in docs/validation.md";
      continue;
    }
    const std::vector<std::string> expected{
        row.id,       row.source,     row.quantity,  row.published,
        row.computed, row.difference, row.tolerance, "`" + testPrefix + row.id + "`"};
    EXPECT_EQ(found->second, expected);
    documented.erase(found);
  }
  for (const auto& [id, unused] : documented)
    ADD_FAILURE() << "row " << id << " of docs/validation.md is not checked";
}

}  // namespace plyfail::testing
