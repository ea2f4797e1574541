// The seven-day plan's rules: the state of an entry's cell and unlocking it.
#pragma once

#include <string>

namespace ss {

class DataMgr;

namespace day_seven {

enum class EntryState { kWaiting, kUnlockable, kUnlocked };
EntryState StateOf(const DataMgr& data, int index);
// Unlocks a due, locked entry: saves the plan and lowers its badge count. Anything else: nothing, false.
bool Unlock(DataMgr& data, int index);
// The overview's count: unlocked entries out of all the plan's entries ("3/8").
std::string OverviewText(const DataMgr& data);

}  // namespace day_seven
}  // namespace ss
