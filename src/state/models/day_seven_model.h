// The seven-day plan: one entry a day from the first start unlocks one of the menu map's eight buildings.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/constant.h"
#include "state/records/day_seven_data.h"

namespace ss {

class DataMgr;

class DaySevenModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kDaySeven;
  static constexpr int kEntries = 8;

  explicit DaySevenModel(DataMgr& data);

  // Loads the entries, or makes them at the first start, and recounts the red dot.
  void GetDaySevenData();
  void SaveDaySevenData();

  // The entry at `index` is due: `index` days have passed since the start.
  bool IsDue(int index) const;

  // The eight entries in day order. A reload makes new records; holders of old ones keep valid objects.
  std::vector<std::shared_ptr<DaySevenData>> sevenData;
  // 04:00 of the first start's day.
  DateTime start_game_time;
  // Due entries still locked, as last counted; the plan screen lowers it at each unlock.
  int seven_redpt_num = 0;
};

}  // namespace ss
