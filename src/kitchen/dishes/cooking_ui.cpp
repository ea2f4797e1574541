/*
 * Runs the kitchen view: elves on their stands, the decoration in use, the stock counter and the
 * moving belt. OnCreate gathers the nodes, OnStart fills them, and Update calls InitCuisineNum
 * whenever the stock stamp changes. InitCuisineNum redraws the counter, then either clears the
 * belt or restarts two repeating calls, one sending picture groups along it and one moving the
 * plate. A group that finishes its trip waits in fruit_pool for the next one.
 */
#include "kitchen/dishes/cooking_ui.h"

#include <fmt/format.h>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "guests/street/guest_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/decor/decor_rules.h"
#include "kitchen/dishes/dish_rules.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/cooking_room_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/recipes_data.h"

namespace ss {
namespace {

constexpr std::string_view kEmptyCook = "UI/UIRes/CookingUI/CookingSy/cfTj";
constexpr std::string_view kCooking = "UI/UIRes/CookingUI/CookingSy/cook_making";
constexpr float kCookButtonSide = 70;
constexpr float kBeltPictureSide = 30;
constexpr float kHalfDishSide = 50;
constexpr float kCounterDishSide = 60;
constexpr glm::vec2 kBillboardStart{472, -151};
// Indexed by workState - 4, so post 4 stands at Trans_pos04 and post 7 at Trans_pos07.
constexpr const char* kStands[] = {"Trans_pos04", "Trans_pos05", "Trans_pos06", "Trans_pos07"};

using kitchen::Data;
bool CounterCookGuideDone() { return Data().guideModel->guide_data.cook_guide; }

// What the counter shows depends on: the number of batches and the head batch's recipe and portions.
std::string StockStamp() {
  // Three batches headed by recipe 1001001 with 5 portions give "3:1001001:5"; one portion eaten
  // makes it "3:1001001:4", which Update notices.
  const auto& stock = Data().CuisineInfo;
  if (stock.empty() || !stock.front()) return "0";
  return fmt::format("{}:{}:{}", stock.size(), stock.front()->recipe_key, stock.front()->cuisine_num);
}

}  // namespace

Node& CookingUI_UICtl::Part(std::string_view path) const {
  std::string full(kContent);
  full.append(path);
  return View(full);
}

void CookingUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btncook = Part("Btn_cook").ref();
  img000 = Part("Img_000").ref();
  img002 = Part("Img_002").ref();
  img003 = Part("Img_003").ref();
  img012 = Part("Img_003/Img_012").ref();
  img004 = Part("Img_004").ref();
  img005 = Part("Emp_group_005/Img_005").ref();
  img007 = Part("Emp_group_007/Img_007").ref();
  img009 = Part("Img_009").ref();
  img010 = Part("Img_10").ref();
  img011 = Part("Img_11").ref();
  recipe_img = Part("Img_numbg/Img_recipe").ref();
  recipe_num = Part("Img_numbg/Txt_num").ref();
  panzi = Part("Img_panzi").ref();
  ani013 = Part("Skt_013").ref();
  ani014 = Part("Skt_014").ref();
  ani001 = Part("Skt_001").ref();
  ani006 = Part("Skt_006").ref();
  ani005 = Part("Emp_group_005/Skt_005").ref();
  ani007 = Part("Emp_group_007/Skt_007").ref();
  ani008 = Part("Skt_008").ref();
  // AddButtonListener doesn't go through Part, so these paths are written out in full.
  AddButtonListener("Scroll View/Viewport/Content/Btn_cook", [this] { InitCookCuisineUI(); });
  AddButtonListener("Scroll View/Viewport/Content/Btn_cake", [this] { OpenCakeUI(); });
  guide::Publish("CookingUI.btncook", *btncook);
}

void CookingUI_UICtl::OnStart() {
  InitWorkSprites();
  InitCookingRoom();
  InitCuisineNum();
  PlayBillboardAni();
  ShowOrHideCakeImg();
  if (!CounterCookGuideDone()) guide::Start(3, 0, 0);
}

void CookingUI_UICtl::Update() {
  // Guests eat while the kitchen is open: the counter follows the stock.
  if (StockStamp() != stock_stamp_) InitCuisineNum();
}

