/*
 * Runs a timed pancake game in which pieces are dragged between a chopping board, a griddle and a
 * serving point. OnStart gathers seven draggable pieces with their home positions; the start
 * button spends stamina and enables them, and Update counts the time down to OnEnd. While a piece
 * moves, ObjMove notes the target under it, and the drop decides what happens. A pancake's
 * progress has no variable of its own: it is read from which layers of its node are active and
 * what colour they have. The running score likewise lives in a label's text, so changes to node
 * order, colours or markup change the rules of play.
 */
#include "kitchen/pancake/pancake_board_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/pancake/pancake_frame_ui.h"
#include "kitchen/pancake/pancake_rules.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_space.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/recipe_model.h"
#include "state/util/texts.h"

namespace ss {
namespace {

// The values are positions in objlist and poslist and become ObjMove::index, so OnStart must push
// the pieces in this order. The first four also follow kTemplates.
enum Piece { kBread = 0, kFritters, kScallions, kSpatula, kTray, kWok, kBrush };
constexpr const char* kTemplates[] = {"Bread", "Fritters", "Scallions", "Spatula"};
constexpr std::string_view kFolder = "UI/UIPrefab/Copy_congbaohui/";
constexpr std::string_view kScoreHead = "<b>分数:</b><i>";
constexpr std::string_view kScoreTail = "</i>";
constexpr std::string_view kBingName = "Bing(Clone)";
// Dark but fully transparent. Only the alpha has to be tweened to kBurnAlpha for a side to
// blacken.
constexpr Color kBurnRest{52 / 255.f, 52 / 255.f, 52 / 255.f, 0};
// Used twice in a row: 3 seconds to bake a side, then 3 more until it is burnt and the pancakes
// are lost.
constexpr double kBakeSeconds = 3;
constexpr float kBurnAlpha = 0.8f;
constexpr glm::vec3 kTrayHop{-179, 112, 0};

using kitchen::Data;
// Null when the screen is not open or is of another class, so callers test the result before using
// it.
CongbaohuiUI_UICtl* Board() {
  return dynamic_cast<CongbaohuiUI_UICtl*>(UIMgr::Instance().Find("CongbaohuiUI"));
}
CongbaohuiEntryUI_UICtl* Frame() {
  return dynamic_cast<CongbaohuiEntryUI_UICtl*>(UIMgr::Instance().Find("CongbaohuiEntryUI"));
}
bool InCopyGuide() {
  const auto& flags = Data().guideModel->guide_data;
  return flags.first_period_guide && !flags.copyrecipe_guide;
}

Graphic* G(Node& node) { return node.Get<Graphic>(); }
// Layers of a griddle place, by child index: 0 must show before baking starts, 1 is the first
// baked side, 2 shows once turned, 3 is the second baked side and 4 the sauce. The child is
// dereferenced unchecked, so a place needs all five.
Node& Layer(Node& place, int layer) { return *place.child(static_cast<size_t>(layer)); }
// The burn overlay is the first child of a baked side; the code uses it for layers 1 and 3.
Node& Burn(Node& place, int layer) { return *Layer(place, layer).child(0); }
bool Shown(Node& node) { return node.active_self(); }
// A node without a graphic is neither full nor blank, so it passes neither test.
bool IsFull(Node& node) { return G(node) && pancake::Full(*G(node)); }
bool IsBlank(Node& node) { return G(node) && pancake::Blank(*G(node)); }
void Colour(Node& node, Color c) {
  if (Graphic* g = G(node)) g->color = c;
}

// Makes a place ready for a raw pancake. Layers 1, 3 and 4 become clear because they are faded in
// later, and baking starts only on a blank side. Layer 2 keeps its colour, since turning merely
// activates it; layer 0 is left alone.
void ResetPlace(Node& place) {
  for (int layer = 1; layer < 5; ++layer) {
    Node& l = Layer(place, layer);
    l.SetActive(false);
    if (layer != 2) Colour(l, Color::Clear());
    if (layer == 1 || layer == 3) {
      Burn(place, layer).SetActive(false);
      Colour(Burn(place, layer), kBurnRest);
    }
  }
}

void Toast(std::string_view text) {
  if (CongbaohuiUI_UICtl* board = Board()) kitchen::Toast(board->node(), text);
}

// Which drop target the piece's centre is over.
std::string TargetUnder(CongbaohuiUI_UICtl& board, Node& piece) {
  glm::vec2 at = ScreenCenter(piece);
  for (std::string_view name : {"gamebg/choppingboard", "gamebg/wok", "gamebg/charge"}) {
    Node& target = board.View(name);
    glm::vec2 p = ScreenToLocal(target, at);
    glm::vec4 r = target.LocalRect();
    if (p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w)
      return std::string(name.substr(name.rfind('/') + 1));
  }
  return {};
}

}  // namespace

namespace pancake {

// Compares the squared distance from opaque white, so each channel must be within about 0.00001 of
// 1. An alpha of 0.999 gives 0.000001 and is not full: a side still fading in does not count as
// baked.
bool Full(const Graphic& g) {
  float d = (g.color.r - 1) * (g.color.r - 1) + (g.color.g - 1) * (g.color.g - 1) +
            (g.color.b - 1) * (g.color.b - 1) + (g.color.a - 1) * (g.color.a - 1);
  return d < 1e-10f;
}

// Tests for zero in all four channels, not just for transparency. kBurnRest has alpha 0 yet is not
// blank, because its red, green and blue are 52/255.
bool Blank(const Graphic& g) {
  float d = g.color.r * g.color.r + g.color.g * g.color.g + g.color.b * g.color.b + g.color.a * g.color.a;
  return d < 1e-10f;
}

}  // namespace pancake

// ---- the board

void CongbaohuiUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnstart = View("gamebg/btnstart").ref();
  AddButtonListener("gamebg/btnstart", [this] { OnStart_(); });
  AddButtonListener("gamebg/wokcontent", [this] { OnClickWokContent(); });
  AddButtonListener("gamebg/physicalandtimebg", [this] { OnClickPhysicalBg(); });
  guide::Publish("CongbaohuiUI.btnstart", *btnstart);
  // Until the guide flag is set the start button begins switched off.
  if (!Data().guideModel->guide_data.copyrecipe_guide) kitchen::SetButton(*btnstart, false);
}

