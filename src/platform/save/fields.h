// Records list their fields once. The list is a member template that hands each field, with its name, to a
// visitor; the save store and the table reader are two such visitors, so a record's saved form and its table
// columns can never drift apart:
//
//   struct GuestInfo {
//     int Id = 0;
//     std::string name;
//     std::vector<int> likes;
//     template <class V> void Fields(V& v) { v("Id", Id); v("name", name); v("likes", likes); }
//   };
//
// A visitor is anything callable as `v(std::string_view name, F& field)` for each field type F it meets.
// Fields come in the listed order. A visitor that only reads (writing a save, say) is handed the fields of a
// const record through VisitFields and must not change them.
#pragma once

#include <string_view>

namespace ss {

namespace detail {
struct AnyFieldVisitor {
  template <class F>
  void operator()(std::string_view, F&) {}
};
}  // namespace detail

// A type that lists its fields.
template <class T>
concept Record = requires(T& record, detail::AnyFieldVisitor& visitor) {
  record.Fields(visitor);
};

// Hands each field of `record` to `visit`, in order.
template <Record T, class V>
void VisitFields(T& record, V& visit) {
  record.Fields(visit);
}
// The same for a record that is only read: Fields is written once, for mutable records, so the const is set
// aside here; `visit` promises not to write.
template <Record T, class V>
void VisitFields(const T& record, V& visit) {
  const_cast<T&>(record).Fields(visit);
}

}  // namespace ss
