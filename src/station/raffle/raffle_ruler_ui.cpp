/*
 * Builds the capsule machine's rules page from the config tables. RafflePoolBySuit groups the
 * priced rows of a map by suit, the page decodes their pictures in one go, and FillSuitRows makes
 * one row per suit from a prefab. Each RaffleRulerItem then fills its cells, marks what the player
 * owns and sets its own height. The pool must be set before InitUI, which reads it twice: for the
 * pictures and for the rows.
 */
#include "station/raffle/raffle_ruler_ui.h"

#include <cmath>

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/assets/asset.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "station/map/main_map.h"
#include "station/raffle/raffle_draw.h"
#include "station/store/item_art.h"

namespace ss {

namespace {

constexpr float kIconSide = 50;

// A prize's picture, as a package path without extension.
std::string PrizeIcon(int id, bool iscloth) {
  // The config row is dereferenced unchecked, so `id` must exist in the table that `iscloth`
  // selects. Ids gathered by RafflePoolBySuit do, as they are read from those same tables.
  if (iscloth) return GameConfigDB::GetConfigData<ClothData>(std::to_string(id))->img_path;
  return FurniturePicture(GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(id))->img_path);
}

}  // namespace

RafflePool RafflePoolBySuit(const std::string& map_id) {
  RafflePool pool;
  for (const auto& row : GameConfigDB::GetConfigDatas<ClothData>())
    if (row->map_id == map_id && PricedForRaffle(row->price))
      pool.cloth_data[row->suit_name].push_back(row->Id);
  for (const auto& row : GameConfigDB::GetConfigDatas<FurnitureDataEntity>())
    if (row->map_id == map_id && PricedForRaffle(row->price))
      pool.furniture_data[row->suit_name].push_back(row->Id);
  return pool;
}

void RaffleRulerUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
}

void RaffleRulerUI_UICtl::OnStart() {
  Popup::OnStart();
  // The page lists the machine's own pool: a copy map draws from its main map.
  pool = RafflePoolBySuit(CurrentMainMap(DataMgr::Instance()));
  InitUI();
}

void RaffleRulerUI_UICtl::InitUI() {
  // The prefab serves as a template for the copies; without it the page stays open with no rows.
  const Node* row = ResMgr::InstanceObjFromPrefab(kRow);
  if (!row) return;
  // The page shows every prize at once: their pictures are decoded together before the cells take them.
  std::vector<std::shared_ptr<Texture>> icons;
  for (bool iscloth : {true, false}) {
    for (const auto& [suit, ids] : iscloth ? pool.cloth_data : pool.furniture_data) {
      for (int id : ids) {
        // PrizeIcon leaves the extension off, so it is added for the lookup. A picture that is not
        // found is left out of the batch.
        if (auto texture = AssetLookup::Get<Texture>(PrizeIcon(id, iscloth) + ".png"))
          icons.push_back(texture);
      }
    }
  }
  DecodeTogether(icons);
  FillSuitRows(*row, *ViewGet<ScrollRect>("bg/svlist").content, pool.cloth_data, pool.furniture_data);
}

void FillSuitRows(const Node& row, Node& content, const SuitIds& cloth_data, const SuitIds& furniture_data) {
  for (const auto& [suit, ids] : cloth_data) {
    Node& copy = content.scene().Instantiate(row, &content);
    // Index 1 keeps the list's first child in place and pushes earlier suits down: A, B, C end up
    // as C, B, A.
    copy.SetSiblingIndex(1);
    copy.Add<RaffleRulerItem>()->Updated(suit, ids, true);
  }
  for (const auto& [suit, ids] : furniture_data) {
    Node& copy = content.scene().Instantiate(row, &content);
    copy.SetAsLastSibling();
    copy.Add<RaffleRulerItem>()->Updated(suit, ids, false);
  }
}

void RaffleRulerItem::OnCreate() {
  UICtl::OnCreate();
  item = View("Content/RaffleItem").ref();
}

void RaffleRulerItem::Updated(const std::string& name, const std::vector<int>& data, bool iscloth) {
  // Rows without a suit name share the empty key and get the title for loose pieces.
  ViewGet<Label>("nametxt").SetText(name.empty() ? "散件" : "套装-" + name);
  const DataMgr& owned = DataMgr::Instance();
  UIMgr& ui = UIMgr::Instance();
  for (size_t k = 0; k < data.size(); ++k) {
    // The first id uses the template cell itself and the others clone it. The clones are made
    // after that cell is filled, so frame, picture and owned mark must be set on every cell, even
    // when the mark is off.
    Node& cell = k == 0 ? *item : node().scene().Instantiate(*item, &View("Content"));
    int id = data[k];
    int level = 1;
    std::string icon;
    bool have = false;
    if (iscloth) {
      auto row = GameConfigDB::GetConfigData<ClothData>(std::to_string(id));
      level = row->level, have = owned.ClothesInfo.count(id) > 0;
    } else {
      auto row = GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(id));
      level = row->level, have = owned.FurnituresInfo.count(id) > 0;
    }
    icon = PrizeIcon(id, iscloth);
    ui.SetImage(cell.Get<Image>(), PrizeFrame(level));
    ui.SetImage(cell.At("Image").Get<Image>(), icon, true, kIconSide);
    cell.At("img_have").SetActive(have);
  }
  // The cast to float makes the division round up rather than down: 7 prizes at 5 a line give 2
  // lines, so the height is 2 * 76 + 30 = 182.
  float lines = std::ceil(static_cast<float>(data.size()) / kPerLine);
  glm::vec2 size{kWidth, lines * kLineHeight + kTitleHeight};
  node().SetSizeDelta(size);
  if (auto* element = node().Get<LayoutElement>()) {
    element->preferred_width = size.x;
    element->preferred_height = size.y;
  }
}

}  // namespace ss
