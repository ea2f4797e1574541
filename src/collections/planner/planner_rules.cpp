/*
 * Turns a page of slots and sticker paths into achievement events, tallies a day's ice creams into
 * moods and their label pictures, and stores the page. The number at the end of a sticker path is
 * the shared key: its leading digit gives the category, and the whole number is looked up in
 * `kStickers`. `SavePage` joins the parts, since it sends what `PageEvents` lists on a date's
 * first save and then puts the page into `PlanesInfo` under the `PageDay` stamp. `TodayMoods` has
 * to run before `MoodItems`, which needs both its counts and its flag.
 */
#include "collections/planner/planner_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "framework/events/event_mgr.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/clothes_model.h"
#include "state/records/achieve_data_entity.h"
#include "state/records/ice_history_data.h"
#include "state/records/plane_data.h"
#include "state/saves.h"
#include "state/util/texts.h"

namespace ss::planner {
namespace {

constexpr int kPageHour = 4;
// Counts filled slots, not different stickers: one sticker in three slots is enough.
constexpr int kEnoughOfOne = 3;
// An achievement tier's id is its line's event times 1000 plus the tier, the first being 1.
constexpr int kTierBase = 1000, kFirstTier = 1;
constexpr std::string_view kPlannerDayKey = "time";

using E = AchieveEvent;
struct Category {
  E event, three_or_more;
};
constexpr std::array<Category, kCategories> kCategoryEvents = {{{E::Eat, E::YiRiSanCan},
                                                                {E::Sports, E::High_Sports},
                                                                {E::Xiuxi, E::High_XiuXi},
                                                                {E::LvXing, E::High_LvXing},
                                                                {E::GongXue, E::High_GongXue}}};
struct Sticker {
  int number;
  E event;
};
// In the order their events are sent.
constexpr Sticker kStickers[] = {
    {11, E::DongNanYaCan},    {12, E::RiHanLiao},    {13, E::BianLiDian}, {14, E::XiBeiFeng},
    {15, E::JiaChangCai},     {16, E::XiaoChi},      {17, E::MiFan},      {18, E::BaoZI},
    {19, E::XiCan},           {110, E::ZhongCan},    {111, E::MianTiao},  {21, E::JiRou},
    {22, E::Video_Physical},  {23, E::GuangChangWu}, {24, E::Walk},       {25, E::Swim},
    {26, E::Popping},         {27, E::Ball},         {28, E::TiaoSheng},  {29, E::PaoBu},
    {210, E::KanRenDuanLian}, {31, E::ManZhan},      {32, E::DongMan},    {33, E::XiaoShuo},
    {34, E::ZhuiJu},          {35, E::ZhuoYou},      {36, E::Party},      {37, E::Sleep},
    {38, E::Walking},         {39, E::Shopping},     {310, E::YouXi},     {41, E::DaChiTeChi},
    {42, E::MingShengGuJI},   {43, E::HaiWaiLvXing}, {44, E::YouLeYuan},  {45, E::Youhu},
    {46, E::PaShan},          {47, E::ZhuanYou},     {51, E::GongZuo},    {52, E::YuYan},
    {53, E::KaoShi},          {54, E::XiShouJian},   {55, E::XieZuoYe},   {56, E::ChuChai},
    {57, E::JiaBan},          {58, E::MoYU}};

}  // namespace

// 01:30 on the 5th gives 04:00 on the 5th, a stamp later than `now` itself. Times on one date
// share one stamp, which lets it serve as a map key.
DateTime PageDay(DateTime now) { return now.Date().AddHours(kPageHour); }

std::string StickerPath(int category, int index) {
  // The index is not padded: category 1, index 10 ends in "1/110", the number `kStickers` lists
  // after 19.
  return fmt::format("{}{}/{}{}", kStickerFolder, category, category, index);
}

int StickerNumber(std::string_view path) {
  const size_t slash = path.rfind('/');
  return ParseIntOr(slash == std::string_view::npos ? path : path.substr(slash + 1), 0);
}

// Drops digits from the right: 110 becomes 11, then 1. A 0 from an unreadable path stays 0, which
// `PageEvents` leaves out of its category counts.
int StickerCategory(int number) {
  while (number >= 10) number /= 10;
  return number;
}

std::string StickerName(int number) {
  const auto sticker = std::ranges::find(kStickers, number, &Sticker::number);
  if (sticker == std::end(kStickers)) return {};
  // The result is dereferenced at once, so each event in `kStickers` needs a first-tier record. An
  // event of value 12 would look up "12001".
  return GameConfigDB::GetConfigData<AchieveDataEntity>(
             fmt::format("{}", static_cast<int>(sticker->event) * kTierBase + kFirstTier))
      ->name;
}

std::vector<AchieveEvent> PageEvents(const Page& page) {
  // One place more than there are categories, so that a category indexes it directly; place 0
  // stays unused.
  std::array<int, kCategories + 1> per_category{};
  std::set<int> numbers;
  for (const auto& [slot, path] : page) {
    const int number = StickerNumber(path);
    numbers.insert(number);
    const int category = StickerCategory(number);
    if (category >= 1 && category <= kCategories) ++per_category[category];
  }
  std::vector<AchieveEvent> events;
  for (int category = 1; category <= kCategories; ++category) {
    if (per_category[category] >= kEnoughOfOne) events.push_back(kCategoryEvents[category - 1].three_or_more);
  }
  // Walks the table, not the page, so the order of events doesn't depend on how the slots were
  // filled. Stickers 11, 11 and 12 give YiRiSanCan, then DongNanYaCan and Eat, then RiHanLiao and
  // Eat, then PlaneTable.
  for (const Sticker& sticker : kStickers) {
    if (!numbers.contains(sticker.number)) continue;
    events.push_back(sticker.event);
    events.push_back(kCategoryEvents[StickerCategory(sticker.number) - 1].event);
  }
  events.push_back(E::PlaneTable);
  return events;
}

Moods TodayMoods(const DataMgr& data, DateTime now, bool* any_today) {
  Moods moods;
  bool any = false;
  for (const auto& [time, ice] : data.IceHistoryInfo) {
    if (!ice || time.Date() != now.Date()) continue;
    // Set even when the ice cream holds no flavour; `MoodItems` then answers an empty list, not
    // the "hbtlj" item.
    any = true;
    for (int flavour : {ice->iceKey01, ice->iceKey02, ice->iceKey03}) {
      // -1 is a place without a flavour. Keys 5, 5, -1 add two to flavour 5.
      if (flavour != -1) ++moods[flavour];
    }
  }
  if (any_today) *any_today = any;
  return moods;
}

std::vector<MoodItem> MoodItems(const Moods& moods, bool any_today) {
  if (!any_today) return std::vector<MoodItem>{MoodItem{0, fmt::format("{}hbtlj", kMoodFolder)}};
  std::vector<MoodItem> items;
  // The label and the place depend on there being exactly two flavours. With A once and B twice, A
  // goes in first as "hyd", then B is inserted before it as "fc", giving B, A. With both once, B
  // lands at place 1 and the order stays. Counts above three get no label and are appended.
  const bool two = moods.size() == 2;
  for (const auto& [flavour, count] : moods) {
    MoodItem item{flavour, {}};
    size_t place = items.size();
    if (count == 1) {
      item.label = fmt::format("{}{}", kMoodFolder, two ? "hyd" : "yyd");
      // Of two flavours, one eaten once stands second.
      if (two) place = std::min<size_t>(1, items.size());
    } else if (count == 2) {
      item.label = fmt::format("{}fc", kMoodFolder);
      place = 0;
    } else if (count == 3) {
      item.label = fmt::format("{}cjwd", kMoodFolder);
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), item);
  }
  return items;
}

