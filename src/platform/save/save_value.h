// The saved form of a value: a small tree of nulls, booleans, integers, numbers, texts, lists and records
// whose members keep the order they were added in. Saving turns a game value into one at once (the snapshot);
// loading builds a fresh game value from it. The store writes the trees to disk as JSON.
//
// Game values that convert: bool; integers up to 64 bits; float and double; std::string (also std::optional
// for a null text); DateTime (its text form); glm::vec2 and glm::vec3; enums (their number); std::vector of
// any of these; std::shared_ptr to a record (null when empty; a new object on every load); records
// (fields.h); tsl::ordered_map keyed by an integer, a text, an enum or a DateTime, whose order survives the
// round trip.
//
// Reading is lenient where the game reads a value through another form: a text from a number or a boolean
// gives its text ("1", "True"), a number or a boolean from such a text parses it. Anything else of the wrong
// shape throws DataError.
//
// A saved moment (a DateTime, a text that ReadSavedMoment reads, or SavedSeconds) further ahead of the wall
// clock than kFurthestAhead reads as now: see AgainstNow and ReadSavedMoment.
#pragma once

#include <tsl/ordered_map.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/save/fields.h"

namespace ss {

class SaveValue {
 public:
  using List = std::vector<SaveValue>;
  using Members = std::vector<std::pair<std::string, SaveValue>>;
  enum class Kind { kNull, kBool, kInt, kNumber, kText, kList, kRecord };

  // Deeper documents do not read: every game value nests a few levels, and a reader or writer that went
  // through an unbounded depth one call a level would run out of stack.
  static constexpr size_t kMaxDepth = 128;

  SaveValue() = default;
  SaveValue(const SaveValue&) = default;
  SaveValue(SaveValue&&) noexcept = default;
  SaveValue& operator=(const SaveValue&) = default;
  SaveValue& operator=(SaveValue&&) noexcept = default;
  // Takes the tree apart one level at a time, so that no depth runs the stack out.
  ~SaveValue();

  static SaveValue Bool(bool b) { return SaveValue(Data(b)); }
  static SaveValue Int(int64_t i) { return SaveValue(Data(i)); }
  static SaveValue Number(double d) { return SaveValue(Data(d)); }
  static SaveValue Text(std::string s) { return SaveValue(Data(std::move(s))); }
  static SaveValue MakeList(List items = {}) { return SaveValue(Data(std::move(items))); }
  static SaveValue MakeRecord(Members members = {}) { return SaveValue(Data(std::move(members))); }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::kNull; }

  // Each throws DataError when the value is of another kind (after the lenient conversions above).
  bool AsBool() const;
  int64_t AsInt() const;
  double AsNumber() const;
  std::string AsText() const;
  const List& AsList() const;
  const Members& AsRecord() const;
  List& MutableList();
  Members& MutableRecord();

  // A record's member by name; nullptr when absent. `hint` speeds up reading members in the order written.
  const SaveValue* Member(std::string_view name, size_t* hint = nullptr) const;
  void Add(std::string name, SaveValue value) {
    MutableRecord().emplace_back(std::move(name), std::move(value));
  }

  bool operator==(const SaveValue&) const = default;

  // A short description for errors: "a list of 3", "the text \"abc\"".
  std::string Describe() const;

 private:
  using Data = std::variant<std::monostate, bool, int64_t, double, std::string, List, Members>;
  explicit SaveValue(Data data) : data_(std::move(data)) {}
  // Moves the value's items or members out into `into`, leaving it null.
  void TakeChildrenInto(List& into);
  Data data_;
};

// Throws DataError saying what was expected and what was found.
[[noreturn]] void ThrowShape(std::string_view expected, const SaveValue& found);

// ---- Conversions. Specialise SaveCodec for a type of your own, or give it Fields (fields.h).
template <class T, class = void>
struct SaveCodec;

template <class T>
SaveValue ToSave(const T& value) {
  return SaveCodec<T>::To(value);
}
template <class T>
void FromSave(const SaveValue& saved, T& out) {
  SaveCodec<T>::From(saved, out);
}
template <class T>
T FromSave(const SaveValue& saved) {
  T out{};
  SaveCodec<T>::From(saved, out);
  return out;
}

template <>
struct SaveCodec<bool> {
  static SaveValue To(bool b) { return SaveValue::Bool(b); }
  static void From(const SaveValue& v, bool& out) { out = v.AsBool(); }
};

