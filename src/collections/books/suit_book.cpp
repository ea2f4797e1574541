/*
 * Runs the clothes book and the furniture book with one set of screens, whose differences lie in
 * two setup records and in small subclasses for each book. A map toggle emits the book's event;
 * the list screen answers by taking that map's suits or single pieces from the model and filling
 * recycled cells. A click on a suit opens its page with reward slots and pieces, while a click on
 * a single piece opens a popup. A claim redraws only its own slot, so closing the page emits the
 * event again to bring the list's counts and badges up to date.
 */
#include "collections/books/suit_book.h"

#include <fmt/format.h>

#include "collections/common/screen_kit.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "state/data_mgr.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/hand_book_data.h"
#include "state/records/map_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {
namespace {

// The switch frame rests at -71.5 for suits and 71.5 for single pieces, so a change slides it 143
// units.
constexpr float kSwitchX = 71.5f;
constexpr double kSwitchSeconds = 0.5;
// Longest sides of the pictures: a suit page's (clothes, furniture), a suit's cell, a single piece's cell, a
// piece of a suit page, a reward icon.
constexpr float kClothPagePicture = 140, kFurniturePagePicture = 300;
constexpr float kSuitPicture = 140, kSinglePicture = 110, kPiecePicture = 100, kSuitRewardIcon = 60;
constexpr std::string_view kCellRedPoint = "bg/namebg/redpoint";
constexpr std::string_view kSuitHub = "Handbook/HandbookUI";
constexpr std::string_view kShop = "Shop/ShopUI";
constexpr std::string_view kRaffle = "Raffle/RaffleUI";
constexpr std::string_view kPopup = "Handbook/ShowHandBookItemUI";
constexpr Color kFull{1, 1, 1, 1};

// Filled by position, so the values must keep the order of the fields in SuitBookSetup. The empty
// picture folder means that a clothes path is used as it stands.
const SuitBookSetup kClothSetup{books::SuitBook::kClothes,
                                "Handbook/Cloth/ClothBookSecondUI",
                                "Handbook/Cloth/ClothHandbookUI",
                                "ClothBookSecondUI",
                                "ClothHandbookUI",
                                "UI/UIPrefab/Handbook/Cloth/ClothBookSecondToggle",
                                "UPDATE_Cloth_BOOK",
                                "bg/btnchangetype/img_c_suittxt",
                                "bg/btnchangetype/img_c_singletxt",
                                "bg/img/clothitemgroup/svlist",
                                "",
                                0,
                                kClothPagePicture,
                                0.5f};
// Furniture paths in the table lack their folder, which is given here. Unowned furniture is also
// dimmed further than clothes, 0.4 against 0.5.
const SuitBookSetup kFurnitureSetup{books::SuitBook::kFurniture,
                                    "Handbook/Furniture/FurnitureBookSecondUI",
                                    "Handbook/Furniture/FurnitureHandbookUI",
                                    "FurnitureBookSecondUI",
                                    "FurnitureHandbookUI",
                                    "UI/UIPrefab/Handbook/Furniture/FurnitureBookSecondToggle",
                                    "UPDATE_Furniture_BOOK",
                                    "bg/btnchangetype/img_f_suittxt",
                                    "bg/btnchangetype/img_f_singletxt",
                                    "bg/img/FurnitureItemgroup/svlist",
                                    "UI/UIRes/_fruniture/",
                                    1,
                                    kFurniturePagePicture,
                                    0.4f};

// What the pages show of one piece, from either table.
struct Piece {
  int level = 1;
  std::string picture, suit_name, name;
  // Where the piece can come from; the suit page turns the first piece's flags into its source
  // line.
  books::SourceFlags flags;
};
// Clothes and furniture lie in two tables with different row types. Both branches copy into one
// Piece, so the callers need no case of their own.
Piece PieceOf(const SuitBookSetup& book_setup, int id) {
  Piece piece;
  if (book_setup.book == books::SuitBook::kClothes) {
    auto row = ConfigRow<ClothData>(id);
    piece = {row->level,
             row->img_path,
             row->suit_name,
             row->name,
             {row->isjl, row->isjhb, row->isqyg, row->issilver, row->suit_name}};
  } else {
    auto row = ConfigRow<FurnitureDataEntity>(id);
    // The folder is added without a test, as the table's paths come without it; InFolder serves
    // entries that may have it already.
    piece = {row->level,
             std::string(book_setup.picture_folder) + row->img_path,
             row->suit_name,
             row->name,
             {row->isjl, row->isjhb, row->isqyg, row->issilver, row->suit_name}};
  }
  return piece;
}

// An entry's picture below the book's folder; a path already in the folder (an older save) stays as it is.
std::string InFolder(const SuitBookSetup& book_setup, const std::string& path) {
  // The prefix test keeps the folder from being added twice: "a/b" becomes
  // "UI/UIRes/_fruniture/a/b", and that result passes through unchanged.
  if (book_setup.picture_folder.empty() || path.starts_with(book_setup.picture_folder)) return path;
  return std::string(book_setup.picture_folder) + path;
}

// Alpha falls along with the colour, so 0.4 gives a picture both darker and more see-through.
Color Dim(float v) { return Color{v, v, v, v}; }

Recycle::RecycleView& ListOn(UICtl& screen, std::string_view path, int lines) {
  Node& scroll = screen.View(path);
  // An existing list is returned as it is; lines and spacing count only when one is added.
  if (auto* list = scroll.Get<Recycle::RecycleView>()) return *list;
  auto* list = scroll.Add<Recycle::RecycleView>();
  list->lines = lines;
  list->Spacing = {12, 12};
  return *list;
}

}  // namespace

