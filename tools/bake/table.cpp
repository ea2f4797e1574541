#include "bake/table.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

namespace ss::bake {

namespace {

constexpr int kHeaderRows = 3;

// Cells of one line; quoted cells may hold commas and doubled quotes. Returns false for an unclosed quote.
bool SplitCells(std::string_view line, std::vector<std::string>& cells) {
  cells.clear();
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"' && cell.empty()) {
      quoted = true;
    } else if (c == ',') {
      cells.push_back(std::move(cell));
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(std::move(cell));
  return !quoted;
}

}  // namespace

void CheckTable(const SourceText& source, FontCheck& font) {
  DecodeUtf8(source);
  const std::string& text = source.text;
  if (text.empty()) throw SourceError(source.file, 1, "the table is empty");
  std::vector<std::string> header, cells;
  std::vector<size_t> key_columns;
  std::vector<std::set<std::string>> keys;
  int number = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    pos = end + 1;
    auto fail = [&](std::string_view message) { throw SourceError(source.file, number, message); };
    if (line.empty()) fail("a blank line (the game would read it as a row)");
    if (!SplitCells(line, cells)) fail("a quoted cell runs over the end of the line");
    if (number == 1) {
      header = cells;
      std::set<std::string> seen;
      for (size_t i = 0; i < header.size(); ++i) {
        if (header[i].empty()) fail(fmt::format("column {} has no field name", i + 1));
        if (!seen.insert(header[i]).second) fail(fmt::format("the field \"{}\" is named twice", header[i]));
        if (header[i] == "key" || header[i] == "ID" || header[i] == "Id") key_columns.push_back(i);
      }
      keys.resize(key_columns.size());
    } else if (cells.size() != header.size()) {
      fail(fmt::format("{} cells where the header has {}", cells.size(), header.size()));
    }
    if (number > kHeaderRows) {
      for (size_t k = 0; k < key_columns.size(); ++k) {
        std::string key = cells[key_columns[k]];
        if (key.empty()) key = "-1";
        if (!keys[k].insert(key).second)
          fail(fmt::format("the {} \"{}\" is used by an earlier row", header[key_columns[k]], key));
      }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      if (auto missing = font.FirstMissing(cells[i])) {
        fail(fmt::format("column \"{}\": the font {} has no {}", i < header.size() ? header[i] : "?",
                         font.name(), *missing));
      }
    }
  }
  if (number < kHeaderRows) throw SourceError(source.file, number, "a table needs three header rows");
}

}  // namespace ss::bake