void CongbaohuiUI_UICtl::OnStart() {
  here = View("gamebg/charge").child(1)->ref();
  wokcontent = View("gamebg/wokcontent").ref();
  finish01content = View("gamebg/finish01content").ref();
  Node* own[] = {finish01content.TryGet(), wokcontent.TryGet(), &View("brush")};
  // These three nodes already belong to the screen, so an ObjMove they carry is reused. Dragging
  // stays disabled until a game starts.
  for (Node* piece : own) {
    auto* move = piece->Get<ObjMove>();
    if (!move) move = piece->Add<ObjMove>();
    move->SetEnabled(false);
  }
  poslist.clear();
  objlist.clear();
  for (size_t i = 0; i < wokcontent->child_count(); ++i) wokcontent->child(i)->SetActive(false);
  for (size_t i = 0; i < finish01content->child_count(); ++i) finish01content->child(i)->SetActive(false);
  here->SetActive(false);
  View("gamebg/physicalandtimebg/txttime").SetActive(false);
  InitGamePanel();
  InvokeRepeating("UpdatePhysical", 0, 1, [this] { UpdatePhysical(); });
  ShowStamina();
  // The prefab's own local position is both where the piece is placed and the home it returns to
  // after a drag. A missing template throws, as the later indexes would shift without it.
  for (int i = 0; i < 4; ++i) {
    std::string path = std::string(kFolder) + kTemplates[i];
    const Node* prefab = ResMgr::InstanceObjFromPrefab(path);
    if (!prefab) throw MissingError("template", path);
    poslist.push_back(prefab->LocalPosition());
    Node& piece = node().scene().Instantiate(*prefab, &node());
    piece.SetName(std::string(kTemplates[i]) + "(Clone)");
    piece.SetLocalPosition(prefab->LocalPosition());
    piece.Add<ObjMove>()->SetEnabled(false);
    objlist.push_back(piece.ref());
  }
  // From here the two lists must still grow in step: tray 4, griddle 5, brush 6. OnEnd and Home
  // look up a piece's home by the same index.
  poslist.push_back(finish01content->LocalPosition());
  poslist.push_back(wokcontent->LocalPosition());
  objlist.push_back(finish01content);
  objlist.push_back(wokcontent);
  objlist.push_back(View("brush").ref());
  poslist.push_back(View("brush").LocalPosition());
  for (size_t i = 0; i < objlist.size(); ++i) objlist[i]->Get<ObjMove>()->index = static_cast<int>(i);
}

