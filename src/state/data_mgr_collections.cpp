// The collections the hub keeps itself: the furniture backpack, the presents, the pancake stall's stamina,
// the planner days, the home guests and the photo wall's picture.
#include <algorithm>
#include <array>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"

#include "state/models/hall_furniture_model.h"
#include "state/records/furniture_data_entity.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/dicts.h"
#include "state/util/photos.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kFurnitureOwnerKey = "furniture_owner";
constexpr std::string_view kPlaneKey = "plane";
constexpr std::string_view kGuestLevelKey = "guestlevel";
constexpr std::string_view kGuestKey = "guest";
constexpr std::string_view kHoomGuestInfoKey = "hoom_guest_info";
constexpr std::string_view kHoomGuestTimeKey = "hoom_guest_time";
constexpr std::string_view kHoomMailInfoKey = "hoom_mail_info";
constexpr std::string_view kNoSuitReward = "0:0:0:0";
// The suits a new player starts with: the restaurant's and the home's.
constexpr std::array<std::string_view, 2> kStarterSuits = {"初始小木屋", "木制小屋"};
// The presents a new player starts with, one each.
constexpr std::array<int, 5> kStarterPresents = {1001001, 1001002, 1001003, 1001004, 1001005};

}  // namespace

// ---- The furniture backpack

void DataMgr::InitOwnFurniture() {
  if (LoadBackpack()) return;
  FurnituresInfo.clear();
  for (const auto& row : ConfigRows<FurnitureDataEntity>()) {
    if (std::find(kStarterSuits.begin(), kStarterSuits.end(), row->suit_name) == kStarterSuits.end())
      continue;
    for (int i = 0; i < row->need_num; ++i) AddFurnituresInfoMessage(row->Id);
  }
  SaveFurnitureData();
}

void DataMgr::AddFurnituresInfoMessage(int kind_id) {
  const auto row = ConfigRow<FurnitureDataEntity>(kind_id);

  std::string reward(kNoSuitReward);
  for (const auto& [kind, pieces] : FurnituresInfo) {
    if (!pieces.empty() && pieces.front()->suit_id == row->suit_id) {
      reward = pieces.front()->reward;
      break;
    }
  }

  auto piece = std::make_shared<FurnitureData>();
  piece->ID = row->Id;
  piece->map_id = row->map_id;
  piece->name = row->name;
  piece->type = row->type;
  piece->desc = row->desc;
  piece->img_path = row->img_path;
  piece->level = row->level;
  piece->price = row->price;
  piece->reward = reward;
  piece->suit_desc = row->suit_desc;
  piece->suit_img = row->suit_img;
  piece->suit_id = row->suit_id;
  piece->suit_name = row->suit_name;
  piece->suit_num = row->suit_num;
  if (auto cell = ParseIntPair(row->furniture)) {
    piece->pos = {static_cast<float>(cell->first), static_cast<float>(cell->second)};
  }
  piece->outorin = row->outorin;
  piece->ispresent = row->ispresent;
  piece->isqyg = row->isqyg;
  piece->isjhb = row->isjhb;
  piece->isjl = row->isjl;
  piece->issilver = row->issilver;
  piece->room = row->room;
  piece->face = row->face;
  piece->need_num = row->need_num;
  piece->islimit = row->islimit;
  piece->isuse = 0;
  piece->is_zero = false;

  auto& pieces = FurnituresInfo[kind_id];
  if (pieces.size() == 1 && pieces.front()->is_zero) {
    // The placeholder of a fully placed kind becomes a real piece again.
    pieces.front()->is_zero = false;
  } else {
    pieces.push_back(std::move(piece));
  }
  LogDebug("初始化家具 {} face {} count is {}", row->name, row->face, pieces.size());
}

void DataMgr::SaveFurnitureData() { StoreSaved(save_files::kFurniture, kFurnitureOwnerKey, FurnituresInfo); }

bool DataMgr::LoadBackpack() {
  if (!LoadSavedEach(save_files::kFurniture, kFurnitureOwnerKey, FurnituresInfo)) return false;
  // A damaged piece is nothing: it leaves its list; a kind keeps its list all the same.
  for (auto it = FurnituresInfo.begin(); it != FurnituresInfo.end(); ++it) std::erase(it.value(), nullptr);
  return true;
}

void DataMgr::LoadHallFurniture() {
  LoadBackpack();
  if (hallFurnitureModel) hallFurnitureModel->LoadLayouts(true, false);
}

void DataMgr::LoadHoomHallFurniture() {
  LoadBackpack();
  if (hallFurnitureModel) hallFurnitureModel->LoadLayouts(false, true);
}

// ---- Presents

void DataMgr::GetFavItemsData() {
  if (LoadSavedEach(kDefaultSave, kFavKey, FavItemsInfo)) {
    DropNullRecords(FavItemsInfo);
    return;
  }
  FavItemsInfo.clear();
  for (int id : kStarterPresents) AddFavInfoMessage(id, 1);
  SaveFavItemsData();
}

