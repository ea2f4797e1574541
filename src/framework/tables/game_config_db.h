// Configuration tables: one CSV text per record class at "Datas/<table>.csv" in the data bundle, read into
// const records on first use and kept for the run.
//
// Row 1 names the fields (exactly as the record lists them), rows 2 and 3 are notes for the table's authors,
// and every row from 4 on is a record. Cells convert by the field's type: a 32-bit integer reads an empty
// cell as -1, a 64-bit one must hold a number, a float that does not parse is 0, text is taken as it is; any
// other field type named by a column fails the read. Records are keyed by their "key", "ID" or "Id" column.
//
// A failed read throws DataError naming the table, row and column, and caches nothing.
#pragma once

#include <tsl/ordered_map.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/tables/csv_reader.h"
#include "framework/tables/fields.h"
#include "platform/core/error.h"

namespace ss {

// A key that its table does not hold. The message is the table reader's own, "no this config"; the key is
// kept as the error's name.
class NoConfigError : public MissingError {
 public:
  explicit NoConfigError(std::string_view key) : MissingError("no this config", key) {}
  const char* what() const noexcept override { return "no this config"; }
};

class GameConfigDB {
 public:
  virtual ~GameConfigDB() = default;
  // The table's name; each record class returns its own class name.
  virtual std::string getFilePath() const { return {}; }

  using Table = tsl::ordered_map<std::string, std::shared_ptr<const GameConfigDB>>;

  // The record under `key` (the decimal text of its id). An empty table name means T's own. Throws
  // MissingError "no this config" for an absent key.
  template <typename T>
  static std::shared_ptr<const T> GetConfigData(std::string_view key, std::string_view fileName = {});
  // Every record, in row order (a record with two key columns appears twice).
  template <typename T>
  static std::vector<std::shared_ptr<const T>> GetConfigDatas(std::string_view fileName = {},
                                                              bool isPriKey = true);
  // Reads the table from the asset cache and keeps it.
  template <typename T>
  static const Table& ReadConfigData(std::string_view fileName, bool hasPriKey);

  // Parses a table's text into records (no cache involved).
  template <typename T>
  static Table Parse(std::string_view table, std::string_view text, bool hasPriKey);

  // Forgets every table (tests, and a data bundle loaded anew).
  static void ClearTables();

 private:
  static std::unordered_map<std::string, Table>& DataDic();
  static std::string TableText(std::string_view table);
  static void LogColumns(int cols);
  static std::string TableName(std::string_view fileName, const GameConfigDB& fresh);
  [[noreturn]] static void Fail(std::string_view table, int row, int col, std::string_view column,
                                std::string_view what);

  // Conversions of one cell; they throw a bare message that the reader wraps with the place.
  static void Convert(std::string_view cell, int32_t& out);
  static void Convert(std::string_view cell, int64_t& out);
  static void Convert(std::string_view cell, float& out);
  static void Convert(std::string_view cell, std::string& out) { out.assign(cell); }
  template <typename F>
  static void Convert(std::string_view, F&) {
    throw DataError("error data type: " + std::string(TypeNameOf<F>()));
  }
  template <typename F>
  static std::string_view TypeNameOf() {
    if constexpr (std::is_same_v<F, bool>)
      return "bool";
    else if constexpr (std::is_same_v<F, double>)
      return "double";
    else
      return typeid(F).name();
  }
  static std::string KeyText(const std::string& v) { return v; }
  static std::string KeyText(int32_t v) { return std::to_string(v); }
  static std::string KeyText(int64_t v) { return std::to_string(v); }
  static std::string KeyText(float v);
  template <typename F>
  static std::string KeyText(const F&) {
    return {};
  }
};

// ---- Templates

template <typename T>
GameConfigDB::Table GameConfigDB::Parse(std::string_view table, std::string_view text, bool hasPriKey) {
  static_assert(std::is_base_of_v<GameConfigDB, T>);
  CsvReader csv = [&] {
    try {
      return CsvReader(text);
    } catch (const DataError& e) {
      throw DataError("table " + std::string(table) + ": " + e.what());
    }
  }();
  const int cols = csv.ColCount();
  LogColumns(cols);

  // Every named column must be a field the record lists.
  T probe;
  std::vector<std::string_view> names = FieldNames(probe);
  std::vector<std::string> header(static_cast<size_t>(cols));
  for (int c = 1; c <= cols; ++c) {
    header[static_cast<size_t>(c - 1)] = csv.Cell(1, c);
    if (std::find(names.begin(), names.end(), header[static_cast<size_t>(c - 1)]) == names.end()) {
      Fail(table, 1, c, header[static_cast<size_t>(c - 1)], "names no field of the record");
    }
  }

  Table out;
  for (int r = 4; r <= csv.RowCount(); ++r) {
    auto record = std::make_shared<T>();
    std::vector<std::pair<int, std::string>> keys;
    const auto& cells = csv.Row(r);
    auto visit = [&](std::string_view name, auto& field) {
      for (int c = 1; c <= cols; ++c) {
        if (header[static_cast<size_t>(c - 1)] != name) continue;
        std::string_view cell =
            static_cast<size_t>(c) <= cells.size() ? std::string_view(cells[static_cast<size_t>(c - 1)]) : "";
        try {
          Convert(cell, field);
        } catch (const DataError& e) {
          Fail(table, r, c, name, e.what());
        }
        if (hasPriKey && (name == "key" || name == "ID" || name == "Id"))
          keys.emplace_back(c, KeyText(field));
      }
    };
    record->Fields(visit);
    std::shared_ptr<const GameConfigDB> shared = std::move(record);
    if (!hasPriKey) keys.emplace_back(0, std::to_string(r - 4));
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [col, key] : keys) {
      if (!out.emplace(key, shared).second) {
        Fail(table, r, col, col > 0 ? header[static_cast<size_t>(col - 1)] : "",
             "the key " + key + " is taken");
      }
    }
  }
  return out;
}

template <typename T>
const GameConfigDB::Table& GameConfigDB::ReadConfigData(std::string_view fileName, bool hasPriKey) {
  std::string name = TableName(fileName, T{});
  auto& dic = DataDic();
  if (auto it = dic.find(name); it != dic.end()) return it->second;
  Table table = Parse<T>(name, TableText(name), hasPriKey);
  return dic.emplace(name, std::move(table)).first->second;
}

template <typename T>
std::shared_ptr<const T> GameConfigDB::GetConfigData(std::string_view key, std::string_view fileName) {
  const Table& table = ReadConfigData<T>(fileName, true);
  auto it = table.find(std::string(key));
  if (it == table.end()) throw NoConfigError(key);
  auto typed = std::dynamic_pointer_cast<const T>(it->second);
  if (!typed) throw DataError("table record of another class under " + std::string(key));
  return typed;
}

template <typename T>
std::vector<std::shared_ptr<const T>> GameConfigDB::GetConfigDatas(std::string_view fileName, bool isPriKey) {
  const Table& table = ReadConfigData<T>(fileName, isPriKey);
  std::vector<std::shared_ptr<const T>> out;
  out.reserve(table.size());
  for (const auto& [key, record] : table) {
    auto typed = std::dynamic_pointer_cast<const T>(record);
    if (!typed) throw DataError("table record of another class under " + key);
    out.push_back(std::move(typed));
  }
  return out;
}

}  // namespace ss
