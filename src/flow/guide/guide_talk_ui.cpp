/*
 * Plays the beginner guide's talk: InitUI draws the step the guide model stands at, and OnClick
 * starts that step's action, moves to the next step, or ends the stage and saves. Actions and
 * spotlights come from fixed tables by stage and step. When a target is not there yet, the attempt
 * is kept in waiting_ and Update repeats it each frame until it succeeds. Stage and index live in
 * the model and not in the window, so they must be set before InitUI is called. Camera moves and
 * timers reach the window through a Ref, since it may close before they finish.
 */
#include "flow/guide/guide_talk_ui.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "flow/guide/guide_flags.h"
#include "flow/guide/guide_mask.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_space.h"
#include "state/data_mgr.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss {
namespace {

constexpr std::string_view kSplit = "|";
constexpr std::string_view kMaomaoName = "帽帽先生";
constexpr std::string_view kDuduName = "嘟\u2000嘟";
constexpr std::string_view kDollName = "玩\u2000偶";
constexpr std::string_view kJournal = "PlaneTableUI";
// The eggs given when the first period of the guide ends.
constexpr std::array<int, 3> kFirstPeriodEggs = {1001001, 1001002, 1001003};

GuideForBeginnerModel& Model() { return *DataMgr::Instance().guideModel; }

// Keeps empty parts: "a||b" gives "a", "" and "b", and a text without a bar gives one part, so the
// result is never empty. For the last part the length is far too large, and substr cuts it to the
// end of the text.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (true) {
    size_t bar = text.find(kSplit, begin);
    parts.push_back(text.substr(begin, bar - begin));
    if (bar == std::string::npos) break;
    begin = bar + kSplit.size();
  }
  return parts;
}

Puppet* FigureOf(Node* figure) {
  if (!figure) return nullptr;
  if (auto* graphic = figure->GetInChildren<PuppetGraphic>(true)) return &graphic->puppet();
  return nullptr;
}

void SetText(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.TryGet()) l->SetText(text);
}

void EnableButton(Node& node) {
  if (auto* button = node.Get<Button>()) button->interactable = true;
}

}  // namespace

// Narrows the named target to the node to point at: first to a list cell, then to its first child.
// nullptr means that it is not there yet, which TryAction passes on so that its caller tries
// again.
Node* ActionTarget(const GuideStepAction& action) {
  Node* target = guide::Resolve(action.target);
  if (!target) return nullptr;
  if (action.cell >= 0) {
    Node* content = target;
    if (auto* scroll = target->Get<ScrollRect>(); scroll && scroll->content)
      content = scroll->content.TryGet();
    // A list may fill after its screen opens: cell 5 counts as there once the content has six
    // children.
    if (!content || static_cast<int>(content->child_count()) <= action.cell) return nullptr;
    target = content->children()[action.cell].get();
  }
  if (action.first_child) {
    if (target->child_count() == 0) return nullptr;
    target = target->children()[0].get();
  }
  return target;
}

void GuideTalkUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  auto node_at = [this](std::string_view path) { return View(path).ref(); };
  auto label_at = [this](std::string_view path) { return Ref<Label>(&ViewGet<Label>(path)); };
  fingermask = node_at("fingermask");
  finger = node_at("fingermask/imgfinger");
  talkmask = node_at("talkmask");
  choosemask = node_at("choosemask");
  player = node_at("player");
  dudu = node_at("dudu");
  maomao = node_at("maomao");
  imgover = node_at("talkmask/talkbg/imgover");
  imgnext = node_at("talkmask/talkbg/imgnext");
  my_name = node_at("talkmask/talkbg/mynamebg");
  npc_name = node_at("talkmask/talkbg/catnamebg");
  npc_ring = node_at("talkmask/catring");
  my_ring = node_at("talkmask/myring");
  txt = label_at("talkmask/talkbg/txtcontent");
  btn01 = label_at("choosemask/btn01/txt");
  btn02 = label_at("choosemask/btn02/txt");
  btn03 = label_at("choosemask/btn03/txt");
  dudu_maomao_name = label_at("talkmask/talkbg/catnamebg/txtname");
  AddButtonListener("talkmask/talkbg", [this] { OnClick(); });
  AddButtonListener("choosemask/btn01", [this] { OnClickBtn01(); });
  AddButtonListener("choosemask/btn02", [this] { OnClickBtn02(); });
  AddButtonListener("choosemask/btn03", [this] { OnClickBtn03(); });
  finger->SetActive(false);
  guide_mask = Ref<GuideMask>(View("mask").Add<GuideMask>());
  for (std::string_view path :
       {"talkmask/talkbg", "talkmask/myring", "talkmask/catring", "player", "dudu", "maomao"}) {
    Node& moved = View(path);
    // The place is recorded before anything is lifted. KeepTalkClearOf works from it each time, so
    // repeated lifts do not add up.
    talk_places_.emplace_back(moved.ref(), moved.AnchoredPosition());
  }
  if (GameMgr::HasInstance()) GameMgr::Instance().InitCharacterCloth(*player);
}

