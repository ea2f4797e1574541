/*
 * Shows two picture books, elves and recipes, each as a list screen divided by map with a page
 * that opens from a cell. The elf list is driven by an event: a map toggle emits it with its map,
 * the list looks up that map's elves and refills its cells, and the elf page emits it again on
 * closing. The recipe list uses no event and filters its own copy of the maps by tab. Both pages
 * step by index through the vector held by their list screen, so their arrows do nothing once that
 * screen is gone.
 */
#include "collections/books/sprite_recipe_books.h"

#include <fmt/format.h>

#include "collections/books/book_rules.h"
#include "collections/books/suit_book.h"
#include "collections/common/screen_kit.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/ui/toggle.h"
#include "state/data_mgr.h"
#include "state/records/hand_book_data.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kDetail = "bg/img/Spritemessagegroup/";
// How far the quality and skill tags stand either side of the middle.
constexpr float kTagSpread = 70;
constexpr std::string_view kForms = "bg/img/Spriteitemgroup/content/Sprite0";
constexpr std::string_view kHub = "Handbook/HandbookUI";
constexpr float kCellPicture = 200, kDetailPicture = 220, kFormPicture = 150;
constexpr float kOtherForm = 0.75f;
// An unseen elf's badge on its cell's name tag.
constexpr glm::vec3 kCellBadge{68, 10, 0};

// One tag of the elf page: its wording and the path of its picture.
struct Word {
  std::string_view text, picture;
};
// Indexed straight by an elf's quality, so the order is fixed: quality 2 gives the third entry.
constexpr Word kQualities[] = {{"幼体", "UI/UIRes/Common/lable/level0"},
                               {"普通", "UI/UIRes/Common/lable/level1"},
                               {"稀有", "UI/UIRes/Common/lable/level2"},
                               {"高级", "UI/UIRes/Common/lable/level3"}};
// Skills count from 1, so the index is the skill minus one: skill 3 gives the third entry.
constexpr Word kSkills[] = {{"探险", "UI/UIRes/Common/lable/1"},
                            {"大厅", "UI/UIRes/Common/lable/2"},
                            {"厨房", "UI/UIRes/Common/lable/3"},
                            {"主厨", "UI/UIRes/Common/lable/4"}};

// The cast is unchecked and rests on the name belonging to this type. The result is null while the
// list is not up, so callers test it.
SpriteBookSecondUI_UICtl* SpriteList() {
  return static_cast<SpriteBookSecondUI_UICtl*>(UIMgr::Instance().Find("SpriteBookSecondUI"));
}
RecipeBookSecondUI_UICtl* RecipeList() {
  return static_cast<RecipeBookSecondUI_UICtl*>(UIMgr::Instance().Find("RecipeBookSecondUI"));
}
// Find takes a screen's short name, while removing and showing take its path. The test keeps a
// second hub from being opened when one is still up.
void BackToHub(std::string_view path) {
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView(path);
  if (!ui.Find("HandbookUI")) ui.ShowUIView(kHub);
}

}  // namespace

void MarkElfSeen(HandBookData& entry) {
  // Without the isLead1 test, each opening of the same elf would take another one off the red
  // point number.
  if (!entry.isget || entry.isLead1) return;
  // Set before the save below, so that the saved book carries it.
  entry.isLead1 = true;
  DataMgr& data = DataMgr::Instance();
  data.AddRedptNum(DataMgr::kRedptSprite, -1);
  data.handBookModel->SaveHandbookData();
}

// ---- Elves

void SpriteBookSecondUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnback", [] { BackToHub(kPath); });
  // Has to exist before the toggles are made, since OnBookEvent fetches it from this node.
  auto* list = View("bg/svlist").Add<Recycle::RecycleView>();
  list->lines = 3;
  list->Spacing = {12, 12};
  // Listening starts before the toggles are made: the first map's toggle switches itself on while
  // it is set up, and the event this sends fills the list for the first time.
  EventMgr::Instance().AddListener(std::string(kEvent), this, &SpriteBookSecondUI_UICtl::OnBookEvent);
  MakeMapToggles(*this, "bg/mapbtnbg/btnsvlist", "UI/UIPrefab/Handbook/Guest/GuestBookSecondToggle",
                 books::BookMaps(DataMgr::Instance(), false), kEvent,
                 [](Node& toggle) -> BookMapToggle* { return toggle.Add<SpriteBookSecondToggle>(); });
}