// Takes two passes over the elves, since the animation of each depends on whether the whole crew
// is complete. The stands are emptied first, so a repeated call doesn't double the figures.
void CookingUI_UICtl::InitWorkSprites() {
  std::vector<int> states;
  for (const auto& [key, elf] : Data().elfDataModel->work_dic) states.push_back(elf->workState);
  const bool crew = CrewComplete(states);
  for (const char* stand : kStands) kitchen::DestroyChildren(Part(stand));
  for (const auto& [key, elf] : Data().elfDataModel->work_dic) {
    int post = elf->workState;
    if (post < 4 || post > 7) continue;
    const Node* figure = ResMgr::InstanceObjFromPrefab(elf->pre_path + "U");
    if (!figure) continue;
    Node& stand = Part(kStands[post - 4]);
    Node& made = node().scene().Instantiate(*figure, &stand);
    made.SetLocalScale(scale_num[static_cast<size_t>(post - 4)]);
    made.SetLocalPosition(glm::vec3(0));
    if (auto* graphic = made.GetInChildren<PuppetGraphic>()) {
      // The figure must not catch taps meant for the buttons around it.
      graphic->raycast_target = false;
      // An incomplete crew plays "daiji" at every post. Otherwise post 4 plays "zhuchu" and posts
      // 5 to 7 play "gongzuo".
      std::string_view anim = !crew ? "daiji" : post == 4 ? "zhuchu" : "gongzuo";
      if (graphic->puppet().HasAnimation(anim)) graphic->puppet().Play(0, anim, true);
    }
  }
}

// Counts figures actually placed, not elves assigned: one whose prefab wasn't found leaves its
// stand empty and isn't counted. The entry frame uses this number when it closes.
int CookingUI_UICtl::FilledStands() const {
  int filled = 0;
  for (const char* stand : kStands)
    if (Part(stand).child_count() > 0) ++filled;
  return filled;
}

void CookingUI_UICtl::InitCookingRoom() {
  for (const auto& [key, item] : Data().CookingRoomInfo)
    if (item && item->isUsed) ChangeCookingRoomSkin(*item);
}

// Only the prefab's puppet data is taken; the slot's own graphic shows it, so its place in the
// room is kept. If the prefab or a graphic is missing, the slot keeps its old figure.
void CookingUI_UICtl::SetFigure(Node& slot, std::string_view part) {
  const Node* prefab = ResMgr::InstanceObjFromPrefab(part);
  auto* graphic = slot.Get<PuppetGraphic>();
  if (!prefab || !graphic) return;
  auto* source = prefab->GetInChildren<PuppetGraphic>(true);
  if (!source) return;
  graphic->SetData(source->puppet().data());
  if (graphic->puppet().HasAnimation("daiji")) graphic->puppet().Play(0, "daiji", true);
}

void CookingUI_UICtl::ChangeCookingRoomSkin(const CookingRoomData& data) {
  auto parts = decor::ItemParts(data.items_path);
  // An item whose path lists fewer parts than its slot shows is left out rather than half applied.
  static constexpr size_t kNeeded[] = {0, 3, 2, 1, 2, 2, 1, 1};
  // The check comes before any indexing, so the fixed parts[i] reads below stay in range. Types
  // count from 1, which leaves entry 0 of the table as filler; type 1, for example, needs three
  // parts.
  if (data.item_type < 1 || data.item_type > 7 || parts.size() < kNeeded[data.item_type]) return;
  auto pic = [&](const Ref<Node>& slot, size_t i) { kitchen::SetPicture(*slot, parts[i]); };
  switch (data.item_type) {
    case 1:
      pic(img002, 0);
      pic(img003, 1);
      SetFigure(*ani006, parts[2]);
      break;
    case 2: {
      // The first part may be a figure or a flat picture. Each kind has its own node, and exactly
      // one of the two is left active.
      bool figure = decor::IsFigure(parts[0]);
      ani007->SetActive(figure);
      img007->SetActive(!figure);
      if (figure) {
        SetFigure(*ani007, parts[0]);
      } else {
        pic(img007, 0);
      }
      SetFigure(*ani008, parts[1]);
      break;
    }
    case 3:
      SetFigure(*ani001, parts[0]);
      break;
    case 4: {
      pic(img004, 0);
      bool figure = decor::IsFigure(parts[1]);
      ani005->SetActive(figure);
      img005->SetActive(!figure);
      if (figure) {
        SetFigure(*ani005, parts[1]);
      } else {
        pic(img005, 1);
      }
      break;
    }
    case 5: {
      pic(img009, 0);
      pic(img010, 1);
      // The third picture is optional. Only its Image is switched off, so the node stays active
      // for PlayBillboardAni to move.
      auto* third = img011->Get<Image>();
      if (parts.size() < 3) {
        if (third) third->SetEnabled(false);
      } else {
        if (third) third->SetEnabled(true);
        pic(img011, 2);
      }
      break;
    }
    case 6:
      pic(img000, 0);
      // Both figures are optional: one part hides both, two show ani014, and three show ani013 as
      // well.
      ani014->SetActive(parts.size() > 1);
      ani013->SetActive(parts.size() > 2);
      if (parts.size() > 1) SetFigure(*ani014, parts[1]);
      if (parts.size() > 2) SetFigure(*ani013, parts[2]);
      break;
    case 7:
      pic(img012, 0);
      break;
    default:
      break;
  }
}

