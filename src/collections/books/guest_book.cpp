/*
 * Draws the guest collection as a chain of views that share the model's records by pointer. A map
 * toggle emits the book event, the list keeps a pointer to that map's guests, and a clicked cell
 * hands its record and position to the page. The page fills in favour, presents and stamps, and
 * prepares an off-screen photo scene while a photo is open but not yet taken. The camera view
 * renders that scene to a file, so it needs the page to exist. Confirming sets isLead4 and saves;
 * cancelling deletes the file. Closing the page emits the book event again so that the list
 * redraws.
 */
#include "collections/books/guest_book.h"

#include <fmt/format.h>

#include "collections/books/book_rules.h"
#include "collections/books/suit_book.h"
#include "collections/common/screen_kit.h"
#include "collections/photo/photo_rules.h"
#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/hand_book_model.h"
#include "state/records/fav_items_data.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/records/hand_book_data.h"
#include "state/records/map_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kCameraItem = "update_camera_item";
constexpr std::string_view kGroup = "bg/img/Guestitemgroup/";
constexpr std::string_view kMessages = "bg/img/Spritemessagegroup/";
constexpr std::string_view kEmptyFrame = "UI/UIRes/Handbook/TXkeren/zhaopiankuangD";
constexpr std::string_view kTalkFirst = "先与客人进行一段对话吧";
constexpr std::string_view kSaved = "保存成功";
constexpr glm::vec3 kCapturePlace{600, 600, 0};
// Scene units per picture pixel: a height of 429 pixels becomes 4.29 units.
constexpr float kPhotoUnits = 0.01f;
constexpr double kRingSeconds = 0.5;
constexpr float kCellPortraitScale = 0.4f;
constexpr float kPagePortraitScale = 0.5f;

// Null when the list is not open, so callers must check. The cast relies on the view of that name
// being of this class.
GuestBookSecondUI_UICtl* List() {
  return static_cast<GuestBookSecondUI_UICtl*>(UIMgr::Instance().Find("GuestBookSecondUI"));
}
GuestHandbookUI_UICtl* Page() {
  return static_cast<GuestHandbookUI_UICtl*>(UIMgr::Instance().Find("GuestHandbookUI"));
}

// Loads `path` plus "_UI" and places a copy under `holder`. A missing prefab is only logged and
// gives null, so the screen still fills without a portrait. The name matters to callers that later
// look the old portrait up in order to replace it.
Node* PutPortrait(Node& holder, const std::string& path, float scale, std::string name) {
  const Node* figure = ResMgr::InstanceObjFromPrefab(path + "_UI");
  if (!figure) {
    LogWarning("no portrait {}_UI", path);
    return nullptr;
  }
  Node& made = holder.scene().Instantiate(*figure, &holder);
  made.SetName(std::move(name));
  made.SetLocalScale(scale);
  made.SetAnchoredPosition({0, -30});
  return &made;
}

// Pictures for one stamp: `claimed` and `open` are two states of the stamp itself, `icon` is the
// reward beside it.
struct Stamp {
  std::string_view claimed, open, icon;
};
// Ordered by stamp number, which starts at 1, so stamp 2 reads entry 1. The last icon is empty
// because it depends on the guest's own reward and is chosen in SetData.
constexpr Stamp kStampArt[] = {
    {"UI/UIRes/Handbook/TXkeren/mosheng1", "UI/UIRes/Handbook/TXkeren/mosheng0", "UI/UIRes/Common/jbd"},
    {"UI/UIRes/Handbook/TXkeren/youhao1", "UI/UIRes/Handbook/TXkeren/youhao0", "UI/UIRes/Common/Xq"},
    {"UI/UIRes/Handbook/TXkeren/qinmi1", "UI/UIRes/Handbook/TXkeren/qinmi0", ""},
};

}  // namespace

// ---- The list

void GuestBookSecondUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  // The callback captures nothing, so it does not touch this view after removing it. The front
  // page is shown only if it is not already there.
  AddButtonListener("btnback", [] {
    UIMgr& ui = UIMgr::Instance();
    ui.RemoveUIView(kPath);
    if (!ui.Find("HandbookUI")) ui.ShowUIView("Handbook/HandbookUI");
  });
  auto* list = View("bg/svlist").Add<Recycle::RecycleView>();
  list->lines = 3;
  list->Spacing = {12, 12};
  // Registered before the toggles are made, so that an event emitted while they are being set up
  // already has a receiver.
  EventMgr::Instance().AddListener(std::string(kEvent), this, &GuestBookSecondUI_UICtl::OnBookEvent);
  MakeMapToggles(*this, "bg/mapbtnbg/btnsvlist", "UI/UIPrefab/Handbook/Guest/GuestBookSecondToggle",
                 books::BookMaps(DataMgr::Instance(), false), kEvent,
                 [](Node& toggle) -> BookMapToggle* { return toggle.Add<GuestBookSecondToggle>(); });
}

void GuestBookSecondUI_UICtl::OnDestroy() {
  // The event manager may already be gone at shutdown; then there is nothing to unregister from.
  // Otherwise the listener must be removed, or the manager would keep a pointer to a destroyed
  // view.
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(kEvent), this, &GuestBookSecondUI_UICtl::OnBookEvent);
  kit::ReturnBadges(node());
}

// Runs for a toggle and also when a guest page closes. The payload must hold exactly a
// shared_ptr<MapData>, since any other type makes any_cast throw.
void GuestBookSecondUI_UICtl::OnBookEvent(const std::string&, const EventMgr::Payload& udata) {
  auto map = std::any_cast<std::shared_ptr<MapData>>(udata);
  choose_map_id = map->map_id;
  // Borrowed from the model, not copied: the cells and the page's Walk read the same list through
  // this pointer.
  guestlist = &DataMgr::Instance().handBookModel->GetGuestByMapId(choose_map_id);
  auto& list = *View("bg/svlist").Get<Recycle::RecycleView>();
  list.Init([this](Node& cell, int i) {
    // Cells are reused while scrolling, so the component is added only the first time and
    // afterwards just given new data.
    auto* item = cell.Get<GuestBookItem>();
    if (!item) item = cell.Add<GuestBookItem>();
    item->SetData(guestlist->at(static_cast<size_t>(i)), i);
  });
  list.ShowList(static_cast<int>(guestlist->size()));
}

void GuestBookItem::OnCreate() {
  UICtl::OnCreate();
  // Reads `data` and `index` at the moment of the click, so a reused cell opens the guest it shows
  // now. The index goes along because the page steps to its neighbours from it. A click while a
  // page is open is ignored.
  AddButtonListener("bg", [this] {
    UIMgr& ui = UIMgr::Instance();
    if (ui.Find("GuestHandbookUI")) return;
    static_cast<GuestHandbookUI_UICtl&>(ui.ShowUIView(GuestHandbookUI_UICtl::kPath)).Updated(data, index);
  });
}

void GuestBookItem::SetData(std::shared_ptr<HandBookData> entry, int entry_index) {
  data = std::move(entry);
  index = entry_index;
  Node& bg = View("bg");
  // A reused cell still holds the previous guest's portrait. It is found by the name given to it
  // below, so the two names must stay the same.
  if (Node* old = bg.FindChild("guest")) Scene::Destroy(old);
  if (Node* portrait = PutPortrait(bg, data->imgPath, kCellPortraitScale, "guest"))
    portrait->SetAsFirstSibling();
  kit::SetText(*this, "bg/namebg/name", data->name);
  // The badge is set or hidden on each fill, otherwise a reused cell would keep the dot of the
  // guest it showed before.
  Node& holder = View("bg/namebg/redpoint");
  if (DataMgr::Instance().CountGuestRedptNum(ParseIntOr(data->dataid, 0)) > 0) {
    kit::PlaceBadge(holder);
  } else {
    kit::HideBadge(holder);
  }
}

// ---- The page

void GuestHandbookUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg/img/btnlast", [this] { Walk(-1); });
  AddButtonListener("bg/img/btnnext", [this] { Walk(1); });
  AddButtonListener("btnback", [this] { OnClose(); });
  AddButtonListener(fmt::format("{}picture", kGroup), [this] { OpenTakePhotoUI(); });
  EventMgr::Instance().AddListener(std::string(kCameraItem), this, &GuestHandbookUI_UICtl::OnCameraItem);
}

