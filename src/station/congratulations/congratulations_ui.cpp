/*
 * Runs the celebration popup from its opening tweens to its removal. The opener hands in won
 * items, which become cells in the scroll list, and this also starts the one-second PlayAni ticks
 * that finally enable the close button. Closing goes through StopAnimation, which shrinks and
 * slides everything away, and then through a timer to OnClose, which empties the list and removes
 * the view. Meanwhile repeating invokes turn the stars and clone floating balls, each of which
 * runs its own BallAni until it destroys itself.
 */
#include "station/congratulations/congratulations_ui.h"

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "station/raffle/raffle_ui.h"
#include "station/store/item_art.h"

namespace ss {

namespace {

// Seconds for the closing shrink; it has to stay under the 0.4 s after which StopAnimation's timer
// removes the screen.
constexpr float kClose = 0.3f;
constexpr float kLeaveX = -750;
constexpr float kArrowShift = 25;
constexpr float kRibbonX = 508;
constexpr int kManyCells = 5;
constexpr int kTenCells = 10;
constexpr int kStars = 3;

// Null when the node has no Image, which lets callers leave out its fade.
Graphic* GraphicOf(Node& node) { return node.Get<Image>(); }

}  // namespace

void CongratulationsUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { StopAnimation(); });
  // The opener fills the list right after opening, before the first frame.
  ViewGet<Button>("btnclose").interactable = false;
  sv = View("svlist").ref();
  ball0 = View("ballgroup/ball0").ref();
  for (int i = 0; i < 3; ++i) {
    Image* ball = View("ballgroup/ball" + std::to_string(i)).Get<Image>();
    imglist.emplace_back(ball);
    ball->SetEnabled(false);  // the three are the pictures the floating balls pick from
  }
  // Both arrows stay hidden until the callback in OnStart finds enough cells to scroll through.
  View("imglastpage").Get<Image>()->SetEnabled(false);
  View("imgnextpage").Get<Image>()->SetEnabled(false);
}

void CongratulationsUI_UICtl::OnStart() {
  Node& bg1 = View("bg1");
  Node& bg2 = View("bg2");
  Node& bg3 = View("bg3");
  Sequence open = Tweens::NewSequence(&node());
  // Joined tweens run beside the one appended before them: bg1 fades in while bg2 slides to x 0,
  // and only then does bg3 bounce to half scale.
  if (Graphic* g = GraphicOf(bg1)) open.Append(Tweens::GraphicAlpha(*g, 1, 0.4));
  open.Join(Tweens::LocalMoveX(bg2, 0, 0.4));
  open.Append(Tweens::Scale(bg3, 0.5f, 0.4).SetEase(Ease::kOutBounce));
  for (int k = 1; k <= kStars; ++k) {
    Node& star = View("StarsGroup/star" + std::to_string(k));
    float s = Random::Range(0.5f, 1.2f);
    // Insert places each star at an absolute time, so the stars pop up in random order between 0.9
    // and 1.4 s, whatever the appended steps are doing.
    open.Insert(Random::Range(0.9f, 1.4f),
                Tweens::Scale(star, glm::vec3(s, s, 1), Random::Range(0.4f, 0.7f)).SetEase(Ease::kOutBounce));
  }
  if (Graphic* flash = GraphicOf(View("bg4"))) {
    Sequence blink = Tweens::NewSequence(&node());
    blink.AppendInterval(0.2);
    blink.Append(Tweens::GraphicAlpha(*flash, 1, 0.4));
    blink.Append(Tweens::GraphicAlpha(*flash, 0, 0.4));
  }
  Node& last = View("imglastpage");
  Node& next = View("imgnextpage");
  // The resting positions are read once, before any tween moves the arrows, so each loop swings 25
  // units out and returns to the same place.
  float last_x = last.LocalPosition().x, next_x = next.LocalPosition().x;
  Sequence arrows = Tweens::NewSequence(&node());
  // List cells are added only after InitObj's 0.7 s wait, so the count is taken just past it, at
  // 0.73 s. The callback is part of the loop and counts again on every round.
  arrows.AppendInterval(0.73);
  arrows.AppendCallback([this] {
    Node& content = *sv->Get<ScrollRect>()->content;
    if (content.child_count() > kManyCells) {
      View("imglastpage").Get<Image>()->SetEnabled(true);
      View("imgnextpage").Get<Image>()->SetEnabled(true);
    }
  });
  arrows.Append(Tweens::LocalMoveX(last, last_x - kArrowShift, 0.5));
  arrows.Join(Tweens::LocalMoveX(next, next_x + kArrowShift, 0.5));
  arrows.Append(Tweens::LocalMoveX(last, last_x, 0.5));
  arrows.Join(Tweens::LocalMoveX(next, next_x, 0.5));
  arrows.SetLoops(-1);

  Node& ribbon = View("zitiao");
  Sequence sweep = Tweens::NewSequence(&node());
  sweep.AppendInterval(2.1);
  sweep.Append(Tweens::LocalMoveX(ribbon, -kRibbonX, 8));
  Ref<Node> ribbon_ref = ribbon.ref();
  // Turns the ribbon upside down at the left end, before it travels back to the right. The node is
  // held through a Ref, so the callback does nothing once the node is gone.
  sweep.AppendCallback([ribbon_ref] {
    if (Node* r = ribbon_ref.TryGet()) {
      glm::vec3 s = r->LocalScale();
      r->SetLocalScale(glm::vec3(s.x, -s.y, s.z));
    }
  });
  if (Graphic* g = GraphicOf(ribbon)) sweep.Join(Tweens::GraphicAlpha(*g, 1, 2));
  sweep.Append(Tweens::LocalMoveX(ribbon, kRibbonX, 8));
  if (Graphic* g = GraphicOf(ribbon)) sweep.Join(Tweens::GraphicAlpha(*g, 0, 2));
  sweep.SetLoops(-1);

  InvokeRepeating("InitBallobj", 2, 2, [this] { InitBallobj(); });
  InvokeRepeating("StarRotate", 0.1, 0.05, [this] { StarRotate(); });
}

