#include "guests/street/guest.h"

#include <algorithm>
#include <cmath>

#include "flow/guide/guide.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "guests/coins/gold.h"
#include "guests/prefabs.h"
#include "guests/presents/favour_rules.h"
#include "guests/presents/give_present_ui.h"
#include "guests/street/guest_common_move.h"
#include "guests/street/guest_mgr.h"
#include "guests/street/guest_seat.h"
#include "guests/street/guest_skin.h"
#include "guests/street/guest_state_icons.h"
#include "guests/talk/talk_ui.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "scenes/restaurant/map_ti_root.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/goal_events.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/ice_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/guests_data.h"
#include "state/records/recipes_data.h"

namespace ss {
namespace {

constexpr std::string_view kNoDish = "厨房没菜，客人不满意的离开了";
constexpr std::string_view kNoCook = "厨房没人工作，客人不满意的离开了";
constexpr std::string_view kHasLeft = "已经离开客店";
constexpr std::string_view kWantsToTalk = "客人好像有话要说哦";
constexpr std::string_view kNoStamina = "体力不足，无法招揽顾客";
constexpr std::string_view kFavourFullLater = "好感度已经足够高啦!等下次见面吧";
constexpr std::string_view kTalkScreen = "Talk/TalkUI";
constexpr std::string_view kPresentScreen = "GivePresents/GivePresentUI";
constexpr std::string_view kCakeScreen = "CookCuisineUI/GuestCakeUI";
constexpr float kDishSide = 0.7f;
constexpr float kDishDown = 0.1f;
constexpr int kDishOrderAbove = 5;
constexpr int kDishOrderAlone = 505;
constexpr float kFeeShakeSeconds = 2;
constexpr float kFeeShakeStrength = 0.2f;
constexpr int kFeeShakeVibrato = 20;

void Toast(std::string_view text) { UIMgr::Instance().InstantiateWarning(nullptr, text); }

bool GuestStoryGuideDone() {
  DataMgr& data = DataMgr::Instance();
  return data.guideModel && data.guideModel->guide_data.special_guest_guide;
}

void Emit(std::string_view name) { EventMgr::Instance().Emit(std::string(name), 1); }

// Opens a screen of the guest's taps when its template is there; the screens of the talk, the presents and
// the cake come with their own features.
UICtl* OpenGuestScreen(std::string_view path) {
  if (UIMgr::Instance().Find(UIMgr::ShortName(path))) return nullptr;
  if (!CachedPrefab(std::string("UI/UIPrefab/") + std::string(path))) return nullptr;
  return &UIMgr::Instance().ShowUIView(path, false, Ease::kOutBack);
}

}  // namespace

void Guest::OnCreate() {
  if (Node* bubble = node().FindChild("talk_framwork")) {
    talk_obj = bubble;
    if (Node* text = bubble->FindChild("Text")) talk_txt = text;
    bubble->SetActive(false);
  }
  stateIcons = node().Get<GuestStateIcons>() ? node().Get<GuestStateIcons>() : node().Add<GuestStateIcons>();
  skin = node().Get<GuestSkin>() ? node().Get<GuestSkin>() : node().Add<GuestSkin>();
  commonMove = node().Get<GuestCommonMove>() ? node().Get<GuestCommonMove>() : node().Add<GuestCommonMove>();
}

bool Guest::AtBar() const { return state == GGuestState::find_bar_seat || state == GGuestState::sit_in_bar; }

bool Guest::IsStory() const { return mdata && mdata->ID >= 1; }
bool Guest::IsOrdinary() const { return !mdata || mdata->ID <= 0; }

bool Guest::WantsBarTalk() const {
  if (!mdata || !mdata->level_data) return false;
  return mdata->level_data->is_talk_done <= 0 || !GuestStoryGuideDone();
}

GuestSeat* Guest::BoundSeat() const {
  if (!sc_item || !sc_item_node) return nullptr;
  return sc_item;
}

PuppetRenderer* Guest::Renderer() const { return node().Get<PuppetRenderer>(); }

void Guest::SetData(std::shared_ptr<GuestsData> data) {
  mdata = std::move(data);
  DataMgr& hub = DataMgr::Instance();
  if (mdata->ID > 0 && mdata->level_data && mdata->level_data->cur_favor >= mdata->level_data->favor) {
    auto next = hub.GuestsLevelInfo.find(mdata->level_data->Id + 1);
    if (next != hub.GuestsLevelInfo.end()) {
      mdata->level_data = next->second;
      mdata->level_data->cur_favor = mdata->level_data->level * 100 - 100;
    }
  }
  if (mdata->ID < 0 && skin) skin->SetNormalRandomSkin();
  Constant::Guests.emplace_back(&node());
  SetState(Random::Range(-1.0f, 1.0f) >= 0 ? GGuestState::left2right_street : GGuestState::right2left_street);
}

void Guest::SetState(GGuestState next) {
  state = next;
  if (commonMove) commonMove->SetState(next);
}

void Guest::Update() {
  if (removed_) return;
  if (GuestMgr::Instance().is_stop || is_stop) return;
  if (!mdata) {
    LogWarning("客人错误，没有数据。");
    return;
  }
  GuestCommonMove* move = commonMove.TryGet();
  if (!is_show || !move) return;
  switch (state) {
    case GGuestState::left2right_street:
    case GGuestState::right2left_street:
      move->UpdateStreet();
      break;
    case GGuestState::wait:
      move->UpdateWait();
      break;
    case GGuestState::bar:
      move->UpdateBar();
      break;
    case GGuestState::order_start:
      if (!is_ordered) Ordering();
      break;
    case GGuestState::ordering:
      Eating();
      break;
    case GGuestState::find_bar_seat:
      move->UpdateFindBar();
      break;
    case GGuestState::floor1:
      move->UpdateFloor1();
      break;
    case GGuestState::floor2:
      move->UpdateFloor2();
      break;
    case GGuestState::findseat:
      move->UpdateFindSeat();
      break;
    case GGuestState::cake:
      CakeWishStep();
      break;
    case GGuestState::leave1:
      move->UpdateLeave1();
      break;
    case GGuestState::leave2:
      move->UpdateLeave2();
      break;
    default:
      break;
  }
}

void Guest::PrepareToWait() {
  is_stop = true;
  GuestMgr::Instance().can_enter = false;
  Ref<Guest> self(this);
  timerId4 = TimerMgr::Instance().ScheduleOnce(
      [self] {
        if (!self) return;
        self->is_stop = false;
        self->SetState(GGuestState::wait);
        self->timerId4 = -1;
      },
      kEnterPause);
}

void Guest::SitBind(GuestSeat& seat) {
  seat.guestNode = Ref<Component>(this);
  sc_item = &seat;
  sc_item_node = &SeatNode(seat);
  LogInfo("{}", OnFirstFloor(seat) ? "进入一楼" : "进入二楼");
}

void Guest::BarBind(GuestSeat& seat) {
  sc_item = &seat;
  sc_item_node = &SeatNode(seat);
  GuestModel& model = *DataMgr::Instance().guestModel;
  for (int slot = 1; slot <= 3; ++slot) {
    Ref<Node>& holder = model.bar_guest_list[slot];
    if (holder) continue;
    holder = &node();
    targetBarSeatPos = model.bar_pos_list.at(static_cast<size_t>(slot - 1));
    return;
  }
}

void Guest::ReleaseSeat() {
  if (GuestSeat* seat = BoundSeat(); seat && seat->guestNode.TryGet() == this) seat->guestNode.Reset();
  sc_item = nullptr;
  sc_item_node.Reset();
}

void Guest::Ordering() {
  is_ordered = true;
  if (stateIcons) stateIcons->ShowState(GuestIconsState::GO_EAT);
  Ref<Guest> self(this);
  timerId6 = TimerMgr::Instance().ScheduleOnce(
      [self] {
        if (!self) return;
        self->state = GGuestState::ordering;
        self->timerId6 = -1;
      },
      Constant::Guest_Order_Time);
}

void Guest::Leave(bool bad_mood) {
  if (skin) skin->SetActState(GuestActState::ZOULU);
  SetState(eating_on_floor1 ? GGuestState::leave1 : GGuestState::leave2);
  if (stateIcons)
    stateIcons->ShowState(bad_mood ? GuestIconsState::XINGQING_BAD : GuestIconsState::XINGQING_GOOD);
}

void Guest::Eating() {
  DataMgr& data = DataMgr::Instance();
  GuestSeat* seat = BoundSeat();
  eating_on_floor1 = !seat || OnFirstFloor(*seat);
  std::string_view reason;
  if (!data.recipeModel || !data.recipeModel->CheckHasCuisine()) {
    reason = kNoDish;
  } else if (!data.elfDataModel || !data.elfDataModel->GuestCanEat()) {
    reason = kNoCook;
  }
  if (!reason.empty()) {
    Leave(true);
    Toast(reason);
    return;
  }
  cuisinedata = data.recipeModel->GetOneCuisine();
  if (!cuisinedata) return;  // tried again next frame
  AddCuisine();
  if (skin) skin->SetActState(GuestActState::CHIFAN);
  state = eating_on_floor1 ? GGuestState::eating1 : GGuestState::eating2;
  if (stateIcons) stateIcons->ShowState(GuestIconsState::EATING);
  Ref<Guest> self(this);
  int id = TimerMgr::Instance().ScheduleOnce(
      [self] {
        if (self) self->EndMeal();
      },
      Constant::Guest_Eat_Time);
  (eating_on_floor1 ? timerId2 : timerId3) = id;
}

void Guest::AddCuisine() {
  DataMgr& data = DataMgr::Instance();
  if (!cuisinedata) return;
  auto recipe = data.RecipesInfo.find(cuisinedata->recipe_key);
  if (recipe == data.RecipesInfo.end() || !recipe->second) return;
  RemoveCuisine();
  const Node* prefab = CachedPrefab(kCuisinePrefab);
  if (!prefab) return;
  Node& dish = node().scene().Instantiate(*prefab, &node());
  // The dish is a child of the mirrored, scaled figure: its local side follows the figure's own facing, and
  // both offsets are divided by the figure's scale so that they hold in world units.
  glm::vec3 scale = node().LocalScale();
  dish.SetLocalPosition(glm::vec3(-kDishSide / std::abs(scale.x), -kDishDown / std::abs(scale.y), 0));
  if (auto* sprite = dish.Get<SpriteRenderer>()) {
    sprite->sprite = UIMgr::GetSprite(recipe->second->img_path);
    PuppetRenderer* renderer = Renderer();
    sprite->sorting_order = renderer ? renderer->sorting_order + kDishOrderAbove : kDishOrderAlone;
  }
  cuisine_obj = &dish;
}

void Guest::RemoveCuisine() {
  if (Node* dish = cuisine_obj.TryGet()) Scene::Destroy(dish);
  cuisine_obj.Reset();
}

void Guest::EndMeal() {
  timerId2 = -1;
  timerId3 = -1;
  GuestMgr& mgr = GuestMgr::Instance();
  if (!mgr.is_make_cake && Random::Range(0, 100) < kCakeChancePercent) {
    mgr.is_make_cake = true;
    state = GGuestState::cake;
    if (skin) skin->SetActState(GuestActState::ZUOXIA);
    if (stateIcons) stateIcons->ShowState(GuestIconsState::AFTEREAT);
    mgr.start_wait_cake_time = WallClock::GetNow();
    LogInfo("甜品");
  } else {
    Leave(false);
    LogInfo("走了");
  }
  RemoveCuisine();
  if (cuisinedata) {
    DropCoin(cuisinedata->price, node().WorldPosition());
    CheckGuestFee(*cuisinedata);
  }
}

void Guest::CheckGuestFee(const CuisineData& dish) { ChargeAndReportMeal(IsOrdinary(), dish); }

bool Guest::ChargeAndReportMeal(bool ordinary, const CuisineData& dish) {
  DataMgr& data = DataMgr::Instance();
  bool charged = ordinary && data.ChargeGuestFee(dish);
  if (charged) {
    if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
      if (auto* ti = sign->Get<MapTiRoot>())
        ti->SetFee(std::to_string(static_cast<int>(data.total_guest_fee)));
    }
    if (Node* fee = Constant::GuestFeeRoot.TryGet()) {
      TweenEngine::Kill(fee, true);  // a shake still running ends at its rest place
      Tweens::ShakePosition(*fee, kFeeShakeSeconds, glm::vec2(kFeeShakeStrength), kFeeShakeVibrato, 0)
          .SetTarget(fee);
    }
  }
  Emit(EventName(ordinary ? DailyTaskEvent::GUEST_TYPE1 : DailyTaskEvent::GUEST_TYPE2));
  Emit(EventName(ordinary ? AchieveEvent::Guest : AchieveEvent::Special_Guest));
  return charged;
}

