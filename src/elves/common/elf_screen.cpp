/*
 * Reaches the elf, egg and lesson models through DataMgr on each call and measures the time since
 * a stamp, so the elf screens hold no copies that could go stale.
 */
#include "elves/common/elf_screen.h"

#include "platform/core/clock.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss::elf_screen {

ElfDataModel& Elves() { return *DataMgr::Instance().elfDataModel; }
ElfEggDataModel& Eggs() { return *DataMgr::Instance().elfEggDataModel; }

bool ExploreGuideDone() { return DataMgr::Instance().guideModel->guide_data.ex_guide; }
bool RestGuideDone() { return DataMgr::Instance().guideModel->guide_data.resthouse_guide; }

void SetButton(Node& node, bool on) {
  if (auto* button = node.Get<Button>()) button->interactable = on;
}

// The wall clock is used, so time spent outside the game counts too. A stamp later than now gives
// a negative result.
double SecondsSince(const std::string& time) {
  auto start = DateTime::Parse(time);
  return start ? (WallClock::GetNow() - *start).TotalSeconds() : 0;
}

double MinutesSince(const std::string& time) { return SecondsSince(time) / 60; }

}  // namespace ss::elf_screen