void SpriteBookSecondUI_UICtl::OnDestroy() {
  // The listener is tied to this object and must go with it. The manager is asked for only if it
  // still exists, as it may be torn down first at shutdown.
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(kEvent), this, &SpriteBookSecondUI_UICtl::OnBookEvent);
  kit::ReturnBadges(node());
}

void SpriteBookSecondUI_UICtl::OnBookEvent(const std::string&, const EventMgr::Payload& udata) {
  // The payload must hold exactly a shared pointer to MapData; any_cast throws on another type.
  auto map = std::any_cast<std::shared_ptr<MapData>>(udata);
  choose_map_id = std::to_string(map->Id);
  LogInfo("需要更新 {}", map->name);
  // Keeps only the address of the model's list; the cells and the detail page's arrows read
  // through it.
  spriteList = &DataMgr::Instance().handBookModel->GetSpriteByMapId(books::SelectionKey(map->map_id));
  auto& list = *View("bg/svlist").Get<Recycle::RecycleView>();
  // Cells are recycled, so one may already carry its item and must not get a second. The callback
  // reads spriteList when it runs, not when it is set.
  list.Init([this](Node& cell, int i) {
    auto* item = cell.Get<SpriteBookSecondItem>();
    if (!item) item = cell.Add<SpriteBookSecondItem>();
    item->SetData(spriteList->at(static_cast<size_t>(i)), i);
  });
  list.ShowList(static_cast<int>(spriteList->size()));
}

void SpriteBookSecondItem::OnCreate() {
  UICtl::OnCreate();
  kit::Show(*this, "bg/limit", false);
  AddButtonListener("btn", [this] { OnClickItem(); });
}

void SpriteBookSecondItem::OnClickItem() {
  UIMgr& ui = UIMgr::Instance();
  // A second click while the page is open is dropped.
  if (ui.Find("SpriteBookDetailUI")) return;
  static_cast<SpriteBookDetailUI_UICtl&>(ui.ShowUIView(SpriteBookDetailUI_UICtl::kPath))
      .SetData(curItemData, index);
  // The cell keeps its badge for now; it goes when the page closes and the list is filled again.
  MarkElfSeen(*curItemData);
}

// Runs again whenever the cell is reused, so what an earlier elf left behind has to be replaced or
// cleared.
void SpriteBookSecondItem::SetData(std::shared_ptr<HandBookData> entry, int entry_index) {
  curItemData = std::move(entry);
  index = entry_index;
  kit::SetText(*this, "bg/namebg/name", curItemData->name);
  kit::SetPicture(*this, "bg", kit::QualityFrame(curItemData->quality));
  kit::SetElfPicture(View("bg/img"), curItemData->imgPath, curItemData->isget, kCellPicture);
  // The name tag holds the name; a badge from an earlier filling is its second child.
  Node& tag = View("bg/namebg");
  if (tag.child_count() > 1) RedPointMgr::Instance().DestroyRedPoint(*tag.child(1));
  // Forgets the badge just given back, so that an elf without one keeps no reference to it.
  sprite_redpt = {};
  // The same two flags as in MarkElfSeen: obtained and not yet opened.
  if (curItemData->isget && !curItemData->isLead1) {
    if (Node* badge = kit::NewBadge(tag)) {
      badge->SetLocalPosition(kCellBadge);
      sprite_redpt = badge->ref();
    }
  }
}

void SpriteBookDetailUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  kit::Show(*this, fmt::format("{}lable03", kDetail), false);
  kit::Show(*this, "bg/img/Spriteitemgroup/line1", false);
  kit::Show(*this, "bg/img/Spriteitemgroup/line2", false);
  AddButtonListener("bg/img/btnlast", [this] { Walk(-1); });
  AddButtonListener("bg/img/btnnext", [this] { Walk(1); });
  AddButtonListener("btnback", [] {
    LogInfo("删除ui");
    // The list refills before the page goes, which drops the badges of elves seen here. The stored
    // id is looked up because the event needs the map itself; an id missing from the table sends
    // nothing.
    if (SpriteBookSecondUI_UICtl* list = SpriteList()) {
      auto map = DataMgr::Instance().MapInfo.find(ParseIntOr(list->choose_map_id, 0));
      if (map != DataMgr::Instance().MapInfo.end())
        EventMgr::Instance().Emit(std::string(SpriteBookSecondUI_UICtl::kEvent), map->second);
    }
    UIMgr::Instance().RemoveUIView(kPath);
  });
}

