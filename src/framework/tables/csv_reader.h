// The CSV text of a configuration table, as rows of unquoted cells.
//
// The dialect is the one our tables were always written in: a quoted cell may span lines, and the line
// breaks inside it are kept as the four characters "/r/n"; a cell of two quotes stays two quotes. Any text,
// even arbitrary bytes, either parses or throws DataError; nothing else can happen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ss {

class CsvReader {
 public:
  // Parses at once; throws DataError with "CSV文件的格式有错误" (text ends inside a quoted cell),
  // "数据格式有问题" (a row ends inside one) or "数据引号无法匹配" followed by the cell (unmatched quotes).
  explicit CsvReader(std::string_view parseString);

  int RowCount() const { return static_cast<int>(rowAL_.size()); }
  int ColCount() const { return col_count_; }
  // 1-based; a column past the end of a shorter row reads as empty. Out of range throws DataError.
  const std::string& Cell(int row, int col) const;
  const std::vector<std::string>& Row(int row) const;

  void CheckRowValid(int row) const;
  void CheckColValid(int col) const;
  // -1 means no bound; otherwise 1 up to the count.
  void CheckMaxRowValid(int maxRow) const;
  void CheckMaxColValid(int maxCol) const;

 private:
  void ParseRow(std::string_view row);

  std::vector<std::vector<std::string>> rowAL_;
  int col_count_ = 0;
};

}  // namespace ss
