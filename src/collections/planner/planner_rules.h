// The planner journal's rules without its screens: a page's day, the stickers and what they count for,
// the day's moods from the ice creams made, and keeping at most seven pages.
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/models/goal_events.h"

namespace ss {

class DataMgr;

namespace planner {

inline constexpr std::string_view kNothingPlanned = "还没有制作日程";
inline constexpr std::string_view kNoHistory = "没有历史记录";
inline constexpr std::string_view kFirstPage = "这是第一条记录";
inline constexpr std::string_view kLastPage = "已经是最后一条记录";
inline constexpr std::string_view kNoSticker = "还没有选择标签";
inline constexpr std::string_view kStickerFolder = "UI/UIRes/FirstOrderInterface/Schedule/biaoqian/";
inline constexpr std::string_view kMoodFolder = "UI/UIRes/FirstOrderInterface/Schedule/zi/";
inline constexpr int kCategories = 5;
inline constexpr std::array<int, kCategories> kCategorySizes = {11, 10, 10, 7, 8};
inline constexpr int kMaxPages = 7;
inline constexpr int kRows = 4, kColumns = 3;

// Slot number (row digit, column digit) -> sticker path, in the order the slots were first filled.
using Page = tsl::ordered_map<int, std::string>;
// Flavour id -> scoops, in the order first counted.
using Moods = tsl::ordered_map<int, int>;

// A page belongs to its calendar date, stamped 04:00, so one page a day before and after 04:00.
DateTime PageDay(DateTime now);
std::string StickerPath(int category, int index);
// The number a sticker path ends in ("111" for the eleventh of category 1); 0 for another path.
int StickerNumber(std::string_view path);
// Its leading digit.
int StickerCategory(int number);
// What a sticker stands for, as the first tier of its achievement line names it, so that the chooser's card
// and the achievement screen say the same; empty for a number that is no sticker.
std::string StickerName(int number);

// The achievement events a saved page sends, in order: each category placed three times or more, each
// sticker's own event and its category's (once per sticker, however many slots it fills), then the
// planner's own event last.
std::vector<AchieveEvent> PageEvents(const Page& page);

// Scoops of each flavour in the ice creams made on `now`'s calendar date.
Moods TodayMoods(const DataMgr& data, DateTime now, bool* any_today = nullptr);
// The mood items in their order: the flavour and the label picture (empty: the template's own); with no
// ice cream today, one "hbtlj" item with no flavour (0).
struct MoodItem {
  int flavour = 0;
  std::string label;
};
std::vector<MoodItem> MoodItems(const Moods& moods, bool any_today);

// Saves today's page: answers false with nothing saved for an empty page. The first save of a day sends
// the page's achievement events; a new day beyond seven pages drops the oldest, a day saved again keeps
// its place. Writes the pages and the planner's day.
bool SavePage(DataMgr& data, const Page& page, const std::vector<int>& clothes, const Moods& moods,
              DateTime now);
// The saved outfit's cloth ids, from the clothes save's worn text.
std::vector<int> SavedOutfit();

}  // namespace planner
}  // namespace ss