void GuideTalkUI_UICtl::OnDestroy() { t.Kill(); }

void GuideTalkUI_UICtl::Update() {
  // There is one slot: a newly stored attempt replaces the one before it, and it is emptied when
  // the attempt returns true.
  if (waiting_ && waiting_()) waiting_ = nullptr;
}

// The position is checked on each call because other code can move it through the model. A stage
// or index without an entry throws here, whereas StepCount answers 0 for an unknown stage.
const GudieForBeginningData& GuideTalkUI_UICtl::Step() const {
  GuideForBeginnerModel& model = Model();
  auto it = model.guide_entity.find(model.stage);
  if (it == model.guide_entity.end() || model.index < 0 ||
      model.index >= static_cast<int>(it->second.size())) {
    throw MissingError("guide step", fmt::format("{},{}", model.stage, model.index));
  }
  return *it->second[model.index];
}

int GuideTalkUI_UICtl::StepCount() const {
  auto it = Model().guide_entity.find(Model().stage);
  return it == Model().guide_entity.end() ? 0 : static_cast<int>(it->second.size());
}

// The order of the calls matters. ShowSpeaker decides which parts of the talk are active,
// KeepTalkClearOf puts them back in their own places, and only then do the spotlight and the
// spoken-of target measure the active parts and perhaps lift them.
void GuideTalkUI_UICtl::InitUI() {
  // An attempt left from the step before would otherwise put up its finger or spotlight over the
  // new step.
  waiting_ = nullptr;
  // While the talk is open the canvas stands before the camera; the planner journal keeps it there too.
  UIMgr::Instance().SetCanvasBeforeCamera(true);
  const GudieForBeginningData& step = Step();
  if (auto* button = View("talkmask/talkbg").Get<Button>()) button->interactable = true;
  imgover->SetActive(step.isend == 1);
  imgnext->SetActive(step.isend != 1);
  finger->SetActive(false);
  ShowSpeaker(step);
  KeepTalkClearOf(std::nullopt);
  RunMask(Model().stage, Model().index);
  if (std::string_view spoken = FindSpokenOf(Model().stage, Model().index); !spoken.empty()) {
    if (!TryClearOf(spoken)) waiting_ = [this, spoken] { return TryClearOf(spoken); };
  }
  // Stored after ShowSpeaker, which compares the new step's type with the previous one so as not
  // to restart a loop that is already playing.
  last_ani_type = step.anitype;
}

// Makes room for something the line speaks of without lighting it: the mask serves only as the
// frame of coordinates. Returns false until the target is shown, so that it can be retried from
// waiting_.
bool GuideTalkUI_UICtl::TryClearOf(std::string_view target) {
  GuideMask* spot = guide_mask.TryGet();
  Node* thing = guide::Resolve(target);
  if (!spot || !thing) return false;
  KeepTalkClearOf(spot->VerticalSpan(*thing));
  return true;
}

