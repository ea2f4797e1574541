// The wardrobe's rules without its screens: what each tab lists, what a tap on a piece or a suit puts on
// or takes off. They change only the outfit in memory; saving and the figure are the screens' part.
#pragma once

#include <string_view>
#include <vector>

namespace ss {

class DataMgr;

namespace wardrobe {

inline constexpr std::string_view kCannotTakeOff = "该种类服装不可以脱下";
inline constexpr std::string_view kSaved = "保存成功";
// The slot kept on when a suit is put on.
inline constexpr int kKeptSlot = 13;

// The four tabs: their label, sub-tab count and type letter (suits have none).
struct Tab {
  std::string_view label;
  int subtabs;
  char letter;
};
const Tab& TabAt(int tab);  // 1..4
// The slot types a sub-tab lists: sub-tab 1 all of its tab's, the others one each.
std::vector<int> SlotsOf(char letter, int subtab);

bool CanTakeOff(int slot);
// The pieces a sub-tab lists: level 3 first, then 2, then 1, each level in the owned order.
std::vector<int> ListPieces(const DataMgr& data, char letter, int subtab);
// The suits the suits tab lists, each by the piece whose turn completed it: a suit is listed once all
// its non-gift pieces are owned.
std::vector<int> ListSuits(const DataMgr& data);
// The owned pieces of the suit of `piece`, gift pieces included, in the owned order.
std::vector<int> SuitKeys(const DataMgr& data, int piece);
// The suit is worn when all its pieces are and exactly one other piece is worn beside them.
bool SuitWorn(const DataMgr& data, int piece);
bool IsWorn(const DataMgr& data, int piece);

// A tap on a piece cell: takes a worn piece off (refused for the slots that stay) or puts it on, taking
// off what it excludes. Answers the pieces that came off, for their cells' frames.
struct Tap {
  bool refused = false;
  bool put_on = false;
  std::vector<int> taken_off;
};
Tap TapPiece(DataMgr& data, int piece);
// A tap on a suit cell: takes off everything but slot 13 and puts on every owned piece of the suit (the
// cell ignores taps while it is marked worn).
void WearSuit(DataMgr& data, int piece);

}  // namespace wardrobe
}  // namespace ss
