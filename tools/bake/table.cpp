/*
 * Checks CSV tables in three stages. CheckTable examines the form of one table and throws at its
 * first fault. CheckTableReferences follows the rules read by ParseTableReferences from cells to
 * assets, and gathers errors in a list so that one run shows them together. It also returns the
 * assets of unique columns, which CheckDistinctAssets compares by path and by content.
 */
#include "bake/table.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace ss::bake {

namespace {

// As a line number this is the last header row; as an index into Rows, which starts at 0, it is
// the first record.
constexpr int kHeaderRows = 3;

// Cells of one line; quoted cells may hold commas and doubled quotes. Returns false for an unclosed quote.
bool SplitCells(std::string_view line, std::vector<std::string>& cells) {
  // The line a,"b,""c""",d gives the three cells a, then b,"c" and then d.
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
      // A quote opens a quoted cell only at its very start; further in, it is an ordinary
      // character.
      quoted = true;
    } else if (c == ',') {
      cells.push_back(std::move(cell));
      cell.clear();
    } else {
      cell += c;
    }
  }
  // The last cell has no comma after it. "a," therefore has two cells, the second one empty.
  cells.push_back(std::move(cell));
  return !quoted;
}

}  // namespace

void CheckTable(const SourceText& source, FontCheck& font) {
  // Called for its check alone; the code points are dropped.
  DecodeUtf8(source);
  const std::string& text = source.text;
  if (text.empty()) throw SourceError(source.file, 1, "the table is empty");
  std::vector<std::string> header, cells;
  std::vector<size_t> key_columns;
  std::vector<std::set<std::string>> keys;
  int number = 0;
  // A last line without a newline is still read, and a newline at the very end starts no further
  // row.
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    // Otherwise files with Windows line ends would carry a stray character in their last cell.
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
        // A table may have several key columns. Each gets its own set in `keys`, so a value has to
        // be unique within its column, not across them.
        if (header[i] == "key" || header[i] == "ID" || header[i] == "Id") key_columns.push_back(i);
      }
      keys.resize(key_columns.size());
    } else if (cells.size() != header.size()) {
      fail(fmt::format("{} cells where the header has {}", cells.size(), header.size()));
    }
    if (number > kHeaderRows) {
      for (size_t k = 0; k < key_columns.size(); ++k) {
        std::string key = cells[key_columns[k]];
        // An empty key counts as -1, so two empty keys clash, and so do an empty one and a written
        // -1.
        if (key.empty()) key = "-1";
        if (!keys[k].insert(key).second)
          fail(fmt::format("the {} \"{}\" is used by an earlier row", header[key_columns[k]], key));
      }
    }
    // The font check covers the header rows as well as the records.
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
  // Keeps blank lines as rows, so that rows[r] is always line r + 1. It reports no faults of form;
  // CheckTable does that.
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

// The extensions are tried in this order, so a .png is taken before a .jpg of the same name. The
// empty one for "asset" means that the path already has its extension.
const std::map<std::string, std::vector<std::string>, std::less<>>& Extensions() {
  static const std::map<std::string, std::vector<std::string>, std::less<>> kinds = {
      {"picture", {".png", ".jpg"}},
      {"template", {".prefab"}},
      {"puppet", {".puppet"}},
      {"sound", {".mp3"}},
      {"art", {".png", ".jpg", ".prefab"}},
      {"skin", {".prefab"}},
      {"asset", {""}}};
  return kinds;
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline drops an empty part after the last separator, so it is added here: "0," gives "0" and
  // "", while an empty text gives no parts. In a condition, that empty part matches empty cells.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}

}  // namespace

