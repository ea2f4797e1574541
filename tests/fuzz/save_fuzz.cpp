// Save files: any bytes parse into a saved value or are refused, and a value that parses is written back as
// JSON that reads as the same value again. What parses is also read as the kinds of value the game keeps,
// which either load or are refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/save/save_value.h"
#include "readers.h"

namespace {

struct Slot {
  int Id = 0;
  std::string name;
  std::optional<std::string> note;
  glm::vec2 at{};
  template <class V>
  void Fields(V& v) {
    v("Id", Id), v("name", name), v("note", note), v("at", at);
  }
};

enum class Work { kIdle = 0, kWorking = 1 };

struct Kept {
  std::string money;
  tsl::ordered_map<int, bool> guide;
  int64_t level = 0;
  uint16_t rank = 0;
  std::vector<float> tips;
  ss::DateTime when;
  Work work = Work::kIdle;
  tsl::ordered_map<ss::DateTime, int> log;
  std::shared_ptr<Slot> slot;
  tsl::ordered_map<std::string, std::vector<Slot>> shelves;
  template <class V>
  void Fields(V& v) {
    v("money", money), v("guide", guide), v("level", level), v("rank", rank), v("tips", tips),
        v("when", when);
    v("work", work), v("log", log), v("slot", slot), v("shelves", shelves);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ss::fuzz::Refused([&] {
    ss::SaveValue value = ss::SaveValueFromJson(text);
    std::string once = ss::SaveValueToJson(value);
    std::string twice = ss::SaveValueToJson(ss::SaveValueFromJson(once));
    if (once != twice) std::abort();
    ss::fuzz::Refused([&] {
      // No moment that loads lies far ahead of the clock: one that did reads as now.
      const Kept kept = ss::FromSave<Kept>(value);
      const ss::DateTime now = ss::WallClock::GetNow();
      if (ss::AgainstNow(kept.when, now).far_ahead) std::abort();
      for (const auto& [moment, n] : kept.log)
        if (ss::AgainstNow(moment, now).far_ahead) std::abort();
    });
    ss::fuzz::Refused([&] { ss::FromSave<std::vector<Slot>>(value); });
    ss::fuzz::Refused([&] {
      // No moment in whole seconds that loads lies far ahead of the clock, and one within reads as it was
      // saved (the clock runs on while it reads: within is against the clock before, ahead the clock after).
      const auto furthest = [] { return ss::SavedSeconds::Of(ss::WallClock::GetNow() + ss::kFurthestAhead); };
      const int64_t within = furthest();
      const auto stamps = ss::FromSave<std::vector<ss::SavedSeconds>>(value);
      const int64_t ahead = furthest();
      const auto& saved = value.AsList();
      for (size_t i = 0; i < stamps.size(); ++i) {
        if (stamps[i].seconds > ahead) std::abort();
        if (saved[i].AsInt() <= within && stamps[i].seconds != saved[i].AsInt()) std::abort();
      }
    });
    ss::fuzz::Refused([&] {
      // Keys of distinct moments stay distinct, however far ahead: no entry is lost.
      const auto by_time = ss::FromSave<tsl::ordered_map<ss::DateTime, int>>(value);
      std::set<ss::DateTime> moments;
      for (const auto& [key, item] : value.AsRecord()) moments.insert(*ss::DateTime::Parse(key));
      if (moments.size() != by_time.size()) std::abort();
    });
    ss::fuzz::Refused([&] {
      // No text that loads holds a moment far ahead, alone or as a part between "+" and "|".
      const auto texts = ss::FromSave<std::vector<std::string>>(value);
      const ss::DateTime now = ss::WallClock::GetNow();
      for (const std::string& text : texts) {
        for (size_t begin = 0; begin <= text.size();) {
          size_t end = std::min(text.find_first_of("+|", begin), text.size());
          auto moment = ss::DateTime::Parse(std::string_view(text).substr(begin, end - begin));
          if (moment && ss::AgainstNow(*moment, now).far_ahead) std::abort();
          begin = end + 1;
        }
      }
    });
  });
  return 0;
}
