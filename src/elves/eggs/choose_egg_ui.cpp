/*
 * Fills a row with the idle eggs of the current planet and sends the chosen one to hatch. The
 * choice lives in the egg model as `key` and `egg_index`: a cell writes them when it is switched
 * on, and the confirm button reads them. Opening the screen resets both before the cells are made,
 * because making the first cell already chooses it. While the rest-house lesson runs, the same
 * steps also move the guide's finger and hold the player to the first egg.
 */
#include "elves/eggs/choose_egg_ui.h"

#include "elves/common/elf_screen.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "elves/work_sheet/work_sheet_rules.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "state/data_mgr.h"
#include "state/item_names.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_egg_data.h"

namespace ss {
namespace {

constexpr std::string_view kGuideFirst = "请先完成新手教程";
constexpr float kFingerDelay = 0.4f;

using elf_screen::Eggs;
using elf_screen::RestGuideDone;
// Step 0 of the rest-house lesson, in which the player must pick an egg.
bool AtEggStep() { return !RestGuideDone() && guide::Index() == 0; }

}  // namespace

void ChooseEggUI_UICtl::OnCreate() {
  Popup::OnCreate();
  svegg = View("bg/svegg").ref();
  btnensure = View("bg/btnensure").ref();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  guide::Publish("ChooseEggUI.btnensure", *btnensure);
  // During this step the only way on is to confirm an egg, so the close button takes no taps.
  if (AtEggStep()) View("btnclose").Get<Button>()->interactable = false;
}

void ChooseEggUI_UICtl::OnStart() {
  Popup::OnStart();
  if (AtEggStep()) {
    Ref<ChooseEggUI_UICtl> self(this);
    // The finger waits for the pop-in to end. The screen may be gone or have no eggs by then, so
    // both are checked when the call fires.
    Invoke("PointFirst", kPopSeconds, [self] {
      ChooseEggUI_UICtl* chooser = self.TryGet();
      if (chooser && chooser->Content().child_count() > 0) guide::PointAt(*chooser->Content().child(0));
    });
  }
  View("bg/arrow_back").SetActive(true);
  View("bg/arrow_forward").SetActive(true);
  View("bg/NoneText").SetActive(false);
  Node& content = Content();
  while (content.child_count() > 0) Scene::Destroy(content.child(0));
  // Only an egg offered in this opening can be confirmed.
  Eggs().key = -1;
  // Both resets must stay ahead of InstanceEggItem, which chooses the first egg; placed after it
  // they would wipe that choice and OnEnsure would only close.
  Eggs().egg_index = -1;
  InstanceEggItem();
  int cells = static_cast<int>(content.child_count());
  View("bg/NoneText").SetActive(cells == 0);
  // With no egg the words alone say so: empty places would read as eggs still to come.
  View("bg/svegg/viewport/slots").SetActive(cells > 0);
  // Five cells fit without scrolling, so the arrows appear from the sixth on.
  View("bg/arrow_back").SetActive(cells > kCellsInSight);
  View("bg/arrow_forward").SetActive(cells > kCellsInSight);
}

Node& ChooseEggUI_UICtl::Content() const { return View("bg/svegg/viewport/content"); }

// Without the cell prefab no cell is made, and OnStart then shows the same words as for a player
// who has no eggs.
void ChooseEggUI_UICtl::InstanceEggItem() {
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) return;
  DataMgr& data = DataMgr::Instance();
  // The first three characters of the map id stand for the planet: on a map "10203" the eggs whose
  // `map_id` contains "102" are offered.
  std::string prefix = data.curMapId.substr(0, 3);
  Node& content = Content();
  bool first = true;
  for (const auto& [kind, eggs] : data.EggsInfo) {
    for (const auto& [slot, egg] : eggs) {
      // Eggs have no value that stands for every map: only this planet's are offered.
      if (egg->map_id.find(prefix) == std::string::npos || egg->state != 0) continue;
      Node& cell = content.scene().Instantiate(*cell_template, &content);
      // `first` falls only after an egg has passed the filter, so the chosen cell is the first one
      // shown, not the first one in EggsInfo.
      cell.Add<ChooseEggItem>()->Updated(egg, slot, first);
      first = false;
    }
  }
}

void ChooseEggUI_UICtl::OnEnsure() {
  if (done_ || closing()) return;
  ElfEggDataModel& eggs = Eggs();
  // With nothing chosen, confirming is the same as closing: no egg is touched and nothing is
  // saved.
  if (eggs.key == -1) return OnClose();
  // Set before any change, so a second tap cannot start the same egg again.
  done_ = true;
  // The model is told of the start while `key` and `egg_index` still name the chosen egg; they are
  // cleared only after the save.
  eggs.DocumentTime();
  if (auto* rest = static_cast<SpriteRestUI_UICtl*>(UIMgr::Instance().Find("SpriteRestUI")))
    rest->ResetEggsPanel();
  eggs.SaveEggsData();
  eggs.key = -1;
  eggs.egg_index = -1;
  // Read before the view is removed. From there on only locals and statics are used, since this
  // controller may go with its view.
  bool guiding = !RestGuideDone();
  UIMgr::Instance().RemoveUIView(kPath);
  if (guiding) guide::Advance();
}

void ChooseEggUI_UICtl::OnClose() { Close(); }

void ChooseEggItem::OnCreate() {
  UICtl::OnCreate();
  View("choose").SetActive(false);
  if (auto* toggle = node().Get<Toggle>()) {
    // The group sits on the row itself, the cell's parent, which makes the cells exclude one
    // another.
    if (node().parent()) toggle->SetGroup(node().parent()->Get<ToggleGroup>());
    AddToggleListener(toggle, [this](bool on) {
      // Only switching on is handled: the cell that goes off must not write to the model over the
      // one just chosen.
      if (on) OnToggleClick();
    });
  }
}

void ChooseEggItem::Updated(std::shared_ptr<ElfEggData> _data, int _index, bool is_first_one) {
  data = std::move(_data);
  egg_index = _index;
  UIMgr::Instance().SetImage(View("SpriteandeggRender").Get<Image>(), data->img_path);
  if (auto* name = View("txtname").Get<Label>()) name->SetText(EggName(*data));
  if (is_first_one) {
    // The toggle is set silently and the handler called by hand, so the choice is made exactly
    // once, whether or not the cell has a toggle.
    if (auto* toggle = node().Get<Toggle>()) toggle->SetIsOnWithoutNotify(true);
    OnToggleClick();
  }
}

void ChooseEggItem::OnToggleClick() {
  UICtl* chooser = UIMgr::Instance().Find("ChooseEggUI");
  // In the lesson only the first cell may be chosen. Another one warns and returns before the
  // model is written, so the first egg stays the one to be confirmed.
  if (!RestGuideDone() && node().SiblingIndex() != 0) {
    if (chooser) ResMgr::Instance().InstantiateWarning(&chooser->node(), kGuideFirst);
    return;
  }
  View("choose").SetActive(true);
  Eggs().egg_index = egg_index;
  Eggs().key = data->Id;
  if (!RestGuideDone() && chooser) {
    // This timer belongs to TimerMgr, not to the screen, and can fire after the chooser has
    // closed; hence the Ref, which is tested when it fires.
    Ref<Node> target = static_cast<ChooseEggUI_UICtl*>(chooser)->btnensure;
    TimerMgr::Instance().ScheduleOnce(
        [target] {
          if (Node* button = target.TryGet()) guide::PointAt(*button);
        },
        kFingerDelay);
  }
}

}  // namespace ss
