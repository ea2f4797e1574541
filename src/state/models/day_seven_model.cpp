/*
 * Takes the plan's entries and start time from the save, or builds and saves a fresh plan when
 * they cannot be loaded, then counts the entries that are due but still locked. Whether an entry
 * is due follows from its place in the list and the start time, so the order of the entries
 * matters.
 */
#include "state/models/day_seven_model.h"

#include "platform/core/clock.h"
#include "platform/save/save_store.h"
#include "state/models/goal_rules.h"

namespace ss {

namespace {
constexpr std::string_view kEntriesKey = "day_seven";
constexpr std::string_view kStartKey = "time";
}  // namespace

DaySevenModel::DaySevenModel(DataMgr&) { GetDaySevenData(); }

void DaySevenModel::GetDaySevenData() {
  auto& store = SaveStore::Current();
  bool loaded = false;
  if (store.FileExists(kSaveFile) && store.KeyExists(kSaveFile, kEntriesKey)) {
    // A damaged value falls back to a fresh plan rather than stopping the game.
    loaded = Guarded("seven-day plan", [&] {
      // Both values are read into locals before either member changes, so a failure on the second
      // cannot leave loaded entries beside an old start time.
      auto entries = store.Load<std::vector<std::shared_ptr<DaySevenData>>>(kSaveFile, kEntriesKey);
      auto start = store.Load<DateTime>(kSaveFile, kStartKey);
      std::erase(entries, nullptr);
      sevenData = std::move(entries);
      start_game_time = start;
    });
  }
  if (!loaded) {
    start_game_time = RenewalOf(WallClock::GetNow());
    sevenData.clear();
    for (int i = 0; i < kEntries; ++i)
      sevenData.push_back(std::make_shared<DaySevenData>(DaySevenData{i, true}));
    SaveDaySevenData();
  }
  seven_redpt_num = 0;
  for (size_t i = 0; i < sevenData.size(); ++i)
    if (sevenData[i]->isLocked && IsDue(static_cast<int>(i))) ++seven_redpt_num;
}

void DaySevenModel::SaveDaySevenData() {
  auto& store = SaveStore::Current();
  store.Save(kSaveFile, kEntriesKey, sevenData);
  store.Save(kSaveFile, kStartKey, start_game_time);
}

bool DaySevenModel::IsDue(int index) const {
  return PlanEntryDue(start_game_time, index, WallClock::GetNow());
}

}  // namespace ss
