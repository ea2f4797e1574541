/*
 * Runs the handbook's front page and the popup with a piece's details. The front page reads its
 * buttons, target views and badge places from one table, and gives way to the book that is opened.
 * The popup turns a clothing or furniture row into the same set of local values, then fills its
 * nodes from them in one shared pass.
 */
#include "collections/books/handbook_ui.h"

#include <fmt/format.h>

#include "collections/books/book_rules.h"
#include "collections/books/suit_book.h"
#include "collections/common/screen_kit.h"
#include "flow/guide/guide.h"
#include "framework/screens/ui_mgr.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/map_data.h"
#include "state/tables.h"
#include "state/util/texts.h"
#include "station/map/space_station_map_ctl.h"

namespace ss {
namespace {

constexpr int kGuideStage = 17;
constexpr float kGuideWait = 0.4f;
constexpr float kPopupPicture = 120;

// `holder` is the node that carries the badge; empty means the book has none.
struct BookButton {
  std::string_view button, path, holder;
};
constexpr BookButton kBooks[] = {
    {"bg/btnsprite", "Handbook/Sprite/SpriteBookSecondUI", "bg/btnsprite/img_sprite/red_point"},
    {"bg/btncloth", "Handbook/Cloth/ClothBookSecondUI", "bg/btncloth/img_cloth/red_point"},
    {"bg/btnfurniture", "Handbook/Furniture/FurnitureBookSecondUI",
     "bg/btnfurniture/img_furniture/red_point"},
    {"bg/btnguest", "Handbook/Guest/GuestBookSecondUI", "bg/btnguest/img_guest/red_point"},
    {"bg/btnrecipe", "Handbook/Recipe/RecipeBookSecondUI", ""},
};
// Indexes into kBooks, so both must keep the same order, as must the `shown` array in UpdateRedPt.
enum Book : size_t { kSprite, kCloth, kFurniture, kGuest, kRecipe };

}  // namespace

void HandbookUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener(kBooks[kSprite].button, [this] { OnClickSprite(); });
  AddButtonListener("btnclose", [this] { OnClickBack(); });
  AddButtonListener(kBooks[kCloth].button, [this] { OnClickCloth(); });
  AddButtonListener(kBooks[kFurniture].button, [this] { OnClickFurniture(); });
  AddButtonListener(kBooks[kRecipe].button, [this] { OnClickRecipe(); });
  AddButtonListener(kBooks[kGuest].button, [this] { OnClickGuest(); });
  UpdateRedPt();
  // Published before the guide below starts, so that the button is already registered by then.
  guide::Publish("HandbookUI.btncloth", View("bg/btncloth"));
  if (!DataMgr::Instance().guideModel->guide_data.handbook_guide)
    UIMgr::Instance().StartGudieForBegin(kGuideStage, kGuideWait, 0);
}

void HandbookUI_UICtl::OnDestroy() { kit::ReturnBadges(node()); }

// Sets or hides each badge from the current counts, so it can be called again after a reward is
// claimed.
void HandbookUI_UICtl::UpdateRedPt() {
  const DataMgr& data = DataMgr::Instance();
  // One value per row of kBooks. The last is a filler for the recipe book, which is skipped
  // because its holder is empty.
  const bool shown[] = {data.sprite_redpt_num > 0, data.CountClothRedptNum() > 0,
                        data.CountFurnitureRedptNum() > 0, data.CountGuestRedptNum(0) > 0, false};
  for (size_t i = 0; i < std::size(kBooks); ++i) {
    if (kBooks[i].holder.empty()) continue;
    Node& holder = View(kBooks[i].holder);
    if (shown[i]) {
      kit::PlaceBadge(holder);
    } else {
      kit::HideBadge(holder);
    }
  }
}

void HandbookUI_UICtl::InitRedPt() { UpdateRedPt(); }

void HandbookUI_UICtl::OnClickSprite() { Open(kBooks[kSprite].path); }
void HandbookUI_UICtl::OnClickCloth() { Open(kBooks[kCloth].path); }
void HandbookUI_UICtl::OnClickFurniture() { Open(kBooks[kFurniture].path); }
void HandbookUI_UICtl::OnClickGuest() { Open(kBooks[kGuest].path); }
void HandbookUI_UICtl::OnClickRecipe() { Open(kBooks[kRecipe].path); }

// Shows the book before removing this page. If the book is already open, nothing happens and this
// page stays.
void HandbookUI_UICtl::Open(std::string_view path) {
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find(UIMgr::ShortName(path))) return;
  ui.ShowUIView(path);
  ui.RemoveUIView(kPath);
}

