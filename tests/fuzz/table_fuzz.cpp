// Tables: the CSV reader and the typed rows on top of it take any bytes or refuse them.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/tables/csv_reader.h"
#include "framework/tables/game_config_db.h"
#include "readers.h"

namespace {

// A row of every cell type that the tables use.
struct Row : ss::GameConfigDB {
  int32_t Id = 0;
  std::string name;
  float price = 0;
  int64_t stamp = 0;
  bool hidden = false;  // saved state only: no table may name it
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("name", name);
    v("price", price);
    v("stamp", stamp);
    v("hidden", hidden);
  }
  std::string getFilePath() const override { return "Row"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ss::fuzz::Refused([&] {
    ss::CsvReader csv(text);
    for (int row = 1; row <= csv.RowCount(); ++row) {
      for (int col = 1; col <= csv.ColCount(); ++col) (void)csv.Cell(row, col);
    }
  });
  // The same bytes as the rows of a table with a proper heading, and as a whole table.
  std::string table = "Id,name,price,stamp\nint,string,float,long\n,,,\n";
  table.append(text);
  ss::fuzz::Refused([&] { ss::GameConfigDB::Parse<Row>("Row", table, true); });
  ss::fuzz::Refused([&] { ss::GameConfigDB::Parse<Row>("Row", text, false); });
  return 0;
}
