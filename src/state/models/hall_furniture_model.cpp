/*
 * Moves furniture between the owned pack and the layouts of the hall and three home rooms. An edit
 * works on cached copies of one layout and the pack: BeginEdit fills them, the placing and
 * returning methods change them, and CommitEdit writes them back. SaveHallFurnitures then puts the
 * result on disk. A kind whose last piece is placed keeps an is_zero placeholder in the pack, so
 * its list does not become empty. The cached lists are separate, but their records are shared
 * pointers to the same pieces.
 */
#include "state/models/hall_furniture_model.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/log.h"
#include "state/models/house_model.h"
#include "state/saves.h"
#include "state/ui_hooks.h"

namespace ss {
namespace {

// Flags a copy, because the original record is the piece that goes into the room and must stay
// unflagged.
FurnitureRef PlaceholderOf(const FurnitureData& piece) {
  auto copy = std::make_shared<FurnitureData>(piece);
  copy->is_zero = true;
  return copy;
}

// The edit backpack's list whose first record is of the kind.
std::vector<FurnitureRef>* ListOfKind(Dict<int, std::vector<FurnitureRef>>& pack, int kind) {
  for (auto it = pack.begin(); it != pack.end(); ++it) {
    auto& list = it.value();
    if (!list.empty() && list.front()->ID == kind) return &list;
  }
  return nullptr;
}
const std::vector<FurnitureRef>* ListOfKind(const Dict<int, std::vector<FurnitureRef>>& pack, int kind) {
  for (const auto& [key, list] : pack) {
    if (!list.empty() && list.front()->ID == kind) return &list;
  }
  return nullptr;
}

}  // namespace

HallFurnitureModel::HallFurnitureModel(DataMgr& data) : data_(data) {}

// Returns the member itself, so callers load and edit the layout in place. Any room outside 0 to 2
// throws.
std::vector<FurnitureRef>& HallFurnitureModel::HoomLayout(int room) {
  switch (room) {
    case 0:
      return saveHoomFurnitureDic;
    case 1:
      return saveHoom02FurnitureDic;
    case 2:
      return saveHoom03FurnitureDic;
    default:
      throw MissingError("home room", std::to_string(room));
  }
}

bool HallFurnitureModel::IsBarWallOrFloor(int type) {
  auto t = static_cast<FurnitureBaseType>(type);
  return t == FurnitureBaseType::bar || t == FurnitureBaseType::wall || t == FurnitureBaseType::floor;
}

void HallFurnitureModel::InitHallFurnitures() {
  // An existing save wins; the starting layout below is built only without one.
  if (Saves().FileExists(save_files::kHallFurniture)) {
    LoadLayouts(true, true);
    return;
  }
  saveFurnitureDic.clear();
  for (auto it = data_.FurnituresInfo.begin(); it != data_.FurnituresInfo.end(); ++it) {
    auto& list = it.value();
    if (list.empty() || !list.back()) continue;
    // Holding its own reference keeps the piece alive when the list drops or replaces it below.
    FurnitureRef last = list.back();
    const auto type = static_cast<FurnitureBaseType>(last->type);
    const bool wall_or_floor = type == FurnitureBaseType::wall || type == FurnitureBaseType::floor;
    std::vector<FurnitureRef>* target = nullptr;
    if (IsBarWallOrFloor(last->type) && last->suit_id == kHallSuit) {
      target = &saveFurnitureDic;
    } else if (wall_or_floor && last->suit_id == kHoomSuit) {
      target = &saveHoomFurnitureDic;
    }
    if (!target) continue;
    // A single wall leaves a placeholder behind; a list of three simply shrinks to two.
    if (list.size() == 1) {
      list.back() = PlaceholderOf(*last);
    } else {
      list.pop_back();
    }
    target->push_back(std::move(last));
  }
  SaveHallFurnitures();
}

void HallFurnitureModel::LoadLayouts(bool hall, bool hoom) {
  const auto file = save_files::kHallFurniture;
  if (!Saves().FileExists(file)) return;
  auto load = [file](std::string_view key, std::vector<FurnitureRef>& layout) {
    LoadSavedEach(file, key, layout);
    // A damaged entry must not stand in a room as nothing.
    std::erase(layout, nullptr);
  };
  if (hall) load(kHallKey, saveFurnitureDic);
  if (hoom) {
    for (int room = 0; room < 3; ++room) load(kHoomKeys[room], HoomLayout(room));
  }
}

void HallFurnitureModel::SaveHallFurnitures() {
  const auto file = save_files::kHallFurniture;
  StoreSaved(file, kHallKey, saveFurnitureDic);
  // All layouts and the pack are saved together, since a placed piece has left the pack and must
  // be recorded in its room.
  for (int room = 0; room < 3; ++room) StoreSaved(file, kHoomKeys[room], HoomLayout(room));
  data_.SaveFurnitureData();
}

// Replaces any edit in progress; changes not committed by then are lost.
void HallFurnitureModel::BeginEdit(const std::vector<FurnitureRef>& layout) {
  cachedFurnitureDic = layout;
  cachedFurnituresInfo.clear();
  for (const auto& [kind, list] : data_.FurnituresInfo) cachedFurnituresInfo[kind] = list;
}

// Changes memory only. Layout and pack must be replaced together, or a moved piece would appear in
// both or in neither.
void HallFurnitureModel::CommitEdit(std::vector<FurnitureRef>& layout) {
  layout = cachedFurnitureDic;
  Dict<int, std::vector<FurnitureRef>> pack;
  for (const auto& [kind, list] : cachedFurnituresInfo) pack[kind] = list;
  data_.FurnituresInfo = std::move(pack);
}

void HallFurnitureModel::CopySavedToCached() { BeginEdit(saveFurnitureDic); }
void HallFurnitureModel::CopyHoomSavedToCached() { BeginEdit(saveHoomFurnitureDic); }
void HallFurnitureModel::CopyHoom02SavedToCached() { BeginEdit(saveHoom02FurnitureDic); }
void HallFurnitureModel::CopyHoom03SavedToCached() { BeginEdit(saveHoom03FurnitureDic); }
void HallFurnitureModel::CopyCachedToSaved() { CommitEdit(saveFurnitureDic); }
void HallFurnitureModel::CopyHoomCachedToSaved() { CommitEdit(saveHoomFurnitureDic); }
void HallFurnitureModel::CopyHoom02CachedToSaved() { CommitEdit(saveHoom02FurnitureDic); }
void HallFurnitureModel::CopyHoom03CachedToSaved() { CommitEdit(saveHoom03FurnitureDic); }

// A negative room means the hall. The copies are taken after the load calls because BeginEdit
// takes whatever the layout and pack hold at that moment.
void HallFurnitureModel::ResetEdit(int hoom_room) {
  LastAction();
  if (hoom_room < 0) {
    data_.LoadHallFurniture();
    CopySavedToCached();
  } else {
    data_.LoadHoomHallFurniture();
    BeginEdit(HoomLayout(hoom_room));
  }
}

// Places the first piece of the same kind, which need not be p_data itself. From [A, B] it takes A
// and leaves [B]; from [B] it takes B and leaves a placeholder.
void HallFurnitureModel::GetFurniturePackToCached(const FurnitureRef& p_data, bool iscached) {
  if (!iscached || !p_data) return;
  auto* list = ListOfKind(cachedFurnituresInfo, p_data->ID);
  if (!list) return;
  FurnitureRef first = list->front();
  if (list->size() >= 2) {
    list->erase(list->begin());
  } else {
    list->front() = PlaceholderOf(*first);
  }
  LogDebug("取出家具 {} 剩余 {}", first->name, list->size());
  cachedFurnitureDic.push_back(std::move(first));
}

// Returns null both for a kind absent from the pack and for one used up; only the second shows a
// toast.
FurnitureRef HallFurnitureModel::PackCachedToSceneScacheBy(const OneKeyData& entry) {
  auto* list = ListOfKind(cachedFurnituresInfo, entry.Fid);
  if (!list) return nullptr;
  FurnitureRef first = list->front();
  if (first->is_zero) {
    StateUiHooks::Get().ShowToast(kShortToast);
    return nullptr;
  }
  // This call takes the front of the same list, so the piece placed is the one returned.
  GetFurniturePackToCached(first, true);
  return first;
}

// Only looks: the piece stays in the pack, and it may be a placeholder.
FurnitureRef HallFurnitureModel::OneKeyGetWallOrFloorData(const OneKeyData& entry) const {
  const auto* list = ListOfKind(cachedFurnituresInfo, entry.Fid);
  return list ? list->front() : nullptr;
}

void HallFurnitureModel::AddFurnitureToCached(const FurnitureRef& piece) {
  if (!piece) {
    LogError("AddFurnitureToCached函数 FurnitureData 不存在");
    return;
  }
  // Compares pointers, so other pieces of the same kind stay in the room.
  std::erase(cachedFurnitureDic, piece);
  if (piece->is_zero) {
    // A placeholder a one-key suit put on show stands for no piece: it leaves the room and adds nothing.
    return;
  }
  auto found = cachedFurnituresInfo.find(piece->ID);
  if (found == cachedFurnituresInfo.end()) {
    cachedFurnituresInfo[piece->ID] = {piece};
  } else {
    auto& list = found.value();
    // A returning piece takes the placeholder's place; appending would leave the flagged record in
    // front and UnplacedCount would report 0.
    if (list.size() == 1 && list.front()->is_zero) {
      list.front() = piece;
    } else {
      list.push_back(piece);
    }
  }
  piece->is_zero = false;
  LogDebug("放回家具 {}", piece->name);
}

// Keeps one piece per type and room by returning the old one before taking the new.
void HallFurnitureModel::SwitchWallOrFloor(const FurnitureRef& piece) {
  if (!piece) return;
  FurnitureRef old;
  for (auto it = cachedFurnitureDic.begin(); it != cachedFurnitureDic.end(); ++it) {
    const FurnitureData& placed = **it;
    if (IsBarWallOrFloor(placed.type) && placed.type == piece->type && placed.room == piece->room) {
      // Copying the pointer keeps the record alive after the erase, which also invalidates the
      // iterator, hence the break.
      old = *it;
      cachedFurnitureDic.erase(it);
      break;
    }
  }
  // Returning first matters when old and new are the same kind and none is spare: the pack goes
  // from placeholder to the real piece, which is then taken again. The other order would place the
  // placeholder.
  if (old) AddFurnitureToCached(old);
  GetFurniturePackToCached(piece, true);
}

// Matches by kind, not by record, and looks at the layout being edited, be it the hall or a home
// room.
bool HallFurnitureModel::IsSetInHall(const FurnitureData& piece) const {
  return std::any_of(cachedFurnitureDic.begin(), cachedFurnitureDic.end(),
                     [&](const FurnitureRef& placed) { return placed->ID == piece.ID; });
}

int HallFurnitureModel::UnplacedCount(const Dict<int, std::vector<FurnitureRef>>& pack, int kind) {
  auto it = pack.find(kind);
  // A placeholder in front means the kind is known but has no spare piece, so its list of one
  // counts as 0.
  if (it == pack.end() || it->second.empty() || it->second.front()->is_zero) return 0;
  return static_cast<int>(it->second.size());
}

int HallFurnitureModel::GetUnUsedFurnitureNum(const FurnitureData& piece) const {
  return UnplacedCount(cachedFurnituresInfo, piece.ID);
}

// Two pieces placed and three spare give 5. Pieces standing in rooms other than the one being
// edited are not included.
int HallFurnitureModel::GetFurnitureAllNum(const FurnitureData& piece) const {
  const int placed =
      static_cast<int>(std::count_if(cachedFurnitureDic.begin(), cachedFurnitureDic.end(),
                                     [&](const FurnitureRef& p) { return p->ID == piece.ID; }));
  const int total = placed + UnplacedCount(cachedFurnituresInfo, piece.ID);
  LogDebug("家具 {} 共 {}", piece.name, total);
  return total;
}

}  // namespace ss