// Fields are split at white space, so no name, pattern or option can contain a space. The first
// faulty line throws.
std::vector<TableReference> ParseTableReferences(const SourceText& source) {
  std::vector<TableReference> references;
  std::istringstream lines(source.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    TableReference reference;
    reference.file = source.file;
    reference.line = number;
    // Skips blank lines, where no word can be read, and comments.
    if (!(words >> reference.table) || reference.table[0] == '#') continue;
    auto fail = [&](std::string_view message) { throw SourceError(source.file, number, message); };
    if (!(words >> reference.column >> reference.kind >> reference.pattern)) {
      fail("a reference is TABLE COLUMN KIND PATTERN [unique] [split=C] [if=COLUMN:V,V] [anims=A,B]");
    }
    // CheckTableReferences looks the kind up without testing the result, so an unknown one has to
    // stop here.
    if (!Extensions().count(reference.kind)) {
      fail(fmt::format("\"{}\" is no kind: picture, template, puppet, sound, art, skin or asset",
                       reference.kind));
    }
    // The later replacement relies on this as well: it puts the cell at the first {} without
    // checking that there is one.
    if (reference.pattern.find("{}") == std::string::npos) fail("the pattern needs {} where the cell goes");
    for (std::string option; words >> option;) {
      if (option == "unique") {
        reference.unique = true;
      } else if (option.starts_with("split=") && option.size() == 7) {
        reference.split = option[6];
      } else if (option.starts_with("if=") && option.find(':') != std::string::npos) {
        // In "if=type:0,2" the colon is at 7, so the column is the four characters from 3, "type",
        // and the values are "0" and "2".
        size_t colon = option.find(':');
        reference.if_column = option.substr(3, colon - 3);
        reference.if_values = SplitText(option.substr(colon + 1), ',');
        if (reference.if_column.empty() || reference.if_values.empty()) fail("a condition is if=COLUMN:V,V");
      } else if (option.starts_with("anims=") && option.size() > 6) {
        reference.animations = SplitText(option.substr(6), ',');
      } else {
        fail(fmt::format("\"{}\": the options are unique, split=C, if=COLUMN:V,V and anims=A,B", option));
      }
    }
    // A skin cell already uses | to part its two names.
    if (reference.kind == "skin" && reference.split) fail("a skin cell is always TEMPLATE|SKIN: no split");
    if (!reference.animations.empty() && reference.kind != "template" && reference.kind != "puppet" &&
        reference.kind != "skin") {
      fail("only figures have animations: anims= goes with template, puppet or skin");
    }
    references.push_back(std::move(reference));
  }
  return references;
}

// For each rule about this table, goes through the records and resolves each name in the column to
// an asset. A fault ends only the rule, row or name concerned, and the rest is still checked.
std::vector<NamedAsset> CheckTableReferences(const SourceText& table, std::string_view name,
                                             const std::vector<TableReference>& references,
                                             const TableAssets& assets, std::vector<std::string>& errors) {
  std::vector<NamedAsset> named;
  auto rows = Rows(table);
  if (rows.empty()) return named;
  const std::vector<std::string>& header = rows.front().second;
  auto column_of = [&](const std::string& field) -> std::optional<size_t> {
    auto it = std::find(header.begin(), header.end(), field);
    if (it == header.end()) return std::nullopt;
    return static_cast<size_t>(it - header.begin());
  };
  for (const TableReference& reference : references) {
    if (reference.table != name) continue;
    auto at_reference = [&](std::string_view message) {
      // The SourceError is built only for its formatted message and is not thrown.
      errors.push_back(SourceError(reference.file, reference.line, message).what());
    };
    auto index = column_of(reference.column);
    if (!index) {
      at_reference(fmt::format("the table {} has no column \"{}\"", name, reference.column));
      continue;
    }
    std::optional<size_t> condition;
    if (!reference.if_column.empty()) {
      condition = column_of(reference.if_column);
      if (!condition) {
        at_reference(fmt::format("the table {} has no column \"{}\"", name, reference.if_column));
        continue;
      }
    }
    const auto& extensions = Extensions().find(reference.kind)->second;
    for (size_t r = kHeaderRows; r < rows.size(); ++r) {
      const auto& [line, cells] = rows[r];
      // A row shorter than the header reads as having empty cells.
      auto cell_at = [&](size_t i) { return i < cells.size() ? cells[i] : std::string(); };
      if (condition) {
        std::string value = cell_at(*condition);
        // The cell must equal one of the values exactly, as text: "00" is not "0".
        if (std::find(reference.if_values.begin(), reference.if_values.end(), value) ==
            reference.if_values.end())
          continue;
      }
      auto fail = [&](std::string_view message) {
        errors.push_back(
            SourceError(table.file, line, fmt::format("{}: {}", reference.column, message)).what());
      };
      std::string cell = cell_at(*index);
      std::vector<std::string> values =
          reference.split ? SplitText(cell, reference.split) : std::vector{cell};
      for (const std::string& value : values) {
        // Empty cells name nothing, and neither do empty parts of a split cell.
        if (value.empty()) continue;
        std::string target = value, skin;
        if (reference.kind == "skin") {
          size_t bar = value.find('|');
          // Both sides of the bar must be filled. "hero|red" gives the target "hero" and the skin
          // "red"; only the first bar divides.
          if (bar == std::string::npos || bar == 0 || bar + 1 == value.size()) {
            fail(fmt::format("\"{}\" is not TEMPLATE|SKIN", value));
            continue;
          }
          target = value.substr(0, bar);
          skin = value.substr(bar + 1);
        }
        std::string path = reference.pattern;
        // Only the first {} is replaced: the pattern "ui/{}_0" with the cell "12" gives "ui/12_0",
        // to which the extensions are then added.
        path.replace(path.find("{}"), 2, target);
        auto found = std::find_if(extensions.begin(), extensions.end(),
                                  [&](const std::string& e) { return assets.exists(path + e); });
        if (found == extensions.end()) {
          fail(fmt::format("\"{}\" names the {} {}, which no source makes", value,
                           reference.kind == "skin" ? "template" : reference.kind, path));
          continue;
        }
        std::string asset = path + *found;
        if (!skin.empty() || !reference.animations.empty()) {
          std::vector<const PuppetFacts*> figures = assets.figures(asset);
          // Pools one list, skins or animations, over all the puppets of the asset. It is enough
          // that any one of them has the name, and a skin and an animation may come from different
          // puppets.
          auto offered = [&](auto member) {
            std::vector<std::string> all;
            for (const PuppetFacts* facts : figures)
              all.insert(all.end(), (facts->*member).begin(), (facts->*member).end());
            return all;
          };
          auto has = [](const std::vector<std::string>& list, const std::string& item) {
            return std::find(list.begin(), list.end(), item) != list.end();
          };
          if (figures.empty()) {
            fail(fmt::format("{} shows no puppet, so it has no {}", asset,
                             skin.empty() ? "animations" : "skins"));
            continue;
          }
          if (!skin.empty()) {
            std::vector<std::string> skins = offered(&PuppetFacts::skins);
            if (!has(skins, skin))
              fail(fmt::format("the figure {} has no skin \"{}\" (it has: {})", asset, skin, Joined(skins)));
          }
          std::vector<std::string> animations = offered(&PuppetFacts::animations);
          for (const std::string& animation : reference.animations) {
            if (!has(animations, animation))
              fail(fmt::format("the figure {} has no animation \"{}\" (it has: {})", asset, animation,
                               Joined(animations)));
          }
        }
        // A missing skin or animation doesn't keep the asset out of this list, since the asset
        // itself exists and can still be compared.
        if (reference.unique) named.push_back({asset, table.file, line, reference.column, reference.pattern});
      }
    }
  }
  return named;
}

