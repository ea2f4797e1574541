/*
 * Drives the fruit tree's popups from one question to the farm model, TreeOffer: 0 means still
 * growing, more means seeds to take. GrowFruitUI asks it on each tick and, once there is an offer,
 * removes itself and opens CanLeadFruitUI. That popup writes the offer on a label, and GetCrop
 * reads the label back when the player takes the seeds.
 */
#include "station/tree/special_fruit_ui.h"

#include <algorithm>
#include <cmath>

#include "framework/screens/ui_mgr.h"
#include "framework/text/time_text.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/farm_rules.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/crop_data.h"
#include "state/tables.h"
#include "state/util/texts.h"
#include "station/map/station_hooks.h"

namespace ss {

namespace {

// The repeating call is started and cancelled by this name, so both places must use the same one.
constexpr std::string_view kTick = "UpdateTime";
constexpr int64_t kGrowSeconds = 3 * 3600;

void OpenRule() {
  if (!UIMgr::Instance().ctls.count("SpecialFruitRuleUI"))
    UIMgr::Instance().ShowUIView(SpecialFruitRuleUI_UICtl::kPath);
}

// The growing and the harvest popup share one flag and one guide stage.
void GuideIfNew() {
  if (!DataMgr::Instance().guideModel->guide_data.specialfruit_guide)
    UIMgr::Instance().StartGudieForBegin(GrowFruitUI_UICtl::kGuideStage, 0.4f, 0);
}

}  // namespace

int64_t TreeSecondsLeft() {
  const DateTime clock = DataMgr::Instance().cropAndFruitModel->QYG_time;
  float elapsed = static_cast<float>((WallClock::GetNow() - clock).TotalSeconds());
  // 10.2 seconds elapsed count as 11, which leaves 10800 - 11 = 10789. UpdateTime asks only while
  // TreeOffer is 0.
  return kGrowSeconds - static_cast<int64_t>(std::ceil(elapsed));
}

void GrowFruitUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnrule", [] { OpenRule(); });
  AddButtonListener("btnclose", [this] { Close(); });
}

void GrowFruitUI_UICtl::OnStart() {
  Popup::OnStart();
  InvokeRepeating(std::string(kTick), 0, 1, [this] { UpdateTime(); });
  GuideIfNew();
}

void GrowFruitUI_UICtl::UpdateTime() {
  if (DataMgr::Instance().cropAndFruitModel->TreeOffer() == 0) {
    ViewGet<Label>("bg/timetxt").SetText(HmsText(TreeSecondsLeft()));
    return;
  }
  // Ripe while it was open: the countdown gives way to the harvest.
  CancelInvoke(kTick);
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView(kPath);
  if (!ui.ctls.count("CanLeadFruitUI")) ui.ShowUIView(CanLeadFruitUI_UICtl::kPath);
}

void CanLeadFruitUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnrule", [] { OpenRule(); });
  AddButtonListener("bg/btnget", [this] { GetCrop(); });
  AddButtonListener("btnclose", [this] { Close(); });
}

void CanLeadFruitUI_UICtl::OnStart() {
  Popup::OnStart();
  int offer = DataMgr::Instance().cropAndFruitModel->TreeOffer();
  // GetCrop parses this label later, so it must hold the bare number.
  if (offer > 0)
    ViewGet<Label>("bg/txt").SetText(std::to_string(offer));
  else
    LogError("奇异果数量或时间出错");
  if (auto seed = FindConfigRow<CropData>(CropAndFruitModel::kSpecialSeed))
    ViewGet<Label>("bg/seedname").SetText(seed->seed_name);
  GuideIfNew();
}

void CanLeadFruitUI_UICtl::GetCrop() {
  if (closing()) return;
  // What the label says is what the tree gives: a popup left open past the sixth hour still gives the six it
  // shows (and the clock keeps what lies beyond the third hour). A tree not ripe gives nothing.
  int offer = DataMgr::Instance().cropAndFruitModel->TreeOffer();
  // A label without a number gives 0, and then nothing is taken.
  int shown = ParseIntOr(ViewGet<Label>("bg/txt").text(), 0);
  if (offer > 0 && shown > 0) {
    // The smaller number wins either way: 12 shown with 6 on offer also takes 6.
    DataMgr::Instance().cropAndFruitModel->TakeTreeSeeds(std::min(shown, offer));
    StationHooks::Get().tree_harvested();
  }
  // Closes even when nothing was given; the closing() test above turns away a second press.
  Close();
}

void SpecialFruitRuleUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
}

}  // namespace ss