void CookingUI_UICtl::InitCuisineNum() {
  DataMgr& data = Data();
  const RecipesData* head = InitCuisinNumTextUI();
  img_paths.clear();
  const bool can_eat = data.elfDataModel->GuestCanEat();
  Part("Img_numbg").SetActive(can_eat);
  img012->SetActive(can_eat);
  PlaySpoonAni(can_eat);
  if (!can_eat || !head) {
    StopBelt(true);
    return;
  }
  // The pictures must be set before the repeating calls start, because the first group is due with
  // no delay.
  img_paths = dishes::BeltPictures(*head);
  dish_picture_ = head->img_path;
  // The old repeating calls are cancelled so that a restart doesn't double them, while groups
  // already on the belt travel on.
  StopBelt(false);
  InvokeRepeating("InstantateCuisineMaterial", 0, kBeltEvery, [this] { InstantateCuisineMaterial(); });
  InvokeRepeating("PanziAni", kPlateFrom, kBeltEvery, [this] { PanziAni(); });
}

// Returns the recipe of the head batch, or null when the stock is empty, the head is null or has
// no portions, or its recipe is unknown. The pointer is borrowed from RecipesInfo.
const RecipesData* CookingUI_UICtl::InitCuisinNumTextUI() {
  DataMgr& data = Data();
  const auto& stock = data.CuisineInfo;
  // Stored on every path, or Update would redraw the counter each frame.
  stock_stamp_ = StockStamp();
  const RecipesData* head = nullptr;
  if (!stock.empty() && stock.front() && stock.front()->cuisine_num > 0) {
    auto it = data.RecipesInfo.find(stock.front()->recipe_key);
    if (it != data.RecipesInfo.end()) head = it->second.get();
  }
  if (!head) {
    kitchen::SetPicture(*btncook, kEmptyCook, kCookButtonSide);
    recipe_img->Get<Image>()->SetEnabled(false);
  } else {
    kitchen::SetPicture(*btncook, kCooking, kCookButtonSide);
    recipe_img->Get<Image>()->SetEnabled(true);
    kitchen::SetPicture(*recipe_img, head->img_path, kCookButtonSide);
  }
  kitchen::SetText(*recipe_num, dishes::CounterText(data));
  return head;
}

void CookingUI_UICtl::PlaySpoonAni(bool can_eat) {
  // The spoon stirs exactly while guests can eat.
  if (auto* spoon = img012->Get<Animator>()) spoon->SetEnabled(can_eat);
}

void CookingUI_UICtl::StopBelt(bool destroy_groups) {
  CancelInvoke("InstantateCuisineMaterial");
  CancelInvoke("PanziAni");
  // With the pool empty, the next group is built new from the current img_paths.
  fruit_pool.clear();
  if (!destroy_groups) return;
  for (int i = 0; i < 4; ++i) {
    Node& pg = Part(fmt::format("Emp_pg{}", i));
    // Goes backwards so that a removal can't shift children still to be visited; with no children
    // the loop ends at once.
    for (size_t c = pg.child_count(); c-- > 0;) {
      Node* child = pg.child(c);
      // Children with "Emp_p" in their name are kept: the belt reads its waypoints from these
      // nodes.
      if (child->name().find("Emp_p") == std::string::npos) Scene::Destroy(child);
    }
  }
}

Node& CookingUI_UICtl::NewItem(Node& group, std::string_view picture, float longest) {
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kItemPrefab);
  if (!prefab) throw MissingError("template", kItemPrefab);
  Node& item = node().scene().Instantiate(*prefab, &group);
  kitchen::SetPicture(item, picture, longest);
  return item;
}

