// The one holder of the player's state: the six currencies, stamina and its five-minute clock, the tip pot,
// the map in use, the red-dot counters, every owned collection and every feature model.
//
// Init builds everything once, when the game is entered, in a fixed order: several models read or change
// what an earlier step set while they are being constructed (see data_mgr.cpp). From then on screens,
// scene controllers and models read and change the fields directly, and every change is saved at once by
// the operation that makes it; there is no periodic save.
//
// A feature model is a plain class in models/, constructed with the hub:
//
//   class FishModel {
//    public:
//     explicit FishModel(DataMgr& data);   // loads its keys, or builds and saves its first-run data
//    private:
//     DataMgr& data_;
//   };
//
// Init makes it at its place in the order (with the hub, or with no argument when its constructor takes
// none and reaches the hub through DataMgr::Instance) and stores it in its field (`fishModel`). A model reads
// its table rows through state/tables.h and its saves through state/saves.h; rules that draw or use the clock
// take them from WallClock and Random, so tests can inject both.
#pragma once

#include <tsl/ordered_map.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton/scene_singleton.h"
#include "platform/core/date_time.h"
#include "state/constant.h"
#include "state/records/cloth_data.h"
#include "state/records/cooking_room_data.h"
#include "state/records/crop_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/farm_field_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/furniture_data.h"
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/records/ice_data.h"
#include "state/records/ice_history_data.h"
#include "state/records/map_data.h"
#include "state/records/plane_data.h"
#include "state/records/recipes_data.h"

namespace ss {

class AchieveModel;
class ClothesModel;
class CookRoomModel;
class CropAndFruitModel;
class DailyTaskModel;
class DaySevenModel;
class ElfDataModel;
class ElfEggDataModel;
class FishModel;
class GuestModel;
class GuideForBeginnerModel;
class HallFurnitureModel;
class HandBookModel;
class HouseModel;
class IceModel;
class MapDataModel;
class OneKeyModel;
class RecipeModel;
class ShopModel;
class UnLockedFuncModel;

// Dictionaries keep insertion order, in memory and through a save and load.
template <class K, class V>
using Dict = tsl::ordered_map<K, V>;

class DataMgr final : public SceneSingleton<DataMgr> {
 public:
  static constexpr std::string_view kTypeName = "DataMgr";

  // First-run values.
  static constexpr int kStartGold = 2000;
  static constexpr int kStartPlanetCoin = 50;
  static constexpr int kStartRaffleTicket = 50;
  static constexpr int kStartBait = 10;
  static constexpr int kPhysicalMax = 30;
  static constexpr int kPhysicalMinutes = 5;  // one stamina point per full five minutes
  static constexpr int kCopyGamePhysical = 5;
  static constexpr std::string_view kDefaultPicturePath = "UI/UIRes/_GuestPicture/orgion";

  // Red-dot counter indices of AddRedptNum (5 is unused).
  enum RedptIndex : int {
    kRedptCloth = 0,
    kRedptFurniture = 1,
    kRedptGuest = 2,
    kRedptSprite = 3,
    kRedptRecipe = 4,
    kRedptDailyTask = 6,
    kRedptWeeklyTask = 7,
  };

  // Events.
  static constexpr std::string_view kEventUpdateGold = "update_gold";
  static constexpr std::string_view kEventAddGold = "event_add_gold";  // payload: the signed amount (int)

  // Currencies, saved together as "money".
  int gold_coin = kStartGold;
  int planet_coin = kStartPlanetCoin;
  int raffle_ticket = kStartRaffleTicket;
  int silver = 0;
  int pieces = 0;
  int bait = kStartBait;

  // Stamina. The stamp is empty while stamina is full.
  int physical = kPhysicalMax;
  int physical_max = kPhysicalMax;
  std::string last_physical_time;

  // The tip pot.
  float guest_fee_num = 50;
  float base_fee_ratio = 1;
  float extra_fee_ratio = 0;  // 0.5 while the dish at the head of the stock is a tip-bonus recipe
  float total_guest_fee = 0;  // saved as "extra"

  int finish_achieve_num = 0;  // counted by the achievement screen; not saved
  int voice = 1;
  int tlNum = 30;
  int tipNum = 0;
  std::string curMapId = "1001";
  Dict<int, std::shared_ptr<MapData>> MapInfo;
  std::shared_ptr<MapDataModel> mapDataModel;

  // Red-dot counters, saved as "redpt".
  int cloth_redpt_num = 0;
  int furniture_redpt_num = 0;
  int guest_redpt_num = 0;
  int sprite_redpt_num = 0;
  int recipe_redpt_num = 0;
  int d_task_redpt_num = 0;
  int w_task_redpt_num = 0;

  // The last animation state each restaurant building played; 0 (and -1 for the notice bubble) replays it.
  int ice_a_t = 0;
  int ex_a_t = 0;
  int rest_a_t = 0;
  int cook_a_t = 0;
  int back_a_t = 0;
  int cake_a_t = 0;

  // The pancake stall's stamina and its clock stamp, saved as "copy_game".
  int copy_Game_Physical = kCopyGamePhysical;
  std::string copy_game_time;
  bool game_pause = false;
  bool game_is_start = false;
  int daily_add_index = 0;

