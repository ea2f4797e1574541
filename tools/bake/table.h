// Tables: content/tables/X.csv, shipped as Datas/X.csv. The game's reader takes three header rows (field
// names, then two rows it skips), one record a row after them.
#pragma once

#include "bake/font_check.h"
#include "bake/source.h"

namespace ss::bake {

// Throws SourceError at the first fault: bytes that are not UTF-8, fewer than three header rows, a blank
// line, a row whose cell count differs from the header's, an empty or repeated field name, a cell that runs
// over a line break, a key ("key", "ID" or "Id") that two rows share, or a character the font lacks.
void CheckTable(const SourceText& source, FontCheck& font);

}  // namespace ss::bake