// The clones go under ball0's own parent, the group that StopAnimation later shrinks and hides.
// Integer Range leaves out its upper bound, as the sprite index in BallAni::OnStart also needs, so
// a batch has 3 or 4 balls.
void CongratulationsUI_UICtl::InitBallobj() {
  Node* model = ball0.TryGet();
  if (!model) return;
  int count = Random::Range(3, 5);
  for (int i = 0; i < count; ++i) {
    Node& ball = node().scene().Instantiate(*model, model->parent());
    // OnCreate switched off the image of ball0, and the clone inherits that.
    if (auto* image = ball.Get<Image>()) image->SetEnabled(true);
    BallAni* drift = ball.Get<BallAni>();
    if (!drift) drift = ball.Add<BallAni>();
    // The pictures must be handed over before BallAni::OnStart runs, since it picks its sprite
    // from them there.
    drift->imglist = imglist;
    drift->SetEnabled(true);
  }
}

void CongratulationsUI_UICtl::StarRotate() {
  Node& stars = View("StarsGroup");
  for (size_t k = 1; k <= stars.child_count(); ++k) {
    Node* star = stars.FindChild("star" + std::to_string(k));
    if (!star || !star->active_self()) continue;
    glm::vec3 rot = star->LocalEuler();
    // At one call per 0.05 s, 1.2 degrees a step makes 24 degrees a second.
    star->SetLocalEuler(glm::vec3(rot.x, rot.y, rot.z + 1.2f));
  }
}

// Clones the item prefab into the scroll content. The cell's own image takes the frame for the
// level and its first child the icon, so the prefab must keep the icon as child 0.
Node& CongratulationsUI_UICtl::AddCell(const std::string& icon, int level) {
  Node& content = *sv->Get<ScrollRect>()->content;
  const Node* item = ResMgr::InstanceObjFromPrefab(kItem);
  Node& cell = node().scene().Instantiate(*item, &content);
  UIMgr& ui = UIMgr::Instance();
  ui.SetImage(cell.Get<Image>(), PrizeFrame(level));
  ui.SetImage(cell.child(0)->Get<Image>(), icon, true, kIconSide);
  return cell;
}