void GuestHandbookUI_UICtl::OnDestroy() {
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(kCameraItem), this, &GuestHandbookUI_UICtl::OnCameraItem);
  // Covers removal by a route other than OnClose. The photo scene has no parent, so it would
  // outlive the page if it were not destroyed here.
  if (Node* scene_obj = take_photo_obj.TryGet()) Scene::Destroy(scene_obj);
  kit::ReturnBadges(node());
}

void GuestHandbookUI_UICtl::OnCameraItem(const std::string&, const EventMgr::Payload&) { UpdateCameraItem(); }

// Fills the whole page for one guest, both on opening and on each step of Walk, so whatever the
// last guest left behind has to be overwritten. The id must exist in GuestsInfo, as at() throws
// otherwise.
void GuestHandbookUI_UICtl::Updated(std::shared_ptr<HandBookData> entry, int entry_index) {
  data = std::move(entry);
  index = entry_index;
  DataMgr& game = DataMgr::Instance();
  const int id = ParseIntOr(data->dataid, 0);
  g_data = game.GuestsInfo.at(id);
  auto row = ConfigRow<GuestDataEntity>(id);
  Node& holder = View(fmt::format("{}Spritebg/levelbg", kMessages));
  if (holder.child_count() > 0) Scene::Destroy(holder.child(0));
  PutPortrait(holder, data->imgPath, kPagePortraitScale, "portrait");
  kit::SetText(*this, fmt::format("{}namebg/txt", kMessages), data->name);
  kit::SetText(*this, fmt::format("{}desc", kMessages), data->desc);
  kit::SetText(*this, fmt::format("{}birth", kMessages), row->birthday);
  // A guest without a level record counts as favour 0 and level 0.
  const GuestLevelData* level = g_data->level_data.get();
  const int favour = level ? level->cur_favor : 0;
  auto* ring = View(fmt::format("{}favbg/circlebg/circleprogress", kGroup)).Get<Image>();
  // The ring moves from its present fill, so stepping to another guest animates from the last
  // one's value. Favour is capped first: half of kFullFavour gives 0.5, and anything above it
  // gives 1.
  Tweens::Float(
      &node(), [ring] { return ring->fill_amount(); }, [ring](float v) { ring->SetFillAmount(v); },
      std::min(favour, books::kFullFavour) / static_cast<float>(books::kFullFavour), kRingSeconds);
  kit::SetText(*this, fmt::format("{}favbg/num", kGroup),
               std::to_string(std::min(favour, books::kFullFavour)));
  const int lv = level ? level->level : 0;
  // Levels 1 to 3 show the level text and the favour still needed. Other levels, including 0 for a
  // missing record, show the "fill" node instead.
  const bool counting = lv >= 1 && lv <= 3;
  kit::Show(*this, fmt::format("{}favbg/fill", kGroup), !counting);
  kit::Show(*this, fmt::format("{}favbg/unfill", kGroup), counting);
  if (counting) {
    kit::SetText(*this, fmt::format("{}favbg/unfill/leveltxt", kGroup),
                 std::string(books::FavourLevelText(lv)));
    kit::SetText(*this, fmt::format("{}favbg/unfill/numtxt", kGroup),
                 std::to_string(books::FavourNeeded(*g_data)));
  }
  const auto liked = Split(row->like_present, ':'), disliked = Split(row->unlike_present, ':');
  // Position carries the meaning: entry k tells whether present k is found. With "1|0" the first
  // present is shown and the second stays a placeholder.
  const auto liked_found = SplitKeepEmpty(g_data->like_present, '|');
  const auto disliked_found = SplitKeepEmpty(g_data->unlike_present, '|');
  auto present = [&](std::string_view name, const std::vector<std::string>& ids,
                     const std::vector<std::string>& found, size_t k) {
    Node& image = View(fmt::format("{}{}/Image", kMessages, name));
    Node& placeholder = *image.parent()->child(1);
    // Known only if the flag exists, is "1" and has a matching id. Short or empty lists therefore
    // fall back to the placeholder rather than reading past the end.
    const bool known = k < found.size() && found[k] == "1" && k < ids.size();
    image.SetActive(known);
    placeholder.SetActive(!known);
    if (!known) return;
    auto item = FindConfigRow<FavItemsData>(ParseIntOr(ids[k], 0));
    if (item) kit::SetPicture(image, item->img_path, 50);
  };
  present("likeitem01", liked, liked_found, 0);
  present("likeitem02", liked, liked_found, 1);
  present("unlikeitem01", disliked, disliked_found, 0);
  present("unlikeitem02", disliked, disliked_found, 1);
  // Stamps count from 1, matching the node names present01 onwards. The component stays on its
  // slot and is reused for the next guest.
  for (int k = 1; k <= books::kStamps; ++k) {
    Node& slot = View(fmt::format("{}present0{}", kGroup, k));
    auto* stamp = slot.Get<GuestBookPresentItem>();
    if (!stamp) stamp = slot.Add<GuestBookPresentItem>();
    stamp->SetData(data, g_data, k);
  }
  // Comes last because it works from `data` and `g_data`, which must already belong to the new
  // guest.
  UpdateCameraItem();
}

