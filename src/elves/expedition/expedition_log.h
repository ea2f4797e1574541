// The expedition's log without a screen: the refresh that writes the records of the quarter hours that have
// ended, the picks among this map's rows, and the end of an expedition that charges the party and brings it
// home. The results screen sums the log and grants the finds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elves/expedition/expedition_rules.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "platform/core/date_time.h"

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

// Every party elf pays `cost` (no lower bound) and comes home idle; the party, the bonuses and both record
// maps are emptied and saved, which deletes the expedition's save keys.
void EndExpedition(ElfDataModel& elves, float cost);

// The id of a row of table T that `keep` accepts, every such row equally likely; none when no row does.
template <typename T, typename Keep>
std::optional<int> PickRow(Keep keep) {
  std::vector<int> ids;
  for (const auto& row : GameConfigDB::GetConfigDatas<T>())
    if (keep(*row)) ids.push_back(row->Id);
  if (ids.empty()) return std::nullopt;
  return ids[static_cast<size_t>(Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace expedition
}  // namespace ss