// Takes `named` by value because it sorts the list. The maps below point into it, so it must not
// change after the sort.
void CheckDistinctAssets(std::vector<NamedAsset> named,
                         const std::function<std::string(const std::string&)>& content,
                         std::vector<std::string>& errors) {
  // Makes the earliest row the owner of a picture, whatever order the references came in. A stable
  // sort keeps the order of assets within one row.
  std::stable_sort(named.begin(), named.end(), [](const NamedAsset& a, const NamedAsset& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  std::map<std::string, const NamedAsset*> by_path, by_content;
  auto same_row = [](const NamedAsset& a, const NamedAsset& b) {
    return a.file == b.file && a.line == b.line;
  };
  auto row_of = [](const NamedAsset& first, const NamedAsset& asset) {
    return first.file == asset.file ? fmt::format("line {}", first.line)
                                    : fmt::format("{}:{}", first.file, first.line);
  };
  for (const NamedAsset& asset : named) {
    // emplace leaves an existing entry alone, so each later row is compared with the first one
    // that showed the picture.
    auto [path_it, fresh_path] = by_path.emplace(asset.path, &asset);
    if (!fresh_path) {
      // One row may name the same asset in several columns or several parts of a cell.
      if (!same_row(*path_it->second, asset)) {
        errors.push_back(SourceError(asset.file, asset.line,
                                     fmt::format("{}: {} is already the picture of {}", asset.column,
                                                 asset.path, row_of(*path_it->second, asset)))
                             .what());
      }
      // A path seen before has already had its content looked up, so a repeated path gives one
      // error and not two.
      continue;
    }
    std::string hash = content(asset.path);
    // An empty hash takes no part in the comparison; otherwise all such assets would look alike.
    if (hash.empty()) continue;
    auto [content_it, fresh] = by_content.emplace(hash, &asset);
    if (!fresh && !same_row(*content_it->second, asset)) {
      errors.push_back(
          SourceError(asset.file, asset.line,
                      fmt::format("{}: {} looks exactly like {}, the picture of {}", asset.column, asset.path,
                                  content_it->second->path, row_of(*content_it->second, asset)))
              .what());
    }
  }
}

}  // namespace ss::bake