// Puts the photo slot in one of three states: locked, taken, or ready to take. Only the ready
// state builds or updates the photo scene. It can run again at any time, and the camera item event
// does just that.
void GuestHandbookUI_UICtl::UpdateCameraItem() {
  // The event can arrive before Updated has supplied a guest.
  if (!data || !g_data) return;
  Node& picture = View(fmt::format("{}picture", kGroup));
  auto* image = picture.Get<Image>();
  const std::string file = photo::PhotoFile(g_data->ID);
  if (!books::PhotoOpen(*g_data)) {
    kit::SetPicture(picture, kEmptyFrame);
    kit::Show(*this, fmt::format("{}picture/camera", kGroup), false);
    kit::Show(*this, fmt::format("{}picture/lock", kGroup), true);
    return;
  }
  kit::Show(*this, fmt::format("{}picture/lock", kGroup), false);
  if (data->isLead4) {
    kit::Show(*this, fmt::format("{}picture/camera", kGroup), false);
    // A confirmed photo whose file went missing or was damaged shows the empty frame.
    if (photo::IsReadable(file)) {
      UIMgr::Instance().LoadByIO(image, file, nullptr);
      picture.SetSizeDelta({photo::kWidth / 3.0f, photo::kHeight / 3.0f});
    } else {
      kit::SetPicture(picture, kEmptyFrame);
    }
    return;
  }
  // Built once per page and then reused for other guests; only the pictures, the figure and its
  // placement change below.
  Node* scene_obj = take_photo_obj.TryGet();
  if (!scene_obj) {
    const Node* made = ResMgr::InstanceObjFromPrefab(kCapture);
    if (!made) throw MissingError("template", kCapture);
    scene_obj = &node().scene().Instantiate(*made, nullptr);
    scene_obj->SetName("CapturePicture");
    scene_obj->SetLocalPosition(kCapturePlace);
    take_photo_obj = scene_obj->ref();
    Node& eye = node().scene().CreateNode("PhotoCamera");
    eye.SetParent(scene_obj, false);
    eye.SetLocalPosition(glm::vec3(0, 0, -10));
    auto* camera = eye.Add<Camera>();
    // Half the picture's height in scene units, so that the view covers the whole picture: 429 *
    // 0.01 / 2 = 2.145.
    camera->size = photo::kHeight * kPhotoUnits / 2;
    camera->target = Texture::RenderTarget("photo", photo::kWidth, photo::kHeight);
    camera->background = Color{1, 1, 1, 1};
    camera->clear = true;
  }
  auto row = ConfigRow<GuestDataEntity>(g_data->ID);
  const auto layers = Split(row->photo_path, '|');
  Node& down = scene_obj->At("TakePhotoGroup/picture_down");
  Node& up = scene_obj->At("TakePhotoGroup/picture_up");
  // One layer gives only the lower picture, so the upper one is switched off, which also hides a
  // layer left from another guest.
  up.SetActive(layers.size() > 1);
  if (!layers.empty()) kit::SetPicture(down, layers[0]);
  if (layers.size() > 1) kit::SetPicture(up, layers[1]);
  Node& player = scene_obj->At("TakePhotoGroup/character_pos/Player");
  GameMgr::Instance().InitCharacterCloth(player);
  // Four whole numbers: x, y, horizontal scale, vertical scale. "10|-20|2|3" puts the figure at
  // (10, -20) and scales it by 2 and 3. With any other count the figure keeps the placement it
  // has.
  const auto place = ParseInts(row->photo_pos_scale, '|');
  if (place && place->size() == 4) {
    player.SetAnchoredPosition({static_cast<float>((*place)[0]), static_cast<float>((*place)[1])});
    player.SetLocalScale(glm::vec3(static_cast<float>((*place)[2]), static_cast<float>((*place)[3]), 0));
  }
  kit::SetPicture(picture, kEmptyFrame);
  kit::Show(*this, fmt::format("{}picture/camera", kGroup), true);
}

