/*
 * Runs the gift screen in its two forms, one for a guest in the hall and one for a resident at
 * home. The shared base draws the portrait, the favour bar and the gift list from the record that
 * Data() returns, so each form has to set its guest before that drawing starts. LeaveOrSet invites
 * a hall guest into a room or sends a resident away, and both paths drop their references to the
 * figure before OnClose, which would otherwise set it moving again.
 */
#include "guests/presents/give_present_ui.h"

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "guests/prefabs.h"
#include "guests/presents/favour_rules.h"
#include "guests/presents/present_item.h"
#include "guests/street/guest.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "scenes/home/hoom_guest.h"
#include "scenes/home/hoom_map_ctl.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/fav_items_data.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

bool StoryGuideDone() { return DataMgr::Instance().guideModel->guide_data.special_guest_guide; }

Node& ListContent(Node& list) {
  auto* scroll = list.Get<ScrollRect>();
  if (!scroll || !scroll->content) throw MissingError("gift list content", list.name());
  return *scroll->content;
}

}  // namespace

// Moves the guide on if it is talking over this screen and returns whether it did. The finger is
// closed first, so one that the next step may put up is left alone.
bool PresentScreen::PassGuideStep() {
  if (StoryGuideDone() || !guide::Talking()) return false;
  guide::CloseFinger();
  guide::Advance();
  return true;
}

void PresentScreen::OnCreate() {
  Popup::OnCreate();
  rect = View("bgdown/svlist").ref();
  leaveorset = View("bgdown/leaveorset").ref();
  // The close button waits only while the guide talks over this screen: after a quit in the middle of
  // the guide there is no talk, and the screen must still close.
  AddButtonListener("btnclose", [this] {
    if (!guide::Talking()) OnClose();
  });
  AddButtonListener("bgdown/leaveorset", [this] {
    if (!closing()) LeaveOrSet();
  });
  // The button starts disabled until the story guide is done, yet the hall's LeaveOrSet still
  // handles a call made while the guide talks.
  if (!StoryGuideDone()) leaveorset->Get<Button>()->interactable = false;
}

void PresentScreen::Updated(int key, const std::string& name, Node* figure) {
  guest_key = key;
  guest_name = name;
  guest_ = figure ? figure->ref() : Ref<Node>();
  ViewGet<Label>("bgdown/namebg/txt").SetText(name);
  // Comes before the first use of Data(), because the home screen finds its record here. The hall
  // screen has set its guest in SetData.
  Bind(key);
  // Old portraits are cleared first. The loop ends because Destroy takes the child off its parent
  // at once.
  Node& pos = View("bgdown/gustpos");
  while (pos.child_count() > 0) Scene::Destroy(pos.child(0));
  GuestsData* data = Data();
  // Without a record or a "_UI" template the place stays empty and the rest is still drawn.
  if (const Node* portrait = data ? CachedPrefab(data->pre_path + "_UI") : nullptr) {
    Node& made = node().scene().Instantiate(*portrait, &pos);
    // The negative x mirrors the portrait.
    made.SetLocalScale(glm::vec3(-kPortraitScale, kPortraitScale, 0));
    made.SetLocalPosition(glm::vec3(0));
    // The portrait stands in its rest pose.
    if (auto* graphic = made.Get<PuppetGraphic>()) graphic->puppet().PlayEmpty(0, 0);
  }
  InitFavorSlider();
  InitPresentContent();
}

void PresentScreen::InitFavorSlider() {
  // The hall screen serves a guest whose record hangs off it; the home screen holds the record itself.
  bool hall = HallGuest() != nullptr;
  GuestsData* data = Data();
  // Without a record or its level the old bar stays and a warning names the missing part.
  if (!data) {
    UIMgr::Instance().InstantiateWarning(nullptr, hall ? "mGuest.mdata" : "mGuest");
    return;
  }
  if (!data->level_data) {
    UIMgr::Instance().InstantiateWarning(nullptr, hall ? "mGuest.mdata.level_data" : "mGuest.level_data");
    return;
  }
  FavourBar bar = FavourBarOf(*data);
  // Set without notifying, so listeners do not take the redraw for a change made by the player.
  ViewGet<Slider>("bgdown/slprogress").SetValueWithoutNotify(bar.fill);
  ViewGet<Label>("bgdown/slprogress/txtnum").SetText(bar.label);
  ViewGet<Label>("bgdown/imgfavo/txt").SetText(data->level_data->favor_name);
}

void PresentScreen::InitPresentContent() {
  Node& content = ListContent(*rect);
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  const Node* cell = CachedPrefab(kCellPrefab);
  if (!cell) return;
  DataMgr& data = DataMgr::Instance();
  // The start of the map's id is searched for within each gift's map_id, so one gift can belong to
  // several maps.
  std::string map = data.curMapId.substr(0, kMapPrefix);
  bool home = HallGuest() == nullptr;
  for (const auto& [id, gift] : data.FavItemsInfo) {
    if (!gift || gift->num < 1 || gift->map_id.find(map) == std::string::npos) continue;
    Node& made = node().scene().Instantiate(*cell, &content);
    // Both screens use the same cell template; the component added here decides how the cell
    // behaves.
    PresentCell* item = home ? static_cast<PresentCell*>(made.Add<HoomPresentItem>())
                             : static_cast<PresentCell*>(made.Add<PresentItem>());
    item->Updated(id, *this);
  }
}