// An integer past what its field holds (a count of 2^32 + 5 read into 32 bits would be 5) is of the wrong
// shape, like any other. 64 bits go through as they were written: an unsigned one past the largest signed
// is saved as the signed number of the same bits.
template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static SaveValue To(T i) { return SaveValue::Int(static_cast<int64_t>(i)); }
  static void From(const SaveValue& v, T& out) {
    const int64_t i = v.AsInt();
    if constexpr (sizeof(T) < sizeof(int64_t)) {
      if (!std::in_range<T>(i)) ThrowShape("an integer its field holds", v);
    }
    out = static_cast<T>(i);
  }
};

// Floats are saved as their shortest decimal form, so that 0.1f reads "0.1" on disk and back to the same
// float.
template <>
struct SaveCodec<float> {
  static SaveValue To(float f) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    return SaveValue::Number(d);
  }
  static void From(const SaveValue& v, float& out) {
    const double d = v.AsNumber();
    if (std::fabs(d) > std::numeric_limits<float>::max()) ThrowShape("a number a float holds", v);
    out = static_cast<float>(d);
  }
};
template <>
struct SaveCodec<double> {
  static SaveValue To(double d) { return SaveValue::Number(d); }
  static void From(const SaveValue& v, double& out) { out = v.AsNumber(); }
};

// A text is read through ReadSavedMomentsIn: a moment kept as text, alone or beside counts, is a saved moment
// like a DateTime.
bool ReadSavedMomentsIn(std::string& text);
template <>
struct SaveCodec<std::string> {
  static SaveValue To(const std::string& s) { return SaveValue::Text(s); }
  static void From(const SaveValue& v, std::string& out) {
    out = v.AsText();
    ReadSavedMomentsIn(out);
  }
};

// The moments the game saves (when a wait, a stretch, a batch or a day began) lie at most a few hours past
// the clock that set them. One further ahead than a clock set back explains (summer time, a time zone, a slip
// of the player's hand) is damage of its own kind: a clock that once ran years ahead, or a file edited by
// hand. Read as it stands, every wait it starts would last until that moment.
inline constexpr TimeSpan kFurthestAhead = TimeSpan::FromMicros(2 * TimeSpan::kDay);

// The one rule for a moment the game set, held against the clock's `now`, whether it was read from a save
// or is a running game's own (a clock set back years meets the moments it set): within kFurthestAhead it
// stands, and the rules wait for the clock to pass it; further ahead it stands for now, so that whatever it
// started starts again from now. Every reading of a moment against the clock goes through here.
struct MomentAgainstNow {
  DateTime moment;         // what the rules take it as
  bool far_ahead = false;  // it lay further ahead than kFurthestAhead, and is `now`
};
MomentAgainstNow AgainstNow(DateTime moment, DateTime now);

// A saved moment from its text: nullopt when the text is no moment. One far ahead of the wall clock is read
// as the clock's now, with a warning naming `what`, and counted (MomentsReadAsNow), so that whatever it
// started starts again from now. Every DateTime the store loads (values and dictionary keys) is read here,
// and so is every text (ReadSavedMomentsIn), so that a moment a model keeps as text needs no rule of its own.
std::optional<DateTime> ReadSavedMoment(std::string_view text, std::string_view what = "moment");
// The moments in a saved text, read as ReadSavedMoment reads them: the whole text when it is a moment, else
// each of its parts between "+" and "|" that is one (a count and its clock, "3+2026-01-05 10:00:00"; a
// moment's text holds neither). A moment far ahead is replaced by now's text. True when one was.
bool ReadSavedMomentsIn(std::string& text);
// How many saved moments have been read as now so far: the store, seeing the count move while it loaded a
// value, saves that value over the one on disk, so that the next start finds nothing more to mend.
int64_t MomentsReadAsNow();

// A moment saved as a number: whole seconds from 1970-01-01 00:00:00 of the clock's own time, as a home
// room's stamp is. The store cannot tell such a number from a count, so a model reads one through this type,
// which holds it to the same rule as every other saved moment (AgainstNow): one far ahead reads as now's
// seconds, told and counted like ReadSavedMoment's. A number behind the clock reads as it is, and so does a
// negative one (a mark such as -1, "none"), whatever its size.
struct SavedSeconds {
  int64_t seconds = 0;
  // The whole seconds of `moment`, toward 1970.
  static int64_t Of(DateTime moment);
};
template <>
struct SaveCodec<SavedSeconds> {
  static SaveValue To(const SavedSeconds& s) { return SaveValue::Int(s.seconds); }
  static void From(const SaveValue& v, SavedSeconds& out);
};

template <>
struct SaveCodec<DateTime> {
  static SaveValue To(const DateTime& t) { return SaveValue::Text(t.ToString()); }
  static void From(const SaveValue& v, DateTime& out);
};

