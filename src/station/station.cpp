/*
 * Ties the station to the rest of the game at two points: it gives the screen manager a controller
 * type for each name listed here, and it puts the map controller on the station's map node. The
 * registrations are independent of one another, so their order carries no meaning.
 */
#include "station/station.h"

#include "framework/screens/ui_mgr.h"
#include "station/congratulations/congratulations_ui.h"
#include "station/exchange/change_icon_ui.h"
#include "station/exchange/icon_item.h"
#include "station/farm/buy_farm_field_ui.h"
#include "station/farm/farm_ui.h"
#include "station/farm/shovel_drag.h"
#include "station/fishing/fishing_ui.h"
#include "station/fishing/show_fish_ui.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/un_locked_func_ui.h"
#include "station/raffle/raffle_ani_ui.h"
#include "station/raffle/raffle_ruler_ui.h"
#include "station/raffle/raffle_ui.h"
#include "station/store/shop_ui.h"
#include "station/store/store_dialogs.h"
#include "station/travel/change_map_ui.h"
#include "station/tree/special_fruit_ui.h"

namespace ss {

// The string is the name a controller is registered under, and the template argument is the type
// that goes with it. A mismatch between the two would still compile, so they must be kept in step
// by hand.
void RegisterStationScreens() {
  UIMgr::RegisterController<SpaceStationMainUI_UICtl>("SpaceStationMainUI_UICtl");
  UIMgr::RegisterController<UnLockedFuncUI_UICtl>("UnLockedFuncUI_UICtl");
  UIMgr::RegisterController<FarmUI_UICtl>("FarmUI_UICtl");
  UIMgr::RegisterController<BuyFarmFieldUI_UICtl>("BuyFarmFieldUI_UICtl");
  UIMgr::RegisterController<ShopUI_UICtl>("ShopUI_UICtl");
  UIMgr::RegisterController<GrowFruitUI_UICtl>("GrowFruitUI_UICtl");
  UIMgr::RegisterController<CanLeadFruitUI_UICtl>("CanLeadFruitUI_UICtl");
  UIMgr::RegisterController<SpecialFruitRuleUI_UICtl>("SpecialFruitRuleUI_UICtl");
  UIMgr::RegisterController<ShowFishUI_UICtl>("ShowFishUI_UICtl");
  UIMgr::RegisterController<FishingUI_UICtl>("FishingUI_UICtl");
  UIMgr::RegisterController<StoreItemInfoUI_UICtl>("StoreItemInfoUI_UICtl");
  UIMgr::RegisterController<StoreBuyConfirmUI_UICtl>("StoreBuyConfirmUI_UICtl");
  UIMgr::RegisterController<StoreRefreshConfirmUI_UICtl>("StoreRefreshConfirmUI_UICtl");
  UIMgr::RegisterController<BuyIconItemUI_UICtl>("BuyIconItemUI_UICtl");
  UIMgr::RegisterController<ChangeIconUI_UICtl>("ChangeIconUI_UICtl");
  UIMgr::RegisterController<IconRuleUI_UICtl>("IconRuleUI_UICtl");
  // The raffle screens go by three names: RaffleUI_UICtl here, "Raffle/RaffleUI" to show or remove
  // the screen, and "RaffleUI" to look it up among the open ones. A cell such as RaffleRulerItem
  // is not listed, as its page adds it to a node directly.
  UIMgr::RegisterController<RaffleUI_UICtl>("RaffleUI_UICtl");
  UIMgr::RegisterController<RaffleAniUI_UICtl>("RaffleAniUI_UICtl");
  UIMgr::RegisterController<RaffleResultUI_UICtl>("RaffleResultUI_UICtl");
  UIMgr::RegisterController<RaffleRulerUI_UICtl>("RaffleRulerUI_UICtl");
  UIMgr::RegisterController<CongratulationsUI_UICtl>("CongratulationsUI_UICtl");
  UIMgr::RegisterController<ChangeMapUI_UICtl>("ChangeMapUI_UICtl");
  UIMgr::RegisterController<EnsureChangeMapUI_UICtl>("EnsureChangeMapUI_UICtl");
  UIMgr::RegisterController<EnsureRemoveCropUI_UICtl>("EnsureRemoveCropUI_UICtl");
}

// The controller is returned as its base type, so callers need no more than the forward
// declarations in the header.
Component* AddSpaceStation(Node& map) { return map.Add<SpaceStationMapCtl>(); }

}  // namespace ss
