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
  // Out of every entry the plan holds: with eight entries a count over 7 would read "8/7" once all are open.
  const auto& entries = data.daySevenModel->sevenData;
  int unlocked = 0;
  for (const auto& entry : entries) unlocked += !entry->isLocked;
  return fmt::format("{}/{}", unlocked, entries.size());
}

}  // namespace ss::day_seven