// The step's character picks the figure: "c" shows player, "m" maomao, while "k" and "w" share
// dudu and differ in the name on the plate. With "c", a text with bars becomes answers to choose
// from instead of a line. An unknown character changes nothing here.
void GuideTalkUI_UICtl::ShowSpeaker(const GudieForBeginningData& step) {
  auto talk_plates = [this](bool mine) {
    choosemask->SetActive(false);
    talkmask->SetActive(true);
    my_name->SetActive(mine);
    my_ring->SetActive(mine);
    npc_name->SetActive(!mine);
    npc_ring->SetActive(!mine);
  };
  auto background = [this](std::string_view sprite) {
    Image* image = View("talkmask/talkbg").Get<Image>();
    if (!image) return;
    // The box is nine-sliced: the new picture keeps the insets of the one it replaces.
    glm::vec4 border = image->sprite ? image->sprite->border : glm::vec4(0);
    UIMgr::Instance().SetImage(image, sprite);
    if (image->sprite) image->sprite->border = border;
  };
  auto elf_mood = [this, &step] {
    if (step.anitype == last_ani_type || step.anitype < 0 ||
        step.anitype >= static_cast<int>(std::size(kElfAnimations))) {
      return;
    }
    if (Puppet* elf = FigureOf(dudu.TryGet())) elf->Play(0, kElfAnimations[step.anitype], true);
  };
  const std::string& desc = step.desc;
  bool has_parts = desc.find(kSplit) != std::string::npos;
  if (step.character == "c") {
    player->SetActive(true);
    dudu->SetActive(false);
    maomao->SetActive(false);
    npc_name->SetActive(false);
    npc_ring->SetActive(false);
    if (has_parts) {
      choosemask->SetActive(true);
      talkmask->SetActive(false);
      my_name->SetActive(false);
      my_ring->SetActive(false);
      std::vector<std::string> parts = Split(desc);
      // There are three answer buttons: a missing part becomes an empty label, and parts after the
      // third are dropped.
      parts.resize(3);
      SetText(btn01, parts[0]);
      SetText(btn02, parts[1]);
      SetText(btn03, parts[2]);
    } else {
      talk_plates(true);
      SetText(txt, desc);
      background(kPlayerBg);
    }
  } else if (step.character == "m") {
    player->SetActive(false);
    dudu->SetActive(false);
    maomao->SetActive(true);
    talk_plates(false);
    SetText(txt, desc);
    SetText(dudu_maomao_name, std::string(kMaomaoName));
    background(kTalkBg);
  } else if (step.character == "k" || step.character == "w") {
    elf_mood();
    player->SetActive(false);
    maomao->SetActive(false);
    dudu->SetActive(true);
    talk_plates(false);
    std::string line = desc;
    if (step.character == "k" && has_parts) {
      // The line answers the choice made just before; with no choice made, the first answer.
      std::vector<std::string> parts = Split(desc);
      // With three parts, choice 2 takes parts[1]; a choice of 0 is raised to 1 and one of 5
      // lowered to 3. Split returns at least one part, so the clamp's bounds stay in order.
      int chosen = std::clamp(choose_index, 1, static_cast<int>(parts.size()));
      line = parts[chosen - 1];
    }
    SetText(txt, line);
    SetText(dudu_maomao_name, std::string(step.character == "k" ? kDuduName : kDollName));
    background(kTalkBg);
  }
}

// A step with have_ani 1 takes two calls. The first hides the talk, sets playani and runs the
// step's action; the second, from the talk or from guide::Advance, passes the step. Other steps
// pass on the first call.
void GuideTalkUI_UICtl::OnClick() {
  if (GuideMask* mask = GuideMask::Instance(); mask && mask->node().active_self())
    mask->node().SetActive(false);
  const GudieForBeginningData& step = Step();
  GuideForBeginnerModel& model = Model();
  if (step.have_ani == 1 && !playani) {
    player->SetActive(false);
    dudu->SetActive(false);
    maomao->SetActive(false);
    choosemask->SetActive(false);
    talkmask->SetActive(false);
    playani = true;
    RunStepAction(model.stage, model.index);
    return;
  }
  playani = false;
  waiting_ = nullptr;
  // With seven steps, indexes 0 to 5 move on and index 6 ends the stage.
  if (model.index < StepCount() - 1) {
    ++model.index;
    InitUI();
    return;
  }
  // EndStage goes before the save, so that the flags it sets are written, and the window closes
  // last.
  EndStage(model.stage);
  model.SaveGuideForBeginnerData();
  OnClose();
}

// Moves on without OnClick, so neither a step action nor the check for the stage's end takes
// place. A choice must therefore have a step after it: with none, Step throws. The choice is
// stored before InitUI, because the next "k" line may pick its part by it.
void GuideTalkUI_UICtl::OnClickBtn(int choice) {
  choose_index = choice;
  ++Model().index;
  InitUI();
}

