/*
 * Plays the guide's animated interludes and its cooking help page, then gives control back to the
 * guide. The opening story and the arrivals load a bundle, build figures from its prefabs and move
 * on as each animation, timer or tween completes. The help page only pops in and out around its
 * buttons. Callbacks hold a Ref to their page and stop when it is gone, since they can fire after
 * its removal. Each OnClose leads to a guide call followed by the removal of the view, and a
 * bundle that can't be used takes that same way out.
 */
#include "flow/guide/cut_ins.h"

#include <fmt/format.h>

#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace ss {
namespace {

constexpr std::string_view kPlay = "daiji";
constexpr std::string_view kChoosing = "xuanzezhong";
// Played as it stands on panel 12; panels 13 and 14 play it with the choice's number appended.
constexpr std::string_view kChosen = "dianji";

// Passes null through, so callers can hand over the result of a Ref that has expired. The pointer
// is good only while the node lives.
Puppet* FigureIn(Node* node) {
  if (!node) return nullptr;
  auto* graphic = node->GetInChildren<PuppetGraphic>(true);
  return graphic ? &graphic->puppet() : nullptr;
}

Node& Make(std::string_view path, Node& under) {
  const Node* prefab = ResMgr::InstanceObjFromPrefab(path);
  if (!prefab) throw MissingError("template", path);
  return Scene::Current().Instantiate(*prefab, &under, prefab->name());
}

auto LoadedLog() {
  return [] { LogInfo("加载完毕"); };
}

}  // namespace

// ---- The opening story.

void StartGameGuideAniUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  anigroup = View("anigroup").ref();
  AddButtonListener("btn01", [this] { OnClickBtn01(); });
  AddButtonListener("btn02", [this] { OnClickBtn02(); });
  AddButtonListener("btn03", [this] { OnClickBtn03(); });
  // The answers stay hidden through loading and the whole story, until the animation of panel 13
  // ends.
  SetButtons(false);
  StartRoutine(LoadBundle());
}

void StartGameGuideAniUI_UICtl::SetButtons(bool interactable) {
  // The answers are shown only while they can be chosen.
  for (std::string_view path : {"btn01", "btn02", "btn03"}) {
    View(path).SetActive(interactable);
    if (auto* button = View(path).Get<Button>()) button->interactable = interactable;
  }
}

Routine StartGameGuideAniUI_UICtl::LoadBundle() {
  Routine load = ResMgr::Instance().IE_LoadAssetBundleAsync(std::string(kBundle), LoadedLog());
  co_await std::move(load);
  // The story is not played from a bundle that did not load whole: the player is told, and the lessons go
  // on as after it.
  if (ResMgr::Instance().TellIfUnusable(kBundle)) {
    OnClose();
    co_return;
  }
  // Names count from 1 but ani_list counts from 0, so ani1 is Panel(0). The first three panels
  // stay visible for PlayAni(1), which plays indexes 0, 1 and 2; the rest wait for ShowPanel.
  for (int n = 1; n <= kPanels; ++n) {
    Node& panel = Make(fmt::format("{}ani{}", kPanelFolder, n), *anigroup);
    panel.SetName(fmt::format("ani{}", n));
    ani_list.push_back(panel.ref());
    if (n >= 4) panel.SetActive(false);
  }
  PlayAni(1);
}

// An index outside the list or a destroyed panel gives null, which callers take as nothing to
// play.
Puppet* StartGameGuideAniUI_UICtl::Panel(int index) const {
  if (index < 0 || index >= static_cast<int>(ani_list.size())) return nullptr;
  return FigureIn(ani_list[index].TryGet());
}

void StartGameGuideAniUI_UICtl::ShowPanel(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(ani_list.size())) return;
  if (Node* panel = ani_list[index].TryGet()) panel->SetActive(shown);
}

