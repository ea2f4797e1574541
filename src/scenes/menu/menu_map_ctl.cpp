/*
 * Runs the tappable world map: saved player data becomes a small state number per building, the
 * number picks an animation, and a short press on a building opens its screen. OnCreate gathers
 * the figures and the HUD that OnStart and the later calls use, so it has to run first. Update
 * filters touches through isclick and can_click_3d, then UpdateTrriger finds the collider under
 * the finger and Dispatch acts on its node's name. The HUD's repeating clocks use the same static
 * state functions and push new looks back through the Change methods.
 */
#include "scenes/menu/menu_map_ctl.h"

#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/ui_click.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/day_seven_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/recipe_model.h"
#include "state/records/day_seven_data.h"
#include "state/records/map_data.h"
#include "state/records/recipes_data.h"

namespace ss {
namespace {

// The key in MapInfo whose lock closes both btncopygame and btnPlanTable.
constexpr int kCopyMap = 2001;
// World units, not pixels: the tap tests a small circle, so a press just beside a collider still
// hits it.
constexpr float kTapRadius = 0.1f;

// The seven-day plan's decorations: shown while the day is locked, and once it is taken.
struct Decoration {
  // Node names under "mapbg/"; a day may swap several nodes at once, and the two lists need not be
  // equally long.
  std::vector<std::string_view> locked, unlocked;
};
// A row's position is its index in sevenData, so the rows must stay in day order: reordering them
// would tie decorations to the wrong days.
const std::vector<Decoration>& Decorations() {
  static const std::vector<Decoration> table = {
      {{"4ZW2(WJS)"}, {"4ZW2(JS)", "4ZW1(JS)"}},
      {{"7ZS1(WJS)"}, {"7ZS1(JS)"}},
      {{"8XLX(WJS)"}, {"8XLX(JS)"}},
      {{"9C(WJS)"}, {"9C(JS)"}},
      {{"10CHZS(WJS)"}, {"10CHZS(JS)"}},
      {{"14ZPQ(WJS)"}, {"14ZPQ(JS)"}},
      {{"19ZTD(WJS)"}, {"19ZTD(JS)"}},
      {{"25SJ1(WJS)", "25SJ2(WJS)"}, {"25SJ(JS)", "25SJ(JS)_1"}},
  };
  return table;
}

// Negative when the saved time lies ahead of the clock; the callers' comparisons then treat the
// wait as not yet over.
double Since(DateTime then) { return (WallClock::GetNow() - then).TotalSeconds(); }

// A missing node or a node without a figure gives an empty Ref, which PlayState and LockedLook
// skip, so a map lacking one building still works.
Ref<PuppetRenderer> FigureAt(Node& root, std::string_view path) {
  Node* node = root.Find(path);
  auto* figure = node ? node->Get<PuppetRenderer>() : nullptr;
  return figure ? Ref<PuppetRenderer>(figure) : Ref<PuppetRenderer>();
}

// Loops the animation on track 0. Without restart, a call for the animation already playing does
// nothing; the HUD's clocks repeat their calls each second and would otherwise keep throwing the
// figure back to its first frame. An animation the figure lacks leaves the current one running.
void PlayState(const Ref<PuppetRenderer>& figure, std::string_view animation, bool restart) {
  PuppetRenderer* live = figure.TryGet();
  if (!live || !live->puppet().HasAnimation(animation)) return;
  if (!restart && live->puppet().CurrentAnimation(0) == animation) return;
  live->puppet().Play(0, animation, true);
}

}  // namespace

// A missing or null map record counts as locked, so the features behind it stay closed until the
// data says otherwise.
bool MenuMapCtl::CopyMapLocked() {
  auto& maps = DataMgr::Instance().MapInfo;
  auto it = maps.find(kCopyMap);
  return it == maps.end() || !it->second || it->second->isLocked;
}

// 1 while growing, 2 once ripe. The limit itself is ripe: 10799 seconds give 1, 10800 give 2.
int MenuMapCtl::SpecialFruitState() {
  return Since(DataMgr::Instance().cropAndFruitModel->QYG_time) >= kFruitSeconds ? 2 : 1;
}

// 1 locked, 2 nothing in research, 3 research under way, 4 research a full day old. An id without
// a recipe record, or a start time that does not parse, falls back to 2.
int MenuMapCtl::CopyMenuState() {
  if (CopyMapLocked()) return 1;
  DataMgr& data = DataMgr::Instance();
  int research = data.recipeModel->research_recipe_id;
  if (research == -1) return 2;
  auto it = data.RecipesInfo.find(research);
  auto start =
      it != data.RecipesInfo.end() && it->second ? DateTime::Parse(it->second->Research_time) : std::nullopt;
  if (!start) return 2;
  return Since(*start) < kDaySeconds ? 3 : 4;
}

// 1 locked, 2 no plan from the last 86400 seconds, 3 a plan younger than that. It measures elapsed
// time, not the calendar day: a plan made at 23:00 still gives 3 at 22:00 the next evening.
int MenuMapCtl::PlaneTableState() {
  if (CopyMapLocked()) return 1;
  const auto& plans = DataMgr::Instance().PlanesInfo;
  if (plans.empty()) return 2;
  // Taking the last key as the newest relies on the keys being in ascending order. The empty check
  // has to come first, as there is no element before end() in an empty container.
  DateTime latest = std::prev(plans.end())->first;
  return Since(latest) < kDaySeconds ? 3 : 2;
}

// Instance is set before the HUD opens, so code run by that opening can already reach the map
// through it.
void MenuMapCtl::OnCreate() {
  Instance = this;
  UICtl& hud = UIMgr::Instance().ShowUIView("Main/MenuMapMainUI");
  // The cast gives null if the view is of another class, so users of main_ui test TryGet before
  // touching it.
  main_ui = Ref<MenuMapMainUI_UICtl>(dynamic_cast<MenuMapMainUI_UICtl*>(&hud));
  Node& root = node();
  specialfruit_skeleton = FigureAt(root, "mapbg/btnspecialfruit");
  copymenu_skeleton = FigureAt(root, "mapbg/btncopygame");
  planetable_skeleton = FigureAt(root, "mapbg/btnPlanTable");
  cloth_skeleton = FigureAt(root, "mapbg/btncloth");
  if (Node* frame = root.Find("mapbg/btnShowPicture")) {
    if (auto* image = frame->Get<Image>()) guest_picture = Ref<Image>(image);
  }
  StartGuideForBeginning();
  const std::string& map = DataMgr::Instance().curMapId;
  // The ids are matched as substrings: a curMapId of "2001" contains "200" but not "100", so only
  // the second marker shows.
  if (Node* marker = root.Find("mapbg/100")) marker->SetActive(map.find("100") != std::string::npos);
  if (Node* marker = root.Find("mapbg/200")) marker->SetActive(map.find("200") != std::string::npos);
  UpdateScene();
}

// Sets the first looks from the current data, so the buildings do not depend on the HUD's clocks
// for their opening state.
void MenuMapCtl::OnStart() {
  ChangeSpecialFruiteAniState(SpecialFruitState());
  ChangeCopyMenuAniState(CopyMenuState());
  ChangePlaneTableAniState(PlaneTableState());
  DataMgr& data = DataMgr::Instance();
  if (!data.picture_path.empty()) {
    // A path containing "orgion" names a built-in picture, checked with ".png" added but set
    // without it; other paths are loaded through LoadByIO. An empty path keeps the frame's own
    // picture.
    if (data.picture_path.find("orgion") != std::string::npos) {
      // A built-in picture the game does not carry leaves the frame's own.
      bool carried = AssetLookup::Get<Texture>(data.picture_path + ".png") != nullptr;
      if (Image* frame = guest_picture.TryGet(); frame && carried)
        UIMgr::Instance().SetImage(frame, data.picture_path);
    } else if (Image* frame = guest_picture.TryGet()) {
      Guarded("photo frame", [&] { UIMgr::Instance().LoadByIO(frame, data.picture_path, nullptr); });
    }
  }
  ChangeClothAniState(data.clothesModel->have_new_cloth ? 1 : 2);
}

void MenuMapCtl::OnDestroy() {
  // Cleared only if it still points here, so destroying an old map cannot wipe out the
  // registration of a newer one.
  if (Instance == this) Instance = nullptr;
  // The badge came from RedPointMgr and goes back through it; the HasInstance test covers a
  // shutdown in which the manager is already gone.
  if (Node* badge = seven_redpt.TryGet(); badge && RedPointMgr::HasInstance()) {
    RedPointMgr::Instance().DestroyRedPoint(*badge);
  }
}

// Starts at most one guide step: the opening animation while start_guide is unset, otherwise step
// 11 once the rest house part is done and the first menu part is not.
void MenuMapCtl::StartGuideForBeginning() {
  const GuideForBeginnerData& flags = DataMgr::Instance().guideModel->guide_data;
  if (!flags.start_guide) {
    OpenScreen("GuideForBeginner/StartGameGuideAniUI");
  } else if (flags.resthouse_guide && !flags.firstmenu_guide) {
    UIMgr::Instance().StartGudieForBegin(11, 0, 0);
  }
}

// Can be called again whenever the seven-day data changes: it sets both halves of each decoration
// pair and brings the badge in line with the count.
void MenuMapCtl::UpdateScene() {
  Node& root = node();
  const auto& days = DataMgr::Instance().daySevenModel->sevenData;
  const auto& table = Decorations();
  // Stops at the shorter list, so decorations of days absent from the data keep their present
  // visibility. A null day counts as locked.
  for (size_t i = 0; i < table.size() && i < days.size(); ++i) {
    bool locked = !days[i] || days[i]->isLocked;
    for (std::string_view name : table[i].locked) {
      if (Node* n = root.Find("mapbg/" + std::string(name))) n->SetActive(locked);
    }
    for (std::string_view name : table[i].unlocked) {
      if (Node* n = root.Find("mapbg/" + std::string(name))) n->SetActive(!locked);
    }
  }
  MenuMapMainUI_UICtl* hud = main_ui.TryGet();
  if (!hud) return;
  if (DataMgr::Instance().daySevenModel->seven_redpt_num > 0) {
    // One badge is created and then reused; the branch below empties the Ref after destroying it,
    // so a later positive count creates a fresh one.
    if (!seven_redpt) seven_redpt = RedPointMgr::Instance().CreateRedPoint().ref();
    Node& badge = *seven_redpt;
    badge.SetActive(true);
    // The parent is set before scale and position, because both are local to it.
    badge.SetParent(&hud->View("btn7day"), true);
    badge.SetLocalScale(glm::vec3(1, 1, 0));
    badge.SetLocalPosition(glm::vec3(45, 6, 0));
    RedPointMgr::Instance().SetRedPointValue(badge, DataMgr::Instance().daySevenModel->seven_redpt_num);
  } else if (Node* badge = seven_redpt.TryGet()) {
    RedPointMgr::Instance().DestroyRedPoint(*badge);
    seven_redpt = Ref<Node>();
  }
}

// Any number other than 1 or 2 leaves the figure as it is.
void MenuMapCtl::ChangeSpecialFruiteAniState(int state) {
  if (state == 1) PlayState(specialfruit_skeleton, "daiji1", false);
  if (state == 2) PlayState(specialfruit_skeleton, "daiji2", false);
}

namespace {

// State 1 swaps the "MZD" plate for the lock, and other states do the reverse. It looks up the
// children by name, so a figure without them is left alone.
void LockedLook(const Ref<PuppetRenderer>& figure, int state) {
  PuppetRenderer* live = figure.TryGet();
  if (!live) return;
  if (Node* plate = live->node().FindChild("MZD")) plate->SetActive(state != 1);
  if (Node* lock = live->node().FindChild("lock")) lock->SetActive(state == 1);
}

}  // namespace

void MenuMapCtl::ChangeCopyMenuAniState(int state) {
  LockedLook(copymenu_skeleton, state);
  // The empty first entry lets the state index the table directly: state 3 plays "2YFing". The
  // range check below keeps other numbers from reading outside it.
  static constexpr std::string_view kStates[] = {"", "weijiesuo", "1kongyu", "2YFing", "3jiesuan"};
  if (state >= 1 && state <= 4) PlayState(copymenu_skeleton, kStates[state], false);
}

void MenuMapCtl::ChangePlaneTableAniState(int state) {
  LockedLook(planetable_skeleton, state);
  static constexpr std::string_view kStates[] = {"", "weijiesuo", "daiji_no", "daiji_yes"};
  if (state >= 1 && state <= 3) PlayState(planetable_skeleton, kStates[state], false);
}

// Unlike the other buildings, this one restarts its loop even when the same animation is already
// playing.
void MenuMapCtl::ChangeClothAniState(int state) {
  if (state == 1) PlayState(cloth_skeleton, "youxin", true);
  if (state == 2) PlayState(cloth_skeleton, "daiji", true);
}

// Tests all touches, so a second finger resting on the UI also blocks a map tap.
bool MenuMapCtl::IsPointerOverUIObject() const {
  for (const Touch& touch : Input::Get().touches()) {
    if (EventSystem::Get().IsOverUi(node().scene(), touch.position)) return true;
  }
  return false;
}

void MenuMapCtl::Update() {
  float dt = static_cast<float>(FrameTime::Get().delta);
  // After a building tap the map ignores touches for just over kLockSeconds. The early return also
  // skips the click sound call at the end.
  if (isclick) {
    timespan += dt;
    if (timespan > kLockSeconds) {
      timespan = 0;
      isclick = false;
    }
    return;
  }
  const Input& input = Input::Get();
  bool one = input.touch_count() == 1;
  bool over_ui = IsPointerOverUIObject();
  // Touch 0 is read only when exactly one finger is down; kCanceled is a filler for the other
  // cases.
  TouchPhase phase = one ? input.touch(0).phase : TouchPhase::kCanceled;
  if (one && phase == TouchPhase::kBegan && !over_ui) {
    // Only a press that begins on the map sets can_click_3d, so a finger that slides off the UI
    // and lifts over a building does not count as a tap.
    input_time = 0;
    can_click_3d = true;
  } else if (one && (phase == TouchPhase::kMoved || phase == TouchPhase::kStationary) && can_click_3d &&
             !over_ui) {
    // Sums frame times while the finger is down: at 0.05 seconds a frame, three held frames make
    // 0.15 and still pass as a tap, five make 0.25 and do not.
    input_time += dt;
  } else if (one && phase == TouchPhase::kEnded && can_click_3d && !over_ui) {
    // A quick press is a tap; a flick that panned the map is not, though it ends over what it began on.
    if (input_time < kTapSeconds && !EventSystem::Get().Slid(input.touch(0).id)) UpdateTrriger();
    can_click_3d = false;
  } else {
    // A second finger, a touch over the UI or no touch at all ends the press; a new one has to
    // begin before a tap can count.
    can_click_3d = false;
  }
  PlayUiClick(node().scene(), MarkClick::kAfterButton);
}

void MenuMapCtl::Toast(std::string_view text) const {
  MenuMapMainUI_UICtl* hud = main_ui.TryGet();
  ResMgr::Instance().InstantiateWarning(hud ? &hud->node() : nullptr, text);
}

// Turns the screen position into a world point and looks for colliders around it, falling back to
// the pointer when there is no touch. Without a main camera nothing happens.
void MenuMapCtl::UpdateTrriger() {
  const Input& input = Input::Get();
  glm::vec2 screen = input.touch_count() > 0 ? input.touch(0).position : input.pointer_position();
  Camera* camera = Camera::Main();
  if (!camera) return;
  std::vector<Collider2D*> hits =
      Physics2D::OverlapCircleAll(glm::vec2(camera->ScreenToWorld(screen, 0)), kTapRadius);
  if (hits.empty()) return;
  // Only the first hit is used, so overlapping colliders cannot open two buildings with one tap.
  Dispatch(hits.front()->node());
}

// Chooses by node name, so renaming a building's node in the map disconnects it here; an unknown
// name does nothing.
void MenuMapCtl::Dispatch(Node& tapped) {
  const std::string& name = tapped.name();
  const GuideForBeginnerData& flags = DataMgr::Instance().guideModel->guide_data;
  // Until first_period_guide is set, btnmirror alone responds and the other buildings only show
  // the hint. This return comes before isclick is set, so the hint does not start the tap lock.
  if (name != "btnmirror" && !flags.first_period_guide) return Toast("请先完成新手教程");
  if (name == "btnmirror") {
    PlaySceneSound("Audio/click4.mp3");
    // While the guide's talk is open, this tap also counts as its next step. Either hook may be
    // unset, hence the tests before the calls.
    if (UIMgr::Instance().Find("GuideTalkUI")) {
      if (FlowCalls().close_finger) FlowCalls().close_finger();
      if (FlowCalls().advance_guide) FlowCalls().advance_guide();
    }
    EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP));
  } else if (name == "btncloth") {
    PlaySceneSound("Audio/clothframe1.mp3");
    isclick = true;
    if (MenuMapMainUI_UICtl* hud = main_ui.TryGet()) {
      if (auto* animator = hud->node().Get<Animator>()) {
        animator->SetFloat("speed", -1);
        animator->Play("MenuMapMainUI", 0, 1);
      }
    }
    PlayAniAndOpenUI(tapped, "ChangeOfOutfit/ClothesUI", "ChangeOfOutfit/ClothOverViewUI");
  } else if (name == "btnspecialfruit") {
    PlaySceneSound("Audio/click4.mp3");
    isclick = true;
    // The state is worked out again at the tap, so fruit that has just ripened opens the right
    // screen even if its figure has not changed yet.
    OpenScreen(SpecialFruitState() == 2 ? "FirstOrderInterface/SpecialFruit/CanLeadFruitUI"
                                        : "FirstOrderInterface/SpecialFruit/GrowFruitUI");
  } else if (name == "btnShowPicture") {
    PlaySceneSound("Audio/click4.mp3");
    isclick = true;
    OpenScreen("FirstOrderInterface/PhotoWall/ShowPictureUI");
  } else if (name == "btncopygame" || name == "btnPlanTable") {
    isclick = true;
    if (CopyMapLocked()) {
      PlaySceneSound("Audio/click5.mp3");
      Toast("解锁山海居后开启");
    } else {
      PlaySceneSound("Audio/click4.mp3");
      OpenScreen(name == "btncopygame" ? "FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"
                                       : "FirstOrderInterface/Schedule/PlaneTableUI");
    }
  } else if (name == "btnMessage") {
    PlaySceneSound("Audio/click4.mp3");
    isclick = true;
    Toast("暂无功能，敬请期待");
  } else if (name == "btnBulletin") {
    PlaySceneSound("Audio/click4.mp3");
    isclick = true;
  }
}

