// The daily-task screen's rules without the screen: which day chests a tap opens, where the week button
// stands, and the week track's fixed payouts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;
class DailyTaskModel;
struct DailyTaskData;

namespace daily_task {

// The week bar is full at this score, though the track goes on to 700.
inline constexpr int kWeekBarFull = 550;
inline constexpr int kNoWeekIndex = -1;
inline constexpr std::string_view kTargetGap = "\u3000\u3000";
int WeekThreshold(int index);

// The chests a tap on the chest at `threshold` opens, lowest first: every reached, unclaimed chest at or
// below it that the day track holds.
std::vector<int> ChestsToOpen(const DailyTaskModel& model, int threshold);
// Opens one chest: marks it claimed (saved), lowers the task red dot and pays the track's reward text. A
// chest not reached, claimed or not in the track changes nothing and answers false.
bool OpenDayChest(DataMgr& data, int threshold);

// What the week button stands for: the lowest reached, unclaimed threshold (`claimable`), else the next
// target above the week score.
struct WeekButton {
  int index = kNoWeekIndex;
  bool claimable = false;
  bool all_claimed = false;
};
WeekButton WeekButtonState(const DailyTaskModel& model);
// Claims the week reward at `index` with its fixed payout (2000 gold, 10 tickets, 20 planet coins, 20
// pieces, 10 tickets), whatever the track's text shows. Not reached or claimed: nothing, false.
bool ClaimWeekReward(DataMgr& data, int index);

// A task row: today's count shown up to the target. `desc` is the description with its "%s" left as a gap of
// two ideographic spaces, where the number goes; `lead_in` is what stands before it.
struct TaskRow {
  std::string desc, lead_in;
  int done = 0;
  float fill = 0;
  bool finished = false;
};
TaskRow RowOf(const DailyTaskModel& model, const DailyTaskData& task);

}  // namespace daily_task
}  // namespace ss
