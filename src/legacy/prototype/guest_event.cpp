/*
 * Runs one prototype guest from the tap that invites it in to the moment its object is destroyed.
 * Walks are handed to WalkPath with two callbacks: one turns and depth-sorts the guest at each
 * waypoint, the other decides what arrival means. Between walks, Update counts down flags such as
 * isPause, isCooking, isEat and isLeave, and each expiry starts the next stage. Seats are shared
 * through the map's seatList: the front entry is taken when a route to it is found, and a leaving
 * guest pushes its own back. selfPaths keeps the last seat-bound route so that it can be walked in
 * reverse.
 */
#include "legacy/prototype/guest_event.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "framework/screens/ui_mgr.h"
#include "guests/coins/gold.h"
#include "guests/presents/give_present_ui.h"
#include "guests/street/guest_skin.h"
#include "guests/talk/talk_ui.h"
#include "legacy/path/grid_path.h"
#include "legacy/prototype/game_map_ctl.h"
#include "legacy/prototype/indoor.h"
#include "legacy/prototype/walkers.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "scenes/kit/open_screen.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guest_level_data.h"
#include "state/records/guests_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr std::string_view kProgressPictures[] = {"UI/UIRes/Talk/Map_Talk/Guest_Progress_01",
                                                  "UI/UIRes/Talk/Map_Talk/Guest_Progress_02",
                                                  "UI/UIRes/Talk/Map_Talk/Guest_Progress_03"};
// Ascending order matters: AddFavor stops at the first goal above the current favour.
constexpr int kFavourTargets[] = {100, 200, 300, 500};
constexpr int kFloor1Rows = 12, kFloor1Columns = 28, kFloor2Rows = 21, kFloor2Columns = 13, kIndoorSide = 17;
constexpr int kDepthBase = 200;

// Gives an empty Ref when the child or its component is absent, so a template may leave parts out;
// users of these fields go through TryGet and skip what is not there.
template <class T>
Ref<T> ChildPart(Node& root, std::string_view name) {
  Node* child = root.FindChild(name);
  T* part = child ? child->Get<T>() : nullptr;
  return part ? Ref<T>(part) : Ref<T>();
}

Ref<Node> Child(Node& root, std::string_view name) {
  Node* child = root.FindChild(name);
  return child ? child->ref() : Ref<Node>();
}

// Reads the node's own active flag, so a hidden parent does not make this false.
bool Shown(const Ref<Node>& node) {
  Node* live = node.TryGet();
  return live && live->active_self();
}

template <class T>
bool Shown(const Ref<T>& part) {
  T* live = part.TryGet();
  return live && live->node().active_self();
}

template <class T>
void Show(const Ref<T>& part, bool shown) {
  if (T* live = part.TryGet()) live->node().SetActive(shown);
}

void Show(const Ref<Node>& node, bool shown) {
  if (Node* live = node.TryGet()) live->SetActive(shown);
}

}  // namespace

void GuestEvent::OnCreate() {
  Node& me = node();
  progress = ChildPart<SpriteRenderer>(me, "Progress");
  goeat = ChildPart<SpriteRenderer>(me, "goeat");
  havetalk = ChildPart<SpriteRenderer>(me, "havetalk");
  if (auto* figure = me.Get<PuppetRenderer>()) puppetAnimation = Ref<PuppetRenderer>(figure);
  xiqing_good = Child(me, "xinqing_good");
  xiqing_bad = Child(me, "xinqing_bad");
  chifan = Child(me, "chifan");
  aftereat = Child(me, "aftereat");
  wait = Child(me, "wait");
  waittalk = Child(me, "waittalk");
  // The talk bubble's text is looked up only for objects whose name contains Guest_A or Guest_B;
  // for others the field stays as it was.
  if (me.name().find("Guest_A") != std::string::npos || me.name().find("Guest_B") != std::string::npos) {
    if (Node* label = me.Find("talk_framwork/Text")) {
      if (auto* mesh = label->Get<TextMesh>()) text = Ref<TextMesh>(mesh);
    }
  }
  Show(progress, false);
}

GameMapCtl& GuestEvent::Map() const {
  if (!GameMapCtl::Instance) throw MissingError("prototype map", GameMapCtl::kTypeName);
  return *GameMapCtl::Instance;
}

