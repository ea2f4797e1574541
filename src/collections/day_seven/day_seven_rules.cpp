#include "collections/day_seven/day_seven_rules.h"

#include <fmt/format.h>

#include "state/data_mgr.h"
#include "state/models/day_seven_model.h"

namespace ss::day_seven {

EntryState StateOf(const DataMgr& data, int index) {
  const DaySevenModel& model = *data.daySevenModel;
  if (index < 0 || index >= static_cast<int>(model.sevenData.size())) return EntryState::kWaiting;
  if (!model.sevenData[index]->isLocked) return EntryState::kUnlocked;
  return model.IsDue(index) ? EntryState::kUnlockable : EntryState::kWaiting;
}

bool Unlock(DataMgr& data, int index) {
  if (StateOf(data, index) != EntryState::kUnlockable) return false;
  DaySevenModel& model = *data.daySevenModel;
  --model.seven_redpt_num;
  model.sevenData[index]->isLocked = false;
  model.SaveDaySevenData();
  return true;
}

std::string OverviewText(const DataMgr& data) {
  int unlocked = 0;
  for (const auto& entry : data.daySevenModel->sevenData) unlocked += !entry->isLocked;
  return fmt::format("{}/7", unlocked);
}

}  // namespace ss::day_seven
