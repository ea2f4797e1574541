#include "framework/tables/csv_reader.h"

#include <algorithm>

#include "platform/core/error.h"

namespace ss {
namespace {

constexpr std::string_view kLineJoin = "/r/n";

size_t CountQuotes(std::string_view s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '"')); }

size_t LeadingQuotes(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && s[n] == '"') ++n;
  return n;
}

size_t TrailingQuotes(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && s[s.size() - 1 - n] == '"') ++n;
  return n;
}

bool Odd(size_t n) { return n % 2 == 1; }

// The text of one cell once its pieces are joined.
std::string Unquote(std::string_view cell) {
  if (cell.empty()) return {};
  size_t lead = LeadingQuotes(cell);
  bool quoted = Odd(lead) || (lead > 0 && cell.size() >= 3);
  if (!quoted) return std::string(cell);
  if (!Odd(TrailingQuotes(cell)) || cell.size() < 2) {
    throw DataError("数据引号无法匹配" + std::string(cell));
  }
  std::string_view inner = cell.substr(1, cell.size() - 2);
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    out.push_back(inner[i]);
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  return out;
}

}  // namespace

CsvReader::CsvReader(std::string_view text) {
  std::string row;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (end == std::string_view::npos) {
      pos = text.size();
    } else {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    if (!row.empty()) row += kLineJoin;
    row += line;
    if (!Odd(CountQuotes(row))) {
      ParseRow(row);
      row.clear();
    }
  }
  if (Odd(CountQuotes(row))) throw DataError("CSV文件的格式有错误");
}

void CsvReader::ParseRow(std::string_view row) {
  std::vector<std::string> cells;
  std::string open;
  bool is_open = false;
  size_t start = 0;
  while (true) {
    size_t comma = row.find(',', start);
    std::string_view piece =
        row.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!is_open) {
      bool opens = Odd(LeadingQuotes(piece)) &&
                   !(Odd(TrailingQuotes(piece)) && piece.size() >= 3 && !Odd(CountQuotes(piece)));
      if (opens) {
        open.assign(piece);
        is_open = true;
      } else {
        cells.push_back(Unquote(piece));
      }
    } else {
      open += ',';
      open += piece;
      if (Odd(TrailingQuotes(piece))) {
        cells.push_back(Unquote(open));
        is_open = false;
      }
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (is_open) throw DataError("数据格式有问题");
  col_count_ = std::max(col_count_, static_cast<int>(cells.size()));
  rowAL_.push_back(std::move(cells));
}

void CsvReader::CheckRowValid(int row) const {
  if (row < 1) throw DataError("行数不能小于0");
  if (row > RowCount()) throw DataError("没有当前行的数据");
}

void CsvReader::CheckColValid(int col) const {
  if (col < 1) throw DataError("列数不能小于0");
  if (col > ColCount()) throw DataError("没有当前列的数据");
}

void CsvReader::CheckMaxRowValid(int maxRow) const {
  if (maxRow == -1) return;
  if (maxRow < 1) throw DataError("行数不能等于0或小于-1");
  if (maxRow > RowCount()) throw DataError("没有当前行的数据");
}

void CsvReader::CheckMaxColValid(int maxCol) const {
  if (maxCol == -1) return;
  if (maxCol < 1) throw DataError("列数不能等于0或小于-1");
  if (maxCol > ColCount()) throw DataError("没有当前列的数据");
}

const std::vector<std::string>& CsvReader::Row(int row) const {
  CheckRowValid(row);
  return rowAL_[static_cast<size_t>(row - 1)];
}

const std::string& CsvReader::Cell(int row, int col) const {
  static const std::string kEmpty;
  CheckRowValid(row);
  CheckColValid(col);
  const auto& cells = rowAL_[static_cast<size_t>(row - 1)];
  return static_cast<size_t>(col) <= cells.size() ? cells[static_cast<size_t>(col - 1)] : kEmpty;
}

}  // namespace ss