// Fills the page both on opening and on each step of the arrows. Entry and position must belong
// together, as Walk counts on from index.
void SpriteBookDetailUI_UICtl::SetData(std::shared_ptr<HandBookData> entry, int entry_index) {
  curItemData = std::move(entry);
  index = entry_index;
  const HandBookData& elf = *curItemData;
  kit::SetPicture(*this, fmt::format("{}Spritebg/levelbg", kDetail), kit::QualityFrame(elf.quality));
  kit::SetText(*this, fmt::format("{}namebg/txt", kDetail), elf.name);
  kit::SetText(*this, fmt::format("{}desc", kDetail), elf.desc);
  kit::Show(*this, fmt::format("{}limit", kDetail), false);
  kit::SetElfPicture(View(fmt::format("{}Spritebg/levelbg/Image", kDetail)), elf.imgPath, elf.isget,
                     kDetailPicture);
  // Guards the table lookup; a quality outside 0 to 3 leaves the tag as it was.
  if (elf.quality >= 0 && elf.quality <= 3) {
    kit::SetPicture(*this, fmt::format("{}lable01", kDetail), kQualities[elf.quality].picture);
    kit::SetText(*this, fmt::format("{}lable01/txt", kDetail), std::string(kQualities[elf.quality].text));
  }
  // The quality tag stands in the middle alone and to the left of the skill tag beside it.
  Node& quality_tag = View(fmt::format("{}lable01", kDetail));
  quality_tag.SetAnchoredPosition({elf.addon.empty() ? 0 : -kTagSpread, quality_tag.AnchoredPosition().y});
  if (elf.addon.empty()) {
    kit::Show(*this, fmt::format("{}lable02", kDetail), false);
    kit::SetText(*this, fmt::format("{}gettypebg/txt", kDetail), "无");
  } else {
    kit::SetText(*this, fmt::format("{}gettypebg/txt", kDetail), elf.addon_desc);
    kit::Show(*this, fmt::format("{}lable02", kDetail), true);
    // The skill is the number before the first bar: "2|15" gives 2, the second entry of kSkills.
    // Without a bar, find returns npos and the whole string is parsed; a result outside 1 to 4
    // leaves the tag's picture and text alone.
    const int skill = ParseIntOr(elf.addon.substr(0, elf.addon.find('|')), 0);
    if (skill >= 1 && skill <= 4) {
      kit::SetPicture(*this, fmt::format("{}lable02", kDetail), kSkills[skill - 1].picture);
      kit::SetText(*this, fmt::format("{}lable02/txt", kDetail), std::string(kSkills[skill - 1].text));
    }
  }
  // Three forms need the third slot and the line drawn for three; with fewer, the other line shows
  // and the third slot is hidden.
  const bool three = elf.key_str_ary.size() >= 3;
  kit::Show(*this, "bg/img/Spriteitemgroup/line1", !three);
  kit::Show(*this, "bg/img/Spriteitemgroup/line2", three);
  kit::Show(*this, fmt::format("{}3", kForms), three);
  // The slots are named from 1, so k = 0 fills Sprite01. Ids past the third are not shown.
  for (size_t k = 0; k < 3 && k < elf.key_str_ary.size(); ++k)
    UpdateSpriteItem(elf.key_str_ary[k], View(fmt::format("{}{}", kForms, k + 1)));
}

void SpriteBookDetailUI_UICtl::UpdateSpriteItem(const std::string& id, Node& cell) {
  const auto& book = DataMgr::Instance().handBookModel->spriteDic;
  auto it = book.find(ParseIntOr(id, 0));
  // An id the book does not know leaves its slot untouched.
  if (it == book.end() || !it->second) return;
  const HandBookData& form = *it->second;
  kit::SetText(cell.At("namebg/txt"), form.name);
  kit::SetPicture(cell.At("img/bg"), kit::QualityFrame(form.quality));
  cell.At("img/Image").SetActive(form.isget);
  kit::SetElfPicture(cell.At("img/bg/Image"), form.imgPath, form.isget, kFormPicture);
  // The elf whose page this is stands at full size, its other forms at three quarters.
  cell.SetLocalScale(form.Id == curItemData->Id ? 1.0f : kOtherForm);
}