const SuitBookSetup& ClothBookSetup() { return kClothSetup; }
const SuitBookSetup& FurnitureBookSetup() { return kFurnitureSetup; }

// ---- Toggles

void BookMapToggle::SetData(std::shared_ptr<MapData> map, std::string event) {
  data = std::move(map);
  event_ = std::move(event);
  kit::SetText(node(), data->name);
  if (Node* parent = node().parent()) {
    // Joins the group before it may be switched on below, so that the group already knows it.
    if (auto* group = parent->Get<ToggleGroup>()) node().Get<Toggle>()->SetGroup(group);
  }
  // The listener has to be in place before the next step: switching on the first map's toggle
  // emits the opening event that fills the screen's list.
  AddToggleListener(node().Get<Toggle>(), [this](bool on) { OnToggle(on); });
  if (data->map_id == books::kFirstMapId) node().Get<Toggle>()->SetIsOn(true);
}

void BookMapToggle::OnToggle(bool on) {
  if (LogsChanges()) LogInfo("{} {} {}", data->name, data->Id, on ? "True" : "False");
  // Switching off sends nothing. The payload's type has to match the any_cast in the list screens'
  // handlers.
  if (on) EventMgr::Instance().Emit(event_, data);
}

void MakeMapToggles(UICtl& screen, std::string_view row, std::string_view toggle_template,
                    const std::vector<std::shared_ptr<MapData>>& maps, std::string_view event,
                    const std::function<BookMapToggle*(Node&)>& attach) {
  // The toggles become children of the scroll's content node, not of the scroll itself.
  Node& content = *screen.View(row).Get<ScrollRect>()->content;
  const Node* made = ResMgr::InstanceObjFromPrefab(toggle_template);
  // Stops with the template's path in the error rather than copying from a null node.
  if (!made) throw MissingError("template", toggle_template);
  for (const auto& map : maps) {
    Node& toggle = content.scene().Instantiate(*made, &content);
    // attach chooses the component, so one loop serves books with different toggle types. SetData
    // may emit the event at once, so the calling screen must be listening already.
    attach(toggle)->SetData(map, std::string(event));
  }
}

// ---- The list screen

std::shared_ptr<MapData> SuitBookListUI::ChosenMap() const {
  // Answered before the table lookup, whose at throws for an id the table does not hold.
  if (choose_map_id == books::kOtherMapId) return books::OtherMap();
  return DataMgr::Instance().MapInfo.at(ParseIntOr(choose_map_id, 0));
}

