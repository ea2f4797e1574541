// Tables: content/tables/X.csv, shipped as Datas/X.csv. The game's reader takes three header rows (field
// names, then two rows it skips), one record a row after them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/font_check.h"
#include "bake/source.h"

namespace ss::bake {

// Throws SourceError at the first fault: bytes that are not UTF-8, fewer than three header rows, a blank
// line, a row whose cell count differs from the header's, an empty or repeated field name, a cell that runs
// over a line break, a key ("key", "ID" or "Id") that two rows share, or a character the font lacks.
void CheckTable(const SourceText& source, FontCheck& font);

// One line of content/tables/references.txt: a column whose cells name assets.
//   TABLE COLUMN KIND PATTERN [unique] [split=C]
// KIND is picture (.png or .jpg), template (.prefab), puppet (.puppet), sound (.mp3) or asset (as written);
// PATTERN is the package path with {} for the cell. `unique`: no two rows name the same asset. `split=|`: a
// cell holds several names. Empty cells name nothing.
struct TableReference {
  std::string table, column, kind, pattern;
  bool unique = false;
  char split = 0;
  std::string file;
  int line = 0;
};

std::vector<TableReference> ParseTableReferences(const SourceText& source);

// Checks the columns that `references` name in the table `name` (its file name without .csv). Throws
// SourceError at the row of a cell whose asset `exists` denies, or at the references line of a column the
// table lacks.
void CheckTableReferences(const SourceText& table, std::string_view name,
                          const std::vector<TableReference>& references,
                          const std::function<bool(const std::string&)>& exists);

}  // namespace ss::bake