void CongbaohuiUI_UICtl::OnDestroy() {
  // The data manager may already be gone at shutdown. Clearing the flag matters because OnStart_
  // refuses to start while it is set.
  if (DataMgr::HasInstance()) Data().game_is_start = false;
}

void CongbaohuiUI_UICtl::ShowStamina() {
  kitchen::SetText(View("gamebg/physicalandtimebg/txtphysical"), std::to_string(Data().copy_Game_Physical));
}

void CongbaohuiUI_UICtl::InitGamePanel() {
  DataMgr& data = Data();
  pancake::Stamina before = pancake::ReadStamina(data, WallClock::GetNow());
  pancake::Stamina after = pancake::CatchUp(before, WallClock::GetNow());
  // Copied before WriteStamina changes the same fields; comparing afterwards would otherwise find
  // no difference.
  const int points_were = data.copy_Game_Physical;
  const std::string clock_was = data.copy_game_time;
  pancake::WriteStamina(data, after);
  // Saved when the catch-up gave points (or a damaged stamina was read anew), as the stall's start saves
  // its spending.
  if (data.copy_Game_Physical != points_were || data.copy_game_time != clock_was) data.SaveCopyGameData();
}

// Called once a second, and cancels itself when the screen can no longer be found. An unchanged
// stamina is neither written nor redrawn.
void CongbaohuiUI_UICtl::UpdatePhysical() {
  if (!UIMgr::Instance().Find("CongbaohuiUI")) {
    CancelInvoke("UpdatePhysical");
    return;
  }
  DataMgr& data = Data();
  pancake::Stamina before = pancake::ReadStamina(data, WallClock::GetNow());
  pancake::Stamina after = pancake::Tick(before, WallClock::GetNow());
  if (after == before) return;
  pancake::WriteStamina(data, after);
  ShowStamina();
}

// Reads the number back out of the label: "<b>分数:</b><i>40</i>" gives 40. Text without the head,
// or with something unreadable between head and tail, gives 0. A change to the markup must
// therefore go through kScoreHead and kScoreTail.
int CongbaohuiUI_UICtl::Score() const {
  const std::string& text = View("gamebg/btnstart/txtscoreandstart").Get<Label>()->text();
  size_t at = text.find(kScoreHead);
  if (at == std::string::npos) return 0;
  size_t from = at + kScoreHead.size();
  size_t to = text.find(kScoreTail, from);
  return ParseIntOr(text.substr(from, to == std::string::npos ? std::string::npos : to - from), 0);
}

void CongbaohuiUI_UICtl::AddScore(int points) {
  kitchen::SetText(View("gamebg/btnstart/txtscoreandstart"),
                   fmt::format("{}{}{}", kScoreHead, Score() + points, kScoreTail));
}

void CongbaohuiUI_UICtl::OnStart_() {
  DataMgr& data = Data();
  CongbaohuiEntryUI_UICtl* frame = Frame();
  // A game starts only on an idle board whose frame is not closing.
  if (data.game_is_start || (frame && frame->closing())) return;
  if (InCopyGuide()) guide::Advance();
  // Spend yields a new stamina or nothing. It is written to the data only once the game is
  // accepted, so a refusal costs nothing.
  auto spent = pancake::Spend(pancake::ReadStamina(data, WallClock::GetNow()), WallClock::GetNow());
  if (!spent) {
    kitchen::Refuse(node(), "体力不足");
    return;
  }
  data.game_is_start = true;
  kitchen::PlaySound(kitchen::kClickOk);
  pancake::WriteStamina(data, *spent);
  for (auto& piece : objlist)
    if (Node* p = piece.TryGet()) p->Get<ObjMove>()->SetEnabled(true);
  View("gamebg/physicalandtimebg/txttime").SetActive(true);
  View("gamebg/physicalandtimebg/flash").SetActive(false);
  View("gamebg/physicalandtimebg/txtphysical").SetActive(false);
  kitchen::SetButton(*btnstart, false);
  kitchen::SetButton(View("gamebg/physicalandtimebg"), false);
  // The label must hold a readable 0 before the first AddScore, which adds to what it finds there.
  kitchen::SetText(View("gamebg/btnstart/txtscoreandstart"), fmt::format("{}0{}", kScoreHead, kScoreTail));
  rest_time = static_cast<float>(pancake::kGameSeconds);
  if (frame) frame->CloseBtnObj();
  data.SaveCopyGameData();
}