void CongratulationsUI_UICtl::Name(Node& cell, const std::string& name) {
  cell.At("name").Get<Label>()->SetText(name);
}

void CongratulationsUI_UICtl::Updated(const std::string& img_path, int level) {
  InvokeRepeating("PlayAni", 0, 1, [this] { PlayAni(); });
  AddCell(img_path, level);
}

void CongratulationsUI_UICtl::AddWonItem(const std::string& img_path, int level, const std::string& name) {
  InvokeRepeating("PlayAni", 0, 1, [this] { PlayAni(); });
  Name(AddCell(img_path, level), name);
}

void CongratulationsUI_UICtl::Updated(
    const std::vector<std::shared_ptr<const ClothData>>& clothes,
    const std::vector<std::shared_ptr<const FurnitureDataEntity>>& furnitures, int time) {
  // Set before the ticks start, because PlayAni compares against it from its first call.
  wait_total_time = static_cast<float>(time);
  InvokeRepeating("PlayAni", 0, 1, [this] { PlayAni(); });
  size_t n = clothes.size() + furnitures.size();
  // With no items there are no cells, 1 to 9 items give a single cell, and 10 or more give ten.
  int cells = n == 0 ? 0 : n < kTenCells ? 1 : kTenCells;
  for (int i = 0; i < cells; ++i) StartRoutine(InitObj(0.7f, i, clothes, furnitures));
}

// The lists are taken by value because the routine outlives the caller's statement: it sleeps
// first and reads the rows afterwards, so its own copies must keep them alive.
Routine CongratulationsUI_UICtl::InitObj(float waittime, int i,
                                         std::vector<std::shared_ptr<const ClothData>> clothes,
                                         std::vector<std::shared_ptr<const FurnitureDataEntity>> furnitures) {
  co_await WaitSeconds{waittime};
  const DataMgr& data = DataMgr::Instance();
  int nc = static_cast<int>(clothes.size());
  std::string icon, name;
  int level = 1, owned = 0;
  // Clothes come first and furniture follows: with 4 clothes, cell 6 shows furniture 2.
  if (i < nc) {
    const ClothData& row = *clothes[static_cast<size_t>(i)];
    icon = row.img_path, level = row.level, name = row.name;
    auto it = data.ClothesInfo.find(row.Id);
    // Clothes keep one record per id with a count in it, while furniture keeps a list of pieces
    // per id, so there the list's size is the count.
    owned = it == data.ClothesInfo.end() ? 0 : it->second->num;
  } else {
    const FurnitureDataEntity& row = *furnitures.at(static_cast<size_t>(i - nc));
    icon = FurniturePicture(row.img_path), level = row.level, name = row.name;
    auto it = data.FurnituresInfo.find(row.Id);
    owned = it == data.FurnituresInfo.end() ? 0 : static_cast<int>(it->second.size());
  }
  Node& cell = AddCell(icon, level);
  Name(cell, name);
  cell.At("img_have").SetActive(owned >= 2);
  cell.SetLocalScale(0.f);
  // The duration grows with the index: cell 0 is full size at once, cell 9 after 0.45 s.
  Tweens::Scale(cell, 1, i * 0.05);
}

void CongratulationsUI_UICtl::PlayAni() {
  wait_ani_time += 1;
  // The first tick comes at once and the comparison is strict, so a wait of 3 ends on the fourth
  // tick, about 3 s in; a wait of 0 ends on the first. The counter is reset and the repeat
  // cancelled for a later start.
  if (wait_total_time < wait_ani_time) {
    ViewGet<Button>("btnclose").interactable = true;
    wait_ani_time = 0;
    CancelInvoke("PlayAni");
  }
}