void HandbookUI_UICtl::OnClickBack() {
  kit::ReplayStationHud("SpaceStationMainUI");
  // The station's own badge is refreshed on the way out, as rewards may have been claimed
  // meanwhile. The station may not exist, hence the check.
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet()) station->UpdateHandbookRedpt();
  UIMgr::Instance().RemoveUIView(kPath);
  UIMgr::Instance().ShowMainUI();
}

// One popup at a time: a request made while one is open is dropped, not queued.
void OpenPiecePopup(int id, int type) {
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("ShowHandBookItemUI")) return;
  static_cast<ShowHandBookItemUI_UICtl&>(ui.ShowUIView(ShowHandBookItemUI_UICtl::kPath)).Updated(id, type);
}

void ShowHandBookItemUI_UICtl::OnCreate() {
  Popup::OnCreate();
  // Hidden until Updated has worked out where the piece comes from.
  kit::Show(*this, "bg/iteminfocon", false);
  AddButtonListener("bg/btnok", [this] { Close(); });
}

// `key` is looked up in the clothing table for type 0 and in the furniture table for type 1. Any
// other type returns at once and leaves the popup as OnCreate set it.
void ShowHandBookItemUI_UICtl::Updated(int key, int type) {
  if (type != 0 && type != 1) return;
  const DataMgr& data = DataMgr::Instance();
  std::string picture, name, desc, suit, map_id;
  // `held` is the number of pieces the player has: a stored count for clothes, the length of the
  // piece list for furniture.
  int level = 1, limit = 0, held = 0;
  books::SourceFlags flags;
  bool owned = false;
  if (type == 0) {
    auto row = ConfigRow<ClothData>(key);
    picture = row->img_path, name = row->name, desc = row->desc, suit = row->suit_name, map_id = row->map_id;
    level = row->level, limit = row->islimit;
    flags = {row->isjl, row->isjhb, row->isqyg, row->issilver, row->suit_name};
    if (auto it = data.ClothesInfo.find(key); it != data.ClothesInfo.end())
      owned = true, held = it->second->num;
  } else {
    auto row = ConfigRow<FurnitureDataEntity>(key);
    // Furniture rows store only the end of the picture path, while clothing rows are used as they
    // are.
    picture = "UI/UIRes/_fruniture/" + row->img_path, name = row->name, desc = row->desc,
    suit = row->suit_name;
    map_id = row->map_id, level = row->level, limit = row->islimit;
    flags = {row->isjl, row->isjhb, row->isqyg, row->issilver, row->suit_name};
    // A kind whose pieces all stand in a room keeps one placeholder in the backpack, which counts.
    if (auto it = data.FurnituresInfo.find(key); it != data.FurnituresInfo.end())
      owned = true, held = static_cast<int>(it->second.size());
  }
  kit::SetPicture(*this, "bg/imgitembg/imgitem", picture, kPopupPicture);
  // Frame numbers run opposite to levels: level 1 uses frame 3 and level 3 uses frame 1.
  kit::SetPicture(*this, "bg/imgitembg", fmt::format("{}{}", kit::kLevelFrame, 4 - level));
  kit::SetText(*this, "bg/imgitembg/namebg/txtname", name);
  kit::SetText(*this, "bg/desccon/desctxt", "\u3000\u3000\u3000" + desc);
  kit::Show(*this, "bg/txtsuit", !suit.empty());
  if (!suit.empty()) kit::SetText(*this, "bg/txtsuit", "所属套装：" + suit);
  kit::Show(*this, "bg/imgrestrict", limit == 1);
  kit::Show(*this, "bg/iteminfocon", true);
  // Map id "0" marks a piece tied to no map, so its source is described from the flags instead. An
  // empty source leaves the text node untouched.
  if (map_id == "0") {
    kit::SetText(*this, "bg/iteminfocon/stxtmap1", "仅");
    if (std::string source = books::PopupSource(flags); !source.empty())
      kit::SetText(*this, "bg/iteminfocon/txtmap", source);
  } else {
    kit::SetText(*this, "bg/iteminfocon/stxtmap1", "仅地图");
    auto map = data.MapInfo.find(ParseIntOr(map_id, 0));
    // Falls back to the raw id when the map is unknown, so an unlisted "1009" appears as that
    // number between the title marks.
    const std::string map_name = map != data.MapInfo.end() && map->second ? map->second->name : map_id;
    kit::SetText(*this, "bg/iteminfocon/txtmap", "\u3000\u3000《" + map_name + "》");
  }
  // The count is shown only for owned pieces; for others the whole node is hidden rather than
  // showing 0.
  kit::Show(*this, "bg/Image", owned);
  if (owned) kit::SetText(*this, "bg/Image/numtxt", std::to_string(held));
}

}  // namespace ss
