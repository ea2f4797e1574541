#include "state/data_mgr.h"

#include <algorithm>
#include <cmath>

#include "framework/events/event_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/save/save_value.h"
#include "state/models/achieve_model.h"
#include "state/models/clothes_model.h"
#include "state/models/cook_room_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/day_seven_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/fish_model.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/hand_book_model.h"
#include "state/models/house_model.h"
#include "state/models/ice_model.h"
#include "state/models/map_data_model.h"
#include "state/models/one_key_model.h"
#include "state/models/recipe_model.h"
#include "state/models/shop_model.h"
#include "state/models/un_locked_func_model.h"
#include "state/saves.h"
#include "state/util/texts.h"

namespace ss {
namespace {

// A model is made with the hub when it takes one, else on its own.
template <class M>
std::shared_ptr<M> MakeModel(DataMgr& data) {
  if constexpr (std::is_constructible_v<M, DataMgr&>) {
    return std::make_shared<M>(data);
  } else {
    return std::make_shared<M>();
  }
}

}  // namespace

// Entering the game. Each step reads what an earlier one set:
// - the money comes before DailyTaskModel, whose day rollover adds bait and tickets and saves "money";
// - the red dots come before ElfDataModel, RecipeModel and DailyTaskModel, which raise them and save;
// - MapDataModel sets curMapId and MapInfo, which HouseModel, CropAndFruitModel and ShopModel read;
// - HandBookModel before ElfDataModel, which marks book entries when it repairs or grants an elf kind;
// - GuideForBeginnerModel before RecipeModel and the store refresh, which read the guide's flags;
// - clothes, recipes and the owned furniture before the store refresh, which marks sold-out slots;
// - RecipeModel (the dish stock) before IceModel, which counts offline earnings at construction;
// - HallFurnitureModel and GuestModel before the home guests, which are linked to the live records.
void DataMgr::Init() {
  InitGold();
  LoadExtraFee();
  GetRedptData();
  GetPhysicalData();

  daySevenModel = MakeModel<DaySevenModel>(*this);
  achieveModel = MakeModel<AchieveModel>(*this);
  handBookModel = MakeModel<HandBookModel>(*this);
  mapDataModel = MakeModel<MapDataModel>(*this);
  guideModel = MakeModel<GuideForBeginnerModel>(*this);
  houseModel = MakeModel<HouseModel>(*this);
  hallFurnitureModel = MakeModel<HallFurnitureModel>(*this);
  onekeyModel = MakeModel<OneKeyModel>(*this);
  clothesModel = MakeModel<ClothesModel>(*this);
  cookRoomModel = MakeModel<CookRoomModel>(*this);
  elfDataModel = MakeModel<ElfDataModel>(*this);
  elfEggDataModel = MakeModel<ElfEggDataModel>(*this);
  recipeModel = MakeModel<RecipeModel>(*this);
  cropAndFruitModel = MakeModel<CropAndFruitModel>(*this);
  fishModel = MakeModel<FishModel>(*this);
  shopModel = MakeModel<ShopModel>(*this);

  InitOwnFurniture();
  shopModel->RefreshShop(false, 0, "");

  dailyModel = MakeModel<DailyTaskModel>(*this);
  guestModel = MakeModel<GuestModel>(*this);
  iceModel = MakeModel<IceModel>(*this);
  unlockedModel = MakeModel<UnLockedFuncModel>(*this);

  GetFavItemsData();
  GetCopyGameData();
  GetPlaneData();
  InitHoomGuest();
  LoadPicturePath();

  InvokeRepeating("ManagerInvokeRepeating", 0, 1, [this] { ManagerInvokeRepeating(); });
}

void DataMgr::Emit(std::string_view event, std::any payload) {
  EventMgr::Instance().Emit(std::string(event), payload);
}

// ---- Currencies

void DataMgr::InitGold() {
  std::string text;
  const SavedText found = LoadSavedText(kDefaultSave, kMoneyKey, text);
  if (found == SavedText::kAbsent) return;
  if (found == SavedText::kUnread) return SaveMoney();  // the counts held, whole, in its place
  auto reads = [](const std::string& t) {
    auto v = ParseInts(t, '|');
    return v && v->size() >= 6;
  };
  if (!reads(text)) {
    LogError("存档 money 格式有误: {}", text);
    if (!TakeLastGoodText(kDefaultSave, kMoneyKey, text, reads)) return SaveMoney();
  }
  const auto v = *ParseInts(text, '|');
  gold_coin = v[0];
  planet_coin = v[1];
  raffle_ticket = v[2];
  silver = v[3];
  pieces = v[4];
  bait = v[5];
}

void DataMgr::SaveMoney() {
  StoreSaved(kDefaultSave, kMoneyKey,
             JoinInts({gold_coin, planet_coin, raffle_ticket, silver, pieces, bait}, '|'));
}

void DataMgr::AddGold(int n) {
  gold_coin += n;
  SaveMoney();
  Emit(kEventAddGold, n);
  Emit(kEventUpdateGold);
}

void DataMgr::CostGold(int n) {
  gold_coin -= n;
  SaveMoney();
  Emit(kEventAddGold, -n);
  Emit(kEventUpdateGold);
}

// ---- Stamina

void DataMgr::GetPhysicalData() {
  if (!Saves().KeyExists(kDefaultSave, kPhysicalKey)) {
    physical = kPhysicalMax;
    last_physical_time.clear();
    SavePhysicalData();
    return;
  }
  LoadSaved(kDefaultSave, kPhysicalKey, physical);
  LoadSaved(kDefaultSave, kPhysicalTimeKey, last_physical_time);
  CatchUpPhysical();
}

void DataMgr::CatchUpPhysical() {
  if (last_physical_time.empty()) return;
  auto stamp = DateTime::Parse(last_physical_time);
  if (!stamp) {
    // A stamp that does not read restarts the interval rather than stopping the clock for good. That is a
    // recovery (a damaged save), so a warning: the game plays on.
    LogWarning("体力时间格式有误: {}", last_physical_time);
    last_physical_time = WallClock::GetNow().ToString();
    SavePhysicalData();
    return;
  }
  const DateTime now = WallClock::GetNow();
  // A stamp saved far ahead was read as now; one far ahead here is the running game's, its clock set back
  // years: the interval starts again from now.
  if (AgainstNow(*stamp, now).far_ahead) {
    LogWarning("体力时间远在未来: {}, 从现在算起", last_physical_time);
    last_physical_time = now.ToString();
    SavePhysicalData();
    return;
  }
  const double minutes = (now - *stamp).TotalMinutes();
  const int n = static_cast<int>(std::floor(minutes / kPhysicalMinutes));
  if (n < 1) return;  // also a clock set back: nothing until it passes the stamp again
  last_physical_time = stamp->AddMinutes(static_cast<double>(kPhysicalMinutes) * n).ToString();
  AddPhysical(n);
}

void DataMgr::AddPhysical(int n) {
  if (physical < 0 || physical > physical_max) return;
  const int64_t sum = static_cast<int64_t>(physical) + n;
  physical = static_cast<int>(std::clamp<int64_t>(sum, 0, kPhysicalMax));
  SavePhysicalData();
}

void DataMgr::SavePhysicalData() {
  StoreSaved(kDefaultSave, kPhysicalKey, physical);
  if (physical >= kPhysicalMax) last_physical_time.clear();
  StoreSaved(kDefaultSave, kPhysicalTimeKey, last_physical_time);
}

// ---- The tip pot

bool DataMgr::ChargeGuestFee(const CuisineData& dish) {
  const float cap = mapDataModel ? mapDataModel->TipCap() : 500.0f;
  const auto price = ParseKindAmount(dish.price);
  guest_fee_num = Random::Value() * static_cast<float>(price ? price->amount : 0);
  total_guest_fee += guest_fee_num * (base_fee_ratio + extra_fee_ratio);
  if (total_guest_fee > cap) {
    total_guest_fee = cap;
    LogInfo("现在超出了消费上限 total_guest_fee");
  }
  SaveExtraFee();
  return true;
}

float DataMgr::CollectGuestFee() {
  const float pot = total_guest_fee;
  total_guest_fee = 0;
  SaveExtraFee();
  return pot;
}

void DataMgr::SaveExtraFee() { StoreSaved(kDefaultSave, kExtraKey, total_guest_fee); }

void DataMgr::LoadExtraFee() {
  total_guest_fee = 0;
  std::string text;
  if (!LoadSaved(kDefaultSave, kExtraKey, text)) return;
  total_guest_fee = ParseFloat(text.substr(0, text.find('|'))).value_or(0.0f);
}

void DataMgr::ResetAniStateNum() {
  rest_a_t = cook_a_t = ice_a_t = ex_a_t = cake_a_t = 0;
  back_a_t = -1;
}

// ---- Red dots

void DataMgr::GetRedptData() {
  std::string text;
  const SavedText found = LoadSavedText(kDefaultSave, kRedptKey, text);
  if (found == SavedText::kAbsent) return;
  if (found == SavedText::kUnread) return SaveRedptData();
  auto reads = [](const std::string& t) {
    auto v = ParseInts(t, '|');
    return v && v->size() >= 8;
  };
  if (!reads(text)) {
    LogError("存档 redpt 格式有误: {}", text);
    if (!TakeLastGoodText(kDefaultSave, kRedptKey, text, reads)) return SaveRedptData();
  }
  const auto v = *ParseInts(text, '|');
  cloth_redpt_num = v[0];
  furniture_redpt_num = v[1];
  guest_redpt_num = v[2];
  sprite_redpt_num = v[3];
  recipe_redpt_num = v[4];
  d_task_redpt_num = v[6];
  w_task_redpt_num = v[7];
}

void DataMgr::SaveRedptData() {
  StoreSaved(kDefaultSave, kRedptKey,
             JoinInts({cloth_redpt_num, furniture_redpt_num, guest_redpt_num, sprite_redpt_num,
                       recipe_redpt_num, 0, d_task_redpt_num, w_task_redpt_num},
                      '|'));
}

void DataMgr::AddRedptNum(int index, int n) {
  switch (index) {
    case kRedptCloth:
      cloth_redpt_num += n;
      break;
    case kRedptFurniture:
      furniture_redpt_num += n;
      break;
    case kRedptGuest:
      guest_redpt_num += n;
      break;
    case kRedptSprite:
      sprite_redpt_num += n;
      break;
    case kRedptRecipe:
      recipe_redpt_num += n;
      break;
    case kRedptDailyTask:
      d_task_redpt_num += n;
      break;
    case kRedptWeeklyTask:
      w_task_redpt_num += n;
      break;
    default:
      break;
  }
  SaveRedptData();
}

void DataMgr::CountRecipeRedptNum(int recipe_id) {
  if (RecipesInfo.contains(recipe_id)) return;
  ++recipe_redpt_num;
  SaveRedptData();
}

// ---- The elf clock

void DataMgr::ManagerInvokeRepeating() {
  if (!elfDataModel) return;
  elfDataModel->ChangeRestSpritesStateAndPhysical();
  elfDataModel->ChangeWorkSpritesStateAndPhysical();
  elfDataModel->ChangeFreeAniamlsState();
}

}  // namespace ss