// Plays panels in threes, with index as the middle one. PlayAni(1) starts 0, 1 and 2; when 2 ends,
// all three are hidden, 3, 4 and 5 are shown and PlayAni(4) follows. Only the third panel carries
// the completion, so it alone sets the pace.
void StartGameGuideAniUI_UICtl::PlayAni(int index) {
  Ref<StartGameGuideAniUI_UICtl> self(this);
  if (index < kChoicePanel) {
    for (int i : {index, index - 1}) {
      if (Puppet* p = Panel(i)) p->Play(0, kPlay, false);
    }
    if (Puppet* last = Panel(index + 1)) {
      last->Play(0, kPlay, false, [self, index] {
        StartGameGuideAniUI_UICtl* story = self.TryGet();
        if (!story) return;
        for (int i : {index - 1, index, index + 1}) story->ShowPanel(i, false);
        story->ShowPanel(index + 2, true);
        story->ShowPanel(index + 3, true);
        // After index 10 only panels 12 and 13 appear. Panel 14 belongs to the answer and is held
        // back until OnClickBtn shows it.
        if (index != 10) story->ShowPanel(index + 4, true);
        story->PlayAni(index + 3);
      });
    }
  } else if (index == kChoicePanel) {
    if (Puppet* p = Panel(12)) p->Play(0, kPlay, false);
    if (Puppet* p = Panel(13)) {
      p->Play(0, kPlay, false, [self] {
        if (StartGameGuideAniUI_UICtl* story = self.TryGet()) {
          story->SetButtons(true);
          story->PlayChooseAni();
        }
      });
    }
  }
}

void StartGameGuideAniUI_UICtl::PlayChooseAni() {
  // Uses track 0, the same track on which OnClickBtn later plays the answer, so the answer
  // replaces this animation.
  if (Puppet* p = Panel(13)) p->Play(0, kChoosing, true);
}

void StartGameGuideAniUI_UICtl::OnClickBtn(int choice) {
  // Hiding the buttons first means one answer only: a second tap would start another ColorAni.
  // Choice 2 then plays "dianji2" on panels 13 and 14.
  SetButtons(false);
  ShowPanel(14, true);
  if (Puppet* p = Panel(12)) p->Play(0, kChosen, false);
  std::string answer = fmt::format("{}{}", kChosen, choice);
  for (int i : {13, 14}) {
    if (Puppet* p = Panel(i)) p->Play(0, answer, false);
  }
  ColorAni();
}

// Ends the story in a chain: a wait of kChoiceToFade, a tween of kFadeSeconds, the removal of the
// panels, a wait of kFadeRest, then the background's fade to clear and OnClose. Every link looks
// the page up again through the Ref.
void StartGameGuideAniUI_UICtl::ColorAni() {
  Ref<StartGameGuideAniUI_UICtl> self(this);
  TimerMgr::Instance().ScheduleOnce(
      [self] {
        StartGameGuideAniUI_UICtl* story = self.TryGet();
        if (!story) return;
        Node& bg = story->View("bg");
        // The copy's name matters: the later step finds it again by "mask" to hide it.
        Node& mask = Scene::Current().Instantiate(bg, &story->node(), "mask");
        Image* shade = mask.Get<Image>();
        if (!shade) throw MissingError("image on", mask.Path());
        shade->SetEnabled(false);
        shade->color = Color{0, 0, 0, 0};
        Tweens::GraphicColor(*shade, Color{1, 1, 1, 1}, kFadeSeconds).OnComplete([self] {
          StartGameGuideAniUI_UICtl* s = self.TryGet();
          if (!s) return;
          for (int i : {12, 13, 14}) s->ShowPanel(i, false);
          for (int i = static_cast<int>(s->ani_list.size()) - 1; i >= 0; --i) {
            if (Node* panel = s->ani_list[i].TryGet()) Scene::Destroy(panel);
          }
          // With the list empty, Panel and ShowPanel do nothing for any index.
          s->ani_list.clear();
          TimerMgr::Instance().ScheduleOnce(
              [self] {
                StartGameGuideAniUI_UICtl* st = self.TryGet();
                if (!st) return;
                if (Node* m = st->node().FindChild("mask")) m->SetActive(false);
                Image* back = st->View("bg").Get<Image>();
                if (!back) throw MissingError("image on", "bg");
                Tweens::GraphicColor(*back, Color{0, 0, 0, 0}, kFadeOutSeconds).OnComplete([self] {
                  if (StartGameGuideAniUI_UICtl* done = self.TryGet()) done->OnClose();
                });
              },
              kFadeRest);
        });
      },
      kChoiceToFade);
}