void SuitBookListUI::OnCreate() {
  UICtl::OnCreate();
  maplist = books::BookMaps(DataMgr::Instance(), true);
  AddButtonListener("btnback", [this] { OnClickBack(); });
  AddButtonListener("bg/btnchangetype", [this] { OnChangeTypeValue(); });
  list_ = Ref<Recycle::RecycleView>(&ListOn(*this, "bg/svlist", 3));
  // The list view and this listener come before the toggles, because the first map's toggle emits
  // the event while UpdateToggles is still running.
  EventMgr::Instance().AddListener(std::string(setup().event), this, &SuitBookListUI::OnBookEvent);
  UpdateToggles();
}

void SuitBookListUI::UpdateToggles() {
  const bool clothes = setup().book == books::SuitBook::kClothes;
  MakeMapToggles(*this, "bg/mapbtnbg/btnsvlist", setup().toggle_template, maplist, setup().event,
                 [clothes](Node& toggle) -> BookMapToggle* {
                   if (clothes) return toggle.Add<ClothBookSecondToggle>();
                   return toggle.Add<FurnitureBookSecondToggle>();
                 });
}

void SuitBookListUI::OnDestroy() {
  // Removed with the same event name and handler it was added with. The manager may already be
  // gone at shutdown.
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(setup().event), this, &SuitBookListUI::OnBookEvent);
  kit::ReturnBadges(node());
}

void SuitBookListUI::OnBookEvent(const std::string&, const EventMgr::Payload& udata) {
  auto map = std::any_cast<std::shared_ptr<MapData>>(udata);
  // ChosenMap turns this back into the map when the event has to be sent again.
  choose_map_id = map->map_id;
  UpdateContent(choose_map_id);
}

void SuitBookListUI::UpdateContent(const std::string& map_id) {
  HandBookModel& model = *DataMgr::Instance().handBookModel;
  const std::string key = books::SelectionKey(map_id);
  const bool clothes = setup().book == books::SuitBook::kClothes;
  const HandBookModel::List* shown = nullptr;
  if (type_id == 0) {
    // Only the list in view is fetched. The other pointer may still belong to an earlier map; it
    // is fetched anew when OnChangeTypeValue flips type_id and sends the event.
    suits_ = &(clothes ? model.GetClothSuitByMapId(key) : model.GetFurnitureSuitByMapId(key));
    shown = suits_;
  } else {
    singles_ = &(clothes ? model.GetClothSingleByMapId(key) : model.GetFurnitureSingleByMapId(key));
    shown = singles_;
  }
  // Init comes first, so that the cells ShowList fills go through the callback of the current
  // type.
  Recycle::RecycleView& list = *list_;
  if (type_id == 0) {
    list.Init([this](Node& cell, int index) { SuitContentCallBack(cell, index); });
  } else {
    list.Init([this](Node& cell, int index) { SingleContentCallBack(cell, index); });
  }
  list.ShowList(static_cast<int>(shown->size()));
}

void SuitBookListUI::SuitContentCallBack(Node& cell, int index) { FillCell(cell, index); }
void SuitBookListUI::SingleContentCallBack(Node& cell, int index) { FillCell(cell, index); }

// A recycled cell may still carry an item of the other kind. Items of the wrong kind are
// destroyed, a fitting one is reused, and only if there is none is a new one added.
void SuitBookListUI::FillCell(Node& cell, int index) {
  const bool clothes = setup().book == books::SuitBook::kClothes;
  const bool single = type_id == 1;
  SuitBookCell* filler = nullptr;
  for (SuitBookCell* other : cell.GetAllInChildren<SuitBookCell>(true)) {
    // The search also returns items on nodes below the cell; those are not its own.
    if (&other->node() != &cell) continue;
    if (other->single() == single) {
      filler = other;
    } else {
      Scene::Destroy(other);
    }
  }
  if (!filler) {
    if (clothes) {
      // The cast gives both arms of the conditional a common type, which two sibling classes lack.
      filler = single ? static_cast<SuitBookCell*>(cell.Add<ClothSingleBookItem>())
                      : cell.Add<ClothSuitBookItem>();
    } else {
      filler = single ? static_cast<SuitBookCell*>(cell.Add<FurnitureSingleBookItem>())
                      : cell.Add<FurnitureSuitBookItem>();
    }
  }
  // Chosen by the same type_id as in UpdateContent, so index counts within the list whose size
  // ShowList was given.
  const HandBookModel::List& entries = single ? *singles_ : *suits_;
  filler->SetData(entries.at(static_cast<size_t>(index)), index);
}