void Guest::CakeWishStep() {
  GuestMgr& mgr = GuestMgr::Instance();
  if (WallClock::GetNow() - mgr.start_wait_cake_time < TimeSpan::FromMinutes(kCakeWishMinutes)) return;
  CakeWishOver();
}

void Guest::CakeWishOver() {
  Leave(false);
  GuestMgr::Instance().EndCakeWish();
}

void Guest::CheckClick() {
  DataMgr& data = DataMgr::Instance();
  if (has_left) {
    Toast(kHasLeft);
    return;
  }
  if (state == GGuestState::bar || state == GGuestState::find_bar_seat) {
    Toast(kWantsToTalk);
    return;
  }
  int s = StateValue(state);
  bool story = IsStory();
  bool at_table = state == GGuestState::order_start || state == GGuestState::ordering ||
                  state == GGuestState::eating1 || state == GGuestState::eating2;
  if (story && s > StateValue(GGuestState::wait) && !at_table) {
    if (state == GGuestState::sit_in_bar) {
      if (auto* talk = dynamic_cast<TalkUI_UICtl*>(OpenGuestScreen(kTalkScreen))) {
        Emit(EventName(DailyTaskEvent::GUEST_TYPE2));
        Emit(EventName(AchieveEvent::Special_Guest));
        if (stateIcons) stateIcons->HideAllStateIcons();
        LogInfo("进入了 tmp_ui");
        talk->Init(*this);
      }
    } else {
      is_showui = false;
      is_stop = !is_stop;
    }
  }
  if (story && is_stop) {
    if (state == GGuestState::bar || state == GGuestState::find_bar_seat ||
        state == GGuestState::sit_in_bar) {
      return;
    }
    if (s > StateValue(GGuestState::wait) && state != GGuestState::cake) {
      if (is_showui) return;
      if (!GuestStoryGuideDone() && guide::Talking()) {
        guide::CloseFinger();
        guide::Advance();
      }
      auto& level = mdata->level_data;
      if (level && level->cur_favor < level->favor) {
        if (auto* screen = dynamic_cast<GivePresentUI_UICtl*>(OpenGuestScreen(kPresentScreen))) {
          cur_ui = Ref<Component>(screen);
          is_showui = true;
          screen->SetData(*this);
        }
        return;
      }
      is_stop = !is_stop;
      Toast(level && LastLevelTalked(*level) ? kFavourFullText : kFavourFullLater);
      return;
    }
  }
  if (s <= StateValue(GGuestState::wait)) {
    if (data.physical <= 0) {
      Toast(kNoStamina);
      return;
    }
    ++enter_num;
    if (enter_num == 1 && stateIcons) stateIcons->ShowState(GuestIconsState::PROGRESS);
    if (enter_num == 2 && stateIcons) stateIcons->ShowState(GuestIconsState::PROGRESS, 2);
    if (s > StateValue(GGuestState::right2left_street) || enter_num != kTapsToAttract) return;
    if (data.last_physical_time.empty()) data.last_physical_time = WallClock::GetNow().ToString();
    data.AddPhysical(-1);
    if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
      if (auto* ti = sign->Get<MapTiRoot>()) ti->SetTi(data.physical);
    }
    if (stateIcons) stateIcons->HideAllStateIcons();
    GuestMgr& mgr = GuestMgr::Instance();
    if (mdata && mdata->ID >= 0 && mgr.CheckBarSeat(*this)) {
      mgr.can_enter = false;
      if (WantsBarTalk()) {
        SetState(GGuestState::bar);
        return;
      }
    }
    PrepareToWait();
    return;
  }
  if (state == GGuestState::cake) OpenGuestScreen(kCakeScreen);
}

