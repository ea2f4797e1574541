/*
 * Runs the planet station's map: dresses it for its planet, shows which buildings are open, turns
 * taps into actions and resumes unfinished lessons. OnStart opens the HUD and farm screens first,
 * then sets up fields, counters, locks, guides and unlock popups, as later steps use the earlier
 * ones' results. Each frame, Update filters the touch down to a quick single-finger tap;
 * UpdateTrriger finds the collider under it and AnswerTap decides by its name what follows.
 * Delayed work holds a Ref to the station, since the map may be gone when it runs.
 */
#include "station/map/space_station_map_ctl.h"

#include "flow/guide/guide_talk_ui.h"
#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/kit/ui_click.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/fish_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/shop_model.h"
#include "state/models/un_locked_func_model.h"
#include "state/records/un_locked_func_data.h"
#include "station/farm/farm_ui.h"
#include "station/farm/pick_hand_drag.h"
#include "station/farm/shovel_drag.h"
#include "station/map/main_map.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"
#include "station/map/un_locked_func_ui.h"

namespace ss {

Ref<SpaceStationMapCtl> SpaceStationMapCtl::Instance;

namespace {

constexpr float kGuideStartDelay = 0.4f;
constexpr float kNextPopupDelay = 0.4f;
constexpr float kOpenDelay = 0.5f;
constexpr float kDianjiMix = 0.5f;
constexpr int kStationGuideStage = 7;
// The farm lesson looks at the fields, and the finger rises and falls over the first seed.
constexpr float kFarmCameraX = 10;
constexpr double kFarmCameraSeconds = 0.1;
constexpr float kFarmFingerDelay = 0.7f;
constexpr float kFingerRise = 150;
// The handbook's badge is 0.4 world units across on the sign's world canvas.
constexpr glm::vec2 kHandbookBadgeSize{0.4f, 0.4f};

const char* kClick = "Audio/click4.mp3";
const char* kRefuse = "Audio/click5.mp3";

void Sound(const char* clip) { SoundMgr::Instance().PlaySound(clip, false); }

// Gives null both when the path is missing and when the node has no puppet, so one check covers
// either.
PuppetRenderer* PuppetAt(Node& map, std::string_view path) {
  Node* node = map.Find(path);
  return node ? node->Get<PuppetRenderer>() : nullptr;
}

// A missing figure or animation is passed over, leaving whatever was playing.
void Loop(Node& map, std::string_view path, std::string_view animation) {
  if (PuppetRenderer* p = PuppetAt(map, path); p && p->puppet().HasAnimation(animation))
    p->puppet().Play(0, animation, true);
}

// Every sprite of the ground and the lawn's props shows the picture the station's planet gives it.
void DressForPlanet(Node& node, std::string_view map_id) {
  // Works down the whole tree, so a node without a sprite still has its children dressed. The file
  // ending is cut before the lookup: "lawn.png" is asked for as "lawn", and the sprite is replaced
  // only if the answer differs.
  if (auto* sprite = node.Get<SpriteRenderer>(); sprite && sprite->sprite && sprite->sprite->texture) {
    std::string drawn = sprite->sprite->texture->name();
    if (drawn.ends_with(".png")) drawn.resize(drawn.size() - 4);
    if (std::string shown = StationPicture(drawn, map_id); shown != drawn) {
      // The sprite is copied before it is changed, because other renderers may share the same one.
      auto dressed = std::make_shared<Sprite>(*sprite->sprite);
      dressed->texture = UIMgr::GetSprite(shown)->texture;
      // The rect is reset to the whole new texture, as the old one was measured on a different
      // picture.
      dressed->rect = {0, 0, dressed->texture->size()};
      sprite->sprite = dressed;
    }
  }
  for (const auto& child : node.children()) DressForPlanet(*child, map_id);
}

}  // namespace

// Set here rather than in OnStart, so that the station can be found before its screens open.
void SpaceStationMapCtl::OnCreate() { Instance = Ref<SpaceStationMapCtl>(this); }

// Null when there is no station, and also until OnStart has opened the HUD, so callers must check.
SpaceStationMainUI_UICtl* SpaceStationMapCtl::Hud() {
  SpaceStationMapCtl* station = Instance.TryGet();
  return station ? station->main_ui.TryGet() : nullptr;
}

void SpaceStationMapCtl::OnDestroy() {
  // Cleared only if it still points here; a newer station may have taken the place before this one
  // is destroyed.
  if (Instance.TryGet() == this) Instance = {};
  // The manager is asked for only while it exists, as it may already be gone when the game shuts
  // down.
  if (RedPointMgr::HasInstance()) RedPointMgr::Instance().DestroyAllRedPoints(node());
}

void SpaceStationMapCtl::OnStart() {
  DataMgr& data = DataMgr::Instance();
  UIMgr& ui = UIMgr::Instance();
  // The main map's id, so a copy map wears its main map's pictures and opens its farm.
  map_id = CurrentMainMap(data);

  ui.ShowUIView(SpaceStationMainUI_UICtl::kPath);
  ui.ShowUIView(FarmUI_UICtl::kPath);
  // Both refs are taken before the guide steps below, which move the HUD's top bar and the farm
  // panel.
  main_ui =
      Ref<SpaceStationMainUI_UICtl>(static_cast<SpaceStationMainUI_UICtl*>(ui.Find("SpaceStationMainUI")));
  farm_ui = Ref<FarmUI_UICtl>(static_cast<FarmUI_UICtl*>(ui.Find("FarmUI")));
  farm_ui->RestOffScreen();

  Node& map = node();
  for (std::string_view lawn : {"ground", "mapbg/props"})
    if (Node* part = map.Find(lawn)) DressForPlanet(*part, map_id);
  // The player's figures: the angler by the pier and the farmer who walks to a field.
  if (Node* angler = map.Find("mapbg/Player")) {
    player = angler->ref();
    if (Node* pole = angler->Find("yg")) yg = pole->ref();
    StationHooks::Get().dress_player(*angler);
    StationHooks::Get().hand_tool(*angler, "shouchi/diaoyugan", true);
    angler->SetActive(false);
  }
  if (Node* farmer = map.Find("mapbg/farm_play_pos/FarmField00/Player")) {
    farm_player = farmer->ref();
    farmer->SetActive(false);
  }

  UpdateHandbookRedpt();

  farm_group = map.At("mapbg/FarmFields").ref();
  for (int i = 0; i < kFields; ++i) {
    Node& field = Field(i);
    for (const char* part : {"Progress", "Pick_Hand", "FarmMask"}) field.At(part).SetActive(false);
    Node& hand = field.At("Pick_Hand");
    // The drag handler is added only where the template lacks one; two on one hand would both
    // answer the same drag.
    if (!hand.Get<Pick_Hand_Drag>()) hand.Add<Pick_Hand_Drag>();
  }
  if (Node* shovel = map.Find("mapbg/shovel"); shovel && !shovel->Get<Shovel_Drag>())
    shovel->Add<Shovel_Drag>();
  InitFarmField();
  InvokeRepeating(std::string(kCropTick), 0, 1, [this] { CropTimeSpan(); });

  InitRaffleTickteAndBaitNum();
  // Must come before PlayUnLockAni, which relies on the elf_kinds_ counted here.
  InitAniState();
  ContinueGuideForBeginning();
  PlayUnLockAni();

  if (PuppetRenderer* sign = PuppetAt(map, "mapbg/mapid")) {
    // The sign goes by the current map itself, not by map_id, and each id other than kFirstMap
    // gets the second skin. The skin is set before Initialize so that the figure starts with it.
    sign->start.skins = {data.curMapId == kFirstMap ? "1YDXG" : "2SHJ"};
    sign->Initialize();
  }
}

// Looks for colliders within kTapRadius of the point, which forgives a tap slightly off its
// target. Where several overlap, the first in the list is taken; without a camera or a hit the
// result is null.
Node* SpaceStationMapCtl::HitAt(glm::vec2 screen) {
  Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  glm::vec3 world = camera->ScreenToWorld(screen);
  auto hits = Physics2D::OverlapCircleAll({world.x, world.y}, kTapRadius);
  if (hits.empty()) return nullptr;
  return &hits.front()->node();
}

void SpaceStationMapCtl::Update() {
  float dt = static_cast<float>(FrameTime::Get().delta);
  // After an answer that asks for a lockout, touches are ignored until the time has run out, so an
  // impatient second tap does nothing.
  if (isclick) {
    timespan += dt;
    if (timespan > kTapLockoutSeconds) {
      timespan = 0;
      isclick = false;
    }
    return;
  }
  // The screens over the station click when pressed, as over the other maps.
  PlayUiClick(node().scene(), MarkClick::kAfterButton);
  const Input& input = Input::Get();
  if (input.touch_count() != 1) {
    // A second finger spoils the press for good: when one is lifted, the other cannot end as a
    // tap, since only a new kBegan sets the flag again.
    can_click_3d = false;
    return;
  }
  const Touch& touch = input.touch(0);
  bool over_ui = EventSystem::Get().IsOverUi(node().scene(), touch.position);
  // A press that passes over a UI element is dropped too, even if it ends back on the map.
  if (over_ui) {
    can_click_3d = false;
    return;
  }
  switch (touch.phase) {
    case TouchPhase::kBegan:
      input_time = 0;
      can_click_3d = true;
      break;
    case TouchPhase::kMoved:
    case TouchPhase::kStationary:
      // Adds up how long the finger has been down; the release compares the sum with
      // kTapMaxSeconds.
      if (can_click_3d) input_time += dt;
      break;
    case TouchPhase::kEnded:
      // A quick press is a tap; a flick that panned the map is not, though it ends over what it began on.
      if (can_click_3d && input_time < kTapMaxSeconds && !EventSystem::Get().Slid(touch.id))
        UpdateTrriger(touch.position);
      break;
    case TouchPhase::kCanceled:
      can_click_3d = false;
      break;
  }
}

void SpaceStationMapCtl::Refuse(std::string_view text) {
  Sound(kRefuse);
  // The warning needs the HUD as its parent, so without one only the sound is heard.
  if (SpaceStationMainUI_UICtl* hud = main_ui.TryGet())
    ResMgr::Instance().InstantiateWarning(&hud->node(), text);
}

void SpaceStationMapCtl::HideHud() {
  if (SpaceStationMainUI_UICtl* hud = main_ui.TryGet()) hud->PlayEntry(false);
}

void SpaceStationMapCtl::UpdateTrriger(glm::vec2 screen) {
  DataMgr& data = DataMgr::Instance();
  // While a fishing round runs, the whole map ignores taps; ShowFish clears the flag at its end.
  if (data.fishModel->is_fishing) return;
  Node* hit = HitAt(screen);
  if (!hit) return;
  LogInfo("station tap: {}", hit->name());
  TapAnswer answer = AnswerTap(hit->name(), data);
  // Taken before the switch, so a refused tap can start the lockout as well.
  if (answer.lockout) isclick = true;
  SpaceStationMainUI_UICtl* hud = main_ui.TryGet();
  switch (answer.action) {
    case StationTap::kNothing:
      return;
    case StationTap::kRefuse:
      Refuse(answer.refusal);
      return;
    case StationTap::kRaffle:
      Sound(kClick);
      if (hud) hud->PlayRaffleMode(true);
      PlayAniAndOpenUI(*hit, "Raffle/RaffleUI", "");
      return;
    case StationTap::kStore:
      Sound(kClick);
      StationHooks::Get().close_finger();
      if (hud) hud->PlayTop(false);
      PlayAniAndOpenUI(*hit, "Shop/ShopUI", "");
      return;
    case StationTap::kDailyBonus:
      Sound(kClick);
      HideHud();
      PlayAniAndOpenUI(*hit, "DallyBonus/DallyBonusUI", "");
      return;
    case StationTap::kCatalogue:
      Sound(kClick);
      HideHud();
      PlayAniAndOpenUI(*hit, "IntroduceFishAndFruit/IntroduceFishAndFruitUI", "");
      return;
    case StationTap::kFishing:
      StartFishing(*hit);
      return;
    case StationTap::kField:
      TapField(*hit);
      return;
    case StationTap::kHandbook:
      Sound(kClick);
      HideHud();
      // The handbook opens at once, without the building's animation, so it makes the check for an
      // open screen that PlayAniAndOpenUI makes for the others.
      if (!UIMgr::Instance().ctls.count("HandbookUI")) UIMgr::Instance().ShowUIView("Handbook/HandbookUI");
      return;
    case StationTap::kFreeElves: {
      Sound(kClick);
      HideHud();
      const ElfDataModel& elves = *data.elfDataModel;
      // canGetFree counts only once isGetFree is set: with isGetFree true and canGetFree false,
      // the unfinished screen opens.
      std::string path = !elves.isGetFree   ? "FreeAnimals/FreeAnimalsUI"
                         : elves.canGetFree ? "FreeAnimals/FreeAnimalFinishUI"
                                            : "FreeAnimals/FreeAnimalUnFinishUI";
      if (!UIMgr::Instance().ctls.count(UIMgr::ShortName(path))) UIMgr::Instance().ShowUIView(path);
      return;
    }
  }
}

void SpaceStationMapCtl::PlayAniAndOpenUI(Node& obj, std::string ui_str01, std::string ui_str02) {
  // Until the building's screens are open, taps wait: a HUD button tapped meanwhile would open a second.
  EventSystem::Get().Hold(this);
  Ref<Component> self(this);
  auto open = [self, ui_str01, ui_str02] {
    EventSystem::Get().Release(self.TryGet());
    for (const std::string& path : {ui_str01, ui_str02}) {
      // An empty second path means the building has just one screen.
      if (path.empty()) continue;
      UIMgr& ui = UIMgr::Instance();
      // A building tapped again while its screen is open (or opening) opens nothing more.
      if (ui.ctls.count(UIMgr::ShortName(path))) continue;
      ui.ShowUIView(path);
    }
  };
  PuppetRenderer* figure = obj.Get<PuppetRenderer>();
  if (figure && figure->puppet().HasAnimation("dianji")) {
    Ref<PuppetRenderer> ref(figure);
    figure->puppet().Play(0, "dianji", false, [ref, open] {
      // The figure is looked up again because it may have gone while its animation played; the
      // screens open either way.
      if (PuppetRenderer* p = ref.TryGet()) p->puppet().PlayEmpty(0, kDianjiMix);
      open();
    });
    return;
  }
  // A building without the "dianji" animation opens after a fixed delay instead.
  Invoke("open_building", kOpenDelay, open);
}

// Writes both counts from DataMgr onto the map's signs, so it has to be called again whenever bait
// or tickets change.
void SpaceStationMapCtl::InitRaffleTickteAndBaitNum() {
  DataMgr& data = DataMgr::Instance();
  if (auto* bait = node().At("mapbg/diaoyu/diaoyu/numtxt").Get<TextMesh>())
    bait->SetText(std::to_string(data.bait));
  if (auto* tickets = node().At("mapbg/rafflrgroup/btnraffle/numtxt").Get<TextMesh>())
    tickets->SetText(":" + std::to_string(data.raffle_ticket));
}

void SpaceStationMapCtl::InitAniState() {
  DataMgr& data = DataMgr::Instance();
  // Called before the list's size is read, so that the count reflects the elves the player has
  // now. PlayUnLockAni and TickFreeAnimals reuse that count instead of searching again.
  data.elfDataModel->FindHadSprite();
  elf_kinds_ = static_cast<int>(data.elfDataModel->had_sprite_list.size());
  BuildingLocks open = OpenBuildings(data, elf_kinds_);
  Node& map = node();
  // Each group holds an open and a locked figure, a lock and a name. Setting all four from one
  // flag keeps them from disagreeing, and lets the method be called again after an unlock.
  auto show = [&](std::string_view group, std::string_view target, std::string_view locked, bool is_open) {
    std::string base = std::string("mapbg/") + std::string(group) + "/";
    map.At(base + std::string(target)).SetActive(is_open);
    map.At(base + std::string(locked)).SetActive(!is_open);
    map.At(base + "lock").SetActive(!is_open);
    map.At(base + "name").SetActive(is_open);
  };
  show("FreeAnimals", "btnFreeAnimals", "lockFreeAnimals", open.free_elves);
  if (PuppetRenderer* sleep = PuppetAt(map, "mapbg/FreeAnimals/ani")) {
    if (open.free_elves)
      sleep->node().SetActive(false);
    else
      sleep->puppet().PlayEmpty(0);
  }
  show("rafflrgroup", "btnraffle", "lockraffle", open.raffle);
  show("handbook", "btnhandbook", "lockhandbook", open.handbook);
  show("diaoyu", "diaoyu", "lockfish", open.fishing);
  // The frame is a fifth node that only the fishing spot has, so show does not cover it.
  map.At("mapbg/diaoyu/diaoyuframe").SetActive(open.fishing);
  show("daillyadd", "btndaillyadd", "lockdaillyadd", open.daily_bonus);
}

void SpaceStationMapCtl::PlayUnLockAni() {
  UIMgr& ui = UIMgr::Instance();
  // One popup at a time: while one is open nothing new is looked for, and further unlocks wait for
  // a later call.
  if (ui.ctls.count("UnLockedFuncUI")) return;
  DataMgr& data = DataMgr::Instance();
  auto due =
      NextUnlockPopup(data, OpenBuildings(data, elf_kinds_), elf_kinds_, ui.ctls.count("GuideTalkUI") > 0);
  if (!due) return;
  auto& popup = static_cast<UnLockedFuncUI_UICtl&>(ui.ShowUIView(UnLockedFuncUI_UICtl::kPath));
  popup.Updated(due->index);
  // due->flag is a pointer to the member that records this popup. It is set and saved as soon as
  // the popup shows, so leaving the map with it open does not bring it up again.
  data.unlockedModel->data.*(due->flag) = true;
  data.unlockedModel->SaveUnLockFuncData();
}

// Resumes the first unfinished lesson, in the order station, shop, farm. The first two return
// after starting, so lessons never overlap.
void SpaceStationMapCtl::ContinueGuideForBeginning() {
  DataMgr& data = DataMgr::Instance();
  auto& guide = data.guideModel->guide_data;
  if (!guide.spacestation_guide) {
    TimerMgr::Instance().ScheduleOnce(
        [self = Ref<SpaceStationMapCtl>(this)] {
          // The player may leave the station during the delay, and the lesson must not start over
          // another map.
          if (!self) return;
          UIMgr::Instance().StartGudieForBegin(kStationGuideStage, 0, 0);
        },
        kGuideStartDelay);
    return;
  }
  if (!guide.goodsshop_guide) {
    const auto* goods = data.shopModel->Slots(ShopModel::kGoods, std::string(kFirstMap));
    // The shop lesson runs only while the third value of the first goods slot on kFirstMap is 0.
    // Anything else, or no goods at all, marks the lesson done and saves it, and the farm lesson
    // follows in the same call.
    if (goods && !goods->empty() && (*goods)[0][2] == 0) {
      if (SpaceStationMainUI_UICtl* hud = main_ui.TryGet()) hud->PlayTop(false);
      if (!UIMgr::Instance().ctls.count("ShopUI")) UIMgr::Instance().ShowUIView("Shop/ShopUI");
      return;
    }
    guide.goodsshop_guide = true;
    data.guideModel->SaveGuideForBeginnerData();
  }
  if (!guide.farm_guide) {
    if (FarmUI_UICtl* farm = farm_ui.TryGet()) farm->SlideIn(map_id);
    // The guide's place is set directly, because this lesson shows only a finger and does not go
    // through StartGudieForBegin.
    data.guideModel->stage = 8;
    data.guideModel->index = 4;
    if (Camera* camera = Camera::Main()) Tweens::LocalMoveX(camera->node(), kFarmCameraX, kFarmCameraSeconds);
    PointAtFirstSeed(true);
  }
}

// Waits kFarmFingerDelay before measuring, as the farm panel and the camera are still moving when
// the lesson begins. With open_talk false it uses a talk window that is already open, and does
// nothing without one.
void SpaceStationMapCtl::PointAtFirstSeed(bool open_talk) {
  TimerMgr::Instance().ScheduleOnce(
      [self = Ref<SpaceStationMapCtl>(this), open_talk] {
        SpaceStationMapCtl* station = self.TryGet();
        if (!station) return;
        UIMgr& ui = UIMgr::Instance();
        if (open_talk && !ui.ctls.count("GuideTalkUI")) {
          // Only the finger layer of the talk window: the lesson shows, it does not talk.
          Node& talk = ui.ShowUIView("Talk/GuideTalkUI").node();
          // Hides each child but the last: of four, 0 to 2 are hidden. Writing i + 1 on the left
          // keeps the unsigned count from wrapping when there are no children.
          for (size_t i = 0; i + 1 < talk.child_count(); ++i) talk.child(i)->SetActive(false);
        }
        auto* talk = static_cast<GuideTalkUI_UICtl*>(ui.Find("GuideTalkUI"));
        FarmUI_UICtl* farm = station->farm_ui.TryGet();
        if (!talk || !farm) return;
        Node& content = *farm->svlist->Get<ScrollRect>()->content;
        // With no seeds in the list there is no first child to point at.
        if (content.child_count() == 0) return;
        talk->SetFingerImgPos(*content.child(0), {0, 0}, false, true, true);
        if (Node* finger = talk->finger.TryGet()) {
          // Read after SetFingerImgPos has placed the finger, so that the rise of kFingerRise
          // starts from the seed.
          glm::vec3 from = finger->LocalPosition();
          talk->FingerRepeatAni(from, from + glm::vec3(0, kFingerRise, 0));
        }
      },
      kFarmFingerDelay);
}

// The badge is due when at least one handbook count is above zero. Calling this again is cheap:
// the badge is created the first time it is needed and after that only shown or hidden.
void SpaceStationMapCtl::UpdateHandbookRedpt() {
  DataMgr& data = DataMgr::Instance();
  bool due = data.CountClothRedptNum() > 0 || data.CountFurnitureRedptNum() > 0 ||
             data.CountGuestRedptNum(0) > 0 || data.sprite_redpt_num > 0;
  Node& map = node();
  if (due) {
    if (!redpt) {
      Node& badge = RedPointMgr::Instance().CreateRedPoint();
      // Attached first, without keeping its world placement, so the scale, size and position set
      // next are measured on the sign.
      badge.SetParent(&map.At("mapbg/handbook/name/imgpoint"), false);
      badge.SetLocalScale(glm::vec3(1, 1, 0));
      badge.SetSizeDelta(kHandbookBadgeSize);
      badge.SetLocalPosition(glm::vec3(0));
      redpt = badge.ref();
    }
    redpt->SetActive(true);
    Loop(map, "mapbg/handbook/btnhandbook", "dailingqu");
  } else {
    // The badge may never have been created, so the ref is tried before use.
    if (Node* badge = redpt.TryGet()) badge->SetActive(false);
    Loop(map, "mapbg/handbook/btnhandbook", "daiji");
  }
}

// Meant to be called repeatedly: free_ani_state remembers the loop last asked for, 1 for resting
// and 2 for releasing, and the figure is touched only when that changes. Without it each call
// would restart the animation from its first frame. Below kFreeElvesKinds the building is left
// alone.
void SpaceStationMapCtl::TickFreeAnimals() {
  if (elf_kinds_ < kFreeElvesKinds) return;
  bool releasing = DataMgr::Instance().elfDataModel->isfree;
  int want = releasing ? 2 : 1;
  if (free_ani_state == want) return;
  free_ani_state = want;
  Loop(node(), "mapbg/FreeAnimals/btnFreeAnimals", releasing ? "kelingqu" : "daiji");
}

}  // namespace ss
