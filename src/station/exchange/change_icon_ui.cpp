/*
 * Lets the player pick surplus clothes or furniture and trade them for silver. ShowTab loads the
 * trade entries of one kind, and the list cells, the focused item panel and the totals all work on
 * that shared vector by index. Tapping a cell toggles its entry, the plus and minus buttons change
 * the focused entry's count, and OnChange passes the whole vector to the trade and reloads the
 * tab. Anything that changes a count must also adjust total_charge and redraw the labels and the
 * cell.
 */
#include "station/exchange/change_icon_ui.h"

#include "framework/assets/res_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/tables.h"
#include "station/store/item_art.h"
#include "station/store/shop_ui.h"

namespace ss {

namespace {

constexpr float kCellSide = 100;
constexpr int kListLines = 3;

}  // namespace

void ChangeIconUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  auto* list = View("bg/storebg/svstore").Add<Recycle::RecycleView>();
  list->lines = kListLines;
  itemRecycle = Ref<Recycle::RecycleView>(list);
  choose_num = View("bg/item_bg/num").ref();
  choose_charge = View("bg/price_bg/num").ref();
  item_img = View("bg/item_bg/img").ref();
  AddButtonListener("bg/storebg/btngroup/btncloth", [this] { ClickClothBtn(); });
  AddButtonListener("bg/storebg/btngroup/btnfurniture", [this] { ClickFurnitureBtn(); });
  AddButtonListener("bg/item_bg/btnadd", [this] { AddNum(); });
  AddButtonListener("bg/item_bg/btncost", [this] { CostNum(); });
  AddButtonListener("bg/price_bg/btnchange", [this] { OnChange(); });
  AddButtonListener("bg/btnback", [] { UIMgr::Instance().RemoveUIView(kPath); });
  AddButtonListener("bg/btnrule", [] {
    // Opens the rules only when they are not already showing.
    if (!UIMgr::Instance().ctls.count("IconRuleUI")) UIMgr::Instance().ShowUIView(IconRuleUI_UICtl::kPath);
  });
}

void ChangeIconUI_UICtl::OnStart() {
  // The cell callback has to be in place before ShowTab asks the list to show its entries.
  itemRecycle->Init([this](Node& cell, int index) { ContentCallback(cell, index); });
  ShowTab(type);
}

// An entry holds only an id, and `type` decides which table it is looked up in, so `type` and
// `entries` must change together. ConfigRow throws when that table lacks the id.
std::string ChangeIconUI_UICtl::PictureOf(const TradeEntry& entry) const {
  if (type == "f") return FurniturePicture(ConfigRow<FurnitureDataEntity>(entry.key)->img_path);
  return ConfigRow<ClothData>(entry.key)->img_path;
}

// The shared_ptr from ConfigRow ends with this call, so the returned reference relies on the table
// keeping the row alive.
const std::string& ChangeIconUI_UICtl::NameOf(const TradeEntry& entry) const {
  return type == "f" ? ConfigRow<FurnitureDataEntity>(entry.key)->name
                     : ConfigRow<ClothData>(entry.key)->name;
}

int ChangeIconUI_UICtl::LevelOf(const TradeEntry& entry) const {
  return type == "f" ? ConfigRow<FurnitureDataEntity>(entry.key)->level
                     : ConfigRow<ClothData>(entry.key)->level;
}

// Index -1 means that nothing is focused. Counts of other picked entries are left alone, so they
// remain in the total.
void ChangeIconUI_UICtl::ClearFocus() {
  choose_item_num = 0;
  choose_item_index = -1;
  SetCount("0");
  item_img->SetActive(false);
  View("bg/item_bg/hint").SetActive(true);
}

void ChangeIconUI_UICtl::ShowTab(const std::string& tab) {
  // The focus must go before the entries are replaced: InitTotalCharge reads the focused entry
  // with at(), and an old index could lie past the end of a shorter list.
  ClearFocus();
  total_charge = 0;
  UIMgr& ui = UIMgr::Instance();
  // OnStart and OnChange pass `type` itself as the tab, so this can be a harmless self-assignment.
  type = tab;
  ui.SetImage(&ViewGet<Image>("bg/storebg/btngroup/btncloth"),
              tab == "c" ? "UI/UIRes/Shop/btn_c" : "UI/UIRes/Shop/btn_uc");
  ui.SetImage(&ViewGet<Image>("bg/storebg/btngroup/btnfurniture"),
              tab == "f" ? "UI/UIRes/Shop/btn_c" : "UI/UIRes/Shop/btn_uc");
  const DataMgr& data = DataMgr::Instance();
  entries = tab == "f" ? FurnitureTrades(data) : ClothTrades(data);
  View("bg/storebg/txt").SetActive(entries.empty());
  itemRecycle->ShowList(static_cast<int>(entries.size()));
  InitTotalCharge();
}

// The list reuses its cells, so the ChangeItem is added once and afterwards only refilled for the
// new index.
void ChangeIconUI_UICtl::ContentCallback(Node& cell, int index) {
  ChangeItem* item = cell.Get<ChangeItem>();
  if (!item) item = cell.Add<ChangeItem>();
  item->Updated(entries[static_cast<size_t>(index)].key, type, index);
}

void ChangeIconUI_UICtl::SetCount(const std::string& text) { choose_num->Get<InputField>()->SetText(text); }

// The count comes from the input field, not from the entry; text that does not start with a number
// reads as 0.
int ChangeIconUI_UICtl::FocusedCount() const {
  return std::atoi(choose_num->Get<InputField>()->text().c_str());
}

