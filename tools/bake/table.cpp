#include "bake/table.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <sstream>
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

namespace {

// The lines of a table: (line number, cells).
std::vector<std::pair<int, std::vector<std::string>>> Rows(const SourceText& source) {
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  std::istringstream lines(source.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    SplitCells(line, cells);
    rows.emplace_back(number, std::move(cells));
  }
  return rows;
}

const std::map<std::string, std::vector<std::string>, std::less<>>& Extensions() {
  static const std::map<std::string, std::vector<std::string>, std::less<>> kinds = {
      {"picture", {".png", ".jpg"}},
      {"template", {".prefab"}},
      {"puppet", {".puppet"}},
      {"sound", {".mp3"}},
      {"asset", {""}}};
  return kinds;
}

}  // namespace

std::vector<TableReference> ParseTableReferences(const SourceText& source) {
  std::vector<TableReference> references;
  std::istringstream lines(source.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    TableReference reference;
    reference.file = source.file;
    reference.line = number;
    if (!(words >> reference.table) || reference.table[0] == '#') continue;
    auto fail = [&](std::string_view message) { throw SourceError(source.file, number, message); };
    if (!(words >> reference.column >> reference.kind >> reference.pattern)) {
      fail("a reference is TABLE COLUMN KIND PATTERN [unique] [split=C]");
    }
    if (!Extensions().count(reference.kind)) {
      fail(fmt::format("\"{}\" is no kind: picture, template, puppet, sound or asset", reference.kind));
    }
    if (reference.pattern.find("{}") == std::string::npos) fail("the pattern needs {} where the cell goes");
    for (std::string option; words >> option;) {
      if (option == "unique") {
        reference.unique = true;
      } else if (option.starts_with("split=") && option.size() == 7) {
        reference.split = option[6];
      } else {
        fail(fmt::format("\"{}\": the options are unique and split=C", option));
      }
    }
    references.push_back(std::move(reference));
  }
  return references;
}

void CheckTableReferences(const SourceText& table, std::string_view name,
                          const std::vector<TableReference>& references,
                          const std::function<bool(const std::string&)>& exists) {
  auto rows = Rows(table);
  for (const TableReference& reference : references) {
    if (reference.table != name) continue;
    const std::vector<std::string>& header = rows.front().second;
    auto column = std::find(header.begin(), header.end(), reference.column);
    if (column == header.end()) {
      throw SourceError(reference.file, reference.line,
                        fmt::format("the table {} has no column \"{}\"", name, reference.column));
    }
    size_t index = static_cast<size_t>(column - header.begin());
    std::map<std::string, int> seen;  // asset -> line that named it
    for (size_t r = kHeaderRows; r < rows.size(); ++r) {
      const auto& [line, cells] = rows[r];
      std::string cell = index < cells.size() ? cells[index] : "";
      std::vector<std::string> values;
      if (reference.split) {
        std::string value;
        std::istringstream parts(cell);
        while (std::getline(parts, value, reference.split)) values.push_back(value);
      } else {
        values.push_back(cell);
      }
      for (const std::string& value : values) {
        if (value.empty()) continue;
        std::string path = reference.pattern;
        path.replace(path.find("{}"), 2, value);
        const auto& extensions = Extensions().find(reference.kind)->second;
        bool found = std::any_of(extensions.begin(), extensions.end(),
                                 [&](const std::string& e) { return exists(path + e); });
        if (!found) {
          throw SourceError(table.file, line,
                            fmt::format("{} \"{}\" names the {} {}, which no source makes", reference.column,
                                        value, reference.kind, path));
        }
        if (reference.unique) {
          auto [it, fresh] = seen.emplace(path, line);
          if (!fresh) {
            throw SourceError(table.file, line,
                              fmt::format("{} \"{}\": line {} already shows {}", reference.column, value,
                                          it->second, path));
          }
        }
      }
    }
  }
}

}  // namespace ss::bake