void SuitBookListUI::OnChangeTypeValue() {
  Node& frame = View("bg/btnchangetype/img_frame");
  type_id = type_id == 0 ? 1 : 0;
  kit::Show(*this, setup().suit_label, type_id == 0);
  kit::Show(*this, setup().single_label, type_id == 1);
  // Stops a slide still running, so that quick clicks do not leave two tweens pulling at the
  // frame.
  Tweens::Kill(&frame);
  Tweens::AnchorPosX(frame, type_id == 0 ? -kSwitchX : kSwitchX, kSwitchSeconds).SetEase(Ease::kLinear);
  // Refills the list for the same map. UpdateContent reads type_id, so the flip has to come before
  // this.
  EventMgr::Instance().Emit(std::string(setup().event), ChosenMap());
}

void SuitBookListUI::OnClickBack() {
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView(setup().list_path);
  if (!ui.Find("HandbookUI")) ui.ShowUIView(kSuitHub);
}

// ---- Cells

void SuitBookCell::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg", [this] { OnClick(); });
}

// Runs for each reuse of a cell, so tint, frame and badge holder are set anew instead of being
// trusted from the last entry.
void SuitBookCell::SetData(std::shared_ptr<HandBookData> entry, int entry_index) {
  data = std::move(entry);
  index = entry_index;
  const SuitBookSetup& book = setup();
  DataMgr& game = DataMgr::Instance();
  kit::Show(*this, "bg/numbg", !single());
  kit::SetText(*this, "bg/namebg/name", data->name);
  Node& picture = View("bg/Image");
  kit::SetPicture(picture, InFolder(book, data->imgPath), single() ? kSinglePicture : kSuitPicture);
  // Clears a dimming left by an earlier piece; an unowned piece is dimmed again further down.
  kit::Tint(picture, kFull);
  kit::SetPicture(*this, "bg", kit::QualityFrame(data->quality));
  kit::Show(*this, "bg/limit", data->limit == 1);
  Node& holder = View(kCellRedPoint);
  // Hidden before the early returns below, so a single piece or a suit with nothing owned shows no
  // badge.
  holder.SetActive(false);
  if (book.book == books::SuitBook::kFurniture) {
    // A cell may lack the type label, hence the test.
    if (Node* type = node().Find("bg/type")) {
      type->SetActive(!single());
      if (data->type == books::kHomeRoomEntry) {
        kit::SetPicture(*type, "UI/UIRes/Common/lable/fangjianB");
      } else if (data->type == books::kHallEntry) {
        kit::SetPicture(*type, "UI/UIRes/Common/lable/datingB");
      } else {
        // An unknown type is only logged, and the label keeps the picture it had.
        LogError("家具的type错误，Table:HandbookDataEntity data.type false");
      }
    }
  }
  // Single pieces end here, as the count and the reward badge concern suits. Only furniture is
  // dimmed when not owned.
  if (single()) {
    if (book.book == books::SuitBook::kFurniture)
      kit::Tint(picture,
                books::OwnsPiece(game, book.book, ParseIntOr(data->dataid, 0)) ? kFull : Dim(book.dim));
    return;
  }
  const int owned = books::OwnedPieces(game, book.book, *data);
  // With 2 of 5 pieces owned this reads 2/5.
  kit::SetText(*this, "bg/numbg/num", fmt::format("{}/{}", owned, data->suit_num));
  if (owned == 0) return;
  // The badge means that at least one reward tier is reached but not yet claimed.
  if (books::PendingTiers(book.book, *data, owned) > 0) {
    kit::PlaceBadge(holder);
  } else {
    kit::HideBadge(holder);
  }
}

void SuitBookCell::OnClick() {
  UIMgr& ui = UIMgr::Instance();
  // For a single piece, dataid is the piece's own id; for a suit it is the id of the first piece.
  if (single()) return OpenPiecePopup(ParseIntOr(data->dataid, 0), setup().popup_type);
  if (ui.Find(setup().page_name)) return;
  // Updated needs list_ and source_x_, which the page's OnCreate sets, so the page is shown before
  // it is filled.
  static_cast<SuitPageUI&>(ui.ShowUIView(setup().page_path)).Updated(data, index);
}