// step is 1 or -1. At either end the page stays where it is and a toast says so.
void SpriteBookDetailUI_UICtl::Walk(int step) {
  SpriteBookSecondUI_UICtl* list = SpriteList();
  if (!list || !list->spriteList) return;
  const int count = static_cast<int>(list->spriteList->size());
  if (step > 0 && index >= count - 1) return kit::Toast(node(), kit::kLastOne);
  if (step < 0 && index <= 0) return kit::Toast(node(), kit::kFirstOne);
  kit::Sound(kit::kFlipSound);
  // SetData stores the new index, and the arrow lines below depend on that: with 5 elves, a step
  // from index 3 makes it 4, which hides btnnext and shows btnlast.
  SetData(list->spriteList->at(static_cast<size_t>(index + step)), index + step);
  kit::Show(*this, "bg/img/btnnext", index < count - 1);
  kit::Show(*this, "bg/img/btnlast", index > 0);
  // Only the next arrow marks the elf it reaches as seen.
  if (step > 0) MarkElfSeen(*curItemData);
}

// ---- Recipes

void RecipeBookSecondUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  // Copied once, in the order of the table; the tabs filter this copy and leave it unchanged.
  for (const auto& [id, map] : DataMgr::Instance().MapInfo) maplist.push_back(map);
  AddButtonListener("btnback", [] { BackToHub(kPath); });
  constexpr std::string_view kTabs = "bg/mapbtnbg/btnsvlist/Viewport/Content/";
  AddToggleListener(fmt::format("{}map_toggle", kTabs), [this](bool on) { OnClickMapToggle(on); });
  AddToggleListener(fmt::format("{}copymap_toggle", kTabs), [this](bool on) { OnClickCopyToggle(on); });
  AddToggleListener(fmt::format("{}activitymap_toggle", kTabs),
                    [this](bool on) { OnClickActivityToggle(on); });
  auto* list = View("bg/svlist").Add<Recycle::RecycleView>();
  list->lines = 3;
  list->Spacing = {12, 12};
  list->Init([this](Node& cell, int i) {
    const MapData& map = *mapcontentdatas.at(static_cast<size_t>(i));
    int owned = 0;
    // Each comparison adds 0 or 1, which counts the map's unlocked recipes. The total comes from
    // the map's record instead: three recipes with one locked read 2/3 when have_recipe_num is 3.
    for (const auto& [id, recipe] : DataMgr::Instance().RecipesInfo)
      owned += recipe->map_id == map.map_id && !recipe->isLocked;
    auto* item = cell.Get<RecipeBookItem>();
    if (!item) item = cell.Add<RecipeBookItem>();
    // A click reads these two, so a reused cell must be given its new map and position.
    item->data = mapcontentdatas.at(static_cast<size_t>(i));
    item->index = i;
    kit::SetText(*cell.Find("bg/namebg/name"), map.name);
    kit::SetPicture(*cell.Find("bg/Image"), map.img_path, 140);
    kit::SetText(*cell.Find("bg/numbg/num"), fmt::format("{}/{}", owned, map.have_recipe_num));
  });
  ismap = 0;
  UpdateContent();
  // The list is filled already, so the toggle is switched on without its callback, which would
  // fill it a second time.
  ViewGet<Toggle>(fmt::format("{}map_toggle", kTabs)).SetIsOnWithoutNotify(true);
}

void RecipeBookSecondUI_UICtl::OnClickMapToggle(bool on) { ShowTab(0, on); }
void RecipeBookSecondUI_UICtl::OnClickCopyToggle(bool on) { ShowTab(1, on); }
void RecipeBookSecondUI_UICtl::OnClickActivityToggle(bool on) { ShowTab(2, on); }

void RecipeBookSecondUI_UICtl::ShowTab(int tab, bool on) {
  // A toggle also reports being switched off; only the one switched on chooses the tab.
  if (!on) return;
  ismap = tab;
  UpdateContent();
}

void RecipeBookItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] {
    UIMgr& ui = UIMgr::Instance();
    // data is empty until the list has filled the cell.
    if (!data || ui.Find("RecipHandbookUI")) return;
    static_cast<RecipHandbookUI_UICtl&>(ui.ShowUIView(RecipHandbookUI_UICtl::kPath)).Updated(data, index);
  });
}

// This screen added no event listener, so there is none to remove.
void RecipeBookSecondUI_UICtl::OnDestroy() { kit::ReturnBadges(node()); }