// Reached after the last fade and also when the bundle is unusable, so the guide goes on from the
// same stage and step either way.
void StartGameGuideAniUI_UICtl::OnClose() {
  UIMgr& ui = UIMgr::Instance();
  guide::Start(kHandOverStage, 0, kHandOverStep);
  ui.RemoveUIView(kPath);
}

// ---- The maps' arrivals.

void ArrivalGuideAni::OnCreate() {
  UICtl::OnCreate();
  StartRoutine(LoadBundle());
}

// The steps are the same for every arrival; what differs comes from bundle(), figure(), stage(),
// delay() and path().
Routine ArrivalGuideAni::LoadBundle() {
  Routine load = ResMgr::Instance().IE_LoadAssetBundleAsync(std::string(bundle()), LoadedLog());
  co_await std::move(load);
  if (ResMgr::Instance().TellIfUnusable(bundle())) {
    OnClose();
    co_return;
  }
  ani01 = Make(figure(), node()).ref();
  PlayAni();
}

void ArrivalGuideAni::PlayAni() {
  Puppet* figure_puppet = FigureIn(ani01.TryGet());
  // A missing figure throws here, unlike in the story: its completion is what closes the page, so
  // without it the page would stay open.
  if (!figure_puppet) throw MissingError("figure in", figure());
  Ref<ArrivalGuideAni> self(this);
  figure_puppet->Play(0, kPlay, false, [self] {
    ArrivalGuideAni* arrival = self.TryGet();
    if (!arrival) return;
    if (Puppet* p = FigureIn(arrival->ani01.TryGet())) p->PlayEmpty(0, 0);
    if (Node* shown = arrival->ani01.TryGet()) {
      shown->SetActive(false);
      Scene::Destroy(shown);
    }
    // The page is closed from a timer, a tenth of a second later, and not from inside the
    // completion of the figure's own animation.
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          if (ArrivalGuideAni* a = self.TryGet()) a->OnClose();
        },
        0.1f);
  });
}

void ArrivalGuideAni::OnClose() {
  // The stage, the delay and the path are read from this object, so the removal comes last.
  guide::Start(stage(), delay(), 0);
  UIMgr::Instance().RemoveUIView(path());
}

// ---- The cooking help page.

void CookGuideUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnClose(); });
  // The frame's close button does what a player expects of it: the same.
  if (view.contains("bg/btnclose")) AddButtonListener("bg/btnclose", [this] { OnClose(); });
}

void CookGuideUI_UICtl::OnEnable() {
  constexpr float kFrom = 0.4f, kSeconds = 0.4f;
  node().SetLocalScale(kFrom);
  Ref<CookGuideUI_UICtl> self(this);
  // The page grows from 0.4 to full size, overshooting a little before it settles. The finger
  // points at the button only afterwards, when the button has stopped moving.
  Tweens::Pop(node(), 1, kSeconds).SetEase(Ease::kOutBack).SetTarget(this).OnComplete([self] {
    CookGuideUI_UICtl* page = self.TryGet();
    if (!page) return;
    if (Node* ok = page->node().Find("bg/btnensure")) guide::PointAt(*ok);
  });
}

void CookGuideUI_UICtl::OnClose() {
  // Both buttons lead here and the page stays up for the 0.4 seconds of shrinking. Without the
  // flag a second tap would advance the guide twice.
  if (closing_) return;
  closing_ = true;
  guide::CloseFinger();
  constexpr float kTo = 0.5f, kSeconds = 0.4f;
  Ref<CookGuideUI_UICtl> self(this);
  Tweens::Pop(node(), kTo, kSeconds).SetEase(Ease::kInBack).SetTarget(this).OnComplete([self] {
    if (!self.TryGet()) return;
    // The guide moves on only once the page has shrunk; if the page is gone before that, this step
    // is skipped.
    guide::Advance();
    UIMgr::Instance().RemoveUIView(kPath);
  });
}

}  // namespace ss