void CookingUI_UICtl::InstantateCuisineMaterial() {
  Ref<Node> group;
  // Pooled groups may have been destroyed since, so dead references are dropped until a live one
  // turns up or the pool is empty.
  while (!fruit_pool.empty() && !group) {
    group = fruit_pool.front();
    fruit_pool.erase(fruit_pool.begin());
  }
  if (Node* g = group.TryGet()) {
    // A reused group holds its materials, then the half-done dish, then the finished dish. With 3
    // materials that is 5 children: 0 to 2 are shown, 3 and 4 hidden.
    for (size_t i = 0; i < g->child_count(); ++i) g->child(i)->SetActive(i + 2 < g->child_count());
  } else {
    Node& made = node().scene().CreateNode("f_group");
    made.MakeRect();
    for (size_t i = 0; i < img_paths.size(); ++i) {
      Node& item = NewItem(made, img_paths[i], kBeltPictureSide);
      item.SetName(std::to_string(i));
      // Three pictures sit at x -5, 0 and 5, with y alternating -5, 5, -5.
      float x = 5.0f * static_cast<float>(i) - 5;
      item.SetLocalPosition(glm::vec3(x, i % 2 == 0 ? -5 : 5, 0));
    }
    group = made.ref();
  }
  Node& g = *group;
  Node& pg0 = Part("Emp_pg0");
  // A reused group comes from the last stretch, Emp_pg3, so its parent, anchors and position are
  // all set again.
  g.SetParent(&pg0, false);
  g.SetAnchors({0, 1}, {0, 1});
  g.SetSizeDelta({0, 0});
  g.SetLocalScale(1);
  g.SetAnchoredPosition(pg0.child(0)->AnchoredPosition());
  // Copied for the callbacks, which run seconds later: the dish shown at the end belongs to the
  // recipe the group set out with, even if the head batch has changed.
  const size_t pictures = img_paths.size();
  const std::string dish = dish_picture_;
  const std::string half = fmt::format("UI/UIRes/CookingUI/{}", Data().curMapId);
  Ref<CookingUI_UICtl> self(this);
  Ref<Node> gref = g.ref();
  auto move_under = [this, gref](int pg) {
    Node* node = gref.TryGet();
    if (!node) return;
    Node& target = Part(fmt::format("Emp_pg{}", pg));
    node->SetParent(&target, false);
    node->SetAnchoredPosition(target.child(0)->AnchoredPosition());
  };
  // Waypoints are found by child index, so they must stay the first children of each Emp_pg node,
  // in this order.
  auto way = [this](int pg, size_t child) {
    return Part(fmt::format("Emp_pg{}", pg)).child(child)->AnchoredPosition();
  };
  // The legs add up to 17 seconds: 2, 3, 2.5, 1, 1, 1, 2 and 4.5. At the first three stops the
  // group moves under the next Emp_pg node, whose child 0 is its new start.
  Sequence seq = Tweens::NewSequence(&g);
  seq.Append(Tweens::AnchorPosX(g, way(0, 1).x, 2).SetEase(Ease::kLinear)).AppendCallback([move_under] {
    move_under(1);
  });
  seq.Append(Tweens::AnchorPosY(g, way(1, 1).y, 3).SetEase(Ease::kLinear))
      .AppendCallback([this, gref, move_under, pictures, half] {
        move_under(2);
        Node* node = gref.TryGet();
        if (!node) return;
        // On the first trip only the materials exist, so the half-done dish is added after them.
        // On later trips it is already the last child but one: index 3 of 5 with 3 materials.
        if (node->child_count() <= pictures) {
          for (size_t i = 0; i < node->child_count(); ++i) node->child(i)->SetActive(false);
          NewItem(*node, half, kHalfDishSide).SetLocalPosition(glm::vec3(0));
        } else {
          for (size_t i = 0; i < node->child_count(); ++i)
            node->child(i)->SetActive(i + 2 == node->child_count());
        }
      });
  seq.Append(Tweens::AnchorPosX(g, way(2, 1).x, 2.5).SetEase(Ease::kLinear)).AppendCallback([move_under] {
    move_under(3);
  });
  seq.Append(Tweens::AnchorPosY(g, way(3, 1).y, 1).SetEase(Ease::kLinear));
  seq.Append(Tweens::AnchorPosX(g, way(3, 2).x, 1)).AppendCallback([this, gref, pictures, dish] {
    Node* node = gref.TryGet();
    if (!node) return;
    // By now a first trip holds the materials plus the half-done dish, so the finished dish is
    // added last. A reused group just shows its last child.
    if (node->child_count() <= pictures + 1) {
      for (size_t i = 0; i < node->child_count(); ++i) node->child(i)->SetActive(false);
      NewItem(*node, dish, kCounterDishSide).SetLocalPosition(glm::vec3(0));
    } else {
      for (size_t i = 0; i < node->child_count(); ++i)
        node->child(i)->SetActive(i + 1 == node->child_count());
    }
  });
  seq.Append(Tweens::AnchorPosX(g, way(3, 3).x, 1));
  seq.Append(Tweens::AnchorPosY(g, way(3, 4).y, 2).SetEase(Ease::kLinear));
  seq.Append(Tweens::AnchorPosX(g, way(3, 5).x, 4.5).SetEase(Ease::kLinear)).AppendCallback([self, gref] {
    // The group goes back to the pool only if both it and the kitchen still exist, and its tweens
    // are killed first so that the next trip starts with none running.
    CookingUI_UICtl* kitchen = self.TryGet();
    if (!kitchen || !gref.TryGet()) return;
    Tweens::Kill(gref.TryGet());
    kitchen->fruit_pool.push_back(gref);
  });
}

