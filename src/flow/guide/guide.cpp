/*
 * Lets feature screens drive the beginner guide through free functions, and turns the target names
 * in guide steps into live nodes. The talk window is looked up in UIMgr on each call, so no
 * pointer to it is kept, while the position is read from DataMgr's guide model. The one state held
 * here is the table of published names: Publish fills it, and Resolve asks it before it searches
 * the open screens and then the maps.
 */
#include "flow/guide/guide.h"

#include <string>
#include <unordered_map>

#include "flow/game_mgr.h"
#include "flow/guide/guide_mask.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/screens/ui_mgr.h"
#include "platform/ui/spotlight_mask.h"
#include "platform/ui/ui_space.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss::guide {
namespace {

// Holds Refs and not pointers, so an entry whose node is gone reads as null instead of dangling.
std::unordered_map<std::string, Ref<Node>>& Targets() {
  static std::unordered_map<std::string, Ref<Node>> targets;
  return targets;
}

GuideForBeginnerModel* Model() {
  if (!DataMgr::HasInstance()) return nullptr;
  return DataMgr::Instance().guideModel.get();
}

// The maps and the guest manager, by the names the step table uses.
Node* StageRoot(std::string_view name) {
  if (!GameMgr::HasInstance()) return nullptr;
  GameMgr& game = GameMgr::Instance();
  if (name == "MenuMap") return game.menuMap.TryGet();
  if (name == "GameMap") return game.gameMap.TryGet();
  if (name == "SpaceStation") return game.spacestationMap.TryGet();
  if (name == "HoomMap") return game.hoomMap.TryGet();
  if (name == "GuestMgr") return game.guest_mgr.TryGet();
  return nullptr;
}

bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }

}  // namespace

void Start(int stage, float wait_time, int index) {
  UIMgr::Instance().StartGudieForBegin(stage, wait_time, index);
}

GuideTalkUI_UICtl* Talk() {
  if (!UIMgr::HasInstance()) return nullptr;
  return dynamic_cast<GuideTalkUI_UICtl*>(UIMgr::Instance().Find("GuideTalkUI"));
}

void ResumeLessonExpedition() {
  // Step 4 would open the work sheet with no talk to pass its steps, and its close button kept off for the
  // guide: the lesson could never end. Step 5 points at the sheet's button on the HUD instead.
  constexpr int kExpeditionStage = 2, kWorkSheetStep = 5;
  Start(kExpeditionStage, 0, kWorkSheetStep);
}

bool Talking() { return Talk() != nullptr; }

// Gives 0 without a model, which is also a real stage number; At therefore asks for the open
// window as well.
int Stage() { return Model() ? Model()->stage : 0; }
int Index() { return Model() ? Model()->index : 0; }

bool At(int stage, int index) { return Talking() && Stage() == stage && Index() == index; }

// Takes the same path as a tap on the talk: on a step with have_ani 1 whose action has not run
// yet, this starts the action instead of passing the step.
void Advance() {
  if (GuideTalkUI_UICtl* talk = Talk()) talk->OnClick();
}

void DropPendingAction() {
  if (GuideTalkUI_UICtl* talk = Talk()) talk->playani = false;
}

void CloseFinger() {
  if (GuideTalkUI_UICtl* talk = Talk()) {
    if (Node* finger = talk->finger.TryGet()) finger->SetActive(false);
  }
}

void PointAt(Node& target, glm::vec2 offset, bool flipx, bool flipy, bool is_ui) {
  if (GuideTalkUI_UICtl* talk = Talk()) talk->SetFingerImgPos(target, offset, flipx, flipy, is_ui);
}

bool HoldsTap(glm::vec2 canvas_point) {
  GuideTalkUI_UICtl* talk = Talk();
  if (!talk) return false;
  if (Shown(talk->talkmask.TryGet()) || Shown(talk->choosemask.TryGet())) return true;
  if (GuideMask* mask = talk->guide_mask.TryGet(); mask && Shown(&mask->node())) {
    if (auto* spot = mask->node().Get<SpotlightMask>()) {
      // With a spotlight the answer depends on the point; without one, an active mask holds the
      // tap wherever it falls.
      return spot->HitTest(ScreenToLocal(mask->node(), canvas_point));
    }
    return true;
  }
  return false;
}

// A name published again goes to the newer node, so a reopened screen takes its names over.
void Publish(std::string_view name, Node& node) { Targets()[std::string(name)] = node.ref(); }

Node* Published(std::string_view name) {
  auto it = Targets().find(std::string(name));
  if (it == Targets().end()) return nullptr;
  Node* node = it->second.TryGet();
  // Dead entries leave the table here, on lookup; nothing removes them when their node dies.
  if (!node) Targets().erase(it);
  return node;
}

Node* Resolve(std::string_view target) {
  // A published target that is hidden ends the search with nullptr instead of falling through to
  // the path lookup, so the step waits until it is shown.
  if (Node* published = Published(target)) return Shown(published) ? published : nullptr;
  // "MenuMap/mapbg/btncloth" splits into "MenuMap" and "mapbg/btncloth", "MainUI.btnbuild" into
  // "MainUI" and "btnbuild". A bare name is all owner, with an empty rest.
  size_t cut = target.find_first_of("./");
  std::string_view owner = target.substr(0, cut);
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : target.substr(cut + 1);
  Node* root = Published(owner);
  if (!root && UIMgr::HasInstance()) {
    if (UICtl* screen = UIMgr::Instance().Find(owner)) {
      if (rest.empty()) return Shown(&screen->node()) ? &screen->node() : nullptr;
      auto it = screen->view.find(std::string(rest));
      if (it != screen->view.end()) return Shown(it->second.TryGet()) ? it->second.TryGet() : nullptr;
      root = &screen->node();
    }
  }
  if (!root) root = StageRoot(owner);
  if (!root) return nullptr;
  Node* found = rest.empty() ? root : root->Find(rest);
  return Shown(found) ? found : nullptr;
}

}  // namespace ss::guide
