#include "framework/tables/game_config_db.h"

#include <fmt/format.h>

#include <cctype>

#include "platform/assets/asset.h"
#include "platform/core/log.h"

namespace ss {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <typename I>
I ParseInteger(std::string_view cell) {
  std::string_view s = Trim(cell);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  I value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
    throw DataError(fmt::format("\"{}\" is not a whole number", cell));
  }
  return value;
}

}  // namespace

std::unordered_map<std::string, GameConfigDB::Table>& GameConfigDB::DataDic() {
  static std::unordered_map<std::string, Table> dic;
  return dic;
}

void GameConfigDB::ClearTables() { DataDic().clear(); }

std::string GameConfigDB::TableName(std::string_view fileName, const GameConfigDB& fresh) {
  return fileName.empty() ? fresh.getFilePath() : std::string(fileName);
}

std::string GameConfigDB::TableText(std::string_view table) {
  std::string path = "Datas/" + std::string(table) + ".csv";
  LogDebug("fileName => {}", table);
  auto asset = AssetLookup::Get<TextAsset>(path);
  if (!asset) throw MissingError("table", path);
  LogDebug("getString=>{}", asset->text());
  return std::string(asset->text());
}

void GameConfigDB::LogColumns(int cols) { LogDebug("csr.ColCount {}", cols); }

void GameConfigDB::Fail(std::string_view table, int row, int col, std::string_view column,
                        std::string_view what) {
  throw DataError(fmt::format("table {}, row {}, column {} ({}): {}", table, row, col, column, what));
}

void GameConfigDB::Convert(std::string_view cell, int32_t& out) {
  out = cell.empty() ? -1 : ParseInteger<int32_t>(cell);
}

void GameConfigDB::Convert(std::string_view cell, int64_t& out) { out = ParseInteger<int64_t>(cell); }

void GameConfigDB::Convert(std::string_view cell, float& out) {
  // Locale-free: "30.5" means the same on every device.
  std::string_view s = Trim(cell);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  out = (s.empty() || ec != std::errc() || end != s.data() + s.size()) ? 0.0f : value;
}

std::string GameConfigDB::KeyText(float v) { return fmt::format("{}", v); }

}  // namespace ss