void CongbaohuiUI_UICtl::Update() {
  DataMgr& data = Data();
  if (data.game_pause || !data.game_is_start) return;
  rest_time -= static_cast<float>(FrameTime::Get().delta);
  // Returning here keeps the clock from being written again after OnEnd has hidden it.
  if (rest_time <= 0) {
    OnEnd();
    return;
  }
  // The fraction is cut off: 75.9 seconds shows as 01:15, and the last second shows as 00:00
  // before the game ends.
  int whole = static_cast<int>(rest_time);
  kitchen::SetText(View("gamebg/physicalandtimebg/txttime"),
                   fmt::format("{:02}:{:02}", whole / 60, whole % 60));
}

// Puts the board back to its idle state, then shows the result. Pieces may be in mid-drag or
// mid-tween when time runs out, so dragging is disabled and tweens are killed before positions are
// restored.
void CongbaohuiUI_UICtl::OnEnd() {
  DataMgr& data = Data();
  data.game_is_start = false;
  kitchen::SetButton(*btnstart, true);
  kitchen::SetButton(View("gamebg/physicalandtimebg"), true);
  View("gamebg/physicalandtimebg/txttime").SetActive(false);
  View("gamebg/physicalandtimebg/txtphysical").SetActive(true);
  ShowStamina();
  View("gamebg/physicalandtimebg/flash").SetActive(true);
  for (size_t i = 0; i < objlist.size(); ++i) {
    Node* piece = objlist[i].TryGet();
    if (!piece) continue;
    piece->Get<ObjMove>()->SetEnabled(false);
    Tweens::Kill(piece);
    piece->SetLocalPosition(poslist[i]);
    // A used ingredient has been made clear, and its fade back may just have been killed, so the
    // four template pieces are set to white directly.
    if (i < 4) Colour(*piece, Color::White());
  }
  for (size_t i = 0; i < wokcontent->child_count(); ++i) wokcontent->child(i)->SetActive(false);
  for (size_t i = 0; i < finish01content->child_count(); ++i) finish01content->child(i)->SetActive(false);
  here->SetActive(false);
  // Must be read before the next line puts the start label over it.
  int score = Score();
  kitchen::SetText(View("gamebg/btnstart/txtscoreandstart"), kStartLabel);
  rest_time = 0;
  if (CongbaohuiEntryUI_UICtl* frame = Frame()) {
    frame->OpenBtnObj();
    frame->DestroyCircle();
  }
  if (Node* brush = node().FindChild("Movingbrush(Clone)")) Scene::Destroy(brush);
  if (Node* bing = View("gamebg/choppingboardcontent").FindChild(kBingName)) Scene::Destroy(bing);
  UIMgr& ui = UIMgr::Instance();
  // The same popup also serves the stamina view, so one already open is removed and a new one is
  // made for the score.
  if (ui.Find("ScoreandphysicalUI")) ui.RemoveUIView("ScoreandphysicalUI");
  auto& popup = dynamic_cast<ScoreandphysicalUI_UICtl&>(ui.ShowUIView("Copy_congbaohui/ScoreandphysicalUI"));
  popup.SetScroe(score, data.recipeModel->research_recipe_id);
}

void CongbaohuiUI_UICtl::OnClickPhysicalBg() {
  if (Data().game_is_start) return;
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("ScoreandphysicalUI")) return;
  dynamic_cast<ScoreandphysicalUI_UICtl&>(ui.ShowUIView("Copy_congbaohui/ScoreandphysicalUI")).SetPhysical();
}

// Turns the pancakes. The first place stands for the whole batch, because loading fills places
// from 0 and baking treats them together. A visible burn overlay blocks the turn: a finished side
// has to be taken off the heat by letting go of the spatula, which hides the overlay.
void CongbaohuiUI_UICtl::OnClickWokContent() {
  if (!Data().game_is_start) return;
  Node& p = *wokcontent->child(0);
  if (!Shown(Layer(p, 1)) || Shown(Layer(p, 2)) || Shown(Burn(p, 1))) return;
  for (size_t i = 0; i < wokcontent->child_count(); ++i) {
    Node& place = *wokcontent->child(i);
    if (Shown(place)) Layer(place, 2).SetActive(true);
  }
  // One turn per batch; the button comes back when the tray loads new pancakes.
  kitchen::SetButton(*wokcontent, false);
}

