// The room layouts of the restaurant hall and the three home rooms, the edit cache in which one room is
// rearranged, and the rules that move pieces between a room and the backpack (DataMgr::FurnituresInfo).
//
// Records are shared: beginning an edit makes new lists of the very records of the room and the backpack,
// so the scene's moves and turns show through both until the edit ends. Ending an edit (or resetting it)
// reloads layouts and backpack from the save store, which hands back fresh records.
//
// Backpack invariants: a kind once owned keeps a non-empty list; when all its pieces stand in rooms the list
// holds exactly one placeholder (`is_zero`), a copy that stands for no piece; otherwise no record in the
// list is a placeholder and its size is the number of unplaced pieces.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/save/save_value.h"

#include "state/data_mgr.h"

namespace ss {

struct OneKeyData;

enum class FurnitureActionType { Data = 1, Clear = 2, Preset = 3 };

// One confirmed placement, kept on the hall's action stack.
struct FurnitureAction {
  FurnitureActionType type = FurnitureActionType::Data;
  FurnitureRef data;
  std::vector<FurnitureRef> clearBackData;
  std::vector<FurnitureRef> presetData;
};

class HallFurnitureModel {
 public:
  // The home-guest slots.
  static constexpr int kHoomSlots[] = {201, 202, 203};
  static constexpr int64_t kEmptySlotTime = -1;
  static constexpr float kHoomExpInterval = 1800;  // seconds per favour point of a resident
  // A room's time stamp: whole seconds from 1970-01-01 to `now`, read back as a moment (SavedSeconds).
  static int64_t HomeSeconds(DateTime now) { return SavedSeconds::Of(now); }

  static constexpr std::string_view kHallKey = "saveFurnitureDic";
  static constexpr std::string_view kHoomKeys[] = {"saveHoomFurnitureDic", "saveHoom02FurnitureDic",
                                                   "saveHoom03FurnitureDic"};
  static constexpr std::string_view kHallSuit = "1001001";  // the restaurant's starting suit
  static constexpr std::string_view kHoomSuit = "1001009";  // the home's starting suit
  static constexpr std::string_view kShortToast = "家具不足";

  explicit HallFurnitureModel(DataMgr& data);

  std::vector<FurnitureRef> cachedFurnitureDic;               // the edit scene list
  std::vector<FurnitureRef> saveFurnitureDic;                 // the hall
  Dict<int, std::vector<FurnitureRef>> cachedFurnituresInfo;  // the edit backpack
  std::vector<FurnitureAction> hallActionStack;
  std::vector<FurnitureRef> saveHoomFurnitureDic;
  std::vector<FurnitureRef> saveHoom02FurnitureDic;
  std::vector<FurnitureRef> saveHoom03FurnitureDic;
  float hoom_exp_interval = kHoomExpInterval;

  // Home-guest slot to the guest living there (or none), to the time of the resident's last favour point
  // (whole seconds, -1 while empty), and to the guest whose letter waits (or none).
  Dict<int, std::shared_ptr<GuestsData>> hoom_guest_info;
  Dict<int, int64_t> hoom_guest_time;
  Dict<int, std::shared_ptr<GuestsData>> hoom_mail_info;

  // The layout of home room 0, 1 or 2.
  std::vector<FurnitureRef>& HoomLayout(int room);

  // Loads the four layouts, or on a first run puts the starting bar, wall and floors in place and saves.
  // May run at every build of the restaurant.
  void InitHallFurnitures();
  void SaveHallFurnitures();
  // Reads the saved layout of the hall (`hall`) and of the three home rooms (`hoom`) again; a key the file
  // lacks leaves its layout as it is.
  void LoadLayouts(bool hall, bool hoom);

  // Begin an edit of the hall or a home room: new lists of the same records.
  void CopySavedToCached();
  void CopyHoomSavedToCached();
  void CopyHoom02SavedToCached();
  void CopyHoom03SavedToCached();
  // Commit: the room and the backpack take the edit lists. Writes nothing.
  void CopyCachedToSaved();
  void CopyHoomCachedToSaved();
  void CopyHoom02CachedToSaved();
  void CopyHoom03CachedToSaved();
  // Reset of an edit: drops every unsaved move by reloading from the store, then begins again. `hoom_room`
  // is -1 for the hall, else the home room 0..2.
  void ResetEdit(int hoom_room);

  void LastAction() { cachedFurnitureDic.clear(); }
  // Takes the first record of the piece's kind out of the edit backpack into the room.
  void GetFurniturePackToCached(const FurnitureRef& p_data, bool iscached);
  // The one-key take: like GetFurniturePackToCached, but refuses a kind that has only its placeholder.
  FurnitureRef PackCachedToSceneScacheBy(const OneKeyData& entry);
  // The first record of the kind in the edit backpack, placeholder or not, without moving it.
  FurnitureRef OneKeyGetWallOrFloorData(const OneKeyData& entry) const;
  // Returns a piece from the room to the edit backpack.
  void AddFurnitureToCached(const FurnitureRef& piece);
  // Swaps the room's bar, wall or floor of the new piece's type and room for the new piece.
  void SwitchWallOrFloor(const FurnitureRef& piece);
  void OneKeySwitchWallOrFloor(const FurnitureRef& piece) { SwitchWallOrFloor(piece); }

  bool IsSetInHall(const FurnitureData& piece) const;
  int GetUnUsedFurnitureNum(const FurnitureData& piece) const;
  int GetFurnitureAllNum(const FurnitureData& piece) const;

  // The unplaced count of a kind in a backpack: 0 when absent or only its placeholder is left.
  static int UnplacedCount(const Dict<int, std::vector<FurnitureRef>>& pack, int kind);
  static bool IsBarWallOrFloor(int type);

 private:
  void BeginEdit(const std::vector<FurnitureRef>& layout);
  void CommitEdit(std::vector<FurnitureRef>& layout);

  DataMgr& data_;
};

}  // namespace ss
