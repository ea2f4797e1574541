// The ice-cream stand's rules without a screen: when the composition is locked, where a topping may go,
// which bases and toppings are listed, unlocking a base, and paying the coins earned while away.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"

namespace ss {

class DataMgr;

namespace ice_stand {

inline constexpr int kBaseType = 1;
inline constexpr int kToppingType = 2;
inline constexpr int kUnlockPrice = 1000;
inline constexpr int kMaxMark = 900;  // from this many waiting coins the popup shows its "max" mark
inline constexpr std::string_view kBusy = "有冰淇凌正在制作中";
inline constexpr std::string_view kFull = "最多选择三个";
inline constexpr std::string_view kBaseFirst = "要先放上冰淇淋哦~";
inline constexpr std::string_view kNoBase = "还没有选择冰淇凌";
inline constexpr std::string_view kShortOfGold = "金币不足";

// The start of the newest ice cream, or none.
std::optional<DateTime> NewestStart(const DataMgr& data);
// Whether the composition is locked at `now`: an ice cream made less than 18 hours ago. Judged afresh at
// every test, so a stand left open past the mark opens up.
bool CompositionLocked(const DataMgr& data, DateTime now);
// A dragged topping stays on the cone.
glm::vec2 ClampTopping(glm::vec2 pos);
// Where a topping put on in `slot` (1 to 3) lies before it is dragged, with `scoops` (1 to 3) in the cup: on
// the top of a scoop, one to a scoop while there are enough, spread over the one scoop otherwise.
glm::vec2 ToppingStart(int slot, int scoops);
// The stand's tint by planet.
glm::vec4 PlanetTint(std::string_view main_map);
// Bases (type 1) or toppings (type 2) listed: those of the main map, and the unlocked ones of others.
std::vector<int> Listed(const DataMgr& data, int type, std::string_view main_map);
bool BaseLocked(const DataMgr& data, int key);
// Unlocks a locked base for 1000 gold and saves; an unlocked one is never charged. The refusal when the
// gold is short.
enum class Unlocked { kUnlocked, kShortOfGold, kOwned };
Unlocked UnlockBase(DataMgr& data, int key);
// "HH:MM:SS" of a whole number of seconds.
std::string Hms(int64_t seconds);

// Takes `need` portions from the head of the stock, batch by batch, as far as the stock goes.
void TakePortions(DataMgr& data, int need);
// Pays the waiting offline coins once: the gold, the portions they used, and the saves and keys cleared in
// the same step. Returns the coins paid, 0 when none waited.
int ClaimOffline(DataMgr& data);

}  // namespace ice_stand
}  // namespace ss
