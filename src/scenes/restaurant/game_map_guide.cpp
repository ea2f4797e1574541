// The beginner guide's steps that the restaurant map takes up each time its house is built: the
// building cut-in, the first expedition, the first dishes, the recipe lesson, the rest house and the second
// planet's cut-in.
#include "flow/guide/guide.h"
#include "framework/screens/ui_mgr.h"
#include "scenes/kit/open_screen.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/map_data_model.h"
#include "state/records/elf_data.h"

namespace ss {
namespace {

constexpr float kExplorerReady = 100;

void Open(std::string_view path) { OpenScreen(path); }

void GuideTalk() { Open("Talk/GuideTalkUI"); }

}  // namespace

void restaurant::StartExpeditionLesson(Node* hud) {
  GuideTalk();
  HudExit(hud);
  Open("SpritesExploring/SpritesExplorerUI");
}

void restaurant::StartCookingLesson(Node* hud) {
  GuideTalk();
  GuideForBeginnerModel& guide = *DataMgr::Instance().guideModel;
  guide.stage = 3;
  guide.index = 0;
  HudExit(hud);
  Open("CookingUI/CookingUI");
  Open("CookingUI/CookEntryUI");
}

bool restaurant::FarmStarted(const DataMgr& data) {
  auto it = data.FarmInfo.find("1001");
  if (it == data.FarmInfo.end()) return false;
  const auto& fields = it->second;
  for (size_t i = 0; i < fields.size() && i < 2; ++i) {
    if (fields[i] && fields[i]->crop_index != -1) return true;
  }
  return false;
}

restaurant::DueLesson restaurant::TakeUpLesson(DataMgr& data) {
  GuideForBeginnerModel& guide = *data.guideModel;
  GuideForBeginnerData& flags = guide.guide_data;
  auto earned = [&](bool& flag) {
    flag = true;
    guide.SaveGuideForBeginnerData();
  };
  while (true) {
    if (!flags.build_guide) return DueLesson::kBuilding;
    if (!flags.ex_guide) {
      auto kind = data.SpritesInfo.find(1);
      bool ready = kind != data.SpritesInfo.end() && !kind->second.empty() &&
                   kind->second.front()->physical == kExplorerReady;
      if (ready) return DueLesson::kExpedition;
      if (data.elfDataModel->work_dic.empty()) return DueLesson::kExpeditionResume;
      earned(flags.ex_guide);
    } else if (!flags.cook_guide) {
      if (data.CuisineInfo.empty()) return DueLesson::kCooking;
      earned(flags.cook_guide);
    } else if (!flags.cake_guide) {
      // The kitchen's close points the finger at the menu button, a step that is not saved: a start after a
      // quit before the button was tapped passes it on to the recipe lesson, which opens the recipe book
      // itself, so the step is done.
      earned(flags.cake_guide);
    } else if (!flags.recipe_guide) {
      if (data.mapDataModel->max_case_level == 1) return DueLesson::kRecipe;
      earned(flags.recipe_guide);
    } else {
      return DueLesson::kNone;
    }
  }
}

void restaurant::OpenDueLesson(DataMgr& data, Node* hud, const std::function<void()>& resume_expedition) {
  switch (TakeUpLesson(data)) {
    case DueLesson::kBuilding:
      Open("GuideForBeginner/YDXGGuideAniUI");
      break;
    case DueLesson::kExpedition:
      StartExpeditionLesson(hud);
      break;
    case DueLesson::kExpeditionResume:
      resume_expedition();
      break;
    case DueLesson::kCooking:
      StartCookingLesson(hud);
      break;
    case DueLesson::kRecipe:
      UIMgr::Instance().StartGudieForBegin(6, 0, 0);
      break;
    case DueLesson::kNone:
      break;
  }
}

void GameMapSceneCtl::ContinueGuideForBeginning() {
  DataMgr& data = DataMgr::Instance();
  GuideForBeginnerModel& guide = *data.guideModel;
  GuideForBeginnerData& flags = guide.guide_data;
  restaurant::OpenDueLesson(data, main_ui.TryGet(), [] {
    // The talk resumes at the work sheet's button.
    guide::ResumeLessonExpedition();
  });
  bool farm = !flags.farm_guide && restaurant::FarmStarted(data);
  if ((flags.farm_guide || farm) && !flags.resthouse_guide) {
    if (!data.EggsInfo.empty()) {
      UIMgr::Instance().StartGudieForBegin(10, 0, 0);
    } else {
      flags.resthouse_guide = true;
      guide.SaveGuideForBeginnerData();
    }
    if (farm) {
      flags.farm_guide = true;
      guide.SaveGuideForBeginnerData();
    }
  }
  if (flags.first_period_guide && data.curMapId == "2001" && !flags.shanhaijing_guide) {
    Open("GuideForBeginner/SHJGuideAniUI");
  }
}

}  // namespace ss