void PresentScreen::OnClose() {
  if (closing()) return;
  // Lets the hall guest go before its figure is set in motion below.
  Release();
  // Empty when the guest has just moved in or left, so that figure is neither animated nor
  // resumed.
  if (Node* figure = guest_.TryGet()) {
    if (auto* renderer = figure->Get<PuppetRenderer>()) renderer->puppet().Play(0, "zoulu", true);
    Tweens::Resume(figure);
  }
  Close();
}

// ---- The hall

void GivePresentUI_UICtl::OnCreate() {
  PresentScreen::OnCreate();
  guide::Publish("GivePresentUI.rect", *rect);
  guide::Publish("GivePresentUI.leaveorset", *leaveorset);
}

void GivePresentUI_UICtl::SetData(Guest& guest) {
  // Set before Updated, whose drawing reads the guest through Data().
  mGuest = Ref<Guest>(&guest);
  Updated(guest.mdata->ID, guest.mdata->name, &guest.node());
}

GuestsData* GivePresentUI_UICtl::Data() const {
  Guest* guest = mGuest.TryGet();
  return guest ? guest->mdata.get() : nullptr;
}

void GivePresentUI_UICtl::Release() {
  if (Guest* guest = mGuest.TryGet()) guest->ReleaseFromUI();
  // Cleared so that a second Release finds no guest to let go.
  mGuest.Reset();
}

void GivePresentUI_UICtl::LeaveOrSet() {
  DataMgr& data = DataMgr::Instance();
  // Checked before PassGuideStep, which moves the guide on and may end the talk this condition
  // asks about.
  if (!StoryGuideDone() && guide::Talking()) data.guestModel->special_guest_guide_ing = false;
  PassGuideStep();
  GuestsData* guest = Data();
  if (!guest || !guest->level_data) return;
  // A guest with favour still to gain is invited; one whose level is full gets the toast instead.
  if (guest->level_data->cur_favor < guest->level_data->favor) {
    SetHoomGuest(kInviteRoom);
    return;
  }
  UIMgr::Instance().InstantiateWarning(
      nullptr, LastLevelTalked(*guest->level_data) ? kFavourFullText : kFavourFullLaterText);
}

void GivePresentUI_UICtl::SetHoomGuest(int hoomId) {
  DataMgr& data = DataMgr::Instance();
  Guest* guest = mGuest.TryGet();
  // The same warning answers a guest that is gone and a room that is taken or missing. In each
  // case nothing has changed and the screen stays open.
  if (!guest || !MoveIntoHome(data, *guest->mdata, hoomId)) {
    GameMapSceneCtl* map = GameMapSceneCtl::Instance;
    ResMgr::Instance().InstantiateWarning(map ? map->main_ui.TryGet() : &node(), "房间已满");
    return;
  }
  // Both references go before RemoveGuest and OnClose; otherwise Release would hand the departed
  // guest back to the hall and its figure would be resumed. The local pointer still serves the
  // next call.
  mGuest.Reset();
  guest_.Reset();
  guest->RemoveGuest();
  OnClose();
  UIMgr::Instance().InstantiateWarning(nullptr, "成功入住" + std::to_string(hoomId) + "房间");
  // Counted once the guest has moved in, left the hall and been told so.
  EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Guest_Live_In)), 1);
}

// ---- The home

void HoomGivePresentUI_UICtl::OnCreate() {
  PresentScreen::OnCreate();
  // The home's resident opens this screen by its path (the map lies below the guests); the screen fills
  // itself from the resident the home map holds.
  HoomMapCtl* home = HoomMapCtl::Instance;
  Node* figure = home ? home->guest_obj.TryGet() : nullptr;
  const HoomGuest* resident = figure ? figure->Get<HoomGuest>() : nullptr;
  // Without a resident the screen opens unfilled, since nothing else here calls Updated.
  if (resident && resident->m_data) Updated(resident->m_data->ID, resident->m_data->name, figure);
}

void HoomGivePresentUI_UICtl::Bind(int key) {
  auto& guests = DataMgr::Instance().GuestsInfo;
  auto found = guests.find(key);
  // Shares the record in GuestsInfo instead of copying it, so a change made through this screen
  // lands in the saved data.
  mGuest = found != guests.end() ? found->second : nullptr;
}

void HoomGivePresentUI_UICtl::LeaveOrSet() {
  PassGuideStep();
  HoomMapCtl* home = HoomMapCtl::Instance;
  // The home map counts its rooms by index, while the room table uses the index plus kSlotBase.
  if (home) SetHoomGuest(HoomMapCtl::kSlotBase + home->hoom_index);
}

void HoomGivePresentUI_UICtl::SetHoomGuest(int hoomId) {
  // The record goes first: if the room has no resident, the figure and the screen are left as they
  // are.
  if (!LeaveHome(DataMgr::Instance(), hoomId)) return;
  if (Node* figure = guest_.TryGet()) Scene::Destroy(figure);
  guest_.Reset();
  OnClose();
  UIMgr::Instance().InstantiateWarning(nullptr, "客人离开201房间");
}

}  // namespace ss