// ---- The suit page

void SuitPageUI::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg/img/btnlast", [this] { OnClickLast(); });
  AddButtonListener("bg/img/btnnext", [this] { OnClickNext(); });
  AddButtonListener("bg/img/suitmessagegroup/gettypebg01/btngoshop", [this] { GoShop(); });
  AddButtonListener("bg/img/suitmessagegroup/gettypebg02/btngoraffle", [this] { GoRaffle(); });
  AddButtonListener("btnback", [this] { OnClose(); });
  list_ = Ref<Recycle::RecycleView>(&ListOn(*this, setup().piece_list, 1));
  list_->dir = Recycle::E_Direction::Horizontal;
  // Read from the layout before Updated can move the line, so that the line can return to its
  // place.
  source_x_ = View("bg/img/suitmessagegroup/gettypebg01").AnchoredPosition().x;
}

void SuitPageUI::OnDestroy() { kit::ReturnBadges(node()); }

// Null while the list screen is not up, which the callers test. The name from setup leads to the
// list of the same book.
SuitBookListUI* SuitPageUI::List() const {
  return static_cast<SuitBookListUI*>(UIMgr::Instance().Find(setup().list_name));
}

void SuitPageUI::Updated(std::shared_ptr<HandBookData> entry, int entry_index) {
  data = std::move(entry);
  index = entry_index;
  const SuitBookSetup& book = setup();
  // Updated only hides an arrow at an end of the list; showing one again is left to the arrow
  // handlers. With 6 suits, index 5 hides btnnext.
  if (SuitBookListUI* list = List()) {
    if (static_cast<int>(list->SuitList().size()) == index + 1) kit::Show(*this, "bg/img/btnnext", false);
  }
  if (index == 0) kit::Show(*this, "bg/img/btnlast", false);
  constexpr std::string_view kGroup = "bg/img/suitmessagegroup/";
  kit::SetPicture(*this, fmt::format("{}suitbg/levelbg", kGroup), kit::QualityFrame(data->quality));
  kit::SetPicture(*this, fmt::format("{}suitbg/levelbg/Image", kGroup), InFolder(book, data->imgPath),
                  book.page_picture);
  kit::SetText(*this, fmt::format("{}desc", kGroup), data->desc);
  kit::SetText(*this, fmt::format("{}namebg/txt", kGroup), data->name);
  kit::Show(*this, fmt::format("{}limit", kGroup), data->limit == 1);
  // The suit's first piece speaks for the source of the whole suit.
  const Piece first = PieceOf(book, ParseIntOr(data->dataid, 0));
  const books::SourceLine source = books::SuitSource(book.book, first.flags);
  Node& source_line = View(fmt::format("{}gettypebg01", kGroup));
  kit::SetText(*this, fmt::format("{}gettypebg01/txt", kGroup), source.text);
  // The shop button and the raffle line go together: both show only when the source has store set.
  kit::Show(*this, fmt::format("{}gettypebg01/btngoshop", kGroup), source.store);
  kit::Show(*this, fmt::format("{}gettypebg02", kGroup), source.store);
  // Alone, the source line stands in the middle of the page rather than beside buttons that are not there.
  source_line.SetAnchoredPosition({source.store ? source_x_ : 0.0f, source_line.AnchoredPosition().y});
  UpdatePresentContent();
  UpdateContent();
}

void SuitPageUI::UpdatePresentContent() {
  const SuitBookSetup& book = setup();
  const int owned = books::OwnedPieces(DataMgr::Instance(), book.book, *data);
  // Clothes suits have three reward tiers and furniture suits four; the slots are named present01
  // onward.
  const int tiers = book.book == books::SuitBook::kClothes ? 3 : 4;
  for (int tier = 1; tier <= tiers; ++tier) {
    Node& slot = View(fmt::format("bg/img/presentgroup/present0{}", tier));
    // The slots stay while the arrows change the suit, so each item is added once and then reused.
    SuitPresentItem* item = slot.Get<SuitPresentItem>();
    if (!item) {
      item = book.book == books::SuitBook::kClothes
                 ? static_cast<SuitPresentItem*>(slot.Add<ClothBookPresentItem>())
                 : slot.Add<FurnitureBookPresentItem>();
    }
    item->Updated(data, owned, tier);
  }
}