// Sauces the batch if its second side shows without a burn overlay. That is enough to know it is
// baked, since Release hides a side that did not reach full colour.
void CongbaohuiUI_UICtl::OnClickSauce() {
  Node& p = *wokcontent->child(0);
  if (Shown(p) && Shown(Layer(p, 3)) && !Shown(Burn(p, 3))) {
    LogInfo("开始刷酱");
    std::string path = std::string(kFolder) + "Movingbrush";
    if (const Node* prefab = ResMgr::InstanceObjFromPrefab(path)) {
      Node& brush = node().scene().Instantiate(*prefab, &node());
      brush.SetName("Movingbrush(Clone)");
      brush.SetLocalPosition(prefab->LocalPosition());
      // The brush may be destroyed by OnEnd before its one-second path is over, so the callback
      // checks a reference.
      Ref<Node> ref = brush.ref();
      Sequence seq = Tweens::NewSequence(&brush);
      seq.Append(Tweens::LocalMove(brush, {-10, 300, 0}, 0.5));
      seq.Append(Tweens::LocalMove(brush, {-216, 192, 0}, 0.5));
      seq.AppendCallback([ref] {
        if (Node* b = ref.TryGet()) Scene::Destroy(b);
      });
    }
    for (size_t i = 0; i < wokcontent->child_count(); ++i) {
      Node& place = *wokcontent->child(i);
      if (!Shown(place)) continue;
      Node& sauce = Layer(place, 4);
      sauce.SetActive(true);
      // The fade takes one second, like the brush's path. The griddle cannot be served until it
      // has finished, because serving asks for full colour.
      if (Graphic* g = G(sauce)) Tweens::GraphicColor(*g, Color::White(), 1);
    }
    return;
  }
  if (!Shown(p)) {
    kitchen::Toast(node(), "需要放上未熟的葱包烩");
  } else if (Shown(Layer(p, 3))) {
    // Reached with the second side shown only when its burn overlay is showing too.
    kitchen::Toast(node(), "已经糊了!");
  } else {
    kitchen::Toast(node(), "还没有熟呢");
  }
}

// ---- dragging the pieces

void ObjMove::OnBeginDrag(PointerEvent& /*event*/) {
  CongbaohuiUI_UICtl* board = Board();
  if (board && index == kWok) board->here->SetActive(true);
}

void ObjMove::OnDrag(PointerEvent& event) {
  CongbaohuiUI_UICtl* board = Board();
  if (!board || !node().parent()) return;
  // The pointer on the 750 x 1334 canvas, from its middle, is the piece's anchored position: the board fills
  // the canvas, so the piece stays under the finger.
  node().SetAnchoredPosition(CanvasPoint(node(), event.position));
  // Kept for OnEndDrag, which acts on the last target seen here.
  over = TargetUnder(*board, node());
  if (index != kSpatula || over != "wok") return;
  Node& p = *board->wokcontent->child(0);
  // Bake activates the side at once, so this condition fails on the following drag events and the
  // bake is not restarted by each movement.
  if (Shown(Layer(p, 0)) && !Shown(Layer(p, 1)) && IsBlank(Layer(p, 1)) && !Shown(Burn(p, 1))) {
    Bake(1);
  } else if (Shown(Layer(p, 2)) && !Shown(Layer(p, 3)) && IsBlank(Layer(p, 3)) && !Shown(Burn(p, 3))) {
    Bake(3);
  }
  // At most one hint per drag; OnEndDrag arms it again. It is for a spatula brought back to a side
  // that is already baked but still waits to be turned or sauced.
  if (!need_warning) return;
  if (Shown(Layer(p, 1)) && IsFull(Layer(p, 1)) && !Shown(Layer(p, 2)) && !Shown(Burn(p, 1))) {
    need_warning = false;
    kitchen::Toast(board->node(), "请点击翻面");
  } else if (Shown(Layer(p, 3)) && IsFull(Layer(p, 3)) && !Shown(Layer(p, 4)) && !Shown(Burn(p, 3))) {
    need_warning = false;
    kitchen::Toast(board->node(), "可以刷酱啦");
  }
}