// Opens the camera only when the photo is open and not yet confirmed. Otherwise it plays the
// refusal sound, and explains itself only if favour is full but the photo is still locked.
void GuestHandbookUI_UICtl::OpenTakePhotoUI() {
  if (!g_data) return;
  UIMgr& ui = UIMgr::Instance();
  if (books::PhotoOpen(*g_data) && !data->isLead4) {
    if (ui.Find("CameraUI")) return;
    kit::Sound("Audio/camera1.mp3");
    static_cast<CameraUI_UICtl&>(ui.ShowUIView(CameraUI_UICtl::kPath)).Updated(data, g_data);
    return;
  }
  kit::Sound(kit::kRefuseSound);
  const int favour = g_data->level_data ? g_data->level_data->cur_favor : 0;
  if (favour >= books::kFullFavour && !data->isLead4) kit::Toast(node(), kTalkFirst);
}

// Moves through the list view's own guests, so it does nothing if that view is closed or has no
// map chosen yet. With 5 guests, stepping forward from index 4 shows a message and stays put.
void GuestHandbookUI_UICtl::Walk(int step) {
  GuestBookSecondUI_UICtl* list = List();
  if (!list || !list->guestlist) return;
  const int count = static_cast<int>(list->guestlist->size());
  if (step > 0 && index >= count - 1) return kit::Toast(node(), kit::kLastOne);
  if (step < 0 && index <= 0) return kit::Toast(node(), kit::kFirstOne);
  kit::Sound(kit::kFlipSound);
  Updated(list->guestlist->at(static_cast<size_t>(index + step)), index + step);
  // Updated has already stored the new index, so these hide the button that would lead past either
  // end.
  kit::Show(*this, "bg/img/btnnext", index < count - 1);
  kit::Show(*this, "bg/img/btnlast", index > 0);
}

void GuestHandbookUI_UICtl::OnClose() {
  if (Node* scene_obj = take_photo_obj.TryGet()) Scene::Destroy(scene_obj);
  // Sends the list its own map again, which refills the cells and recounts their badges after
  // stamps or a photo changed them.
  if (GuestBookSecondUI_UICtl* list = List()) {
    auto map = DataMgr::Instance().MapInfo.find(ParseIntOr(list->choose_map_id, 0));
    if (map != DataMgr::Instance().MapInfo.end())
      EventMgr::Instance().Emit(std::string(GuestBookSecondUI_UICtl::kEvent), map->second);
  }
  UIMgr::Instance().RemoveUIView(kPath);
}

// ---- Stamps

void GuestBookPresentItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

void GuestBookPresentItem::SetData(std::shared_ptr<HandBookData> entry, std::shared_ptr<GuestsData> guest,
                                   int stamp) {
  data = std::move(entry);
  g_data = std::move(guest);
  index = stamp;
  // Whether the guest has reached this stamp and whether it has been claimed are separate
  // questions; together they choose what is shown.
  canlead = books::StampReachable(*g_data, stamp);
  const bool claimed = books::TierClaimed(*data, stamp);
  const Stamp& art = kStampArt[stamp - 1];
  kit::SetPicture(*this, "stamp", claimed ? art.claimed : art.open);
  // Reached and claimed leaves just the stamp picture. The nodes are switched off explicitly
  // because a slot is reused for the next guest and after a claim.
  if (canlead && claimed) {
    kit::Show(*this, "flash", false);
    kit::Show(*this, "canleadbg", false);
    kit::Show(*this, "Image", false);
    return;
  }
  kit::Show(*this, "flash", canlead);
  kit::Show(*this, "canleadbg", canlead);
  kit::Show(*this, "Image", true);
  const std::string amount = books::StampAmount(*data, stamp);
  std::string icon(art.icon);
  // Only the third stamp comes here. Its icon follows the kind of reward3: "c" selects the first
  // picture, any other kind the second.
  if (icon.empty())
    icon = books::ParseReward(data->reward3).kind == "c" ? "UI/UIRes/Handbook/TXkeren/fuzhuangbao"
                                                         : "UI/UIRes/Handbook/TXkeren/jiajubao";
  kit::SetPicture(*this, "Image", icon, amount == "1" ? 90 : 70);
  kit::SetText(*this, "Image/txt", amount);
}