// Found by position, not by name: reordering the guest template's children changes which node is
// the talk mark. Null when there are fewer than three children.
Node* GuestEvent::TalkMark() const { return node().child_count() > 2 ? node().child(2) : nullptr; }

// An animation the puppet does not have is skipped, and the figure keeps what it was doing.
void GuestEvent::Play(std::string_view animation) const {
  PuppetRenderer* figure = puppetAnimation.TryGet();
  if (figure && figure->puppet().HasAnimation(animation)) figure->puppet().Play(0, animation, true);
}

// The overlay is switched on even if it has no puppet or lacks the animation; only the playing
// depends on those.
void GuestEvent::Overlay(const Ref<Node>& overlay, std::string_view animation) const {
  Node* live = overlay.TryGet();
  if (!live) return;
  live->SetActive(true);
  auto* figure = live->Get<PuppetRenderer>();
  if (figure && figure->puppet().HasAnimation(animation)) figure->puppet().Play(0, animation, true);
}

void GuestEvent::PauseWalk() const { Tweens::Pause(&node()); }
void GuestEvent::ResumeWalk() const { Tweens::Resume(&node()); }

// The message is dropped without error when there is no screen manager or the HUD is not found.
void GuestEvent::InstantiateWarning(std::string_view message) const {
  if (!UIMgr::HasInstance()) return;
  UICtl* hud = UIMgr::Instance().Find("MainUI");
  if (!dynamic_cast<MainUI_UICtl*>(hud)) return;
  // Under the HUD itself: the screen manager's toast always goes on the canvas.
  UIMgr::Instance().FloatWarning(hud->node(), message);
}

bool GuestEvent::IsEatFun() const { return DataMgr::Instance().elfDataModel->GuestCanEat(); }

// Key 0 asks for a random look. The key is stored before the figure check because StoryTap also
// reads it, and there 0 rules out giving a present.
void GuestEvent::Updated(int guest_key) {
  key = guest_key;
  PuppetRenderer* figure = puppetAnimation.TryGet();
  if (!figure) return;
  if (key == 0) DrawRandomGuestLook(*figure);
  figure->sorting_order = kGuestOrder;
  Play("zoulu");
}

// A null row keeps the earlier binding. WalkBackOut relies on this: it passes no row, yet the
// arrival callback still needs guestsData to take the guest off map_guest_id. A row whose Id is
// not in GuestsInfo does clear guestsData.
void GuestEvent::Bind(const std::shared_ptr<const GuestDataEntity>& row) {
  if (!row) return;
  guestDataEntity = row;
  DataMgr& data = DataMgr::Instance();
  auto it = data.GuestsInfo.find(row->Id);
  guestsData = it != data.GuestsInfo.end() ? it->second : nullptr;
}

// Short routes share one fixed duration; from kShortWalkPoints on, the time grows in proportion to
// the number of points.
double GuestEvent::WalkSeconds(size_t n) {
  return n < static_cast<size_t>(kShortWalkPoints) ? kShortWalkSeconds
                                                   : static_cast<double>(n) * kPointSeconds;
}

// The angle is taken from the next point back to the current one, so -90 to 90 means the walk goes
// left or straight up or down. From (2,0) to (0,0) it is 0, and a guest with positive x scale
// keeps rotation 0; from (0,0) to (2,0) it is 180, and the guest is turned 180 about y. A negative
// x scale already mirrors the figure, so the two results swap.
void GuestEvent::Face(glm::vec3 from, glm::vec3 to) {
  float a = std::atan2(from.y - to.y, from.x - to.x) * 57.29578f;
  bool right_way = a >= -90 && a <= 90;
  bool positive = node().LocalScale().x > 0;
  float r = right_way == positive ? 0.0f : 180.0f;
  node().SetWorldRotation(glm::quat(glm::radians(glm::vec3(0, r, 0))));
}