// Starts heating one side, 1 or 3. The side fades to white in 3 seconds, then its overlay darkens
// to alpha 0.8 in 3 more; at 6 seconds the batch is gone unless Release has cleared the side's
// flag. Moving the spatula off the griddle does not stop this, only ending the drag does.
void ObjMove::Bake(int side) {
  CongbaohuiUI_UICtl* board = Board();
  CongbaohuiEntryUI_UICtl* frame = Frame();
  if (!board) return;
  if (frame) frame->MakeCircle();
  bool& can_destroy = side == 1 ? candestory_01 : candestory_02;
  can_destroy = true;
  Ref<ObjMove> self(this);
  Ref<Node> wok = board->wokcontent;
  for (size_t i = 0; i < board->wokcontent->child_count() && i < tween.size(); ++i) {
    Node& place = *board->wokcontent->child(i);
    if (Shown(place)) LogInfo("进来了——01");
    Node& layer = Layer(place, side);
    layer.SetActive(true);
    Graphic* g = G(layer);
    if (!g) continue;
    Ref<Node> burn = Burn(place, side).ref();
    // Only the first stage is stored in tween[i]. Release stops the darkening stage by killing the
    // tweens on the overlay's graphic.
    tween[i] = Tweens::GraphicColor(*g, Color::White(), kBakeSeconds)
                   .SetEase(Ease::kLinear)
                   .OnComplete([self, burn, side, wok] {
                     Node* b = burn.TryGet();
                     if (!b || !self.TryGet()) return;
                     b->SetActive(true);
                     Graphic* bg = G(*b);
                     if (!bg) return;
                     Tweens::GraphicAlpha(*bg, kBurnAlpha, kBakeSeconds)
                         .SetEase(Ease::kLinear)
                         .OnComplete([self, side, wok] {
                           ObjMove* move = self.TryGet();
                           Node* w = wok.TryGet();
                           if (!move || !w) return;
                           if (!(side == 1 ? move->candestory_01 : move->candestory_02)) return;
                           // Burnt: every pancake in the wok is lost.
                           for (size_t k = 0; k < w->child_count(); ++k) w->child(k)->SetActive(false);
                           if (CongbaohuiEntryUI_UICtl* f = Frame()) f->DestroyCircle();
                         });
                   });
  }
}

// Takes the batch off the heat and settles each shown place. Let go after 2 seconds, the side is
// only two thirds coloured, so it is cleared and hidden and must bake from the start. Let go after
// 4, it is white and stays, and only the overlay is removed.
void ObjMove::Release() {
  CongbaohuiUI_UICtl* board = Board();
  if (CongbaohuiEntryUI_UICtl* frame = Frame()) frame->DestroyCircle();
  Home();
  // Cleared so that a darkening tween that still completes does not remove the pancakes.
  candestory_01 = candestory_02 = false;
  for (Tween& t : tween)
    if (t.IsActive()) t.Pause();
  if (!board) return;
  Node& wok = *board->wokcontent;
  for (size_t i = 0; i < wok.child_count(); ++i) {
    Node& place = *wok.child(i);
    if (!Shown(place)) continue;
    for (size_t l = 0; l < place.child_count(); ++l) {
      Node& layer = *place.child(l);
      Tweens::Kill(G(layer));
      if (!IsFull(layer)) {
        Colour(layer, Color::Clear());
        layer.SetActive(false);
      }
      if ((l == 1 || l == 3) && layer.child_count() > 0) {
        Node& burn = *layer.child(0);
        Tweens::Kill(G(burn));
        burn.SetActive(false);
        Colour(burn, kBurnRest);
      }
    }
  }
}

// An ingredient made clear by a successful drop fades in again at its home over 0.3 seconds, ready
// for the next pancake. The other pieces simply jump back.
void ObjMove::Home() {
  CongbaohuiUI_UICtl* board = Board();
  if (!board || static_cast<size_t>(index) >= board->poslist.size()) return;
  node().SetLocalPosition(board->poslist[static_cast<size_t>(index)]);
  if (index < 4 && IsBlank(node()))
    if (Graphic* g = G(node())) Tweens::GraphicColor(*g, Color::White(), 0.3);
}

