/*
 * Answers the station's questions from the player's data alone; no function here changes that data
 * or touches the scene. The locks from OpenBuildings are handed on to NextUnlockPopup, which pairs
 * each condition with its "shown" flag and returns that flag, so that a caller can mark the popup.
 * Taps are told apart by node name, pictures by path prefix.
 */
#include "station/map/station_rules.h"

#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/un_locked_func_model.h"
#include "state/records/un_locked_func_data.h"

namespace ss {

// Either enough elf kinds or the gate's guide flag opens the farewell gate, so 12 kinds with
// freesprite_guide set still give true.
BuildingLocks OpenBuildings(const DataMgr& data, int elf_kinds) {
  const auto& guide = data.guideModel->guide_data;
  BuildingLocks open;
  open.free_elves = elf_kinds >= kFreeElvesKinds || guide.freesprite_guide;
  open.raffle = guide.first_period_guide;
  open.handbook = guide.special_guest_guide;
  // The count test comes first, so that a recipe the data does not hold reads as locked instead of
  // reaching at().
  open.fishing = data.RecipesInfo.count(kFishingRecipe) && !data.RecipesInfo.at(kFishingRecipe)->isLocked;
  // The map table is keyed by number, while kFirstMap holds the same id as text. Experience of
  // exactly 45 already opens the bonus.
  int first = 1001;
  open.daily_bonus = data.MapInfo.count(first) && data.MapInfo.at(first)->experience >= kDailyBonusExperience;
  return open;
}

std::optional<DuePopup> NextUnlockPopup(const DataMgr& data, const BuildingLocks& open, int elf_kinds,
                                        bool talk_open) {
  const UnLockedFuncData& shown = data.unlockedModel->data;
  struct Check {
    bool due;
    bool UnLockedFuncData::*flag;
    int index;
  };
  // The store is always due, but waits while a guide talk is on screen.
  const Check order[] = {
      {!talk_open, &UnLockedFuncData::shop_ani, kUnlockStore},
      {elf_kinds >= kFreeElvesKinds, &UnLockedFuncData::freeAnimal_ani, kUnlockFreeElves},
      {open.raffle, &UnLockedFuncData::raffle_ani, kUnlockRaffle},
      {open.handbook, &UnLockedFuncData::handbook_ani, kUnlockHandbook},
      {open.fishing, &UnLockedFuncData::fish_ani, kUnlockFishing},
      {open.daily_bonus, &UnLockedFuncData::dallyadd_ani, kUnlockDailyBonus},
  };
  // Array order is priority, and one call yields one popup: with raffle and fishing both newly
  // open, the raffle's comes first and fishing's follows on a later call, once raffle_ani is set.
  // During a talk the store is passed over, so a later entry can overtake it.
  for (const Check& c : order)
    if (c.due && !(shown.*c.flag)) return DuePopup{c.index, c.flag};
  return std::nullopt;
}

std::optional<UnlockArt> UnlockArtOf(int index) {
  switch (index) {
    case kUnlockRoom:
      return UnlockArt{"房间", "UI/UIRes/UnLockedFunc/J_fangjian"};
    case kUnlockFishing:
      return UnlockArt{"太空海钓", "UI/UIRes/UnLockedFunc/J_haidiao"};
    case kUnlockDailyBonus:
      return UnlockArt{"每日加成", "UI/UIRes/UnLockedFunc/J_jiachen"};
    case kUnlockRaffle:
      return UnlockArt{"扭蛋机", "UI/UIRes/UnLockedFunc/J_niudan"};
    case kUnlockStore:
      return UnlockArt{"商店", "UI/UIRes/UnLockedFunc/J_shangdian"};
    case kUnlockHandbook:
      return UnlockArt{"图鉴", "UI/UIRes/UnLockedFunc/J_tujian"};
    case kUnlockFreeElves:
      return UnlockArt{"精灵远途", "UI/UIRes/UnLockedFunc/J_yuantu"};
    default:
      return std::nullopt;
  }
}

TapAnswer AnswerTap(std::string_view name, const DataMgr& data) {
  const auto& guide = data.guideModel->guide_data;
  bool done = guide.first_period_guide;
  // Before the first period is over a gated building refuses yet still asks for the lockout;
  // refusals from the lock objects do not.
  auto gated = [&](StationTap action) {
    return done ? TapAnswer{action, true, {}} : TapAnswer{StationTap::kRefuse, true, kGuideFirst};
  };
  auto refuse = [](std::string_view text) { return TapAnswer{StationTap::kRefuse, false, text}; };
  if (name == "btnraffle") return gated(StationTap::kRaffle);
  if (name == "lockraffle") return refuse(kGuideFirst);
  if (name == "btnshop") {
    // The guide's seventh stage leads the player to the store before the first period is over.
    if (done || data.guideModel->stage == 7) return {StationTap::kStore, true, {}};
    return {StationTap::kRefuse, true, kGuideFirst};
  }
  if (name == "btndaillyadd") return gated(StationTap::kDailyBonus);
  if (name == "lockdaillyadd") return refuse("云朵小馆熟练度达45后解锁");
  if (name == "btnIntroduce") return gated(StationTap::kCatalogue);
  if (name == "diaoyu") return {StationTap::kFishing, true, {}};
  // Here and for the fields find() accepts the text anywhere in the name, so FarmField03 matches;
  // the other names must be equal in full. A name that fits nothing gets the default answer,
  // kNothing without a lockout.
  if (name.find("lockfish") != std::string_view::npos) return refuse("收集云朵小馆两个配方后解锁");
  if (name.find("FarmField0") != std::string_view::npos) return {StationTap::kField, false, {}};
  if (name == "btnhandbook") return gated(StationTap::kHandbook);
  if (name == "lockhandbook") return refuse("先试着跟大厅吧台的客人聊天吧~");
  if (name == "btnFreeAnimals") return gated(StationTap::kFreeElves);
  if (name == "lockFreeAnimals") return refuse("解锁20种精灵后解锁");
  return {};
}

std::string StationPicture(std::string_view picture, std::string_view map_id) {
  if (map_id == kFirstMap) return std::string(picture);
  constexpr std::string_view kGround = "UI/UIRes/Map/Station/g_", kBayGround = "UI/UIRes/Map/Station2001/g_";
  // Only the folder changes and the rest of the name is kept: Station/g_x becomes Station2001/g_x,
  // so both folders need pictures of the same names.
  if (picture.starts_with(kGround)) return std::string(kBayGround).append(picture.substr(kGround.size()));
  // The cloud planet's candy trees, lamps, wheel and tent; the bay has maples, pines and ginkgos, stone
  // lanterns, a lighthouse and a fisher's hut.
  constexpr std::string_view kProps = "UI/UIRes/Map/Props/";
  constexpr std::pair<std::string_view, std::string_view> kBayProps[] = {
      {"tree_pink", "tree_maple"},   {"tree_mint", "pine"},      {"tree_lilac", "pine_dark"},
      {"tree_gold", "tree_ginkgo"},  {"bush_pink", "bush_dark"}, {"lamp_candy", "stone_lantern"},
      {"lamp_mint", "lamp_lantern"}, {"wheel", "lighthouse"},    {"tent", "hut"},
  };
  if (picture.starts_with(kProps)) {
    // The name after the prefix must equal an entry in full: Props/tree_pink turns into
    // Props/tree_maple, while a prop outside the table keeps its picture.
    for (auto [cloud, bay] : kBayProps)
      if (picture.substr(kProps.size()) == cloud) return std::string(kProps).append(bay);
  }
  return std::string(picture);
}

}  // namespace ss