// Rows outweigh columns: one step in x changes the order by a whole row's width, while y only
// orders cells within the row. On the first floor, x 0, y 6 gives 12 * 28 + 6 + 200 = 542, and x
// 2, y 1 gives 10 * 28 + 1 + 200 = 481. Nodes not tagged "Grid" leave the previous order in place.
void GuestEvent::DepthFrom(Node* cell) {
  PuppetRenderer* figure = puppetAnimation.TryGet();
  if (!cell || !figure || cell->tag() != "Grid") return;
  if (auto* one = cell->Get<Grid>()) {
    figure->sorting_order = (kFloor1Rows - one->x) * kFloor1Columns + one->y + kDepthBase;
  } else if (auto* two = cell->Get<Grid1>()) {
    figure->sorting_order = (kFloor2Rows - two->x) * kFloor2Columns + two->y + kDepthBase;
  } else if (auto* in = cell->Get<InGrid>()) {
    figure->sorting_order = (kIndoorSide - in->x) * kIndoorSide + in->y + kDepthBase;
  }
}

// The guest takes the depth of the cell it is heading for, not the one it is on. At the last point
// there is no next one and nothing changes. points and cells run in parallel, but cells may be
// shorter.
void GuestEvent::TowardNext(int i, const std::vector<glm::vec3>& points,
                            const std::vector<Ref<Node>>& cells) {
  size_t next = static_cast<size_t>(i) + 1;
  if (next >= points.size()) return;
  Face(points[i], points[next]);
  if (next < cells.size()) DepthFrom(cells[next].TryGet());
}

// ---- Walks

void GuestEvent::StartPathFinder(std::vector<glm::vec3> points, std::vector<Ref<Node>> cells,
                                 std::shared_ptr<const GuestDataEntity> row, Node* s, Node* e, bool isDel) {
  start = s ? s->ref() : Ref<Node>();
  end = e ? e->ref() : Ref<Node>();
  // Kept so that WalkBackOut can reverse the route once the guest is done at the seat.
  selfPaths = points;
  selfObjList = cells;
  // Noted before Bind, since afterwards guestsData may be set from an earlier row. Sit shows the
  // talk mark only when this walk was given a row.
  bool with_row = row != nullptr;
  Bind(row);
  Play("zoulu");
  size_t n = points.size();
  // The callbacks may run after the guest is destroyed, so they hold a Ref and test it rather than
  // using this.
  Ref<GuestEvent> self(this);
  WalkPath(
      node(), points, WalkSeconds(n),
      [self, points, cells, isDel](int i) {
        GuestEvent* me = self.TryGet();
        if (!me) return;
        // Points 0 and 1 are the lead-in, so the guest counts as being in the hall from point 2
        // on. StoryTap needs this flag before it offers a present.
        if (i > 1 && !isDel) me->isHalling = true;
        me->TowardNext(i, points, cells);
      },
      [self, isDel, with_row] {
        GuestEvent* me = self.TryGet();
        if (!me) return;
        // Tested before isDel: a guest that is here to talk sits down and waits, with no meal
        // started and the three-tap invitation switched off.
        if (me->isTalk) {
          if (Node* mark = me->TalkMark()) mark->SetActive(true);
          me->Play("zuoxia");
          me->isClick = false;
          me->isHalling = false;
          return;
        }
        if (isDel) {
          if (me->guestsData) std::erase(DataMgr::Instance().mapDataModel->map_guest_id, me->guestsData->ID);
          Scene::Destroy(&me->node());
          return;
        }
        me->Sit(with_row);
      });
}

// Arrival at an eating seat. If a meal can be served, a portion is taken at once and isCooking
// starts the countdown in Update; otherwise isLeave starts the delay after which LeaveFun frees
// the seat and walks the guest out.
void GuestEvent::Sit(bool with_row) {
  Show(goeat, false);
  Play("zuoxia");
  if (with_row && guestsData && (guestsData->isFirst == 1 || guestsData->isTriggerDialogue)) {
    if (Node* mark = TalkMark()) mark->SetActive(true);
  }
  if (IsEatFun()) {
    isCooking = true;
    Show(chifan, true);
    TakePortion();
    return;
  }
  InstantiateWarning("吃饭条件没有满足");
  isLeave = true;
  Overlay(xiqing_good, "LKshengqi");
}

// Serves from the first dish in CuisineInfo. A dish with 1 portion drops to 0 and is erased, so
// the next guest gets the dish after it. With no dishes nothing is changed or saved; a curMapId
// that is not a number skips only the experience.
void GuestEvent::TakePortion() {
  DataMgr& data = DataMgr::Instance();
  if (data.CuisineInfo.empty()) return;
  std::shared_ptr<CuisineData> head = data.CuisineInfo.front();
  --head->cuisine_num;
  if (auto map_id = ParseInt(data.curMapId)) data.mapDataModel->AddMapEx(*map_id, kPortionExperience);
  if (head->cuisine_num <= 0) data.CuisineInfo.erase(data.CuisineInfo.begin());
  data.recipeModel->SaveRecipeData();
  data.mapDataModel->SaveMapData();
}