template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static SaveValue To(T e) { return SaveValue::Int(static_cast<int64_t>(e)); }
  // Through its underlying integer, so that a number past what that holds is of the wrong shape too.
  static void From(const SaveValue& v, T& out) {
    std::underlying_type_t<T> i{};
    SaveCodec<std::underlying_type_t<T>>::From(v, i);
    out = static_cast<T>(i);
  }
};

template <>
struct SaveCodec<glm::vec2> {
  static SaveValue To(const glm::vec2& p);
  static void From(const SaveValue& v, glm::vec2& out);
};
template <>
struct SaveCodec<glm::vec3> {
  static SaveValue To(const glm::vec3& p);
  static void From(const SaveValue& v, glm::vec3& out);
};

template <class T>
struct SaveCodec<std::vector<T>> {
  static SaveValue To(const std::vector<T>& items) {
    SaveValue::List list;
    list.reserve(items.size());
    for (const auto& item : items) list.push_back(ToSave(item));
    return SaveValue::MakeList(std::move(list));
  }
  static void From(const SaveValue& v, std::vector<T>& out) {
    const auto& list = v.AsList();
    out.clear();
    out.reserve(list.size());
    for (const auto& item : list) out.push_back(FromSave<T>(item));
  }
};

template <class T>
struct SaveCodec<std::optional<T>> {
  static SaveValue To(const std::optional<T>& o) { return o ? ToSave(*o) : SaveValue(); }
  static void From(const SaveValue& v, std::optional<T>& out) {
    if (v.is_null()) {
      out.reset();
    } else {
      out = FromSave<T>(v);
    }
  }
};

template <class T>
struct SaveCodec<std::shared_ptr<T>> {
  static SaveValue To(const std::shared_ptr<T>& p) { return p ? ToSave(*p) : SaveValue(); }
  static void From(const SaveValue& v, std::shared_ptr<T>& out) {
    if (v.is_null()) {
      out.reset();
    } else {
      auto fresh = std::make_shared<std::remove_const_t<T>>();
      FromSave(v, *fresh);
      out = std::move(fresh);
    }
  }
};

namespace detail {
struct FieldCounter {
  size_t count = 0;
  template <class F>
  void operator()(std::string_view, const F&) {
    ++count;
  }
};
struct FieldWriter {
  SaveValue::Members* members;
  template <class F>
  void operator()(std::string_view name, const F& field) {
    members->emplace_back(std::string(name), ToSave(field));
  }
};
// A field that the saved record lacks keeps the value the record was built with.
struct FieldReader {
  const SaveValue* record;
  size_t hint = 0;
  template <class F>
  void operator()(std::string_view name, F& field) {
    if (const SaveValue* member = record->Member(name, &hint)) FromSave(*member, field);
  }
};
}  // namespace detail

template <Record T>
struct SaveCodec<T> {
  static SaveValue To(const T& record) {
    detail::FieldCounter counter;
    VisitFields(record, counter);
    SaveValue::Members members;
    members.reserve(counter.count);
    detail::FieldWriter writer{&members};
    VisitFields(record, writer);
    return SaveValue::MakeRecord(std::move(members));
  }
  static void From(const SaveValue& v, T& out) {
    if (v.kind() != SaveValue::Kind::kRecord) ThrowShape("a record", v);
    detail::FieldReader reader{&v};
    VisitFields(out, reader);
  }
};