void SuitPageUI::UpdateContent() {
  pieces_.clear();
  const int first = ParseIntOr(data->dataid, 0);
  // A suit's pieces have consecutive ids: dataid 1201 with suit_num 4 gives 1201 to 1204. A
  // suit_num of 0 gives an empty list.
  for (int id = first; id < first + data->suit_num; ++id) pieces_.push_back(id);
  const bool clothes = setup().book == books::SuitBook::kClothes;
  // The callback reads pieces_ when a cell is filled, so the vector has to be rebuilt before
  // ShowList.
  list_->Init([this, clothes](Node& cell, int i) {
    SuitPieceItem* item = cell.Get<SuitPieceItem>();
    if (!item)
      item = clothes ? static_cast<SuitPieceItem*>(cell.Add<ClothBookItem>()) : cell.Add<FurnitureBookItem>();
    item->SetData(pieces_.at(static_cast<size_t>(i)), i);
  });
  list_->ShowList(static_cast<int>(pieces_.size()));
}

void SuitPageUI::OnClickNext() {
  SuitBookListUI* list = List();
  if (!list) return;
  const int count = static_cast<int>(list->SuitList().size());
  if (index >= count - 1) return kit::Toast(node(), kit::kLastOne);
  kit::Sound(kit::kFlipSound);
  // Stores the new index, so the comparison below uses the new place: with 4 suits, going from 2
  // to 3 hides btnnext.
  Updated(list->SuitList().at(static_cast<size_t>(index + 1)), index + 1);
  kit::Show(*this, "bg/img/btnnext", index < count - 1);
  // A step forward leaves a suit behind it, so the way back is open.
  kit::Show(*this, "bg/img/btnlast", true);
}

void SuitPageUI::OnClickLast() {
  SuitBookListUI* list = List();
  if (!list) return;
  if (index <= 0) return kit::Toast(node(), kit::kFirstOne);
  kit::Sound(kit::kFlipSound);
  Updated(list->SuitList().at(static_cast<size_t>(index - 1)), index - 1);
  kit::Show(*this, "bg/img/btnlast", index > 0);
  // Updated does not show arrows, so a btnnext hidden at the end of the list has to be switched on
  // again here.
  kit::Show(*this, "bg/img/btnnext", true);
}

void SuitPageUI::GoShop() { Leave(false); }
void SuitPageUI::GoRaffle() { Leave(true); }

void SuitPageUI::Leave(bool raffle) {
  UIMgr& ui = UIMgr::Instance();
  // Page, list and hub are closed first, so that none of them is left beneath the screen that
  // opens.
  ui.RemoveUIView(setup().page_path);
  ui.RemoveUIView(setup().list_path);
  ui.RemoveUIView(kSuitHub);
  if (raffle) {
    if (!ui.Find("RaffleUI")) ui.ShowUIView(kRaffle);
    kit::ReplayStationHud("ClickRaffleAni");
  } else if (!ui.Find("ShopUI")) {
    ui.ShowUIView(kShop);
  }
}

void SuitPageUI::OnClose() {
  // Sent before the page goes, so that the list takes in rewards claimed here. Without a list
  // there is nothing to refill.
  if (SuitBookListUI* list = List()) EventMgr::Instance().Emit(std::string(setup().event), list->ChosenMap());
  UIMgr::Instance().RemoveUIView(setup().page_path);
}

// ---- Pieces

void SuitPieceItem::OnCreate() {
  UICtl::OnCreate();
  // id is read at the click, so a recycled item opens the piece it shows now.
  AddButtonListener("levelbg", [this] { OpenPiecePopup(id, setup().popup_type); });
}