// One pass lasts a second: the plate drops to -75 while fading in during the first quarter, rests
// until 0.5, then rises to -13.5, already invisible at 0.75. It ends transparent, ready for the
// next fade-in.
void CookingUI_UICtl::PanziAni() {
  Node& plate = *panzi;
  auto* image = plate.Get<Image>();
  Sequence seq = Tweens::NewSequence(&plate);
  seq.Append(Tweens::AnchorPosY(plate, -75, 0.25).SetEase(Ease::kLinear));
  if (image) seq.Join(Tweens::GraphicColor(*image, Color::White(), 0.25).SetEase(Ease::kLinear));
  seq.Insert(0.5, Tweens::AnchorPosY(plate, -13.5f, 0.5).SetEase(Ease::kLinear));
  if (image) seq.Insert(0.5, Tweens::GraphicColor(*image, Color{0, 0, 0, 0}, 0.25).SetEase(Ease::kLinear));
}

void CookingUI_UICtl::PlayBillboardAni() {
  for (const Ref<Node>* slot : {&img010, &img011}) {
    Node& board = **slot;
    // Without this a second call would leave two endless loops pulling at the same board. One
    // round takes 18 seconds: 13 straight across to x -165, then 5 up to (-460, -36).
    Tweens::Kill(&board);
    board.SetAnchoredPosition(kBillboardStart);
    Sequence seq = Tweens::NewSequence(&board);
    seq.Append(Tweens::AnchorPosX(board, -165, 13).SetEase(Ease::kLinear));
    seq.Append(Tweens::AnchorPos(board, {-460, -36}, 5).SetEase(Ease::kLinear));
    seq.SetLoops(-1);
  }
}

void CookingUI_UICtl::InitCookCuisineUI() {
  // The maker opens once: taps while an open is pending here or on the entry frame, or while the kitchen
  // closes, do nothing.
  if (kitchen::KitchenBusy() || UIMgr::Instance().Find("CookCuisineUI")) return;
  kitchen::EntryFrameAway();
  OpenLater("CookCuisineUI/CookCuisineUI", 0.1);
  // Only the tap the lesson asks for moves it on. The finger goes at once, but the guide advances
  // after 0.5 seconds, later than the 0.1 second delay of the maker's opening.
  if (!CounterCookGuideDone() && guide::At(3, 2)) {
    guide::CloseFinger();
    TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, 0.5);
  }
}

// Unlike the maker, this screen opens at once and the entry frame stays where it is.
void CookingUI_UICtl::OpenCakeUI() {
  if (kitchen::KitchenBusy() || UIMgr::Instance().Find("CakeUI")) return;
  UIMgr::Instance().ShowUIView("CookCuisineUI/CakeUI");
}

// Only hides the button and never shows it. It stays visible if a cake is listed or is_accept is
// set; without a GuestMgr nothing can be waiting, and none is asked for.
void CookingUI_UICtl::ShowOrHideCakeImg() {
  bool waiting = false;
  if (GuestMgr::HasInstance()) {
    GuestMgr& guests = GuestMgr::Instance();
    waiting = !guests.cake_list.empty() || guests.is_accept;
  }
  if (!waiting) Part("Btn_cake").SetActive(false);
}

}  // namespace ss