// The walk off for a guest that gets no seat: a fixed duration whatever the distance, no turning
// at waypoints, and the object is destroyed at the end.
void GuestEvent::EndPathFinder(std::vector<glm::vec3> points, std::shared_ptr<const GuestDataEntity> row) {
  Bind(row);
  Play("zoulu");
  Ref<Node> self = node().ref();
  WalkPath(node(), points, kWalkAwaySeconds, {}, [self] {
    if (Node* me = self.TryGet()) Scene::Destroy(me);
  });
}

void GuestEvent::GuestEatPathFinder(std::vector<glm::vec3> points, std::vector<Ref<Node>> cells, Node* s) {
  // From here start is the eating seat, which is what MealEnd or the refusal below gives back to
  // seatList.
  start = s ? s->ref() : Ref<Node>();
  selfPaths = points;
  selfObjList = cells;
  Play("zoulu");
  size_t n = points.size();
  Ref<GuestEvent> self(this);
  WalkPath(
      node(), points, WalkSeconds(n),
      [self, points, cells](int i) {
        if (GuestEvent* me = self.TryGet()) me->TowardNext(i, points, cells);
      },
      [self] {
        GuestEvent* me = self.TryGet();
        if (!me) return;
        Show(me->goeat, false);
        me->Play("zuoxia");
        if (me->IsEatFun()) {
          me->isCooking = true;
          me->TakePortion();
          Show(me->chifan, true);
          return;
        }
        me->InstantiateWarning("吃饭条件没有满足");
        // The eating seat is free again as the guest goes.
        if (me->start) me->Map().seatList.push_back(me->start);
        me->Overlay(me->xiqing_good, "LKshengqi");
        me->GuestLeaveFinder();
      });
}

// Routes from the given cell to the first free seat, and sets end to that seat as a side effect.
// An empty result means no route.
std::pair<std::vector<glm::vec3>, std::vector<Ref<Node>>> GuestEvent::CreateLeavePath(Node& from) {
  GameMapCtl& map = Map();
  GridManager& grid = *GridManager::Instance;
  // Cleared so that the two clicks below are read as a fresh pair: first the origin, then the
  // destination.
  grid.selectGrid = Ref<Node>();
  if (!map.seatList.empty() && map.seatList.front()) {
    Node& seat = *map.seatList.front();
    grid.AddOccupyGridList(seat);
    end = seat.ref();
    grid.OnClickGrid(from);
    grid.OnClickGrid(seat);
    grid.AddOccupyGridList(seat);
  } else {
    // Drops the route left by an earlier search, which would otherwise be lifted into this result.
    grid.astarPaths.clear();
    grid.astarPathsObj.clear();
  }
  std::pair<std::vector<glm::vec3>, std::vector<Ref<Node>>> path;
  AppendLiftedPath(grid, GameMapCtl::kPathLift, path.first, path.second);
  return path;
}

// Builds a fresh way out: seat to stair foot over the grid, then pos3 and pos2. Without a start
// cell only those two exit points are walked.
void GuestEvent::GuestLeaveFinder() {
  GameMapCtl& map = Map();
  GridManager& grid = *GridManager::Instance;
  grid.selectGrid = Ref<Node>();
  std::vector<glm::vec3> points;
  std::vector<Ref<Node>> cells;
  if (Node* from = start.TryGet()) {
    grid.OnClickGrid(*from);
    grid.OnClickGrid(*map.downstairDic.at(GameMapCtl::kStairFoot));
    AppendLiftedPath(grid, GameMapCtl::kPathLift, points, cells);
  }
  for (const Ref<Node>* exit : {&map.pos3, &map.pos2}) {
    if (Node* live = exit->TryGet()) {
      points.push_back(live->WorldPosition());
      cells.push_back(live->ref());
    }
  }
  Play("zoulu");
  size_t n = points.size();
  Ref<GuestEvent> self(this);
  WalkPath(
      node(), points, WalkSeconds(n),
      [self, points, cells, n](int i) {
        GuestEvent* me = self.TryGet();
        if (!me) return;
        // With both exits present, the third point from the end is the last grid cell. For n = 10
        // the flag drops at i = 7, before pos3 at 8 and pos2 at 9. Adding 3 to i instead of
        // subtracting it from n avoids unsigned wrap-around on very short paths.
        if (static_cast<size_t>(i) + 3 >= n) me->isHalling = false;
        me->TowardNext(i, points, cells);
      },
      [self] {
        if (GuestEvent* me = self.TryGet()) Scene::Destroy(&me->node());
      });
}