// Dictionary keys are saved as texts: integers and enums in decimal, date-times in their text form.
template <class K, class = void>
struct SaveKey;
template <>
struct SaveKey<std::string> {
  static std::string To(const std::string& k) { return k; }
  static std::string From(std::string_view text) { return std::string(text); }
};
// Throws DataError for a text that is no integer, or one outside least to most.
int64_t ParseSaveIntKey(std::string_view text, int64_t least, int64_t most);
template <class K>
struct SaveKey<K, std::enable_if_t<std::is_integral_v<K> || std::is_enum_v<K>>> {
  static std::string To(K k) { return std::to_string(static_cast<int64_t>(k)); }
  static K From(std::string_view text) {
    using I =
        typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
    if constexpr (sizeof(I) < sizeof(int64_t)) {
      return static_cast<K>(
          ParseSaveIntKey(text, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    } else {
      return static_cast<K>(
          ParseSaveIntKey(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
    }
  }
};
template <>
struct SaveKey<DateTime> {
  static std::string To(const DateTime& k) { return k.ToString(); }
  static DateTime From(std::string_view text);
};

// Reads the keys of one saved dictionary, in order (`members` is the dictionary as saved).
template <class K>
class SaveKeyReader {
 public:
  explicit SaveKeyReader(const SaveValue::Members&) {}
  K Read(std::string_view text) { return SaveKey<K>::From(text); }
};
// Moments far ahead read as now, but each entry keeps a key of its own: the first such moment is now, each
// next one the first microsecond after the one before that no other key of the dictionary holds, so that no
// entry is lost and they stay in the order saved. The same moment twice is the same key, as any key is.
template <>
class SaveKeyReader<DateTime> {
 public:
  explicit SaveKeyReader(const SaveValue::Members& members);
  DateTime Read(std::string_view text);

 private:
  std::vector<DateTime> taken_;         // sorted: the keys that read as they are
  std::map<DateTime, DateTime> given_;  // each moment far ahead, and the key it reads as
  std::optional<DateTime> next_;
};

template <class K, class V, class H, class E, class A, class C>
struct SaveCodec<tsl::ordered_map<K, V, H, E, A, C>> {
  using Map = tsl::ordered_map<K, V, H, E, A, C>;
  static SaveValue To(const Map& map) {
    SaveValue::Members members;
    members.reserve(map.size());
    for (const auto& [key, value] : map) members.emplace_back(SaveKey<K>::To(key), ToSave(value));
    return SaveValue::MakeRecord(std::move(members));
  }
  static void From(const SaveValue& v, Map& out) {
    if (v.kind() != SaveValue::Kind::kRecord) ThrowShape("a dictionary", v);
    out.clear();
    out.reserve(v.AsRecord().size());
    SaveKeyReader<K> keys(v.AsRecord());
    for (const auto& [key, value] : v.AsRecord()) out.insert_or_assign(keys.Read(key), FromSave<V>(value));
  }
};

// ---- Copies that share nothing. A saved value must not change when the game changes its own afterwards, but
// the game's values share their records through shared_ptr. SaveCopy copies a value and gives every pointer
// it holds, at any depth, a fresh copy of its own; a value stored in a field of a copied record, a list or a
// dictionary is unshared the same way. A type with a SaveCodec of its own is copied as it is: it must not
// share anything that changes.
template <class T, class = void>
struct SaveUnshare {
  static void Apply(T&) {}
};

template <class T>
T SaveCopy(const T& value) {
  T copy = value;
  SaveUnshare<T>::Apply(copy);
  return copy;
}

template <class T>
struct SaveUnshare<std::shared_ptr<T>> {
  static void Apply(std::shared_ptr<T>& p) {
    if (p) p = std::make_shared<std::remove_const_t<T>>(SaveCopy<std::remove_const_t<T>>(*p));
  }
};

template <class T>
struct SaveUnshare<std::vector<T>> {
  static void Apply(std::vector<T>& items) {
    for (auto& item : items) SaveUnshare<T>::Apply(item);
  }
};

template <class T>
struct SaveUnshare<std::optional<T>> {
  static void Apply(std::optional<T>& o) {
    if (o) SaveUnshare<T>::Apply(*o);
  }
};

template <class K, class V, class H, class E, class A, class C>
struct SaveUnshare<tsl::ordered_map<K, V, H, E, A, C>> {
  static void Apply(tsl::ordered_map<K, V, H, E, A, C>& map) {
    for (auto it = map.begin(); it != map.end(); ++it) SaveUnshare<V>::Apply(it.value());
  }
};

namespace detail {
struct FieldUnsharer {
  template <class F>
  void operator()(std::string_view, F& field) {
    SaveUnshare<F>::Apply(field);
  }
};
}  // namespace detail

template <Record T>
struct SaveUnshare<T> {
  static void Apply(T& record) {
    detail::FieldUnsharer unsharer;
    VisitFields(record, unsharer);
  }
};

// To and from the JSON text of a save file (kept out of this header).
std::string SaveValueToJson(const SaveValue& value, bool pretty = false);
// Throws DataError for text that is not JSON, or that nests deeper than SaveValue::kMaxDepth.
SaveValue SaveValueFromJson(std::string_view json);

// The most bytes a file of save text may hold. The game's own files hold a few hundred kilobytes at most; a
// file past this is damage, and is not read into memory whole, let alone parsed (a hundred megabytes of
// numbers would make a tree of gigabytes).
inline constexpr size_t kMostSaveTextBytes = size_t{16} << 20;
// The whole file. nullopt when it cannot be read or holds more than `most` bytes; `problem` then says which.
std::optional<std::string> ReadSaveText(const std::string& path, size_t most = kMostSaveTextBytes,
                                        std::string* problem = nullptr);

}  // namespace ss