void GuideTalkUI_UICtl::EndStage(int stage) {
  GuideForBeginnerModel& model = Model();
  GuideForBeginnerData& flags = model.guide_data;
  switch (stage) {
    case 8:
      // This stage sets no flag: the model is moved to the start of stage 9, and OnClick then
      // saves and closes the window.
      model.stage = 9;
      model.index = 0;
      return;
    case 11:
      SetGuideFlag(flags, "firstmenu_guide");
      SetGuideFlag(flags, "first_period_guide");
      if (GameMgr::HasInstance()) GameMgr::Instance().SetCameraControlEnabled(true);
      if (auto eggs = DataMgr::Instance().elfEggDataModel) {
        for (int egg : kFirstPeriodEggs) eggs->AddEggsInfoMessage(egg);
        // The eggs are saved with the flags, so that quitting now keeps them.
        eggs->SaveEggsData();
      }
      return;
    case 21:
      // The action of step 1 in this stage locks the camera, so its end gives control back to the
      // player.
      if (GameMgr::HasInstance()) GameMgr::Instance().SetCameraControlEnabled(true);
      SetGuideFlag(flags, "special_guest_guide");
      return;
    case 26:
      for (std::string_view screen : {"EctypeRecipeUI", "CongbaohuiEntryUI"}) {
        if (UICtl* open = UIMgr::Instance().Find(screen)) {
          // The button may be found as a child, under its published name, or both ways; enabling
          // it twice changes nothing.
          if (Node* close = open->node().Find("btnclose")) EnableButton(*close);
          if (Node* published = guide::Published(std::string(screen) + ".btnclose")) EnableButton(*published);
        }
      }
      SetGuideFlag(flags, "copyrecipe_guide");
      return;
    default:
      if (std::string_view flag = StageEndFlag(stage); !flag.empty()) SetGuideFlag(flags, flag);
  }
}

void GuideTalkUI_UICtl::OnClose() {
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView(kPath);
  if (!ui.Find(kJournal)) ui.SetCanvasBeforeCamera(false);
}

void GuideTalkUI_UICtl::RunStepAction(int stage, int index) {
  const GuideStepAction* action = FindStepAction(stage, index);
  // With no action in the table the talk simply stays hidden, and the step waits for a feature to
  // call guide::Advance.
  if (!action || action->kind == GuideStepAction::Kind::kNone) return;
  if (action->kind == GuideStepAction::Kind::kKnock) {
    StartRoutine(Knock());
    return;
  }
  if (action->kill_repeat) t.Kill();
  if (action->lock_camera && GameMgr::HasInstance()) GameMgr::Instance().SetCameraControlEnabled(false);
  if (action->kind == GuideStepAction::Kind::kOpen) {
    UIMgr& ui = UIMgr::Instance();
    // A screen that is already open is not opened again.
    if (!ui.Find(UIMgr::ShortName(action->open))) ui.ShowUIView(action->open, false, Ease::kOutBack);
    // An entry that only opens a screen, such as {3, 1}, is done here; one that also has a target,
    // such as {6, 1}, goes on to point at it.
    if (action->target.empty()) return;
  }
  // A step that locks the camera and points at a map object out of view would leave the player stuck facing
  // away from it (the story guest of the present lesson stands wherever the bar put it): the camera first
  // glides over to the object.
  if (action->lock_camera && action->kind == GuideStepAction::Kind::kFinger) {
    if (Node* target = ActionTarget(*action); target && OutOfView(*target)) {
      glm::vec3 at = target->WorldPosition();
      // The glide outlives this call, so it holds the window by Ref. The attempt stored in
      // waiting_ can use a plain pointer, because it belongs to the window and runs from its
      // Update.
      PanCameraTo({at.x, at.y}, [self = Ref<GuideTalkUI_UICtl>(this), pointed = *action] {
        if (GuideTalkUI_UICtl* talk = self.TryGet()) {
          if (!talk->TryAction(pointed))
            talk->waiting_ = [talk, pointed] { return talk->TryAction(pointed); };
        }
      });
      return;
    }
  }
  if (action->kind == GuideStepAction::Kind::kPan) {
    GuideStepAction pointed = *action;
    pointed.kind = GuideStepAction::Kind::kFinger;
    // The finger goes up only after the glide: it is placed at the object's point on the screen,
    // and that point shifts while the camera moves.
    PanCamera(action->pan_x, [self = Ref<GuideTalkUI_UICtl>(this), pointed] {
      if (GuideTalkUI_UICtl* talk = self.TryGet()) {
        if (!talk->TryAction(pointed)) talk->waiting_ = [talk, pointed] { return talk->TryAction(pointed); };
      }
    });
    return;
  }
  if (!TryAction(*action)) waiting_ = [this, a = *action] { return TryAction(a); };
}