void Guest::BarLeave() {
  DataMgr& data = DataMgr::Instance();
  if (mdata && mdata->level_data) data.GuestBarKey.erase(mdata->level_data->Id);
  if (data.guestModel) data.guestModel->SaveGuestBarKey();
  ReleaseSeat();
  if (GuestStoryGuideDone()) {
    if (skin) skin->SetActState(GuestActState::ZOULU);
    SetState(GGuestState::leave1);
  } else {
    if (skin) skin->SetActState(GuestActState::DAIJI);
    state = GGuestState::leaving;
    if (data.guestModel) data.guestModel->special_guest_guide_ing = true;
    UIMgr::Instance().StartGudieForBegin(kStoryGuideStage, 0, 0);
  }
}

void Guest::StartTalk(const std::string& text) {
  Node* bubble = talk_obj.TryGet();
  if (!bubble) return;
  bubble->SetActive(true);
  if (Node* label = talk_txt.TryGet()) {
    if (auto* mesh = label->Get<TextMesh>()) mesh->SetText(text);
    glm::vec3 scale = label->LocalScale();
    label->SetLocalScale(glm::vec3(node().LocalScale().x >= 0 ? 1.0f : -1.0f, scale.y, scale.z));
  }
  if (timerId1 > 0) TimerMgr::Instance().Unschedule(timerId1);
  Ref<Guest> self(this);
  timerId1 = TimerMgr::Instance().ScheduleOnce(
      [self] {
        if (!self) return;
        if (Node* b = self->talk_obj.TryGet()) b->SetActive(false);
        self->timerId1 = -1;
      },
      kBubbleSeconds);
}

