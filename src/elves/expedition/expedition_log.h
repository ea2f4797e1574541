// The expedition's log and its settlement, without a screen: the refresh that writes the records of the
// quarter hours that have ended, the finds' picks on this map, the sums the results screen shows, and the
// settlement that charges the party and grants the finds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "elves/expedition/expedition_rules.h"
#include "platform/core/date_time.h"
#include "state/util/dicts.h"

namespace ss {

class DataMgr;
class ElfDataModel;

namespace expedition {

// The start: the `time` of the first party elf that has one.
std::optional<DateTime> StartOf(const ElfDataModel& elves);
// The end of slot k (1 to 12), the key of both its records.
inline DateTime SlotEnd(DateTime start, int k) { return start.AddMinutes(kSlotMinutes * k); }

// The game's own draws: its random source, and picks among the rows of the current map (seeds of this map;
// eggs and favour items of this map or the one it belongs to).
Draws GameDraws(const DataMgr& data);

// Writes the records of every slot that ended since the last refresh and saves the log. `slots` is how many
// have ended; `new_event` whether this refresh drew a special event.
struct Refresh {
  int slots = 0;
  bool new_event = false;
  std::optional<DateTime> start;
};
Refresh RefreshLog(ElfDataModel& elves, DateTime now, const Draws& draws);

// What the results screen sums from the log: the normal finds, and the effects of the events looked at.
struct Haul {
  tsl::ordered_map<int, int> crops, eggs, favours;  // id -> count, in the order first found
  int pieces = 0;
  std::vector<float> factors;  // stamina cost factors, events first, then the "phy" elves
};
// The events' own items: a seed of level 3 (`top_seed`) or of another level, an egg, a favour item.
struct EventPicks {
  std::function<std::optional<int>(bool top_seed)> seed;
  std::function<std::optional<int>()> egg, favour;
};
EventPicks GameEventPicks(const DataMgr& data);
Haul SumLog(const ElfDataModel& elves, const EventPicks& picks);

// Charges every party elf the cost of the time away, returns them idle, empties the expedition and grants
// the haul. Returns the cost charged.
int Settle(DataMgr& data, const Haul& haul, DateTime now);
// Ends the lesson expedition of the guide: a full cost, nothing granted.
void SettleLesson(DataMgr& data);

}  // namespace expedition
}  // namespace ss
