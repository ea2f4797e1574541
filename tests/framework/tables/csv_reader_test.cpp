/*
 * Checks how CsvReader splits text into cells and which text it refuses. One list of cases
 * compares whole parses, a second looks for a phrase in the DataError message, and the last tests
 * cover the one-based accessors and random bytes.
 */
#include "framework/tables/csv_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/error.h"

namespace ss {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Rows count from 1 up to and including RowCount(), so a loop from 0 would throw on its first
// read.
Rows RowsOf(const CsvReader& csv) {
  Rows rows;
  for (int r = 1; r <= csv.RowCount(); ++r) rows.push_back(csv.Row(r));
  return rows;
}

struct ParseCase {
  const char* text;
  Rows rows;
};

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesTheseCells) { EXPECT_EQ(RowsOf(CsvReader(GetParam().text)), GetParam().rows); }

// An empty line between two rows is a row of one empty cell, while a final line break adds no row:
// "a\n\nb\n" gives three rows, and empty text gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    ::testing::Values(ParseCase{"a,b\r\nc", {{"a", "b"}, {"c"}}}, ParseCase{"\"a,b\",c", {{"a,b", "c"}}},
                      ParseCase{"\"He said \"\"hi\"\"\"", {{"He said \"hi\""}}},
                      // A quoted cell over two lines keeps the break as the four characters /r/n.
                      ParseCase{"1,\"x\ny\",2", {{"1", "x/r/ny", "2"}}},
                      ParseCase{"1,\"x\r\ny\",2\n", {{"1", "x/r/ny", "2"}}},
                      ParseCase{"\"\",x", {{"\"\"", "x"}}},      // two quotes stay two quotes
                      ParseCase{"a\"\"b,c", {{"a\"\"b", "c"}}},  // quotes inside an unquoted cell stay
                      ParseCase{"a\n\nb\n", {{"a"}, {""}, {"b"}}}, ParseCase{"", {}},
                      ParseCase{"a\rb", {{"a"}, {"b"}}}));

struct FailCase {
  const char* text;
  const char* message;
};

class CsvFail : public ::testing::TestWithParam<FailCase> {};

TEST_P(CsvFail, Throws) {
  try {
    CsvReader csv(GetParam().text);
    FAIL() << "parsed";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvFail,
                         ::testing::Values(FailCase{"\"a\"b,c", "数据格式有问题"},
                                           FailCase{"x\n1,\"abc", "CSV文件的格式有错误"},
                                           FailCase{"\"\"a", "数据引号无法匹配\"\"a"}));

// The second row holds one cell but reads as wide as the table: column 3 gives "" there, while
// column 4 lies beyond ColCount() and throws.
TEST(CsvReaderTest, CellsAreOneBasedAndShortRowsReadEmpty) {
  CsvReader csv("a,b,c\nd");
  EXPECT_EQ(csv.RowCount(), 2);
  EXPECT_EQ(csv.ColCount(), 3);
  EXPECT_EQ(csv.Cell(2, 1), "d");
  EXPECT_EQ(csv.Cell(2, 3), "");
  EXPECT_THROW(csv.Cell(0, 1), DataError);
  EXPECT_THROW(csv.Cell(3, 1), DataError);
  EXPECT_THROW(csv.Cell(1, 4), DataError);
  EXPECT_NO_THROW(csv.CheckMaxRowValid(-1));
  EXPECT_THROW(csv.CheckMaxColValid(0), DataError);
}

// The fixed seed makes a failure repeat. Odd rounds draw from the characters that steer the
// parser, so quotes and breaks meet often; even rounds take any byte. An exception other than
// DataError escapes the catch and fails the test.
TEST(CsvReaderTest, ArbitraryBytesParseOrThrowDataError) {
  std::mt19937 random(7);
  const char alphabet[] = {'"', ',', '\n', '\r', 'a', '\0', '\xff', '\xe4'};
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = round % 2 ? alphabet[random() % sizeof(alphabet)] : static_cast<char>(random());
    try {
      CsvReader csv(text);
      for (int r = 1; r <= csv.RowCount(); ++r) {
        for (int c = 1; c <= csv.ColCount(); ++c) (void)csv.Cell(r, c);
      }
    } catch (const DataError&) {
    }
  }
}

}  // namespace
}  // namespace ss
