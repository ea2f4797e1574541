// How a record lists its fields once, for the table reader and the save store:
//
//   struct ClothData : GameConfigDB {
//     int32_t Id = 0;
//     std::string name;
//     template <class V> void Fields(V& v) { v("Id", Id); v("name", name); }
//   };
//
// A visitor is anything callable as v(name, field&) for every field type the record uses.
#pragma once

#include <string_view>
#include <vector>

namespace ss {

// The names a record lists, in its order.
template <typename R>
std::vector<std::string_view> FieldNames(R& record) {
  std::vector<std::string_view> names;
  auto collect = [&names](std::string_view name, auto&) { names.push_back(name); };
  record.Fields(collect);
  return names;
}

}  // namespace ss
