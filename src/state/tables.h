// Table rows by id. Rows are shared and const; a model that owns a thing copies the row into a record of its
// own (OwnedCopy) and fills the state fields there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/tables/game_config_db.h"

namespace ss {

// The row under `id`; throws MissingError "no this config" when the table has none.
template <typename T>
std::shared_ptr<const T> ConfigRow(int id) {
  return GameConfigDB::GetConfigData<T>(std::to_string(id));
}

// The row under `id`, or null when the table has none.
template <typename T>
std::shared_ptr<const T> FindConfigRow(int id) {
  const auto& table = GameConfigDB::ReadConfigData<T>({}, true);
  auto it = table.find(std::to_string(id));
  if (it == table.end()) return nullptr;
  return std::dynamic_pointer_cast<const T>(it->second);
}

// Every row, in table order.
template <typename T>
std::vector<std::shared_ptr<const T>> ConfigRows() {
  return GameConfigDB::GetConfigDatas<T>();
}

// A record of the player's own, filled from the row.
template <typename T>
std::shared_ptr<T> OwnedCopy(const T& row) {
  return std::make_shared<T>(row);
}

}  // namespace ss