void MenuMapCtl::PlayAniAndOpenUI(Node& obj, std::string_view first, std::string_view second) {
  // Copies, because the screens open later, when the text behind the views may be gone.
  std::string one(first), two(second);
  // Until the building's screens are open, taps wait: a HUD button tapped meanwhile would open a second.
  EventSystem::Get().Hold(this);
  Ref<Component> self(this);
  auto* figure = obj.Get<PuppetRenderer>();
  if (figure && figure->puppet().HasAnimation("dianji")) {
    Ref<PuppetRenderer> target(figure);
    figure->puppet().Play(0, "dianji", false, [self, target, one, two] {
      // The hold is lifted before the screens open, so they can take taps at once.
      EventSystem::Get().Release(self.TryGet());
      if (PuppetRenderer* live = target.TryGet()) {
        // "dianji" plays once, so the figure has to be put back into its idle loop.
        if (live->puppet().HasAnimation("daiji")) live->puppet().Play(0, "daiji", true);
      }
      if (!one.empty()) OpenScreen(one);
      if (!two.empty()) OpenScreen(two);
    });
    return;
  }
  // A building without a "dianji" animation has no end callback to wait for, so half a second
  // stands in for it.
  Invoke("OpenFirst", 0.5, [this, one, two] {
    EventSystem::Get().Release(this);
    OpenScreen(one);
    if (!two.empty()) OpenScreen(two);
  });
}

}  // namespace ss