void RecipeBookSecondUI_UICtl::UpdateContent() {
  // The map page's arrows step through this same vector, so they stay within the chosen tab.
  mapcontentdatas.clear();
  for (const auto& map : maplist) {
    if (!map) continue;
    const bool main = map->belongMap.empty();
    // A map with an empty belongMap is a main map; 3001 is left out by its id.
    if (ismap == 0 && main && map->map_id != "3001") mapcontentdatas.push_back(map);
    // Copy maps belong to another map. An id holding 300 is left out, so 3002 is not listed.
    if (ismap == 1 && !main && map->map_id.find("300") == std::string::npos) mapcontentdatas.push_back(map);
  }
  // Has to follow the rebuild, since the cell callback indexes mapcontentdatas.
  View("bg/svlist").Get<Recycle::RecycleView>()->ShowList(static_cast<int>(mapcontentdatas.size()));
}

void RecipHandbookUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg/img/btnlast", [this] { Walk(-1); });
  AddButtonListener("bg/img/btnnext", [this] { Walk(1); });
  AddButtonListener("btnback", [] { UIMgr::Instance().RemoveUIView(kPath); });
  auto* list = View("bg/img/Recipeitemgroup/svlist").Add<Recycle::RecycleView>();
  list->Spacing = {0, 10};
  list->Init([this](Node& cell, int i) {
    // r_list holds keys of the recipe table, so each filling looks up the record and shows its
    // present lock.
    const RecipesData& recipe = *DataMgr::Instance().RecipesInfo.at(r_list.at(static_cast<size_t>(i)));
    cell.At("bg/img/Image/mask").SetActive(recipe.isLocked);
    cell.At("bg/img/frame").SetActive(recipe.isLocked);
    kit::SetPicture(cell.At("bg/img/Image"), recipe.img_path, 80);
    kit::SetText(cell.At("bg/name"), recipe.name);
    kit::SetText(cell.At("bg/desc"), recipe.desc);
    // The tag in front is markup for the label and applies to either wording.
    kit::SetText(cell.At("bg/gettype"),
                 std::string("<rotate=270>") + (recipe.isLocked ? "商店获取\n碎片合成" : "已获得"));
  });
}

void RecipHandbookUI_UICtl::Updated(std::shared_ptr<MapData> map, int map_index) {
  index = map_index;
  r_list.clear();
  const DataMgr& data = DataMgr::Instance();
  kit::SetPicture(*this, "bg/img/suitmessagegroup/suitbg/levelbg/Image", map->img_path, 160);
  kit::SetText(*this, "bg/img/suitmessagegroup/namebg/txt", map->name);
  kit::SetText(*this, "bg/img/suitmessagegroup/desc", map->desc);
  // The source line names the map that unlocks the recipes. A copy map takes its main map's name:
  // belongMap "1002" looks up map 1002. If that is not found, the map's own name stands.
  std::string owner = map->name;
  if (!map->belongMap.empty()) {
    auto main = data.MapInfo.find(ParseIntOr(map->belongMap, 0));
    if (main != data.MapInfo.end() && main->second) owner = main->second->name;
  }
  kit::SetText(*this, "bg/img/suitmessagegroup/gettypebg/txt", "解锁地图" + owner + "获得");
  for (const auto& [id, recipe] : data.RecipesInfo) {
    if (recipe->map_id == map->map_id) r_list.push_back(id);
  }
  View("bg/img/Recipeitemgroup/svlist")
      .Get<Recycle::RecycleView>()
      ->ShowList(static_cast<int>(r_list.size()));
}

void RecipHandbookUI_UICtl::Walk(int step) {
  RecipeBookSecondUI_UICtl* list = RecipeList();
  if (!list) return;
  const int count = static_cast<int>(list->mapcontentdatas.size());
  if (step > 0 && index >= count - 1) return kit::Toast(node(), kit::kLastOne);
  if (step < 0 && index <= 0) return kit::Toast(node(), kit::kFirstOne);
  kit::Sound(kit::kFlipSound);
  // Updated moves index, so the arrows below are judged by the new position: from index 1, a step
  // back gives 0 and hides btnlast.
  Updated(list->mapcontentdatas.at(static_cast<size_t>(index + step)), index + step);
  kit::Show(*this, "bg/img/btnnext", index < count - 1);
  kit::Show(*this, "bg/img/btnlast", index > 0);
}

}  // namespace ss