void SuitPieceItem::SetData(int piece, int piece_index) {
  id = piece;
  index = piece_index;
  const Piece shown = PieceOf(setup(), id);
  kit::SetPicture(*this, "levelbg", kit::LevelFrame(shown.level));
  Node& picture = View("levelbg/img");
  kit::SetPicture(picture, shown.picture, kPiecePicture);
  // The tint is set in both cases, so a reused item does not keep the last piece's dimming.
  kit::Tint(picture, books::OwnsPiece(DataMgr::Instance(), setup().book, id) ? kFull : Dim(setup().dim));
  kit::SetText(*this, "name", shown.name);
}

// ---- Reward slots

void SuitPresentItem::OnCreate() {
  UICtl::OnCreate();
  // The slot's own node carries the button, so the button is passed directly instead of by path.
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

void SuitPresentItem::Updated(std::shared_ptr<HandBookData> entry, int owned, int tier) {
  data = std::move(entry);
  index = tier;
  const SuitBookSetup& book = setup();
  // tier counts from 1, while the thresholds and the texts below are indexed from 0.
  const int threshold = books::SuitThresholds(book.book, data->suit_num).at(static_cast<size_t>(tier - 1));
  // Pointers spare copying the strings. Four are listed for both books, though a clothes suit goes
  // no further than the third.
  const std::string* texts[] = {&data->reward1, &data->reward2, &data->reward3, &data->reward4};
  const books::RewardText reward = books::ParseReward(*texts[tier - 1]);
  kit::SetText(*this, "item_num", fmt::format("{}/{}", threshold, data->suit_num));
  const books::TierState state = books::StateOfTier(book.book, *data, owned, tier);
  // Reached, whether claimed or not. OnClick needs islead as well to tell whether the reward can
  // still be paid.
  canlead = state != books::TierState::kLocked;
  islead = books::TierClaimed(*data, tier);
  Node& icon = View("Image");
  const bool clothes = book.book == books::SuitBook::kClothes;
  // Lock, frame and check mark each stand for one state, so no two of them show together.
  kit::Show(*this, "lock", !canlead);
  kit::Show(*this, "frame", state == books::TierState::kPending);
  kit::Show(*this, "check", state == books::TierState::kClaimed);
  if (clothes) kit::Tint(icon, canlead ? kFull : Color{1, 1, 1, 0.7f});
  Node& holder = View("redpoint");
  if (state == books::TierState::kPending) {
    kit::PlaceBadge(holder);
  } else {
    holder.SetActive(false);
  }
  // Both coin kinds differ only in their icon; the amount is the one parsed from the reward text.
  if (reward.kind == books::kCoinKind || reward.kind == books::kPlanetCoinKind) {
    kit::SetPicture(icon, reward.kind == books::kCoinKind ? "UI/UIRes/Common/jbd" : "UI/UIRes/Common/Xq",
                    kSuitRewardIcon);
    kit::Show(*this, "present_num", true);
    kit::SetText(*this, "present_num", reward.amount);
  } else if (!clothes && reward.kind == books::kBarKind) {
    // A bar is a furniture reward and is shown as a single item, whatever amount the text gives.
    kit::SetPicture(icon, "UI/UIRes/Handbook/TXjiaju/bar", kSuitRewardIcon);
    kit::Show(*this, "present_num", true);
    kit::SetText(*this, "present_num", "1");
  }
}

void SuitPresentItem::OnClick() {
  // Nothing is paid before the tier is reached or after it has been claimed.
  if (!canlead || islead) return;
  DataMgr& game = DataMgr::Instance();
  // The claim goes by the tier number counted from 1. An empty result leaves the slot as it is, so
  // it can be clicked again.
  auto paid = books::ClaimSuitTier(game, setup().book, *data, index);
  if (!paid) return;
  // Stops a second click from claiming again; the lines below give the slot its claimed look
  // without another Updated.
  islead = true;
  kit::Show(*this, "frame", false);
  kit::Show(*this, "redpoint", false);
  kit::Show(*this, "check", true);
  kit::RefreshStationMoney();
  // A nonzero bar_piece means that the reward included a bar. The toast hangs on the suit page, so
  // it is left out if that page is gone.
  if (paid->bar_piece != 0) {
    if (UICtl* page = UIMgr::Instance().Find(setup().page_name))
      kit::Toast(page->node(), books::kBarUnlocked);
  }
}

}  // namespace ss