void GuestEvent::IndoorPathFinder(std::vector<glm::vec3> points, std::vector<Ref<Node>> cells, Node* s) {
  start = s ? s->ref() : Ref<Node>();
  Play("zoulu");
  size_t n = points.size();
  Ref<GuestEvent> self(this);
  // Indoor walks take one second per point, without the short-walk minimum.
  WalkPath(
      node(), points, static_cast<double>(n),
      [self, points, cells, n](int i) {
        GuestEvent* me = self.TryGet();
        if (!me) return;
        // Unlike TowardNext, this uses the depth of the cell just reached, not the next one.
        if (static_cast<size_t>(i) < cells.size()) me->DepthFrom(cells[i].TryGet());
        if (static_cast<size_t>(i) + 1 < n) me->Face(points[i], points[i + 1]);
      },
      [self] {
        GuestEvent* me = self.TryGet();
        if (!me) return;
        me->Play("daiji");
        me->Invoke("GuestWaitForSeconds", Random::Range(2, 5), [me] {
          if (Node* from = me->start.TryGet()) Indoor::Instance().InitGuest(*from);
        });
      });
}

// ---- Meals and leaving

void GuestEvent::WalkBackOut() {
  // Reverses the inbound route and swaps its old beginning for the exit: [guest, pos3, A, seat]
  // becomes [seat, A, pos3, pos2]. points and cells get the same edits so that their indices still
  // match.
  GameMapCtl& map = Map();
  std::vector<glm::vec3> points(selfPaths.rbegin(), selfPaths.rend());
  std::vector<Ref<Node>> cells(selfObjList.rbegin(), selfObjList.rend());
  // The last point is where the guest stood when invited; it leaves by the exit instead.
  if (!points.empty()) points.pop_back();
  if (!cells.empty()) cells.pop_back();
  if (Node* exit = map.pos2.TryGet()) {
    points.push_back(exit->WorldPosition());
    cells.push_back(exit->ref());
  }
  // The final true makes arrival destroy the guest; start and end are handed back in so that they
  // keep their values.
  StartPathFinder(points, cells, nullptr, start.TryGet(), end.TryGet(), true);
}

// Gives the seat back, then walks out. A story guest whose first talk is still pending returns it
// to hallSeatList, anyone else to seatList, at the back of the queue.
void GuestEvent::LeaveFun() {
  GameMapCtl& map = Map();
  if (IsStory()) {
    if (Node* mark = TalkMark()) mark->SetActive(false);
    if (start) (guestsData->isFirst == 1 ? map.hallSeatList : map.seatList).push_back(start);
  } else if (start) {
    map.seatList.push_back(start);
  }
  WalkBackOut();
}

// Adds up the tip bonus of the working elves. Only the form "2|case:N" counts: "2|case:15" adds
// 15, another leading number or key adds nothing, and an N that does not parse counts as 0.
float GuestEvent::ElfTipBonus() {
  float sum = 0;
  for (const auto& [unused, elf] : DataMgr::Instance().elfDataModel->work_dic) {
    if (!elf) continue;
    std::vector<std::string> fields = SplitKeepEmpty(elf->bonus_num, '|');
    if (fields.size() < 2 || fields[0] != "2") continue;
    std::vector<std::string> skill = SplitKeepEmpty(fields[1], ':');
    if (skill.size() < 2 || skill[0] != "case") continue;
    sum += ParseFloat(skill[1]).value_or(0);
  }
  return sum;
}

// k is in tenths of 300 and the elf bonus is a percentage on top. Bonus 20 and k 5 give 1.2 * 150
// = 180; fractions are cut off.
int GuestEvent::Tip(float elf_bonus, int k) {
  return static_cast<int>((1 + elf_bonus / 100) * ((static_cast<float>(k) / 10) * 300));
}

