/*
 * Turns JSON text into a tree of SaveValue and back, and gives the tree its checked, lenient
 * reads. Loading runs from the parser's events through TreeBuilder into the tree, from which the
 * codecs pull values with Member and the As methods; saving walks the finished tree with Append.
 * Writing and destroying a tree both use an explicit stack, and reading caps the depth. Saved
 * moments are compared with the wall clock in ReadAgainstNow, which bumps one process-wide counter
 * when it replaces one; ReadSavedMomentsIn and SaveKeyReader compare that counter before and after
 * a read to learn whether it did.
 */
#include "platform/save/save_value.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace ss {
namespace {

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12a" leaves `end` short and gives nullopt. So do an empty text, a leading space or "+", and a
// value past 64 bits.
std::optional<int64_t> ParseInt(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Works like ParseInt, but from_chars also accepts "inf" and "nan" here, so a caller that needs a
// finite number must check the result, as AsNumber does.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string NumberText(double d) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(d)) return "null";
  std::string text = fmt::format("{}", d);
  // Keep a number a number on the way back: "1" would read as an integer.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xE5 would be -27, compare
        // below 0x20 and be escaped as a control character. As unsigned it is 229 and goes out
        // unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Written with a stack of its own rather than a call a level: a tree may be deeper than the stack allows.
void Append(std::string& out, const SaveValue& root, bool pretty) {
  // A list or record whose opening bracket is written but whose closing one is not. `next` is the
  // index of the child to write next, and `depth` sets the indent of its lines.
  struct Open {
    const SaveValue* value;
    size_t next;
    size_t depth;
    bool pretty;
  };
  std::vector<Open> open;
  auto newline = [&](bool on, size_t d) {
    if (!on) return;
    out += '\n';
    out.append(d * 2, ' ');
  };
  // Writes a scalar completely, but only the opening bracket of a container, which it pushes for
  // the loop below to fill and close.
  auto begin = [&](const SaveValue& value, size_t depth, bool p) {
    switch (value.kind()) {
      case SaveValue::Kind::kNull:
        out += "null";
        break;
      case SaveValue::Kind::kBool:
        out += value.AsBool() ? "true" : "false";
        break;
      case SaveValue::Kind::kInt:
        out += fmt::format("{}", value.AsInt());
        break;
      case SaveValue::Kind::kNumber:
        out += NumberText(value.AsNumber());
        break;
      case SaveValue::Kind::kText:
        AppendEscaped(out, value.AsText());
        break;
      case SaveValue::Kind::kList:
        out += '[';
        open.push_back({&value, 0, depth, p});
        break;
      case SaveValue::Kind::kRecord:
        out += '{';
        open.push_back({&value, 0, depth, p});
        break;
    }
  };
  begin(root, 0, pretty);
  while (!open.empty()) {
    // A copy, not a reference: begin() may push onto `open` and move its storage. For the same
    // reason `next` is advanced through open.back() before begin() runs, since afterwards the back
    // may be the child.
    const Open top = open.back();
    if (top.value->kind() == SaveValue::Kind::kList) {
      const auto& items = top.value->AsList();
      if (top.next == items.size()) {
        out += ']';
        open.pop_back();
        continue;
      }
      if (top.next > 0) out += ',';
      open.back().next++;
      // Anything inside a list is written on one line, even in pretty mode.
      begin(items[top.next], top.depth + 1, false);
    } else {
      const auto& members = top.value->AsRecord();
      if (top.next == members.size()) {
        // An empty record stays "{}", with no line break between the braces.
        if (!members.empty()) newline(top.pretty, top.depth);
        out += '}';
        open.pop_back();
        continue;
      }
      if (top.next > 0) out += ',';
      open.back().next++;
      newline(top.pretty, top.depth + 1);
      AppendEscaped(out, members[top.next].first);
      out += ':';
      // Only the root record and the records directly in it are spread over lines.
      // {"a":{"b":{"c":1}}} puts "a" on a line indented by 2 and "b" on one indented by 4, while
      // {"c":1} stays inline.
      begin(members[top.next].second, top.depth + 1, top.pretty && top.depth == 0);
    }
  }
}

// Builds the tree straight from the parser's events: one pass, no intermediate JSON document.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  SaveValue root;
  std::string error;

  bool null() override { return Place(SaveValue()); }
  bool boolean(bool b) override { return Place(SaveValue::Bool(b)); }
  bool number_integer(number_integer_t i) override { return Place(SaveValue::Int(i)); }
  bool number_unsigned(number_unsigned_t u) override {
    // The parser reports integers without a minus sign as unsigned. One past INT64_MAX, such as
    // 9223372036854775808, is kept as a double, which may round it; AsInt then refuses it for
    // being above its bound.
    if (u > static_cast<number_unsigned_t>(INT64_MAX))
      return Place(SaveValue::Number(static_cast<double>(u)));
    return Place(SaveValue::Int(static_cast<int64_t>(u)));
  }
  bool number_float(number_float_t d, const string_t&) override { return Place(SaveValue::Number(d)); }
  bool string(string_t& s) override { return Place(SaveValue::Text(std::move(s))); }
  bool binary(binary_t&) override { return Place(SaveValue()); }
  bool start_object(std::size_t) override {
    // Checked before the container is placed: with 128 already open, the next one is refused.
    // Returning false makes sax_parse stop and report failure, with the reason left in `error`.
    if (TooDeep()) return false;
    stack_.push_back(PlaceAndGet(SaveValue::MakeRecord()));
    return true;
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    // The parent is on top again, so it may grow from here on; the pointer to the closed container
    // is gone before that can invalidate it.
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    if (TooDeep()) return false;
    stack_.push_back(PlaceAndGet(SaveValue::MakeList()));
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  bool TooDeep() {
    if (stack_.size() < SaveValue::kMaxDepth) return false;
    error = fmt::format("nested deeper than {} levels", SaveValue::kMaxDepth);
    return true;
  }
  bool Place(SaveValue v) {
    PlaceAndGet(std::move(v));
    return true;
  }
  // While a container is open nothing is added to its parent, so the pointers on the stack stay valid.
  SaveValue* PlaceAndGet(SaveValue v) {
    // With no container open, the value is the document itself, whether a scalar or the outermost
    // container.
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    SaveValue* top = stack_.back();
    if (top->kind() == SaveValue::Kind::kList) {
      auto& list = top->MutableList();
      list.push_back(std::move(v));
      return &list.back();
    }
    auto& members = top->MutableRecord();
    // The key is used up as soon as its value is placed, before a nested record reports keys of
    // its own, so one `key_` serves every depth. Repeated names are not merged: each becomes a
    // member of its own.
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }

  std::vector<SaveValue*> stack_;
  std::string key_;
};

}  // namespace

// Nested containers are moved into the flat `pending` list before their parent dies. Each `last`
// is null by the end of its turn, so its own destructor returns at once instead of descending into
// children.
SaveValue::~SaveValue() {
  if (kind() != Kind::kList && kind() != Kind::kRecord) return;
  List pending;
  TakeChildrenInto(pending);
  while (!pending.empty()) {
    SaveValue last = std::move(pending.back());
    pending.pop_back();
    last.TakeChildrenInto(pending);
  }
}

void SaveValue::TakeChildrenInto(List& into) {
  if (auto* list = std::get_if<List>(&data_)) {
    for (auto& item : *list) {
      // The moved-from container stays behind as an empty one, so clearing `data_` below has no
      // subtree left to walk. Scalars are not moved, as they can't nest.
      if (item.kind() == Kind::kList || item.kind() == Kind::kRecord) into.push_back(std::move(item));
    }
  } else if (auto* members = std::get_if<Members>(&data_)) {
    for (auto& [name, member] : *members) {
      if (member.kind() == Kind::kList || member.kind() == Kind::kRecord) into.push_back(std::move(member));
    }
  }
  data_ = std::monostate{};
}

void ThrowShape(std::string_view expected, const SaveValue& found) {
  throw DataError(fmt::format("expected {}, found {}", expected, found.Describe()));
}

// An integer is true when not zero. Only the exact spellings below count among texts, so "TRUE" or
// "2" throws, and so does a double.
bool SaveValue::AsBool() const {
  if (auto* b = std::get_if<bool>(&data_)) return *b;
  if (auto* i = std::get_if<int64_t>(&data_)) return *i != 0;
  if (auto* s = std::get_if<std::string>(&data_)) {
    if (*s == "True" || *s == "true" || *s == "1") return true;
    if (*s == "False" || *s == "false" || *s == "0") return false;
  }
  ThrowShape("a boolean", *this);
}

int64_t SaveValue::AsInt() const {
  if (auto* i = std::get_if<int64_t>(&data_)) return *i;
  if (auto* d = std::get_if<double>(&data_)) {
    // 3.0 reads as 3 and 3.5 throws. The bound lies just under 2^63 (about 9.223e18), which keeps
    // the cast defined; it also stops infinity, which equals its own trunc, while NaN already
    // fails the comparison.
    if (std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<int64_t>(*d);
  }
  if (auto* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&data_)) {
    if (auto parsed = ParseInt(*s)) return *parsed;
  }
  ThrowShape("an integer", *this);
}

// The game never saves a number that is not finite (it writes null for one), so one read (1e999, a text
// "nan") is damage.
double SaveValue::AsNumber() const {
  if (auto* d = std::get_if<double>(&data_)) {
    if (std::isfinite(*d)) return *d;
  } else if (auto* i = std::get_if<int64_t>(&data_)) {
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    return static_cast<double>(*i);
  } else if (auto* s = std::get_if<std::string>(&data_)) {
    if (auto parsed = ParseNumber(*s); parsed && std::isfinite(*parsed)) return *parsed;
  }
  ThrowShape("a finite number", *this);
}

std::string SaveValue::AsText() const {
  if (auto* s = std::get_if<std::string>(&data_)) return *s;
  if (auto* i = std::get_if<int64_t>(&data_)) return std::to_string(*i);
  // Differs from the JSON form, which NumberText keeps recognisable as a double: 1.0 gives "1"
  // here and "1.0" there.
  if (auto* d = std::get_if<double>(&data_)) return fmt::format("{}", *d);
  if (auto* b = std::get_if<bool>(&data_)) return *b ? "True" : "False";
  ThrowShape("a text", *this);
}

const SaveValue::List& SaveValue::AsList() const {
  if (auto* l = std::get_if<List>(&data_)) return *l;
  ThrowShape("a list", *this);
}

const SaveValue::Members& SaveValue::AsRecord() const {
  if (auto* m = std::get_if<Members>(&data_)) return *m;
  ThrowShape("a record", *this);
}

SaveValue::List& SaveValue::MutableList() {
  // A null becomes an empty list on first use, so a default-constructed value can be filled
  // directly. Any other kind is left alone and throws below.
  if (is_null()) data_ = List{};
  if (auto* l = std::get_if<List>(&data_)) return *l;
  ThrowShape("a list", *this);
}

SaveValue::Members& SaveValue::MutableRecord() {
  if (is_null()) data_ = Members{};
  if (auto* m = std::get_if<Members>(&data_)) return *m;
  ThrowShape("a record", *this);
}

// Searches circularly from the hint. Reading x, y, z in saved order finds each at the first try,
// as the hint goes 0, 1, 2, 3; a hint equal to the size wraps to 0. An absent name costs a full
// round and leaves the hint unchanged. Among repeated names, the first one met from the hint wins.
const SaveValue* SaveValue::Member(std::string_view name, size_t* hint) const {
  const auto* members = std::get_if<Members>(&data_);
  if (!members) return nullptr;
  size_t start = hint ? *hint : 0;
  size_t n = members->size();
  for (size_t k = 0; k < n; ++k) {
    size_t i = (start + k) % n;
    if ((*members)[i].first == name) {
      if (hint) *hint = i + 1;
      return &(*members)[i].second;
    }
  }
  return nullptr;
}

std::string SaveValue::Describe() const {
  switch (kind()) {
    case Kind::kNull:
      return "null";
    case Kind::kBool:
      return AsBool() ? "true" : "false";
    case Kind::kInt:
      return fmt::format("the integer {}", AsInt());
    case Kind::kNumber:
      return fmt::format("the number {}", AsNumber());
    case Kind::kText: {
      std::string text = AsText();
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return fmt::format("the text \"{}\"", text);
    }
    case Kind::kList:
      return fmt::format("a list of {}", AsList().size());
    case Kind::kRecord:
      return fmt::format("a record of {}", AsRecord().size());
  }
  return "?";
}

namespace {
// Relaxed order is enough because the count stands alone: no other data is published through it.
std::atomic<int64_t> moments_read_as_now{0};

// A moment from a save, held to the rule: one far ahead is told (`saved` is how it stood) and counted.
DateTime ReadAgainstNow(DateTime moment, std::string_view what, std::string_view saved) {
  const MomentAgainstNow read = AgainstNow(moment, WallClock::GetNow());
  if (read.far_ahead) {
    LogWarning("存档时间远在未来: {} {}, 从现在算起", what, saved);
    moments_read_as_now.fetch_add(1, std::memory_order_relaxed);
  }
  return read.moment;
}

DateTime SecondsFrom() { return DateTime::FromParts(1970, 1, 1); }
}  // namespace

MomentAgainstNow AgainstNow(DateTime moment, DateTime now) {
  // The comparison is strict: with now at 2026-01-05 10:00, a moment of 2026-01-07 10:00 still
  // stands and one a microsecond later becomes now. Moments in the past stand however old they
  // are.
  if (moment - now > kFurthestAhead) return {now, true};
  return {moment, false};
}

std::optional<DateTime> ReadSavedMoment(std::string_view text, std::string_view what) {
  auto moment = DateTime::Parse(text);
  if (!moment) return std::nullopt;
  return ReadAgainstNow(*moment, what, text);
}

int64_t MomentsReadAsNow() { return moments_read_as_now.load(std::memory_order_relaxed); }

int64_t SavedSeconds::Of(DateTime moment) { return (moment - SecondsFrom()).Micros() / TimeSpan::kSecond; }

void SaveCodec<SavedSeconds>::From(const SaveValue& v, SavedSeconds& out) {
  const int64_t seconds = v.AsInt();
  // As a DateTime, within the calendar's years: a number past the last of them is far ahead of any clock,
  // one before the first far behind, and no count of microseconds runs past 64 bits on the way.
  const int64_t first = SavedSeconds::Of(DateTime::FromParts(1, 1, 1));
  const int64_t last = SavedSeconds::Of(DateTime::FromParts(9999, 12, 31, 23, 59, 59));
  const DateTime moment =
      SecondsFrom() + TimeSpan::FromMicros(std::clamp(seconds, first, last) * TimeSpan::kSecond);
  const DateTime read = ReadAgainstNow(moment, "seconds", std::to_string(seconds));
  // The clamped moment serves only for the comparison. A number that stands is returned as saved,
  // even one below `first`, while 10^15 is clamped to `last`, found far ahead and replaced by
  // now's seconds.
  out.seconds = read == moment ? seconds : SavedSeconds::Of(read);
}

bool ReadSavedMomentsIn(std::string& text) {
  // The shortest moment is a date alone, "2026-01-05".
  constexpr size_t kShortest = 10;
  if (text.size() < kShortest) return false;
  std::string read;
  size_t copied = 0;  // text before this is in `read`
  for (size_t begin = 0; begin <= text.size();) {
    size_t end = text.find_first_of("+|", begin);
    if (end == std::string::npos) end = text.size();
    const std::string_view part = std::string_view(text).substr(begin, end - begin);
    if (part.size() >= kShortest) {
      // ReadSavedMoment returns a moment either way, so a move of the counter is the sign that
      // this part was replaced.
      const int64_t before = MomentsReadAsNow();
      auto moment = ReadSavedMoment(part);
      if (moment && MomentsReadAsNow() != before) {
        // Copies what lies between the last replacement and this one, separators included. For
        // "3+2999-01-05 10:00:00|7" this appends "3+", then now's text; `copied` becomes 21, and
        // the "|7" follows after the loop.
        read.append(text, copied, begin - copied);
        read += moment->ToString();
        copied = end;
      }
    }
    begin = end + 1;
  }
  // Zero means nothing was replaced, since a replaced part ends at 10 or later. The text is then
  // left untouched.
  if (copied == 0) return false;
  read.append(text, copied);
  text = std::move(read);
  return true;
}

// Goes through the key reader so that a DateTime follows the same rule, and fails with the same
// error, as a value and as a dictionary key.
void SaveCodec<DateTime>::From(const SaveValue& v, DateTime& out) {
  out = SaveKey<DateTime>::From(v.AsText());
}

DateTime SaveKey<DateTime>::From(std::string_view text) {
  auto parsed = ReadSavedMoment(text);
  if (!parsed) throw DataError(fmt::format("expected a date and time, found the text \"{}\"", text));
  return *parsed;
}

// The keys that stand are gathered before the first Read, because one saved later in the
// dictionary may already hold the microsecond a replaced key would take. Sorting is what Read's
// binary search relies on.
SaveKeyReader<DateTime>::SaveKeyReader(const SaveValue::Members& members) {
  const DateTime now = WallClock::GetNow();
  for (const auto& [key, value] : members) {
    auto moment = DateTime::Parse(key);
    if (moment && !AgainstNow(*moment, now).far_ahead) taken_.push_back(*moment);
  }
  std::sort(taken_.begin(), taken_.end());
}

DateTime SaveKeyReader<DateTime>::Read(std::string_view text) {
  const int64_t before = MomentsReadAsNow();
  const DateTime read = SaveKey<DateTime>::From(text);
  if (MomentsReadAsNow() == before) return read;
  // Parsing again recovers the moment as saved, which `read` no longer holds. It can't be empty,
  // as From has already thrown for a text that doesn't parse.
  const DateTime saved = *DateTime::Parse(text);
  if (auto given = given_.find(saved); given != given_.end()) return given->second;
  // Starts at now, or just past the last key given if the clock hasn't got beyond it. If now is T
  // and T is a taken key, two different far moments become T+1 and T+2 microseconds, provided
  // those are free and the clock still reads T.
  DateTime at = next_ ? std::max(*next_, read) : read;
  while (std::binary_search(taken_.begin(), taken_.end(), at)) at = at + TimeSpan::FromMicros(1);
  next_ = at + TimeSpan::FromMicros(1);
  given_.emplace(saved, at);
  return at;
}

// The caller passes the limits of its key type, so its cast afterwards loses nothing: "300" for an
// unsigned 8-bit key throws instead of wrapping to 44.
int64_t ParseSaveIntKey(std::string_view text, int64_t least, int64_t most) {
  auto parsed = ParseInt(text);
  if (!parsed) throw DataError(fmt::format("expected an integer key, found \"{}\"", text));
  if (*parsed < least || *parsed > most)
    throw DataError(fmt::format("expected an integer key its field holds, found \"{}\"", text));
  return *parsed;
}

SaveValue SaveCodec<glm::vec2>::To(const glm::vec2& p) {
  // ToSave on a float goes through its shortest decimal, so 0.1f is stored as 0.1 and not as
  // 0.10000000149011612.
  return SaveValue::MakeRecord({{"x", ToSave(p.x)}, {"y", ToSave(p.y)}});
}
void SaveCodec<glm::vec2>::From(const SaveValue& v, glm::vec2& out) {
  size_t hint = 0;
  const SaveValue* x = v.Member("x", &hint);
  const SaveValue* y = v.Member("y", &hint);
  // Member gives nullptr for a value that is no record, so this covers both a wrong kind and a
  // missing coordinate. Extra members are ignored.
  if (!x || !y) ThrowShape("a 2-vector", v);
  out = {static_cast<float>(x->AsNumber()), static_cast<float>(y->AsNumber())};
}

SaveValue SaveCodec<glm::vec3>::To(const glm::vec3& p) {
  return SaveValue::MakeRecord({{"x", ToSave(p.x)}, {"y", ToSave(p.y)}, {"z", ToSave(p.z)}});
}
void SaveCodec<glm::vec3>::From(const SaveValue& v, glm::vec3& out) {
  size_t hint = 0;
  const SaveValue* x = v.Member("x", &hint);
  const SaveValue* y = v.Member("y", &hint);
  const SaveValue* z = v.Member("z", &hint);
  if (!x || !y || !z) ThrowShape("a 3-vector", v);
  // All three coordinates are read before `out` is assigned, so a throw leaves the caller's vector
  // as it was.
  out = {static_cast<float>(x->AsNumber()), static_cast<float>(y->AsNumber()),
         static_cast<float>(z->AsNumber())};
}

std::string SaveValueToJson(const SaveValue& value, bool pretty) {
  std::string out;
  Append(out, value, pretty);
  return out;
}

SaveValue SaveValueFromJson(std::string_view json) {
  TreeBuilder builder;
  bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &builder);
  // TooDeep and parse_error both leave their reason in `error`. Text after the end of the document
  // fails too, because sax_parse is strict by default.
  if (!ok) throw DataError(builder.error.empty() ? std::string("not JSON") : builder.error);
  // The move is needed: `root` is a member of a local, not a local itself, so returning it plainly
  // would copy the whole tree.
  return std::move(builder.root);
}

std::optional<std::string> ReadSaveText(const std::string& path, size_t most, std::string* problem) {
  // Only a file: a pipe under a save's name would hold the start for ever (it is no file, below).
  return ReadWholeFile<std::string>(path, {.most = most, .only_files = true, .limit_name = "a save file"},
                                    problem);
}

}  // namespace ss
