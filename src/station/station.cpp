#include "station/station.h"

#include "framework/screens/ui_mgr.h"
#include "station/farm/buy_farm_field_ui.h"
#include "station/farm/farm_ui.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/un_locked_func_ui.h"
#include "station/store/shop_ui.h"
#include "station/tree/special_fruit_ui.h"

namespace ss {

void RegisterStationScreens() {
  UIMgr::RegisterController<SpaceStationMainUI_UICtl>("SpaceStationMainUI_UICtl");
  UIMgr::RegisterController<UnLockedFuncUI_UICtl>("UnLockedFuncUI_UICtl");
  UIMgr::RegisterController<FarmUI_UICtl>("FarmUI_UICtl");
  UIMgr::RegisterController<BuyFarmFieldUI_UICtl>("BuyFarmFieldUI_UICtl");
  UIMgr::RegisterController<ShopUI_UICtl>("ShopUI_UICtl");
  UIMgr::RegisterController<GrowFruitUI_UICtl>("GrowFruitUI_UICtl");
  UIMgr::RegisterController<CanLeadFruitUI_UICtl>("CanLeadFruitUI_UICtl");
  UIMgr::RegisterController<SpecialFruitRuleUI_UICtl>("SpecialFruitRuleUI_UICtl");
}

Component* AddSpaceStation(Node& map) { return map.Add<SpaceStationMapCtl>(); }

}  // namespace ss