void GuestEvent::MealEnd() {
  GameMapCtl& map = Map();
  // Cleared and reset first, so Update does not end the same meal again on the next frame.
  isEat = false;
  eatTime = kEatSeconds;
  if (start) map.seatList.push_back(start);
  if (Random::Range(0, kTipChance) == 0) {
    // Both rolls top out at 10, but story guests have the higher floor. A draw of 4 gives a story
    // guest k = 8, or 240 before the elf bonus, and any other guest k = 6, or 180.
    int k = IsStory() ? 12 - Random::Range(2, 11) : 10 - Random::Range(0, 11);
    DataMgr::Instance().tipNum += Tip(ElfTipBonus(), k);
    map.UpdateTipNum();
  }
  // After a talk, selfPaths runs from the talk seat to the eating seat, so reversing it would not
  // lead out from the house; such guests need a newly searched route.
  if (isTalkEat) {
    GuestLeaveFinder();
  } else {
    WalkBackOut();
  }
  Show(xiqing_good, true);
  Show(chifan, false);
  DropCoin();
}

void GuestEvent::DropCoin() {
  GameMapCtl& map = Map();
  auto coin_template = AssetLookup::Get<TemplateAsset>(kCoin);
  Node* parent = map.GuestPos.TryGet();
  // Without the coin template or the GuestPos parent no coin is dropped, and the meal still ends
  // normally.
  if (!coin_template || !parent) return;
  Node& coin = node().scene().Instantiate(coin_template->prototype(), parent);
  glm::vec3 at = node().WorldPosition();
  coin.SetWorldPosition(at);
  Gold* gold = coin.Get<Gold>();
  if (!gold) gold = coin.Add<Gold>();
  gold->DropoutFun(GameMapCtl::kCoinHop, false);
  // The drop's hop is no collection: the coin waits to be picked up.
  gold->mDel = false;
  map.dropGoldsList.push_back({coin.ref(), coin.WorldPosition()});
}

void GuestEvent::FinshTalkGoEat() {
  GameMapCtl& map = Map();
  // Must be cleared before any LeaveFun below: the arrival callback tests isTalk ahead of isDel,
  // so a guest still marked as talking would sit down at the exit instead of being removed.
  isTalk = false;
  if (Node* mark = TalkMark()) mark->SetActive(false);
  Node* seat = map.seatList.empty() ? nullptr : map.seatList.front().TryGet();
  // Only a free seat on the first floor will do, and only the front of the list is looked at;
  // otherwise the guest goes home without eating.
  if (!seat || !map.IsFirstFloor(*seat) || !start) {
    LeaveFun();
    return;
  }
  // The search aims at seatList.front(), the same seat picked above, so the list must not change
  // between the two.
  auto path = CreateLeavePath(*start);
  if (path.first.empty()) {
    LeaveFun();
    return;
  }
  // The eating seat is taken and the talk seat given back, each once.
  map.seatList.erase(map.seatList.begin());
  // Has to come before GuestEatPathFinder, which overwrites start with the eating seat.
  map.seatList.push_back(start);
  isHalling = true;
  isTalkEat = true;
  Show(goeat, true);
  GuestEatPathFinder(std::move(path.first), std::move(path.second), seat);
}

// Starts the favour timer in Update and picks the first goal strictly above the current value: 100
// aims for 200, 250 for 300. At 500 or more no goal matches and targetFavor keeps its value.
void GuestEvent::AddFavor(int favor) {
  isIndoorGuest = true;
  for (int goal : kFavourTargets) {
    if (goal > favor) {
      targetFavor = goal;
      break;
    }
  }
}

// ---- Taps

void GuestEvent::OnPointerClick(PointerEvent& event) {
  // Compares names, so a hit on a differently named child does not count as a tap on the guest.
  Node* hit = event.hit.TryGet();
  if (hit && hit->name() == node().name()) ClickEvent(node().name());
}

// Checked from the highest band down, with strict limits: 250 gives talk_2, exactly 200 gives
// talk_1, and 100 or less gives null. The pointer refers into the row and is valid only as long as
// the row is.
const std::string* GuestEvent::DialogueFor(const GuestDataEntity& row, int favour) {
  if (favour > 300) return &row.talk_3;
  if (favour > 200) return &row.talk_2;
  if (favour > 100) return &row.talk_1;
  return nullptr;
}