void CongratulationsUI_UICtl::StopAnimation() {
  // A second call would start the tweens again and schedule a second OnClose.
  if (closing_) return;
  closing_ = true;
  ViewGet<Button>("btnclose").interactable = false;
  Tweens::Scale(View("bg3"), 0, kClose);
  Node& content = *sv->Get<ScrollRect>()->content;
  // The layout group and the size fitter would go on arranging the content while its cells shrink,
  // so they are switched off first.
  for (const auto& component : content.components())
    if (component->TypeName() == "HorizontalLayoutGroup" || component->TypeName() == "ContentSizeFitter")
      component->SetEnabled(false);
  for (const auto& child : content.children()) Tweens::Scale(*child, 0, kClose);
  Tweens::Scale(View("imglastpage"), 0, kClose);
  Tweens::Scale(View("imgnextpage"), 0, kClose);
  Ref<Node> balls = View("ballgroup").ref();
  for (const auto& child : View("ballgroup").children())
    Tweens::Scale(*child, 0, kClose).OnComplete([balls] {
      if (Node* b = balls.TryGet()) b->SetActive(false);
    });
  for (const auto& child : View("StarsGroup").children()) Tweens::Scale(*child, 0, kClose);
  Sequence leave = Tweens::NewSequence(&node());
  leave.Insert(0.2, Tweens::LocalMoveX(View("bg1"), kLeaveX, 0.2));
  leave.Insert(0.2, Tweens::LocalMoveX(View("bg2"), kLeaveX, 0.2));
  leave.Insert(0.2, Tweens::LocalMoveX(View("bg3"), kLeaveX, 0.2));
  // The timer belongs to TimerMgr, not to this screen, so the screen may be gone when it fires;
  // the Ref covers that. 0.4 s is also when the backgrounds finish sliding out.
  TimerMgr::Instance().ScheduleOnce(
      [self = Ref<CongratulationsUI_UICtl>(this)] {
        if (CongratulationsUI_UICtl* screen = self.TryGet()) screen->OnClose();
      },
      0.4f);
}

// The loop that empties the list relies on Scene::Destroy lowering the child count at once. The
// raffle screen is redrawn if it is open, and removing this view comes last because nothing here
// may be used after it.
void CongratulationsUI_UICtl::OnClose() {
  Node& content = *sv->Get<ScrollRect>()->content;
  while (content.child_count()) Scene::Destroy(content.child(0));
  if (auto* raffle = static_cast<RaffleUI_UICtl*>(UIMgr::Instance().Find("RaffleUI"))) raffle->InitUI();
  UIMgr::Instance().RemoveUIView(kPath);
}

// The ball starts fully transparent, gets its random size, place and sprite while unseen, and then
// fades in as the drift begins.
void BallAni::OnStart() {
  auto* image = node().Get<Image>();
  if (!image) return;
  float s = Random::Range(0.5f, 1.3f);
  Color c = Color::White();
  c.a = 0;
  image->color = c;
  node().SetLocalScale(glm::vec3(s, s, 1));
  node().SetAnchoredPosition(
      {static_cast<float>(Random::Range(-356, 356)), static_cast<float>(Random::Range(-186, 186))});
  if (!imglist.empty())
    if (Image* pick =
            imglist[static_cast<size_t>(Random::Range(0, static_cast<int>(imglist.size())))].TryGet())
      image->sprite = pick->sprite;
  Tweens::GraphicAlpha(*image, Random::Range(0.5f, 1.f), 0.5);
  DoFreeAnimation();
}

void BallAni::DoFreeAnimation() {
  auto* image = node().Get<Image>();
  if (!image) return;
  float s2 = Random::Range(0.5f, 1.3f);
  double d = Random::Range(5, 9);
  glm::vec2 at = node().AnchoredPosition();
  glm::vec2 to = at + glm::vec2(Random::Range(-50.f, 50.f), Random::Range(-50.f, 50.f));
  // Growth and movement share one duration, the fade follows, and the ball then destroys itself;
  // without that, the batches from InitBallobj would pile up.
  Sequence drift = Tweens::NewSequence(&node());
  drift.Append(Tweens::Scale(node(), glm::vec3(s2, s2, 1), d));
  drift.Join(Tweens::AnchorPos(node(), to, d));
  drift.Append(Tweens::GraphicAlpha(*image, 0, 0.5));
  Ref<Node> self = node().ref();
  drift.OnComplete([self] {
    if (Node* ball = self.TryGet()) Scene::Destroy(ball);
  });
}

}  // namespace ss