// Cells are looked up by their index as node name. One that is absent or inactive is skipped,
// since ContentCallback fills it from the entry when it is shown again.
void ChangeIconUI_UICtl::RedrawCell(int index) {
  Node& content = *ViewGet<ScrollRect>("bg/storebg/svstore").content;
  if (Node* cell = content.FindChild(std::to_string(index)))
    if (ChangeItem* item = cell->Get<ChangeItem>(); item && cell->active_self())
      item->Updated(item->key, type, index);
}

void ChangeIconUI_UICtl::Toggle(int index) {
  TradeEntry& entry = entries.at(static_cast<size_t>(index));
  if (entry.count > 0) {
    // Has to run before the count is cleared: 3 picked at unit 5 take 15 off the total.
    total_charge -= entry.unit * entry.count;
    entry.count = 0;
    ClearFocus();
  } else {
    choose_item_index = index;
    // The surplus becomes the upper limit that AddNum checks.
    choose_item_num = entry.surplus;
    entry.count = 1;
    SetCount("1");
    total_charge += entry.unit;
    item_img->SetActive(true);
    View("bg/item_bg/hint").SetActive(false);
    UIMgr::Instance().SetImage(item_img->Get<Image>(), PictureOf(entry), true, kFocusSide);
  }
  InitTotalCharge();
  RedrawCell(index);
}

void ChangeIconUI_UICtl::AddNum() {
  int count = FocusedCount();
  // Stops at whichever is lower, kMostPicked or the surplus; with nothing focused the same message
  // appears.
  if (choose_item_index < 0 || count >= kMostPicked || count >= choose_item_num) {
    ResMgr::Instance().InstantiateWarning(&node(), "已达到最大值");
    return;
  }
  TradeEntry& entry = entries.at(static_cast<size_t>(choose_item_index));
  entry.count = count + 1;
  SetCount(std::to_string(entry.count));
  total_charge += entry.unit;
  InitTotalCharge();
  RedrawCell(choose_item_index);
}

void ChangeIconUI_UICtl::CostNum() {
  int count = FocusedCount();
  // The minus button goes no lower than 1; dropping an item altogether is done by tapping its
  // cell, through Toggle.
  if (choose_item_index < 0 || count <= 1) {
    ResMgr::Instance().InstantiateWarning(&node(), "已经是最小值");
    return;
  }
  TradeEntry& entry = entries.at(static_cast<size_t>(choose_item_index));
  entry.count = count - 1;
  SetCount(std::to_string(entry.count));
  total_charge -= entry.unit;
  InitTotalCharge();
  RedrawCell(choose_item_index);
}

// Shows two amounts: the sum over all picked entries, and the focused entry's share. With 2
// focused at unit 5 and another entry worth 20, they read 30 and 10.
void ChangeIconUI_UICtl::InitTotalCharge() {
  ViewGet<Label>("bg/price_bg/price").SetText(std::to_string(total_charge));
  int focused = 0;
  if (choose_item_index >= 0) {
    const TradeEntry& entry = entries.at(static_cast<size_t>(choose_item_index));
    focused = entry.count * entry.unit;
  }
  choose_charge->Get<Label>()->SetText(std::to_string(focused));
}

void ChangeIconUI_UICtl::OnChange() {
  DataMgr& data = DataMgr::Instance();
  if (type == "f")
    TradeFurniture(data, entries);
  else
    TradeClothes(data, entries);
  ShopUI_UICtl::SilverChanged();
  // Rebuilds the entries from the player's data after the trade, which refreshes the surpluses and
  // clears the picks.
  ShowTab(type);
}

void ChangeItem::OnCreate() {
  UICtl::OnCreate();
  ui = Ref<ChangeIconUI_UICtl>(static_cast<ChangeIconUI_UICtl*>(UIMgr::Instance().Find("ChangeIconUI")));
  View("frame").SetActive(false);
  View("numbg").SetActive(false);
  // Reads `index` at the moment of the tap, so a reused cell toggles the entry it shows now.
  AddButtonListener("bg", [this] {
    if (ChangeIconUI_UICtl* screen = ui.TryGet()) screen->Toggle(index);
  });
}

// Draws the cell from the screen's entry at this index, so `entries` must already hold the list
// being shown. If the screen is gone, only the fields are stored.
void ChangeItem::Updated(int _key, const std::string& _type, int _index) {
  key = _key;
  type = _type;
  index = _index;
  ChangeIconUI_UICtl* screen = ui.TryGet();
  if (!screen) return;
  const TradeEntry& entry = screen->entries.at(static_cast<size_t>(index));
  UIMgr& mgr = UIMgr::Instance();
  ViewGet<Label>("item_num").SetText(std::to_string(entry.surplus));
  ViewGet<Label>("name").SetText(screen->NameOf(entry));
  // An unpicked entry shows the price of one piece; 3 picked at unit 5 show 15.
  ViewGet<Label>("imgres/txtres").SetText(std::to_string(entry.unit * std::max(entry.count, 1)));
  mgr.SetImage(&ViewGet<Image>("item"), screen->PictureOf(entry), true, kCellSide);
  mgr.SetImage(&ViewGet<Image>("bg"), ShopFrame(screen->LevelOf(entry)));
  View("imgtype").SetActive(type == "f");
  // Only furniture rows have `outorin`, so clothes hide the tag and skip the lookup.
  if (type == "f")
    mgr.SetImage(&ViewGet<Image>("imgtype"), FurnitureTag(ConfigRow<FurnitureDataEntity>(key)->outorin));
  bool picked = entry.count > 0;
  View("frame").SetActive(picked);
  View("numbg").SetActive(picked);
  ViewGet<Label>("numbg/num").SetText(std::to_string(entry.count));
}

// A plain popup whose one button closes it.
void IconRuleUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
}

}  // namespace ss
