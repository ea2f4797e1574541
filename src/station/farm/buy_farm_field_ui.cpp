/*
 * Sells a locked farm field for gold: the dialog shows the price, BuyFarmField charges it and
 * unlocks the field, and the station map is refreshed. Updated must run before the buy button is
 * used, as it sets the index that is bought.
 */
#include "station/farm/buy_farm_field_ui.h"

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_rules.h"

namespace ss {

bool BuyFarmField(int index) {
  DataMgr& data = DataMgr::Instance();
  int price = FieldPrice(index);
  if (data.gold_coin < price) return false;
  data.CostGold(price);
  for (auto& [map, fields] : data.FarmInfo)
    if (index >= 0 && index < static_cast<int>(fields.size()) && fields[static_cast<size_t>(index)])
      fields[static_cast<size_t>(index)]->is_locked = false;
  data.cropAndFruitModel->SaveFarmFiledData();
  return true;
}

void BuyFarmFieldUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btncancel", [this] { Close(); });
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
}

void BuyFarmFieldUI_UICtl::Updated(const std::string& map, int field) {
  map_id = map;
  index = field;
  charge = FieldPrice(field);
  ViewGet<Label>("bg/price").SetText(std::to_string(charge));
}

void BuyFarmFieldUI_UICtl::OnEnsure() {
  if (closing()) return;
  if (!BuyFarmField(index)) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    ResMgr::Instance().InstantiateWarning(&node(), "金币不足");
    // The dialog stays open when gold is short, so the player can still cancel.
    return;
  }
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  // The purchase is already saved here; without a station map there is simply nothing to redraw.
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) {
    station->InitFarmField();
    if (auto* hud = station->main_ui.TryGet()) hud->UpdateMoneyAndExperence();
  }
  Close();
}

}  // namespace ss
