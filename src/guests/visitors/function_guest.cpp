/*
 * Moves a special visitor from the street to its spot and back with tween sequences on its own
 * node. OnStart's sequence ends by making the figure tappable and opening its bubble; Leave kills
 * that sequence, walks the path in reverse and resets the visit in GuestModel. Walk prepares the
 * figure for both directions. The repeating chatter changes only the bubble's text, while InitText
 * also shows or hides it. Subclasses supply just Lines(), whose order the indices rely on.
 */
#include "guests/visitors/function_guest.h"

#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"

namespace ss {
namespace {

// A figure without a renderer, loaded data or the named animation is left as it is.
void PlayLoop(Node& figure, std::string_view animation) {
  auto* renderer = figure.Get<PuppetRenderer>();
  if (!renderer || !renderer->puppet().data() || !renderer->puppet().HasAnimation(animation)) return;
  renderer->puppet().Play(0, animation, true);
}

}  // namespace

Node* FunctionGuest::Bubble() const { return node().child_count() > 0 ? node().child(0) : nullptr; }

void FunctionGuest::SetTappable(bool tappable) {
  if (auto* collider = node().Get<Collider2D>()) collider->SetEnabled(tappable);
}

void FunctionGuest::Walk(bool mirrored) {
  // Only x changes sign: -0.7 turns the figure round for the way out.
  node().SetLocalScale(glm::vec3(mirrored ? -kScale : kScale, kScale, kScale));
  if (auto* renderer = node().Get<PuppetRenderer>()) renderer->sorting_order = kOrder;
  PlayLoop(node(), "zoulu");
  if (Node* bubble = Bubble()) bubble->SetActive(false);
  SetTappable(false);
}

void FunctionGuest::OnStart() {
  node().SetLocalPosition(kStreetEnd);
  Walk(false);
  // Draws start at once and go on while the bubble is hidden, so text is ready when it opens after
  // 10 + 3 = 13 seconds. A later draw also replaces a line set by InitText.
  InvokeRepeating(std::string(kChatter), 0, kChatterSeconds, [this] { TimeSpanInitText(); });
  Ref<FunctionGuest> self(this);
  TweenEngine::CreateSequence(&node())
      .Append(Tweens::LocalMove(node(), kCorner, kStreetSeconds).SetEase(Ease::kLinear))
      .Append(Tweens::LocalMove(node(), kSpot, kCornerSeconds).SetEase(Ease::kLinear))
      .AppendCallback([self] {
        // The figure may be gone or already leaving; arriving then would make it tappable again.
        if (!self || self->leaving_) return;
        self->arrived_ = true;
        self->SetTappable(true);
        if (Node* bubble = self->Bubble()) bubble->SetActive(true);
        PlayLoop(self->node(), "daiji");
      });
}

void FunctionGuest::Leave(Node& obj) {
  if (leaving_) return;
  leaving_ = true;
  arrived_ = false;
  // The kill must come before the new sequence is built, since both belong to the same node and
  // would otherwise pull it two ways.
  TweenEngine::Kill(&node());
  Walk(true);
  Ref<Node> gone(&obj);
  TweenEngine::CreateSequence(&node())
      .Append(Tweens::LocalMove(node(), kCorner, kCornerSeconds).SetEase(Ease::kLinear))
      .Append(Tweens::LocalMove(node(), kStreetEnd, kStreetSeconds).SetEase(Ease::kLinear))
      .AppendCallback([gone] {
        // The callback holds only the Ref and no `this`, so it may destroy the visitor's own node
        // and still go on to reset the model.
        if (Node* n = gone.TryGet()) Scene::Destroy(n);
        // The visit is cleared only here, after the 13-second walk; until then this code leaves
        // special_guest_index alone.
        GuestModel& model = *DataMgr::Instance().guestModel;
        model.touzi_num = GuestModel::kDiceThrows;
        model.special_guest_index = GuestModel::kNoVisitor;
        model.is_mry_add = false;
        model.mry_add_start_time.clear();
        model.SaveSpecialGuestData();
      });
}

void FunctionGuest::TimeSpanInitText() {
  Node* bubble = Bubble();
  Node* text = bubble ? bubble->Find("Text") : nullptr;
  auto* mesh = text ? text->Get<TextMesh>() : nullptr;
  if (!mesh) return;
  // The upper bound is exclusive, giving 0 to 2. A subclass with fewer than three lines would make
  // at() throw.
  mesh->SetText(std::string(Lines().at(static_cast<size_t>(Random::Range(0, kIdleLines)))));
}

void FunctionGuest::InitText(int index) {
  Node* bubble = Bubble();
  if (!bubble) return;
  if (index == -1) {
    bubble->SetActive(false);
    return;
  }
  bubble->SetActive(true);
  Node* text = bubble->Find("Text");
  if (auto* mesh = text ? text->Get<TextMesh>() : nullptr) {
    // Besides -1, the index must lie within Lines(): a larger or other negative one makes at()
    // throw.
    mesh->SetText(std::string(Lines().at(static_cast<size_t>(index))));
  }
}

const std::vector<std::string_view>& QYG::Lines() const {
  // Keep the order: after the three idle lines, 3 is kThanks and 4 is kComeBack.
  static const std::vector<std::string_view> lines = {"想吃奇异果...", "我有好多好东西！", "你有奇异果吗？",
                                                      "好耶！香香的奇异果！", "有奇异果记得来找我哦~"};
  return lines;
}

const std::vector<std::string_view>& MK::Lines() const {
  // Entries 3, 4 and 5 belong to kLost, kWon and kNotYet; kLost is the visitor's own loss.
  static const std::vector<std::string_view> lines = {
      "要来一把吗？",    "搏一搏，单车变摩托",     "来玩骰子吧",
      "我...居然输了？", "你的好运好像没对我使用", "还...不是时候吗"};
  return lines;
}

const std::vector<std::string_view>& LL::Lines() const {
  static const std::vector<std::string_view> lines = {"需要我为你唱首歌吗？", "我的歌声能吸引到很多人",
                                                      "能让我为你而唱吗？"};
  return lines;
}

Node* VisitorFigure() {
  GameMapSceneCtl* map = GameMapSceneCtl::Instance;
  Node* pos = map ? map->specialGuest_pos.TryGet() : nullptr;
  // With no map, no anchor or nobody on it the result is nullptr, which StandingVisitor passes on.
  return pos && pos->child_count() > 0 ? pos->child(0) : nullptr;
}

FunctionGuest* AddVisitor(int index, Node& figure) {
  switch (index) {
    case GuestModel::kKiwiSeller:
      return figure.Add<QYG>();
    case GuestModel::kDicePlayer:
      return figure.Add<MK>();
    case GuestModel::kMermaid:
      return figure.Add<LL>();
    default:
      // An unknown index adds nothing to the figure, so callers must expect nullptr.
      return nullptr;
  }
}

}  // namespace ss