bool SavePage(DataMgr& data, const Page& page, const std::vector<int>& clothes, const Moods& moods,
              DateTime now) {
  if (page.empty()) return false;
  const DateTime day = PageDay(now);
  AchieveModel& achievements = *data.achieveModel;
  // The date is recorded and stored before the events go out, so a later save on the same date
  // changes the page but sends nothing more.
  if (now.Date() != achievements.record_planetable_time.Date()) {
    achievements.record_planetable_time = now.Date();
    StoreSaved(AchieveModel::kSaveFile, kPlannerDayKey, achievements.record_planetable_time);
    for (AchieveEvent event : PageEvents(page)) EventMgr::Instance().Emit(std::string(EventName(event)), 1);
  }
  auto saved = std::make_shared<PlaneData>();
  saved->time = day;
  for (const auto& [slot, path] : page) saved->plane_data.push_back(fmt::format("{}+{}", slot, path));
  saved->cloth_data = clothes;
  for (const auto& [flavour, count] : moods) saved->ice_data[flavour] = count;
  auto same_day = data.PlanesInfo.find(day);
  if (same_day != data.PlanesInfo.end()) {
    // Replacing the value, without erasing and inserting, keeps the page's position in the
    // history.
    same_day.value() = saved;
  } else {
    // Only a new day makes room: saving today again never loses a stored day.
    while (static_cast<int>(data.PlanesInfo.size()) >= kMaxPages)
      data.PlanesInfo.erase(data.PlanesInfo.begin());
    // At most six pages are left by now, so the map ends with seven or fewer.
    data.PlanesInfo.insert({day, saved});
  }
  data.SavePlaneData();
  return true;
}

std::vector<int> SavedOutfit() {
  std::string worn;
  // Reads the save file and not the outfit in memory, so pieces tried on but not saved don't
  // count.
  LoadSaved(save_files::kCloth, ClothesModel::kClothUseKey, worn);
  std::vector<int> ids;
  for (const std::string& part : Split(worn, '|')) {
    // Takes the text before "+", or the whole part if there is none: "101+x|205+y" gives 101 and
    // 205. Parts that don't parse are skipped.
    if (auto id = ParseInt(part.substr(0, part.find('+')))) ids.push_back(*id);
  }
  return ids;
}

}  // namespace ss::planner