// Changes nothing until the target is found, so it can be repeated each frame. Once it succeeds,
// the caller must drop it, or the finger would be set and the flag saved again.
bool GuideTalkUI_UICtl::TryAction(const GuideStepAction& action) {
  Node* target = ActionTarget(action);
  if (!target) return false;
  if (action.enable) {
    // The button the step names, also when the finger points at its picture (its first child).
    Node* named = guide::Resolve(action.target);
    // enable_parent is for a target whose button sits one node higher, as at {6, 2}. A named node
    // without a Button component is left as it is.
    if (named) EnableButton(action.enable_parent && named->parent() ? *named->parent() : *named);
  }
  SetFingerImgPos(*target, action.offset, action.flipx, action.flipy, action.is_ui);
  // The flag is saved as soon as the finger is up, before the step is passed: at {1, 7}
  // "build_guide" is set when the finger points at the house, so quitting there still counts.
  if (!action.flag.empty()) {
    SetGuideFlag(Model().guide_data, action.flag);
    Model().SaveGuideForBeginnerData();
  }
  return true;
}

void GuideTalkUI_UICtl::RunMask(int stage, int index) {
  const GuideStepMask* mask = FindStepMask(stage, index);
  if (!mask) return;
  // The spotlight waits for the camera to arrive, since a map object's place on the screen changes
  // during the move. Without a main camera it is tried at once.
  if (mask->camera) {
    if (Camera* camera = Camera::Main()) {
      Tweens::LocalMove(camera->node(), *mask->camera, kCameraMoveSeconds)
          .SetTarget(this)
          .OnComplete([self = Ref<GuideTalkUI_UICtl>(this), m = *mask] {
            if (GuideTalkUI_UICtl* talk = self.TryGet()) {
              if (!talk->TryMask(m)) talk->waiting_ = [talk, m] { return talk->TryMask(m); };
            }
          });
      return;
    }
  }
  if (!TryMask(*mask)) waiting_ = [this, m = *mask] { return TryMask(m); };
}

// Draws the spotlight and then moves the talk away from it. Returns false, having touched nothing,
// while the mask or the target is missing.
bool GuideTalkUI_UICtl::TryMask(const GuideStepMask& mask) {
  GuideMask* spot = guide_mask.TryGet();
  Node* target = guide::Resolve(mask.target);
  if (!spot || !target) return false;
  spot->node().SetActive(true);
  switch (mask.kind) {
    case GuideStepMask::Kind::kRect:
      spot->CreateRectangleMask(target, nullptr, mask.corner);
      KeepTalkClearOf(spot->VerticalSpan(*target));
      break;
    case GuideStepMask::Kind::kCircle:
      if (target->GetInParent<Canvas>()) {
        spot->CreateCircleMaskoffset(target, 0, nullptr);
        // A centre at y 100 with radius 60 keeps the talk clear of 40 to 160.
        float y = spot->GetTargetCenter(*target).y, r = spot->GetTargetRad(*target);
        KeepTalkClearOf(glm::vec2(y - r, y + r));
      } else {
        // A map object: a circle of a fixed size about its place on the screen, whatever the size of
        // the rectangle it is tapped by.
        glm::vec2 centre = spot->GetTargetCenter(*target);
        spot->CreateCircleMask(centre, kSceneRadius, target);
        KeepTalkClearOf(glm::vec2(centre.y - kSceneRadius, centre.y + kSceneRadius));
      }
      break;
    case GuideStepMask::Kind::kCircleAt: {
      // The centre and radius were measured on the menu map's widest view: a camera nearer in shows the
      // same spot farther from the middle, and bigger.
      float scale = 1;
      if (Camera* camera = Camera::Main(); camera && camera->size > 0) {
        // Pixels for one world unit, as `size` is half the height of the view. On a screen
        // kReferenceHeight tall, a camera of half kFixedCircleViewSize gives scale 2, so the {11,
        // 1} circle at (-22, -195) with radius 100 is drawn at (-44, -390) with radius 200.
        float pixels = camera->ScreenSize().y / (2 * camera->size);
        scale = pixels / (kReferenceHeight / (2 * kFixedCircleViewSize));
      }
      spot->CreateCircleMask(scale * mask.centre, scale * mask.radius, target);
      float y = scale * mask.centre.y, r = scale * mask.radius;
      KeepTalkClearOf(glm::vec2(y - r, y + r));
      break;
    }
  }
  return true;
}

