/*
 * Decides what a gift does to a guest's favour and which home rooms are taken, working on the
 * DataMgr records and saving after each change. GiveGift passes its refusals first, then spends
 * the gift, then rates it against the guest's liked and disliked lists, so a refused gift changes
 * nothing. MoveIntoHome and LeaveHome are a pair: a free room is a key with a null guest, and both
 * keep the key in place.
 */
#include "guests/presents/favour_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "framework/events/event_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/records/fav_items_data.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

// Empty parts are kept: "3::5" gives three parts and an empty text gives one empty part, so the
// result has at least one.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.emplace_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// Reads the leading digits; a text that starts with something else gives 0.
int ParseId(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Turns on flag `index` (0 or 1) of a "0|0" text.
void SetFlag(std::string& flags, size_t index) {
  std::vector<std::string> parts = Split(flags, '|');
  // A single flag such as "1" gains a "0" and parts past the second are dropped, so both reads
  // below stay in range.
  parts.resize(2, "0");
  // A flag that is already on leaves the text as it was, and Discover then reports no change.
  if (parts[index] != "0") return;
  parts[index] = "1";
  flags = parts[0] + "|" + parts[1];
}

// Flags the gift when it is one of the first two of the list; whether a flag changed.
bool Discover(const std::vector<std::string>& list, int gift_id, std::string& flags) {
  std::string before = flags;
  for (size_t i = 0; i < std::min<size_t>(2, list.size()); ++i) {
    if (ParseId(list[i]) == gift_id) SetFlag(flags, i);
  }
  return flags != before;
}

}  // namespace

bool LastLevelTalked(const GuestLevelData& level) { return level.favor == 0 && level.is_talk_done >= 2; }

int64_t HomeStamp() { return HallFurnitureModel::HomeSeconds(WallClock::GetNow()); }

bool GiftAllowed(const DataMgr& data) {
  if (!data.guideModel) return true;
  if (data.guideModel->guide_data.special_guest_guide) return true;
  return data.guideModel->stage == kGuideGiftStage && data.guideModel->index == kGuideGiftStep;
}

Gift GiveGift(DataMgr& data, GuestsData& guest, int gift_id) {
  Gift gift;
  // The default result is kGuideWaits, so nothing has to be set here.
  if (!GiftAllowed(data)) return gift;
  auto& level = guest.level_data;
  if (!level) {
    gift.result = GiftResult::kNoLevel;
    return gift;
  }
  // A level with no favour to fill counts as full from the start, since 0 >= 0.
  if (level->cur_favor >= level->favor) {
    gift.result = GiftResult::kFull;
    gift.toast = LastLevelTalked(*level) ? kFavourFullText : kFavourFullLaterText;
    return gift;
  }
  auto owned = data.FavItemsInfo.find(gift_id);
  // An empty stock gives the same result as a waiting guide, with no toast, so the caller cannot
  // tell the two apart.
  if (owned == data.FavItemsInfo.end() || !owned->second || owned->second->num < 1) {
    gift.result = GiftResult::kGuideWaits;
    return gift;
  }
  owned->second->num -= 1;
  // The spent gift is saved before the favour is worked out; the favour gets its own save below.
  data.SaveFavItemsData();
  EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Give_Present)), 1);
  EventMgr::Instance().Emit(std::string(EventName(DailyTaskEvent::GUEST_GIFT)), 1);

  auto row = GameConfigDB::GetConfigData<GuestDataEntity>(std::to_string(guest.ID));
  std::vector<std::string> liked = Split(row->like_present, ':');
  std::vector<std::string> disliked = Split(row->unlike_present, ':');
  std::string id_text = std::to_string(gift_id);
  // Ids are compared as text, so "07" in the table would not match gift 7. A gift in both lists
  // counts as liked.
  if (std::find(liked.begin(), liked.end(), id_text) != liked.end()) {
    level->cur_favor += kLikedFavour;
    gift.kind = PresentTalkType::Like;
    // A liked gift in third place still earns its 10 points but uncovers no flag.
    Discover(liked, gift_id, guest.like_present);
  } else if (std::find(disliked.begin(), disliked.end(), id_text) != disliked.end()) {
    level->cur_favor += kDislikedFavour;
    gift.kind = PresentTalkType::UnLike;
    Discover(disliked, gift_id, guest.unlike_present);
  } else {
    level->cur_favor += kOtherFavour;
  }
  // Points above the level's need are dropped: 145 of 150 plus 10 ends at 150.
  level->cur_favor = std::min(level->cur_favor, level->favor);
  data.SaveGuestData();
  gift.result = GiftResult::kGiven;
  return gift;
}

FavourBar FavourBarOf(const GuestsData& guest) {
  FavourBar bar;
  const auto& level = guest.level_data;
  if (!level) return bar;
  // From 300 on the bar is full whatever the current level asks.
  if (level->cur_favor >= kFavourScaleTop) return {1, "好感度已满"};
  // 150 of 200 fills 0.75. A level that asks nothing shows a full bar, which also avoids dividing
  // by zero.
  bar.fill = level->favor > 0 ? static_cast<float>(level->cur_favor) / static_cast<float>(level->favor) : 1;
  bar.label = fmt::format("{}/{}", level->cur_favor, level->favor);
  return bar;
}

bool MoveIntoHome(DataMgr& data, GuestsData& guest, int room) {
  if (!data.hallFurnitureModel) return false;
  HallFurnitureModel& home = *data.hallFurnitureModel;
  auto entry = home.hoom_guest_info.find(room);
  // A missing key is refused like a taken room, so the writes below never add a room.
  if (entry == home.hoom_guest_info.end() || entry->second) return false;
  auto shared = data.GuestsInfo.find(guest.ID);
  // The room shares the record in GuestsInfo, so later favour changes reach it too; a guest not
  // listed there is stored as a copy.
  home.hoom_guest_info[room] =
      shared != data.GuestsInfo.end() ? shared->second : std::make_shared<GuestsData>(guest);
  home.hoom_guest_time[room] = HomeStamp();
  data.SaveHoomGuestData();
  return true;
}

bool LeaveHome(DataMgr& data, int room) {
  if (!data.hallFurnitureModel) return false;
  HallFurnitureModel& home = *data.hallFurnitureModel;
  auto entry = home.hoom_guest_info.find(room);
  if (entry == home.hoom_guest_info.end() || !entry->second) return false;
  // The key stays with a null guest, which is what MoveIntoHome looks for in a free room.
  home.hoom_guest_info[room] = nullptr;
  home.hoom_guest_time[room] = 0;
  data.SaveHoomGuestData();
  return true;
}

}  // namespace ss
