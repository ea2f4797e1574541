// Tables: content/tables/X.csv, shipped as Datas/X.csv. The game's reader takes three header rows (field
// names, then two rows it skips), one record a row after them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/font_check.h"
#include "bake/puppet.h"
#include "bake/source.h"

namespace ss::bake {

// Throws SourceError at the first fault: bytes that are not UTF-8, fewer than three header rows, a blank
// line, a row whose cell count differs from the header's, an empty or repeated field name, a cell that runs
// over a line break, a key ("key", "ID" or "Id") that two rows share, or a character the font lacks.
void CheckTable(const SourceText& source, FontCheck& font);

// One line of content/tables/references.txt: a column whose cells name assets.
//   TABLE COLUMN KIND PATTERN [unique] [split=C] [if=COLUMN:V,V...] [anims=A,B...]
// KIND is picture (.png or .jpg), template (.prefab), puppet (.puppet), sound (.mp3), art (a picture or a
// template), asset (as written), or skin: a cell "TEMPLATE|SKIN" whose template (PATTERN with {} for
// TEMPLATE) shows a puppet that has that skin. PATTERN is the package path with {} for the cell; empty cells
// name nothing. `unique`: the asset shows this row's item alone: no other row of any unique column names the
// same path or a picture of the same bytes. `split=|`: a cell holds several names. `if=type:0,2`: only rows
// whose `type` is 0 or 2. `anims=daiji,zoulu`: the figure (the template's puppets, or the puppet) has each of
// these animations.
struct TableReference {
  std::string table, column, kind, pattern;
  bool unique = false;
  char split = 0;
  std::string if_column;
  std::vector<std::string> if_values;
  std::vector<std::string> animations;
  std::string file;
  int line = 0;
};

std::vector<TableReference> ParseTableReferences(const SourceText& source);

// What the references check asks of the rest of the content.
struct TableAssets {
  std::function<bool(const std::string& package_path)> exists;
  // The puppets that a template shows (or the puppet itself, for a .puppet path).
  std::function<std::vector<const PuppetFacts*>(const std::string& package_path)> figures;
};

// An asset that a unique column names: whose row it is, for the distinctness check.
struct NamedAsset {
  std::string path;  // the package path, extension included
  std::string file;  // the table, as shown
  int line = 0;
  std::string column;
  std::string pattern;  // the column's pattern that names it ("{}", "{}_0")
};

// Checks the columns that `references` name in the table `name` (its file name without .csv). Appends one
// "file:line: message" to `errors` for each cell whose asset, skin or animation is missing, and for a column
// or a condition column that the table lacks (at the references line). Returns the assets of unique columns.
std::vector<NamedAsset> CheckTableReferences(const SourceText& table, std::string_view name,
                                             const std::vector<TableReference>& references,
                                             const TableAssets& assets, std::vector<std::string>& errors);

// Two rows that show one picture: the same path, or two paths whose bytes (`content` gives a hash of them)
// are the same. Appends one error for each row after the first that shows a picture already shown.
void CheckDistinctAssets(std::vector<NamedAsset> named,
                         const std::function<std::string(const std::string&)>& content,
                         std::vector<std::string>& errors);

}  // namespace ss::bake