void Guest::SetTalkScale(float value) {
  if (Node* bubble = talk_obj.TryGet(); bubble && bubble->active_self()) {
    // Turned with the figure; the bubble's own art and text carry its size.
    bubble->SetLocalScale(glm::vec3(value, 1, 1));
  }
}

void Guest::ReleaseFromUI() {
  is_showui = false;
  is_stop = false;
  cur_ui.Reset();
}

void Guest::CancelTimers() {
  for (int* id : {&timerId1, &timerId2, &timerId3, &timerId4, &timerId6}) {
    if (*id > 0) TimerMgr::Instance().Unschedule(*id);
    *id = -1;
  }
  if (commonMove) commonMove->CheckTimer();
}

void Guest::RemoveGuest() {
  GiveUpAll();
  if (node().IsAlive()) Scene::Destroy(&node());
}

void Guest::ShowGuest(bool show) {
  is_show = show;
  node().SetActive(show);
}

bool Guest::IsSpecialGuest() const { return mdata && mdata->ID >= 0; }

void Guest::OnDestroy() { GiveUpAll(); }

void Guest::OnCollisionEnter2D(Collider2D& /*other*/) {
  LogInfo("id {}发生了碰撞", mdata ? mdata->ID : 0);
  GuestMgr::Instance().orderGuests();
}

void Guest::GiveUpAll() {
  if (removed_) return;
  removed_ = true;
  CancelTimers();
  ReleaseSeat();
  DataMgr* data = DataMgr::HasInstance() ? &DataMgr::Instance() : nullptr;
  if (data && IsStory()) {
    data->GuestsOnMapInfo.erase(mdata->ID);
    if (mdata->level_data) data->GuestBarKey.erase(mdata->level_data->Id);
  }
  if (data && data->guestModel) {
    auto& slots = data->guestModel->bar_guest_list;
    for (auto it = slots.begin(); it != slots.end(); ++it) {
      if (it->second.TryGet() == &node()) it.value().Reset();
    }
  }
  // A guest that goes while wishing for a cake takes the wish with it, or no other guest could wish again.
  if (state == GGuestState::cake && GuestMgr::HasInstance()) GuestMgr::Instance().EndCakeWish();
  auto& guests = Constant::Guests;
  guests.erase(std::remove_if(guests.begin(), guests.end(),
                              [this](const Ref<Node>& g) { return !g || g.TryGet() == &node(); }),
               guests.end());
}

}  // namespace ss