void ObjMove::OnEndDrag(PointerEvent& /*event*/) {
  need_warning = true;
  CongbaohuiUI_UICtl* board = Board();
  if (!board) return;
  LogInfo("hit2ds.Length:{}", over.empty() ? 0 : 1);
  if (!over.empty()) LogInfo("hit2ds[0]:{}", over);
  Node& board_content = board->View("gamebg/choppingboardcontent");
  Node* pancake = board_content.FindChild(kBingName);
  // Cases that return have dealt with the piece themselves. Those that break fall to the end,
  // where the arrow is hidden and the piece goes home.
  switch (index) {
    case kBread:
    case kFritters:
    case kScallions: {
      if (over != "choppingboard") break;
      if (!pancake) {
        // Only bread can start a pancake, and only while the board has none. Of the new node's
        // children just the first stays visible; fritters and scallions later show children 3 and
        // 4.
        if (index == kBread) {
          std::string path = std::string(kFolder) + "Bing";
          const Node* prefab = ResMgr::InstanceObjFromPrefab(path);
          if (!prefab) throw MissingError("template", path);
          Node& made = node().scene().Instantiate(*prefab, &board_content);
          made.SetName(std::string(kBingName));
          made.SetLocalPosition(prefab->LocalPosition());
          made.SetLocalScale(1);
          made.Add<Bing>();
          for (size_t i = 1; i < made.child_count(); ++i) made.child(i)->SetActive(false);
          Colour(node(), Color::Clear());
        } else {
          Toast("需要先放上饼");
        }
      } else if (index == kFritters && !Shown(*pancake->child(3))) {
        pancake->child(3)->SetActive(true);
        Colour(node(), Color::Clear());
      } else if (index == kScallions && !Shown(*pancake->child(4))) {
        pancake->child(4)->SetActive(true);
        Colour(node(), Color::Clear());
      } else {
        // Covers a second bread as well as an ingredient the pancake already has.
        Toast("已经放过了");
      }
      Home();
      return;
    }
    case kTray: {
      if (over != "wok") break;
      Node& tray = *board->finish01content;
      Node& wok = *board->wokcontent;
      size_t k = 0;
      for (size_t i = 0; i < tray.child_count(); ++i)
        if (Shown(*tray.child(i))) ++k;
      // On the griddle the tray goes home whatever it carries; the serving point's arrow stays as it is.
      if (k > 0 && !Shown(*wok.child(0))) {
        LogInfo("放下了");
        Home();
        for (size_t i = 0; i < tray.child_count(); ++i) tray.child(i)->SetActive(false);
        for (size_t i = 0; i < k && i < wok.child_count(); ++i) {
          wok.child(i)->SetActive(true);
          ResetPlace(*wok.child(i));
        }
        kitchen::SetButton(wok, true);
        return;
      }
      if (k > 0) Toast("先把当前的压烤了吧");
      Home();
      return;
    }
    case kWok: {
      if (over != "charge") break;
      Node& wok = *board->wokcontent;
      int a = 0;
      for (size_t i = 0; i < wok.child_count(); ++i)
        if (Shown(*wok.child(i))) ++a;
      Node& p = *wok.child(0);
      // Full colour is required, so pancakes whose sauce is still fading in are not served.
      bool sauced = Shown(Layer(p, 4)) && IsFull(Layer(p, 4));
      if (a > 0 && sauced) {
        LogInfo("加分");
        board->here->SetActive(false);
        Home();
        for (size_t i = 0; i < wok.child_count(); ++i) wok.child(i)->SetActive(false);
        // One score for the batch: 3 shown pancakes add three times kPointsPerPancake.
        board->AddScore(pancake::kPointsPerPancake * a);
        return;
      }
      // The arrow goes with the answer: an empty griddle whose last pancakes were sauced gets neither.
      if (a > 0 || !IsFull(Layer(p, 4))) {
        board->here->SetActive(false);
        Toast("还没熟呢");
      }
      Home();
      return;
    }
    case kSpatula:
      // A countdown still on the frame means a side is heating, so the bake must be ended even if
      // the spatula is dropped away from the griddle.
      if (over == "wok" || (Frame() && Frame()->HasCircle())) {
        Release();
        return;
      }
      break;
    case kBrush:
      if (over == "wok") {
        board->OnClickSauce();
        Home();
        return;
      }
      break;
    default:
      break;
  }
  board->here->SetActive(false);
  Home();
}