// ClaimStamp decides whether anything is paid; without a result nothing changes on screen. SetData
// takes its pointers by value, so passing the members back in is fine, and it redraws the stamp
// from the updated record.
void GuestBookPresentItem::OnClick() {
  auto paid = books::ClaimStamp(DataMgr::Instance(), *data, *g_data, index);
  if (!paid) return;
  SetData(data, g_data, index);
  kit::RefreshStationMoney();
}

// ---- The camera

void CameraUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("mask/picture/btngroup/btnensure", [this] { OnEnsure(); });
  AddButtonListener("mask/picture/btngroup/btncancel", [this] { OnClose(false); });
  AddButtonListener("mask/picture/btngroup/btnchangecloth", [this] { ChangeClothBtn(); });
}

// Takes the picture as soon as the view opens. The file is written before the player confirms,
// which is why leaving without confirming has to delete it.
void CameraUI_UICtl::Updated(std::shared_ptr<HandBookData> entry, std::shared_ptr<GuestsData> guest) {
  data = std::move(entry);
  g_data = std::move(guest);
  auto texture = CaptureCamera(photo::PhotoFile(g_data->ID));
  // Null means the PNG could not be written, so there is no file to load.
  if (!texture) return;
  auto* image = View("mask/picture").Get<Image>();
  UIMgr::Instance().LoadByIO(image, photo::PhotoFile(g_data->ID), nullptr);
}

// Uses the camera that the page's UpdateCameraItem made, and throws if the page or its scene is
// missing. The returned texture is the camera's own target, so a later capture draws over it.
std::shared_ptr<Texture> CameraUI_UICtl::CaptureCamera(const std::string& path) {
  GuestHandbookUI_UICtl* page = Page();
  Node* scene_obj = page ? page->take_photo_obj.TryGet() : nullptr;
  Node* eye = scene_obj ? scene_obj->FindChild("PhotoCamera") : nullptr;
  Camera* camera = eye ? eye->Get<Camera>() : nullptr;
  if (!camera) throw MissingError("photo camera", "CapturePicture/PhotoCamera");
  camera->Render();
  if (!camera->target->SavePng(path)) return nullptr;
  LogInfo("截屏了一张照片: {}", path);
  return camera->target;
}

void CameraUI_UICtl::OnEnsure() {
  // A second press would lower the badge count again.
  if (done_) return;
  done_ = true;
  // Must be set before the saves, which store it, and before UpdateCameraItem, which reads it to
  // show the photo instead of the camera button.
  data->isLead4 = true;
  DataMgr& game = DataMgr::Instance();
  game.AddRedptNum(DataMgr::kRedptGuest, -1);
  game.SaveGuestData();
  game.handBookModel->SaveHandbookData();
  if (GuestHandbookUI_UICtl* page = Page()) {
    page->UpdateCameraItem();
    kit::Toast(page->node(), kSaved);
  }
  OnClose(true);
}

void CameraUI_UICtl::OnClose(bool keep) {
  // Set here too, so that a later press on confirm or change clothes does nothing once the view is
  // closing.
  done_ = true;
  if (!keep && g_data) photo::DeletePhoto(g_data->ID);
  UIMgr::Instance().RemoveUIView(kPath);
}

// Drops the current picture, since it shows the old outfit, and leaves the slot ready for a new
// one.
void CameraUI_UICtl::ChangeClothBtn() {
  if (done_) return;
  UIMgr& ui = UIMgr::Instance();
  if (!ui.Find("ClothesUI")) {
    ui.ShowUIView("ChangeOfOutfit/ClothesUI");
    ui.ShowUIView("ChangeOfOutfit/ClothOverViewUI");
  }
  OnClose(false);
}

}  // namespace ss