// The talk screen, opened when it is not open yet, starts this guest's talk.
void GuestEvent::OpenTalk(const std::string& talk) {
  UICtl* screen = UIMgr::Instance().Find("TalkUI");
  if (!screen) screen = OpenScreen(TalkUI_UICtl::kPath);
  auto* ui = dynamic_cast<TalkUI_UICtl*>(screen);
  if (ui && guestDataEntity) ui->Init(talk, *guestDataEntity, *this);
}

void GuestEvent::StoryTap(const std::string& name) {
  DataMgr& data = DataMgr::Instance();
  if (Shown(havetalk)) {
    // Each flag is cleared before its talk opens, so another tap does not start the same talk
    // again. Both may be handled in one tap, and the save below covers both.
    if (guestsData->isFirst == 1) {
      guestsData->isFirst = 0;
      data.GuestsInfo[guestsData->ID] = guestsData;
      OpenTalk(guestDataEntity ? guestDataEntity->first_talk : std::string());
    }
    if (guestsData->isTriggerDialogue) {
      guestsData->isTriggerDialogue = false;
      if (guestDataEntity) data.GuestsInfo[guestDataEntity->Id] = guestsData;
      int favour = guestsData->level_data ? guestsData->level_data->cur_favor : 0;
      const std::string* dialogue = guestDataEntity ? DialogueFor(*guestDataEntity, favour) : nullptr;
      if (dialogue) OpenTalk(*dialogue);
    }
    // Looked up again here because OpenTalk may only just have created the screen.
    if (auto* talk = dynamic_cast<TalkUI_UICtl*>(UIMgr::Instance().Find("TalkUI")))
      talk->guestEvent = Ref<GuestEvent>(this);
    data.SaveGuestData();
  }
  auto* present = dynamic_cast<GivePresentUI_UICtl*>(UIMgr::Instance().Find("GivePresentUI"));
  // A present can be given only to a guest with a nonzero key that is in the hall, is not showing
  // the meal overlay, and while the present screen is open.
  if (key != 0 && isHalling && !Shown(chifan) && present) {
    present->Updated(key, name, &node());
    Play("daiji");
    PauseWalk();
  }
}

// Three taps invite a guest in. The first stops it and opens a time window, the second renews the
// window, the third tries to seat it. Further taps are ignored until count returns to 0, which
// Update does when the window runs out.
void GuestEvent::ClickEvent(const std::string& name) {
  if (IsStory()) StoryTap(name);
  if (!isClick) return;
  int taps = count++;
  if (taps > 2) return;
  SpriteRenderer* icon = progress.TryGet();
  auto picture = [icon](int index) {
    if (icon) icon->sprite = UIMgr::GetSprite(kProgressPictures[index]);
  };
  if (taps == 0) {
    isPause = true;
    time = kTapWindow;
    Show(progress, true);
    picture(0);
    Play("daiji");
    PauseWalk();
  } else if (taps == 1) {
    time = kTapWindow;
    picture(1);
  } else {
    Show(progress, false);
    Play("zoulu");
    // Refused for want of stamina, the icon keeps its second picture.
    if (DataMgr::Instance().tlNum >= 1) {
      SeatOnThirdTap();
      isPause = false;
      time = kTapWindow;
      picture(2);
    } else {
      InstantiateWarning("体力不足");
    }
  }
  // The icon faces the way its parent does.
  if (icon) {
    Node* parent = icon->node().parent();
    icon->node().SetLocalScale(glm::vec3(parent && parent->LocalScale().x < 0 ? -1.0f : 1.0f, 1, 0));
  }
}

// Goes straight from where the guest stands to pos2, with no grid search.
void GuestEvent::WalkAway(std::shared_ptr<const GuestDataEntity> row) {
  GameMapCtl& map = Map();
  std::vector<glm::vec3> points{node().WorldPosition()};
  if (Node* exit = map.pos2.TryGet()) points.push_back(exit->WorldPosition());
  EndPathFinder(points, std::move(row));
}