// `hole` is the lowest and highest y to keep clear, in the mask's coordinates; without one, the
// talk goes back to its own place.
void GuideTalkUI_UICtl::KeepTalkClearOf(std::optional<glm::vec2> hole) {
  // The talk has two places: its own at the bottom, and the top of the screen while a spotlight lies under
  // the bottom one. Never a place in between, after each hole: a talk that follows the holes about jumps
  // from line to line.
  float lift = 0;
  GuideMask* spot = guide_mask.TryGet();
  if (hole && spot) {
    // Where the group stands in its place, and the screen's top, in the mask's coordinates.
    float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (const auto& [moved, place] : talk_places_) {
      Node* live = moved.TryGet();
      if (!live || !live->ActiveInHierarchy()) continue;
      // Takes off the present lift, so that the result is the same whether or not the talk is
      // already raised: a part lifted by 300 that now spans 350 to 500 counts as 50 to 200.
      glm::vec2 span = spot->VerticalSpan(*live) - (live->AnchoredPosition().y - place.y);
      bottom = std::min(bottom, span.x);
      top = std::max(top, span.y);
    }
    glm::vec2 screen = spot->VerticalSpan(spot->node());
    // With no part of the talk active, bottom and top keep their opposite extremes, so bottom <
    // top is false and nothing is lifted.
    bool covered = bottom < top && hole->x < top + kTalkGap && hole->y > bottom - kTalkGap;
    float to_top = screen.y - kTalkTopMargin - top;
    // The talk goes up only if it also clears the hole there. With a gap of 20 and a margin of 40,
    // a talk from 50 to 250 under a screen top of 1000 would rise by 710, to start at 760. That
    // clears a hole from 100 to 200, but not one from 100 to 800, for which the talk stays at the
    // bottom.
    if (covered && to_top > 0 && bottom + to_top >= hole->y + kTalkGap) lift = to_top;
  }
  // Hidden parts are moved too, so that the group keeps its shape.
  for (const auto& [moved, place] : talk_places_) {
    if (Node* live = moved.TryGet()) live->SetAnchoredPosition(place + glm::vec2(0, lift));
  }
}

bool GuideTalkUI_UICtl::OutOfView(const Node& target) {
  if (target.GetInParent<Canvas>()) return false;  // on a screen, not on the map
  Camera* camera = Camera::Main();
  if (!camera) return false;
  // Tests the object's origin and not its extent, so an object counts as out of view when that
  // point lies within kViewMargin of an edge, even if part of it can be seen.
  const glm::vec2 screen = WorldToScreen(target, target.WorldPosition());
  const glm::vec2 size = camera->ScreenSize();
  return screen.x < kViewMargin || screen.y < kViewMargin || screen.x > size.x - kViewMargin ||
         screen.y > size.y - kViewMargin;
}

void GuideTalkUI_UICtl::PanCameraTo(glm::vec2 to, std::function<void()> then) {
  // Control goes off before the tween starts, so that a drag does not pull the camera against it.
  if (GameMgr::HasInstance()) GameMgr::Instance().SetCameraControlEnabled(false);
  Camera* camera = Camera::Main();
  if (!camera) {
    // Without a camera there is nothing to wait for; `then` still runs, or the step would never
    // get its finger.
    then();
    return;
  }
  // The camera's own depth is kept: the glide changes only x and y.
  const float z = camera->node().LocalPosition().z;
  Tweens::LocalMove(camera->node(), glm::vec3(to, z), kPanSeconds)
      .SetTarget(this)
      .OnComplete(std::move(then));
}

void GuideTalkUI_UICtl::PanCamera(float x, std::function<void()> then) {
  Camera* camera = Camera::Main();
  PanCameraTo({x, camera ? camera->node().LocalPosition().y : 0.0f}, std::move(then));
}