void DataMgr::AddFavInfoMessage(int item_id, int n) {
  if (auto it = FavItemsInfo.find(item_id); it != FavItemsInfo.end() && it->second) {
    it.value()->num += n;
    return;
  }
  auto item = OwnedCopy(*ConfigRow<FavItemsData>(item_id));
  item->num = n;
  FavItemsInfo[item_id] = std::move(item);
}

void DataMgr::SaveFavItemsData() { StoreSaved(kDefaultSave, kFavKey, FavItemsInfo); }

// ---- The pancake stall's stamina

void DataMgr::GetCopyGameData() {
  std::string text;
  LoadSaved(kDefaultSave, kCopyGameKey, text);
  if (text.empty()) return;
  size_t plus = text.find('+');
  copy_Game_Physical = ParseIntOr(text.substr(0, plus), kCopyGamePhysical);
  copy_game_time = plus == std::string::npos ? std::string() : text.substr(plus + 1);
}

void DataMgr::SaveCopyGameData() {
  StoreSaved(kDefaultSave, kCopyGameKey, std::to_string(copy_Game_Physical) + "+" + copy_game_time);
}

// ---- Planner days

void DataMgr::GetPlaneData() {
  if (!Saves().FileExists(save_files::kPlane)) {
    LogInfo("计划表没有数据");
    return;
  }
  LoadSavedEach(save_files::kPlane, kPlaneKey, PlanesInfo);
  DropNullRecords(PlanesInfo);
}

void DataMgr::SavePlaneData() {
  if (PlanesInfo.empty()) return;
  StoreSaved(save_files::kPlane, kPlaneKey, PlanesInfo);
}

// ---- Guests

void DataMgr::SaveGuestData() {
  StoreSaved(save_files::kGuestLevel, kGuestLevelKey, GuestsLevelInfo);
  StoreSaved(save_files::kGuest, kGuestKey, GuestsInfo);
}

void DataMgr::InitHoomGuest() {
  HallFurnitureModel& hall = *hallFurnitureModel;
  if (Saves().FileExists(save_files::kGuestHoom)) {
    LoadSavedEach(save_files::kGuestHoom, kHoomGuestInfoKey, hall.hoom_guest_info);
    // The rooms' stamps are moments in whole seconds: read as such, one far ahead counts from now, or the
    // resident would gain no favour until then.
    Dict<int, SavedSeconds> stamps;
    for (auto it = hall.hoom_guest_time.begin(); it != hall.hoom_guest_time.end(); ++it)
      stamps[it->first] = {it->second};
    if (LoadSavedEach(save_files::kGuestHoom, kHoomGuestTimeKey, stamps)) {
      hall.hoom_guest_time.clear();
      for (auto it = stamps.begin(); it != stamps.end(); ++it)
        hall.hoom_guest_time[it->first] = it->second.seconds;
    }
    LoadSavedEach(save_files::kGuestHoom, kHoomMailInfoKey, hall.hoom_mail_info);
  }
  // Every slot is present, empty when nothing was saved for it: the home and the mailbox read all three.
  for (int slot : HallFurnitureModel::kHoomSlots) {
    if (!hall.hoom_guest_info.contains(slot)) hall.hoom_guest_info[slot] = nullptr;
    if (!hall.hoom_guest_time.contains(slot)) hall.hoom_guest_time[slot] = HallFurnitureModel::kEmptySlotTime;
    if (!hall.hoom_mail_info.contains(slot)) hall.hoom_mail_info[slot] = nullptr;
  }
  // The home and the street share one record per guest; the store handed back copies.
  for (int slot : HallFurnitureModel::kHoomSlots) {
    auto& resident = hall.hoom_guest_info[slot];
    if (!resident) continue;
    auto live = GuestsInfo.find(resident->ID);
    if (live != GuestsInfo.end() && live->second) {
      resident = live->second;
    } else {
      LogWarning("家中的客人 {} 已不在客人表中, 空出房间 {}", resident->ID, slot);
      resident = nullptr;
      hall.hoom_guest_time[slot] = HallFurnitureModel::kEmptySlotTime;
    }
  }
}

void DataMgr::SaveHoomGuestData() {
  HallFurnitureModel& hall = *hallFurnitureModel;
  StoreSaved(save_files::kGuestHoom, kHoomGuestInfoKey, hall.hoom_guest_info);
  StoreSaved(save_files::kGuestHoom, kHoomGuestTimeKey, hall.hoom_guest_time);
  StoreSaved(save_files::kGuestHoom, kHoomMailInfoKey, hall.hoom_mail_info);
}

// ---- The photo wall

static_assert(DataMgr::kDefaultPicturePath == photos::kBuiltInPicture);

void DataMgr::LoadPicturePath() {
  picture_path = std::string(kDefaultPicturePath);
  std::optional<std::string> saved;
  if (!LoadSaved(kDefaultSave, kPhotoWallKey, saved) || !saved || saved->empty()) return;
  if (*saved == kDefaultPicturePath || photos::IsReadable(*saved)) picture_path = *saved;
}

}  // namespace ss