// ---- the pancake on the board

void Bing::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

// Needs both fillings, then takes three clicks: the first two swap bg_01 for bg_02 and bg_02 for
// bg_03, each adding its ug layer, and the third sends the pancake to the first free tray slot.
// With a full tray it stays where it is.
void Bing::OnClick() {
  CongbaohuiUI_UICtl* board = Board();
  if (!board) return;
  Node& me = node();
  if (!Shown(*me.FindChild("youtiao")) || !Shown(*me.FindChild("cong"))) {
    kitchen::Toast(board->node(), "需要放上油条和葱");
    return;
  }
  Node& bg1 = *me.FindChild("bg_01");
  Node& bg2 = *me.FindChild("bg_02");
  Node& bg3 = *me.FindChild("bg_03");
  if (Shown(bg1)) {
    bg1.SetActive(false);
    bg2.SetActive(true);
    me.FindChild("ug_02")->SetActive(true);
  } else if (Shown(bg2)) {
    bg2.SetActive(false);
    bg3.SetActive(true);
    me.FindChild("ug_03")->SetActive(true);
  } else if (Shown(bg3)) {
    if (Tweens::Kill(&me) > 0) return;  // already on its way to the tray
    Node& tray = *board->finish01content;
    Node* free = nullptr;
    for (size_t i = 0; i < tray.child_count() && !free; ++i)
      if (!Shown(*tray.child(i))) free = tray.child(i);
    if (!free) {
      kitchen::Toast(board->node(), "可以放在铁锅上啦");
      return;
    }
    Ref<Node> slot = free->ref();
    Ref<Node> self = me.ref();
    Ref<Node> tray_ref = board->finish01content;
    Tweens::LocalMove(me, kTrayHop, 0.3);
    Tweens::Scale(me, glm::vec3(0.7f, 0.7f, 0), 0.3);
    // The three tweens last equally long, so one completion serves them all. The slot appears as
    // the moving pancake is destroyed, which also frees the board for the next bread.
    Tweens::Rotate(me, {0, 0, -30}, 0.3).OnComplete([slot, self, tray_ref] {
      if (Node* s = slot.TryGet()) s->SetActive(true);
      if (Node* b = self.TryGet()) Scene::Destroy(b);
      if (Node* t = tray_ref.TryGet())
        if (auto* move = t->Get<ObjMove>(); move && !move->enabled()) move->SetEnabled(true);
    });
  } else {
    LogInfo("未知错误？？？？");
  }
}

// ---- the baking countdown

void Circleitem::OnCreate() {
  UICtl::OnCreate();
  kitchen::SetText(View("txt"), "3");
  if (auto* mask = View("bg/mask").Get<Image>()) mask->SetFillAmount(0);
  time = 3;
}

// Counts two rounds of 3 seconds, matching the bake and the burn in ObjMove::Bake. The mask fills
// with the time gone: with 1.5 seconds left it is at 0.5. The label itself tells the rounds apart,
// "焦" marking the second.
void Circleitem::Update() {
  time -= static_cast<float>(FrameTime::Get().delta);
  if (auto* mask = View("bg/mask").Get<Image>()) mask->SetFillAmount((3 - time) / 3);
  auto* label = View("txt").GetInChildren<Label>(true);
  if (!label) return;
  if (label->text() != "焦") {
    if (time <= 0) {
      label->SetText("焦");
      time = 3;
      // Starts the endless pulse once, on entering the second round.
      if (canenter) {
        canenter = false;
        Sequence pulse = Tweens::NewSequence(&node());
        pulse.Append(Tweens::Scale(node(), glm::vec3(0.9f, 0.9f, 0), 0.3));
        pulse.Append(Tweens::Scale(node(), glm::vec3(1.1f, 1.1f, 0), 0.3));
        pulse.SetLoops(-1);
      }
    } else {
      // Rounds to the nearest whole number, halves going to the even one by default: 2.6 shows 3,
      // and 2.5 shows 2.
      label->SetText(std::to_string(static_cast<int>(std::nearbyint(time))));
    }
  } else if (time <= 0) {
    time = 3;
  }
}

}  // namespace ss