  // Owned collections and the models that own their rules.
  Dict<int, std::shared_ptr<IceData>> iceInfo;
  Dict<DateTime, std::shared_ptr<IceHistoryData>> IceHistoryInfo;
  std::shared_ptr<IceModel> iceModel;
  Dict<int, std::vector<std::shared_ptr<ElfData>>> SpritesInfo;
  std::shared_ptr<ElfDataModel> elfDataModel;
  Dict<int, Dict<int, std::shared_ptr<ElfEggData>>> EggsInfo;
  std::shared_ptr<ElfEggDataModel> elfEggDataModel;
  Dict<int, std::shared_ptr<ClothData>> ClothesInfo;
  std::shared_ptr<ClothesModel> clothesModel;
  Dict<int, std::shared_ptr<CookingRoomData>> CookingRoomInfo;
  std::shared_ptr<CookRoomModel> cookRoomModel;
  Dict<int, std::shared_ptr<RecipesData>> RecipesInfo;
  std::vector<std::shared_ptr<CuisineData>> CuisineInfo;  // the dish stock
  std::shared_ptr<RecipeModel> recipeModel;
  Dict<int, std::shared_ptr<FruitData>> FruitsInfo;
  Dict<int, Dict<int, std::shared_ptr<CropData>>> CropsInfo;
  Dict<std::string, std::vector<std::shared_ptr<FarmFieldData>>> FarmInfo;
  std::shared_ptr<CropAndFruitModel> cropAndFruitModel;
  std::shared_ptr<HouseModel> houseModel;
  std::shared_ptr<HallFurnitureModel> hallFurnitureModel;
  Dict<int, std::vector<FurnitureRef>> FurnituresInfo;  // the furniture backpack
  std::shared_ptr<OneKeyModel> onekeyModel;
  Dict<int, std::shared_ptr<GuestsData>> GuestsInfo;
  Dict<int, std::shared_ptr<GuestsData>> GuestsOnMapInfo;  // guests now on the street; not saved
  Dict<int, std::shared_ptr<GuestLevelData>> GuestsLevelInfo;
  Dict<int, std::shared_ptr<FavItemsData>> FavItemsInfo;
  Dict<int, int> GuestBarKey;
  std::shared_ptr<GuestModel> guestModel;
  Dict<int, std::shared_ptr<FishesData>> FishesInfo;
  std::shared_ptr<FishModel> fishModel;
  std::shared_ptr<HandBookModel> handBookModel;
  std::shared_ptr<AchieveModel> achieveModel;
  std::shared_ptr<DailyTaskModel> dailyModel;
  std::string picture_path;
  Dict<DateTime, std::shared_ptr<PlaneData>> PlanesInfo;
  std::shared_ptr<ShopModel> shopModel;
  std::shared_ptr<GuideForBeginnerModel> guideModel;
  std::shared_ptr<UnLockedFuncModel> unlockedModel;
  std::shared_ptr<DaySevenModel> daySevenModel;

  // Builds the player's state; once, when the game is entered.
  void Init();

  // ---- Currencies. The others have no operations: change the field, then SaveMoney.
  // Adds gold, saves, emits "event_add_gold" (n) then "update_gold".
  void AddGold(int n);
  // Takes gold with no balance test (the buying screens test first), saves and emits like AddGold.
  void CostGold(int n);
  void SaveMoney();
  void InitGold();

  // ---- Stamina.
  void GetPhysicalData();
  // Only while 0 <= physical <= physical_max; the result is kept within 0..30 and saved.
  void AddPhysical(int n);
  void SavePhysicalData();
  // The clock's catch-up: one point per full five minutes since the stamp, keeping the partial interval.
  void CatchUpPhysical();

  // ---- The tip pot.
  bool ChargeGuestFee(const CuisineData& dish);
  float CollectGuestFee();
  void SaveExtraFee();
  void LoadExtraFee();

  void ResetAniStateNum();

  // ---- Red dots.
  void GetRedptData();
  void SaveRedptData();
  void AddRedptNum(int index, int n);
  void CountRecipeRedptNum(int recipe_id);
  // Reached and unclaimed suit and guest rewards of the collection book.
  int CountClothRedptNum() const;
  int CountFurnitureRedptNum() const;
  int CountGuestRedptNum(int guest_id) const;

  // ---- The elf clock: the rest, work and release ticks, once a second.
  void ManagerInvokeRepeating();

  // ---- Owned collections kept by the hub.
  void InitOwnFurniture();
  void AddFurnituresInfoMessage(int kind_id);
  void SaveFurnitureData();
  void LoadHallFurniture();
  void LoadHoomHallFurniture();
  void GetFavItemsData();
  void AddFavInfoMessage(int item_id, int n);
  void SaveFavItemsData();
  void GetCopyGameData();
  void SaveCopyGameData();
  void GetPlaneData();
  void SavePlaneData();
  void SaveGuestData();
  void InitHoomGuest();
  void SaveHoomGuestData();
  void LoadPicturePath();

  // The save keys of the default file.
  static constexpr std::string_view kMoneyKey = "money";
  static constexpr std::string_view kPhysicalKey = "physical";
  static constexpr std::string_view kPhysicalTimeKey = "last_physical_time";
  static constexpr std::string_view kExtraKey = "extra";
  static constexpr std::string_view kRedptKey = "redpt";
  static constexpr std::string_view kFavKey = "fav";
  static constexpr std::string_view kCopyGameKey = "copy_game";
  static constexpr std::string_view kPhotoWallKey = "photowall";

 private:
  void Emit(std::string_view event, std::any payload = {});
  bool LoadBackpack();
};

}  // namespace ss
