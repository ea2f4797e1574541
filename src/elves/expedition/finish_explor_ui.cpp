#include "elves/expedition/finish_explor_ui.h"

#include <fmt/format.h>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/crop_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"

namespace ss {
namespace {

constexpr float kPopSeconds = 0.4f, kSmall = 0.4f;
constexpr float kItemSide = 60;
constexpr float kLeaveDelay = 0.2f, kLessonAdvance = 0.4f, kLessonFinger = 0.8f;
constexpr std::string_view kGuideFirst = "请先完成新手教程";
constexpr std::string_view kLessonEggs[] = {"UI/UIRes/_Sprites/Sprite/honggugu",
                                            "UI/UIRes/_Sprites/Sprite/langugu",
                                            "UI/UIRes/_Sprites/Sprite/lvgugu"};

bool GuideDone() { return DataMgr::Instance().guideModel->guide_data.ex_guide; }
void SetButton(Node& node, bool on) {
  if (auto* button = node.Get<Button>()) button->interactable = on;
}
template <typename T, typename Field>
std::string PictureOf(int id, Field field) {
  try {
    return GameConfigDB::GetConfigData<T>(std::to_string(id)).get()->*field;
  } catch (const std::exception&) {
    LogWarning("a find the tables lack: {}", id);
    return {};
  }
}

}  // namespace

void FinishExplorUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  if (auto* graphic = View("bg/btnensure/ani").Get<PuppetGraphic>()) ani = Ref<PuppetGraphic>(graphic);
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("btnclose", [this] { OnClose(); });
}

void FinishExplorUI_UICtl::OnStart() {
  View("bg/imgname").SetActive(false);
  View("bg/btnensure/ani").SetActive(false);
  for (std::string_view row :
       {"bg/content01/viewport/content", "bg/content02", "bg/content03/viewport/content"}) {
    Node& parent = View(row);
    while (parent.child_count() > 0) Scene::Destroy(parent.child(0));
  }
  node().SetLocalScale(kSmall);
  // The guide's step that points here waits for this screen by itself.
  Tweens::Scale(node(), 1.0f, kPopSeconds).SetEase(Ease::kOutBack);
  if (GuideDone())
    InitFinishExplorUI();
  else
    Lesson();
}

void FinishExplorUI_UICtl::AddCell(Node& parent, const std::string& picture, int count) {
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) return;
  Node& cell = parent.scene().Instantiate(*cell_template, &parent);
  cell.Add<GetItem_View>();
  UIMgr::Instance().SetImage(cell.At("img").Get<Image>(), picture, true, kItemSide);
  if (count > 0) cell.At("imgnum/txt").Get<Label>()->SetText(std::to_string(count));
}

void FinishExplorUI_UICtl::InitFinishExplorUI() {
  DataMgr& data = DataMgr::Instance();
  haul = expedition::SumLog(*data.elfDataModel, expedition::GameEventPicks(data));
  for (const auto& [id, count] : haul.crops)
    AddCell(View("bg/content01/viewport/content"), PictureOf<CropData>(id, &CropData::seed_pic), count);
  for (const auto& [id, count] : haul.eggs)
    AddCell(View("bg/content02"), PictureOf<ElfEggData>(id, &ElfEggData::img_path), count);
  for (const auto& [id, count] : haul.favours)
    AddCell(View("bg/content03/viewport/content"), PictureOf<FavItemsData>(id, &FavItemsData::img_path),
            count);
  View("bg/row01/none").SetActive(haul.crops.empty());
  View("bg/row02/none").SetActive(haul.eggs.empty());
  View("bg/row03/none").SetActive(haul.favours.empty());
  LogInfo("pieces:{}", haul.pieces);
  View("bg/img04").SetActive(haul.pieces >= 1);
  ViewGet<Label>("bg/img04/txt").SetText(haul.pieces >= 2 ? fmt::format("X{}", haul.pieces) : std::string());
}

void FinishExplorUI_UICtl::Lesson() {
  View("bg/img04").SetActive(false);
  SetButton(View("bg/btnensure"), false);
  expedition::SettleLesson(DataMgr::Instance());
  for (std::string_view egg : kLessonEggs) AddCell(View("bg/content02"), std::string(egg), 0);
  View("bg/row01/none").SetActive(true);
  View("bg/row02/none").SetActive(false);
  View("bg/row03/none").SetActive(true);
  haul = {};
  TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, kLessonAdvance);
}

void FinishExplorUI_UICtl::SaveExData() {
  expedition::Settle(DataMgr::Instance(), haul, WallClock::GetNow());
}

void FinishExplorUI_UICtl::OnEnsure() {
  if (confirmed_ || closing_) return;
  confirmed_ = true;
  const bool lesson = !GuideDone();
  if (!lesson) SaveExData();
  SoundMgr::Instance().PlaySound("Audio/stamp3.mp3", false);
  EventMgr::Instance().Emit(std::string(EventName(DailyTaskEvent::EFF_JOB)), 1);
  Node& ensure = View("bg/btnensure");
  if (auto* image = ensure.Get<Image>()) image->SetEnabled(false);
  SetButton(ensure, false);
  SetButton(View("btnclose"), false);
  if (lesson) guide::CloseFinger();
  PuppetGraphic* stamp = ani.TryGet();
  if (!stamp) return Leave();
  stamp->node().SetActive(true);
  Ref<FinishExplorUI_UICtl> self(this);
  stamp->puppet().Play(0, "JLtanxian", false, [self] {
    if (FinishExplorUI_UICtl* screen = self.TryGet()) screen->Leave();
  });
}

void FinishExplorUI_UICtl::Leave() {
  View("bg/imgname").SetActive(true);
  Node& ensure = View("bg/btnensure");
  if (auto* image = ensure.Get<Image>()) image->SetEnabled(true);
  View("bg/btnensure/ani").SetActive(false);
  const bool lesson = !GuideDone();
  TimerMgr::Instance().ScheduleOnce(
      [] {
        UIMgr& ui = UIMgr::Instance();
        ui.RemoveUIView(kPath);
        if (ui.Find("SpecialExplorerThingUI")) ui.RemoveUIView("SpritesExploring/SpecialExplorerThingUI");
        if (!ui.Find("SpritesExplorerUI")) ui.ShowUIView("SpritesExploring/SpritesExplorerUI");
      },
      kLeaveDelay);
  if (lesson) {
    TimerMgr::Instance().ScheduleOnce(
        [] {
          UICtl* setup = UIMgr::Instance().Find("SpritesExplorerUI");
          if (!setup) return;
          Node& close = setup->View("btnclose");
          SetButton(close, true);
          guide::PointAt(close);
        },
        kLessonFinger);
  }
}

void FinishExplorUI_UICtl::OnClose() {
  if (confirmed_ || closing_) return;
  if (!GuideDone()) return ResMgr::Instance().InstantiateWarning(&node(), kGuideFirst);
  closing_ = true;
  SetButton(View("btnclose"), false);
  Tweens::Scale(node(), kSmall, kPopSeconds).SetEase(Ease::kInBack).OnComplete([] {
    UIMgr::Instance().RemoveUIView(kPath);
  });
}

void GetItem_View::OnCreate() { UICtl::OnCreate(); }

}  // namespace ss