void GuideTalkUI_UICtl::SetFingerImgPos(Node& obj, glm::vec2 offset, bool flipx, bool flipy, bool is_ui) {
  Node& f = *finger;
  f.SetActive(true);
  const glm::vec2 screen = WorldToScreen(obj, obj.WorldPosition());
  if (is_ui) {
    // On the target's own place (its pivot), then the offset from there.
    f.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    f.SetLocalPosition(ScreenToLocal(*f.parent(), screen));
    f.SetAnchoredPosition(f.AnchoredPosition() + offset);
  } else {
    // A map object's point of the screen, in canvas units from the lower left corner.
    f.SetAnchors({0, 0}, {0, 0});
    glm::vec2 canvas(kReferenceWidth, kReferenceHeight);
    if (Node* root = UIMgr::Instance().canvas.TryGet(); root && root->HasRect()) canvas = root->RectSize();
    const Camera* camera = Camera::Main();
    const glm::vec2 size = camera ? camera->ScreenSize() : canvas;
    // Turns pixels into canvas units: on a screen 2560 wide with a canvas 1280 wide, pixel 640
    // becomes 320.
    f.SetAnchoredPosition(screen * canvas / size + offset);
  }
  f.SetLocalScale(glm::vec3(flipx ? -1 : 1, flipy ? -1 : 1, 1));
  // A finger on a button in a corner (a close button, the way back) would hang past the screen's edge:
  // it is drawn that much further in, whole, its tip still on the button.
  const glm::vec4 drawn = RectIn(f, *f.parent());
  const glm::vec4 room = f.parent()->LocalRect();
  const glm::vec2 lo(room.x, room.y);
  const glm::vec2 hi(room.x + room.z, room.y + room.w);
  glm::vec2 in(0);
  for (int axis = 0; axis < 2; ++axis) {
    if (drawn[axis] < lo[axis]) {
      in[axis] = lo[axis] - drawn[axis];
    } else if (drawn[axis + 2] > hi[axis]) {
      // Negative, so it moves the finger back: one drawn 30 past the right edge gets -30.
      in[axis] = hi[axis] - drawn[axis + 2];
    }
  }
  if (in != glm::vec2(0)) f.SetAnchoredPosition(f.AnchoredPosition() + in);
}

void GuideTalkUI_UICtl::FingerRepeatAni(glm::vec3 orgion_pos, glm::vec3 target_pos) {
  // A second loop replaces the first, so that the action that ends it finds the one running.
  t.Kill();
  Node& f = *finger;
  // The start is set first, because the tween begins where the finger stands and each restart
  // returns there. The loop has no end of its own: kill_repeat, a new loop or OnDestroy stops it
  // through `t`.
  f.SetLocalPosition(orgion_pos);
  t = Tweens::LocalMove(f, target_pos, 1)
          .SetEase(Ease::kLinear)
          .SetLoops(-1, LoopType::kRestart)
          .SetTarget(&f);
}

Routine GuideTalkUI_UICtl::Knock() {
  Routine load =
      ResMgr::Instance().IE_LoadAssetBundleAsync(std::string(kKnockBundle), [] { LogInfo("加载完毕"); });
  co_await std::move(load);
  Ref<GuideTalkUI_UICtl> self(this);
  // Both outcomes of the load end here, so the step gets its finger with or without the knock.
  auto to_the_egg = [self] {
    GuideTalkUI_UICtl* talk = self.TryGet();
    if (!talk) return;
    GuideStepAction egg = GuideStepAction{GuideStepAction::Kind::kFinger, "SpriteRestUI.egg01"};
    if (!talk->TryAction(egg)) talk->waiting_ = [talk, egg] { return talk->TryAction(egg); };
  };
  // No knock from a bundle that did not load whole: the player is told, and the lesson goes on to the egg.
  if (ResMgr::Instance().TellIfUnusable(kKnockBundle)) {
    to_the_egg();
    co_return;
  }
  const Node* prefab = ResMgr::InstanceObjFromPrefab(kKnockPrefab);
  // A usable bundle that lacks the prefab is an error in the content and throws, unlike a failed
  // load, which the lesson survives.
  if (!prefab) throw MissingError("template", kKnockPrefab);
  Ref<Node> knock = Scene::Current().Instantiate(*prefab, &node(), prefab->name()).ref();
  TimerMgr::Instance().ScheduleOnce(
      [knock, to_the_egg] {
        // The knock hangs below this window and may be gone with it when the timer fires, so both
        // are looked up again through their Refs.
        if (Node* k = knock.TryGet()) Scene::Destroy(k);
        to_the_egg();
      },
      kKnockSeconds);
}

}  // namespace ss
