#include "scenes/builder/single_furniture.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_space.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/util_scene.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"

namespace ss {
namespace {

constexpr std::string_view kToggles = "btmcon/Scroll ViewTop/Viewport/Content/";
constexpr std::string_view kTabStrip = "btmcon/Scroll ViewTop";
constexpr std::string_view kTabViewport = "btmcon/Scroll ViewTop/Viewport";
constexpr std::string_view kTabContent = "btmcon/Scroll ViewTop/Viewport/Content";
constexpr float kTabMargin = 8;  // points kept between a tab brought into view and the strip's end

HallFurnitureModel& Model() { return *DataMgr::Instance().hallFurnitureModel; }

// The filters: a toggle's name and the furniture type it shows (0 all), and the places that have it.
struct Filter {
  std::string_view name;
  int type;
  bool home;
  bool hall;
};
constexpr Filter kFilters[] = {
    {"tg1", 0, true, true},  {"tg2", 3, true, true},  {"tg3", 2, true, true},  {"tg5", 9, true, true},
    {"tg6", 10, true, true}, {"tg7", 1, false, true}, {"tg8", 5, true, true},  {"tg10", 7, true, true},
    {"tg11", 8, true, true}, {"tg12", 6, true, true}, {"tg13", 4, true, true}, {"tg14", 11, true, false},
};
// The group tabs (wall and floor, decoration): each opens its own filters beside it and chooses the first.
// They share one toggle group with the filters, so the group's own tab is off while one of its filters is
// chosen; its filters stay open as long as the tab or one of them is on.
struct FilterGroup {
  std::string_view tab;
  std::vector<std::string_view> filters;
};
const std::vector<FilterGroup>& Groups() {
  static const std::vector<FilterGroup> groups = {
      {"tg4_Show2", {"tg5", "tg6"}},
      {"tg9_Show4", {"tg8", "tg10", "tg11", "tg12", "tg13", "tg14"}},
  };
  return groups;
}

}  // namespace

// ---- Cells

void FurnitureCell::OnCreate() {
  UICtl::OnCreate();
  if (Node* dot = node().Find("imgredpot")) dot->SetActive(false);
  AddButtonListener("btn", [this] { OnSingleClick(); });
}

bool FurnitureCell::GuideRefuses() {
  if (DataMgr::Instance().guideModel->guide_data.build_guide) return false;
  ResMgr::Instance().InstantiateWarning(&node(), "请先完成新手教程");
  return true;
}

void FurnitureCell::Bind(const FurnitureRef& first, bool fit) {
  itemData = first;
  View("imgset").SetActive(Model().IsSetInHall(*itemData));
  // A piece's picture is its sprite in the room, drawn on a canvas with room round it for its cell: the
  // card shows what it draws, fitted to the card.
  Image& picture = ViewGet<Image>("img");
  UIMgr::Instance().SetImage(&picture, std::string(UtilScene::kFurniturePictures) + itemData->img_path);
  ViewGet<Label>("name").SetText(itemData->name);
  if (fit) FitPicture();
  Recount();
}

void FurnitureCell::FitPicture() {
  Image& picture = ViewGet<Image>("img");
  if (picture.sprite) picture.sprite = Sprite::OpaquePart(*picture.sprite);
}

const Texture* FurnitureCell::PictureToRead() {
  const Image& picture = ViewGet<Image>("img");
  if (!picture.sprite || !picture.sprite->texture || picture.sprite->texture->opaque_rect_known())
    return nullptr;
  return picture.sprite->texture->drawn();
}

void FurnitureCell::Recount() {
  if (!itemData) return;
  allnum = Model().GetFurnitureAllNum(*itemData);
  unused = Model().GetUnUsedFurnitureNum(*itemData);
  ViewGet<Label>("numbg/txt").SetText(std::to_string(unused) + "/" + std::to_string(allnum));
}

void FurnitureCell::OnSingleClick() {
  if (!itemData || GuideRefuses()) return;
  bool hall = !place().home;
  auto& pack = Model().cachedFurnituresInfo;
  auto bag_size = [&] {
    auto it = pack.find(itemData->ID);
    return it == pack.end() ? size_t{0} : it->second.size();
  };
  switch (FirstLine()) {
    case TapLine::Name:
      LogDebug("{} 在包里", itemData->name);
      break;
    case TapLine::NameAndBag:
      LogDebug("{} 在包里 {} _ {}", itemData->name, bag_size(), itemData->is_zero);
      break;
    case TapLine::None:
      break;
  }
  auto first = [&]() -> FurnitureRef {
    auto it = pack.find(itemData->ID);
    return it == pack.end() || it->second.empty() ? itemData : it->second.front();
  };
  itemData = first();
  if (unused <= 0) return;
  Ref<FurnitureCell> self(this);
  EventMgr::Instance().Emit(std::string(place().add_furniture), itemData);
  if (!self) return;  // the list was rebuilt under the tap
  itemData = first();
  Recount();
  if (hall) LogDebug("{} 删除了,家具长度 {}", itemData->name, bag_size());
}

// ---- The picker

void SingleFurniturePicker::OnCreate() {
  UICtl::OnCreate();
  node().SetSizeDelta(node().SizeDelta());
  Node& scroll = View("btmcon/svlist");
  auto* recycle = scroll.Add<Recycle::RecycleView>();
  recycle->dir = Recycle::E_Direction::Horizontal;
  recycle->lines = 1;
  recycle->Spacing = {16, 0};
  recycle_ = Ref<Recycle::RecycleView>(recycle);
  AddButtonListener("btmcon/btnexit", [this] { CloseUI(); });
  bool home = place().home;
  for (const Filter& filter : kFilters) {
    if (home ? !filter.home : !filter.hall) continue;
    std::string path = std::string(kToggles) + std::string(filter.name);
    if (!view.contains(path)) continue;
    int type = filter.type;
    AddToggleListener(path, [this, type, path](bool on) {
      if (type == 0 && on) LogDebug("AllToggleFun {}", on);
      ShowGroups();
      if (on) {
        UpdateData(type);
        BringTabIntoView(View(path));
      }
    });
  }
  for (const FilterGroup& group : Groups()) {
    std::string path = std::string(kToggles) + std::string(group.tab);
    if (!view.contains(path)) continue;
    bool wall_and_floor = group.tab == "tg4_Show2";
    std::string first = std::string(kToggles) + std::string(group.filters.front());
    AddToggleListener(path, [this, wall_and_floor, first](bool on) {
      if (wall_and_floor) LogDebug("flag {}", on);
      ShowGroups();
      if (on) ViewGet<Toggle>(first).SetIsOn(true);
    });
  }
  std::string all_path(kToggles);
  all_path.append("tg1");
  ViewGet<Toggle>(all_path).SetIsOnWithoutNotify(true);
  UpdateData(0);
  EventMgr::Instance().AddListener(std::string(place().update_ficon), this,
                                   &SingleFurniturePicker::OnRefresh);
}

void SingleFurniturePicker::ShowGroups() {
  auto on = [this](std::string_view name) {
    std::string path = std::string(kToggles) + std::string(name);
    return view.contains(path) && ViewGet<Toggle>(path).is_on();
  };
  for (const FilterGroup& group : Groups()) {
    bool open = on(group.tab);
    for (std::string_view filter : group.filters) open = open || on(filter);
    for (std::string_view filter : group.filters) {
      std::string path = std::string(kToggles) + std::string(filter);
      if (view.contains(path)) View(path).SetActive(open);
    }
  }
}

void SingleFurniturePicker::BringTabIntoView(Node& tab) {
  // A group's types open beside its tab, so a chosen type may stand past the strip's end: the strip slides
  // until the whole tab shows.
  LayoutSystem::Get().Run();
  Node& viewport = View(kTabViewport);
  Node& content = View(kTabContent);
  const glm::vec4 shown = RectIn(viewport, viewport), at = RectIn(tab, viewport);
  float shift = 0;
  if (at.z > shown.z) shift = shown.z - at.z - kTabMargin;
  if (at.x + shift < shown.x) shift = shown.x - at.x + kTabMargin;
  if (shift == 0) return;
  if (auto* scroll = View(kTabStrip).Get<ScrollRect>()) scroll->StopMovement();
  content.SetAnchoredPosition(content.AnchoredPosition() + glm::vec2(shift, 0));
}

void SingleFurniturePicker::OnDestroy() {
  if (EventMgr::HasInstance()) {
    EventMgr::Instance().RemoveListener(std::string(place().update_ficon), this,
                                        &SingleFurniturePicker::OnRefresh);
  }
}

void SingleFurniturePicker::UpdateData(int t) {
  cur_type = t;
  list.clear();
  singleList.clear();
  int outorin = place().home ? 1 : 0;
  for (const auto& [kind, pieces] : Model().cachedFurnituresInfo) {
    if (!pieces.empty() && pieces.front()->outorin == outorin) list.push_back(pieces.front());
  }
  for (const auto& entry : list) {
    if (t == 0 || entry->type == t) singleList.push_back(entry);
  }
  ChangeData();
}

void SingleFurniturePicker::ChangeData() {
  Recycle::RecycleView* recycle = recycle_.TryGet();
  if (!recycle) return;
  recycle->Init([this](Node& cell, int index) { FillCell(cell, index); });
  // Fitting a card's picture needs what of it is not clear, which the bake gives for most; for the rest it
  // reads their pixels, and the pieces' pictures and pages are large: those of the cards that come into
  // sight together are decoded side by side first, not one after another.
  laying_out_ = true;
  unfitted_.clear();
  recycle->ShowList(static_cast<int>(singleList.size()));
  laying_out_ = false;
  std::vector<const Texture*> pictures;
  for (FurnitureCell* cell : unfitted_) pictures.push_back(cell->PictureToRead());
  DecodeTogether(pictures);
  for (FurnitureCell* cell : unfitted_) cell->FitPicture();
  unfitted_.clear();
  // The row hangs from the top of the strip; the list only scrolls sideways.
  Node& content = View("btmcon/svlist/Content");
  content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
}

void SingleFurniturePicker::OnRefresh(const std::string&, const std::any&) { ChangeData(); }

void SingleFurniturePicker::CloseUI() {
  list.clear();
  singleList.clear();
  if (EventMgr::HasInstance()) {
    EventMgr::Instance().RemoveListener(std::string(place().update_ficon), this,
                                        &SingleFurniturePicker::OnRefresh);
  }
  std::string overview(OverviewPath());
  UIMgr::Instance().RemoveUIView(Path());
  OpenScreen(overview);
}

namespace {

template <typename Cell>
FurnitureCell* Fill(std::vector<FurnitureRef>& entries, Node& cell, int index, bool fit) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  Cell* item = cell.Get<Cell>();
  if (!item) item = cell.Add<Cell>();
  // A cell taken from the list's stack lays its parts out again against its size in the list.
  cell.SetSizeDelta(cell.SizeDelta());
  item->Bind(entries[index], fit);
  return item;
}

}  // namespace

void SingleFurniturePicker::Filled(FurnitureCell* cell) {
  if (cell && laying_out_) unfitted_.push_back(cell);
}

void SingleFurnitureUI_UICtl::FillCell(Node& cell, int index) {
  Filled(Fill<SingleItem>(singleList, cell, index, !laying_out_));
}
void HoomSingleFurnitureUI_UICtl::FillCell(Node& cell, int index) {
  Filled(Fill<HoomSingleItem>(singleList, cell, index, !laying_out_));
}

}  // namespace ss