void GuestEvent::SeatOnThirdTap() {
  GameMapCtl& map = Map();
  // Seated guests walk on from where they stood: the tap's pause ends with the new walk.
  Tweens::Kill(&node());
  if (map.seatList.empty() || !map.seatList.front()) {
    WalkAway(nullptr);
    InstantiateWarning("大厅当前暂无余位");
    return;
  }
  Show(goeat, true);
  Node& seat = *map.seatList.front();
  std::optional<GameMapCtl::Path> path;
  if (map.IsFirstFloor(seat)) {
    // CreateOneFloorPath returns just its two lead-in points when it finds no route, so more than
    // two means the seat can be reached.
    if (map.CreateOneFloorPath().first.size() > 2) path = map.CreateOneFloorPath();
  } else {
    path = map.CreateTwoFloorPath();
  }
  if (!path) {
    InstantiateWarning("该座位道路阻挡");
    WalkAway(guestDataEntity);
    return;
  }
  // The route begins at a fixed lead-in point; putting the guest's own position there keeps it
  // from jumping. WalkBackOut later drops this same entry.
  path->first.front() = node().WorldPosition();
  path->second.front() = node().ref();
  StartPathFinder(std::move(path->first), std::move(path->second), guestDataEntity, &seat,
                  map.downstairDic.at(GameMapCtl::kStairFoot).TryGet(), false);
  // Seat and stamina are spent only once a route exists; the refusals above return with both
  // untouched.
  map.seatList.erase(map.seatList.begin());
  DataMgr::Instance().tlNum -= 1;
  map.UpdateTLNum();
}

// ---- Frames

void GuestEvent::Update() {
  float dt = static_cast<float>(FrameTime::Get().delta);
  // The tap window. When it closes without a seating, the walk resumes and the next tap counts as
  // the first again.
  if (isPause) {
    time -= dt;
    if (time <= 0) {
      Show(progress, false);
      Play("zoulu");
      ResumeWalk();
      isPause = false;
      count = 0;
      time = 0;
    }
  }
  if (isLeave) {
    leaveTime -= dt;
    if (leaveTime <= 0) {
      isLeave = false;
      leaveTime = kLeaveDelay;
      LeaveFun();
    }
  }
  updateTime -= dt;
  if (updateTime <= 0) {
    updateTime = kIconRefresh;
    for (const Ref<SpriteRenderer>* icon : {&goeat, &havetalk}) {
      if (SpriteRenderer* live = icon->TryGet()) live->sorting_order = kIconOrder;
    }
    for (const Ref<Node>* overlay : {&waittalk, &wait, &xiqing_good, &xiqing_bad, &aftereat, &chifan}) {
      Node* live = overlay->TryGet();
      if (auto* figure = live ? live->Get<PuppetRenderer>() : nullptr) figure->sorting_order = kIconOrder;
    }
    // Copying the guest's rotation cancels its turn: 180 about y on the guest plus 180 on the icon
    // makes 360, so the picture is not mirrored when the guest turns.
    if (SpriteRenderer* icon = progress.TryGet()) icon->node().SetLocalRotation(node().LocalRotation());
  }
  if (isCooking) {
    cookingTime -= dt;
    if (cookingTime <= 0) {
      Play("chifan");
      isCooking = false;
      cookingTime = kCookSeconds;
      // The eating block below runs in this same frame, so the first dt is already taken off
      // eatTime.
      isEat = true;
      Overlay(chifan, "chifanzhong");
    }
  }
  if (isEat) {
    eatTime -= dt;
    if (eatTime <= 0) MealEnd();
  }
  // Indoor guests gain favour at each refresh, and each gain is saved at once. On reaching the
  // goal set by AddFavor, the guest shows Indoor's letter and is destroyed.
  if (isIndoorGuest && guestsData && guestsData->level_data) {
    refreshTime -= dt;
    if (refreshTime <= 0) {
      refreshTime = kFavourRefresh;
      guestsData->level_data->cur_favor += kFavourStep;
      DataMgr& data = DataMgr::Instance();
      data.GuestsInfo[guestsData->ID] = guestsData;
      data.SaveGuestData();
      if (guestsData->level_data->cur_favor >= targetFavor) {
        isIndoorGuest = false;
        if (Node* letter = Indoor::Instance().letter.TryGet()) letter->SetActive(true);
        Scene::Destroy(&node());
      }
    }
  }
}

}  // namespace ss
