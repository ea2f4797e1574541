/*
 * Turns lists of world points into tweens and acts on their waypoints and ends. Both walkers go
 * through WalkPath, which ties the tween to the walking node. The callbacks hold Refs and look
 * their object up again before using it, since a walker can be gone before its walk ends. A
 * guest's walk ends in a looped animation or in its destruction; the other walker idles until the
 * countdown in Update runs out.
 */
#include "legacy/prototype/walkers.h"

#include "legacy/path/grid_path.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "state/records/guest_data_entity.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

void Loop(const Ref<PuppetRenderer>& figure, std::string_view animation) {
  if (PuppetRenderer* live = figure.TryGet(); live && live->puppet().HasAnimation(animation))
    live->puppet().Play(0, animation, true);
}

}  // namespace

void WalkPath(Node& walker, const std::vector<glm::vec3>& points, double seconds,
              std::function<void(int)> on_waypoint, std::function<void()> on_end) {
  std::vector<glm::vec3> local;
  local.reserve(points.size());
  Node* parent = walker.parent();
  // The tween moves the node in its parent's space, so world points are converted once, before the
  // walk; without a parent they are used as they are.
  for (const glm::vec3& at : points) local.push_back(parent ? parent->InverseTransformPoint(at) : at);
  Tween move = Tweens::Path(walker, std::move(local), seconds, std::move(on_waypoint)).SetTarget(&walker);
  if (on_end) move.OnComplete(std::move(on_end));
}

// ---- GuestPathFinder

void GuestPathFinder::OnStart() {
  if (auto* figure = node().Get<PuppetRenderer>()) puppetAnimation = Ref<PuppetRenderer>(figure);
}

Node* GuestPathFinder::TalkMark() const { return node().child_count() > 2 ? node().child(2) : nullptr; }

void GuestPathFinder::StartPathFinder(const std::vector<glm::vec3>& paths,
                                      std::shared_ptr<const GuestDataEntity> data, Node* s, Node* e) {
  start = s ? s->ref() : Ref<Node>();
  end = e ? e->ref() : Ref<Node>();
  // Noted before the move empties data: the arrival callback asks whether this call brought a row,
  // not whether an older one is still kept.
  bool given = data != nullptr;
  if (given) guestDataEntity = std::move(data);
  if (paths.size() >= 2) {
    pos1 = paths[0];
    pos2 = paths[1];
  }
  Ref<GuestPathFinder> self(this);
  WalkPath(node(), paths, kWalkSeconds, {}, [self, given] {
    GuestPathFinder* me = self.TryGet();
    if (!me) return;
    const GuestsData* guest = me->guestsData.get();
    if (given && guest && (guest->isFirst == 1 || guest->isTriggerDialogue)) {
      if (Node* mark = me->TalkMark()) mark->SetActive(true);
    }
    Loop(me->puppetAnimation, "chifan");
  });
}

void GuestPathFinder::EndPathFinder(const std::vector<glm::vec3>& paths,
                                    std::shared_ptr<const GuestDataEntity> data) {
  if (data) guestDataEntity = std::move(data);
  // The whole node goes at the end of the walk, so the callback holds the node and needs nothing
  // of this component.
  Ref<Node> self = node().ref();
  WalkPath(node(), paths, kWalkSeconds, {}, [self] {
    if (Node* me = self.TryGet()) Scene::Destroy(me);
  });
}

void GuestPathFinder::OnPointerClick(PointerEvent& event) {
  Node* hit = event.hit.TryGet();
  if (!hit || hit->name() != kFigureHit) return;
  if (Node* mark = TalkMark()) mark->SetActive(false);
  if (!guestsData) return;
  // These are the two flags the arrival in StartPathFinder reads; with both cleared, the mark
  // stays hidden after a later walk.
  if (guestsData->isFirst == 1) guestsData->isFirst = 0;
  guestsData->isTriggerDialogue = false;
}

// ---- NpcGuestFinder

void NpcGuestFinder::OnStart() {
  if (auto* figure = node().Get<PuppetRenderer>()) puppetAnimation = Ref<PuppetRenderer>(figure);
}

void NpcGuestFinder::NpcPathFinder(const std::vector<glm::vec3>& points, const std::vector<Ref<Node>>& cells,
                                   Node* s) {
  start = s ? s->ref() : Ref<Node>();
  // A walk may be ordered before OnStart has run; without this lookup the walking loop would not
  // play.
  if (!puppetAnimation) OnStart();
  Loop(puppetAnimation, "zoulu");
  Ref<NpcGuestFinder> self(this);
  std::vector<Ref<Node>> steps = cells;
  WalkPath(
      node(), points, static_cast<double>(points.size()),
      [self, steps](int i) {
        NpcGuestFinder* me = self.TryGet();
        if (!me || i < 0 || i >= static_cast<int>(steps.size())) return;
        Node* cell = steps[i].TryGet();
        if (!cell || cell->tag() != "Grid") return;
        auto* grid = cell->Get<Grid>();
        // A step in y outweighs x as long as x stays within 0 to 17: y 3, x 5 gives 54 - 5 + 118 =
        // 167, and y 4 at the same x gives 185.
        if (PuppetRenderer* figure = me->puppetAnimation.TryGet(); figure && grid)
          figure->sorting_order = grid->y * 18 - grid->x + 118;
      },
      [self] {
        if (NpcGuestFinder* me = self.TryGet()) {
          me->isWait = true;
          Loop(me->puppetAnimation, "daiji");
        }
      });
}

void NpcGuestFinder::Update() {
  if (!isWait) return;
  waitTime -= static_cast<float>(FrameTime::Get().delta);
  if (waitTime > 0) return;
  isWait = false;
  // Drawn now for the wait after the next arrival; the first wait lasts the field's initial 2
  // seconds.
  waitTime = static_cast<float>(Random::Range(2, 5));
}

}  // namespace ss
