// The wardrobe's rules without its screens: what each tab lists, what a tap on a piece or a suit puts on
// or takes off. They change only the outfit in memory; saving and the figure are the screens' part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;

namespace wardrobe {

inline constexpr std::string_view kCannotTakeOff = "该种类服装不可以脱下";
inline constexpr std::string_view kSaved = "保存成功";
// The slot kept on when a suit is put on.
inline constexpr int kKeptSlot = 13;
inline constexpr std::string_view kDefaultTop = "shangyi/0";
inline constexpr std::string_view kDefaultBottom = "xiayi/0";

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

// One skin drawn on the figure (`wear`) or cleared from it: the piece's own (by its id) or a default one
// (id 0).
struct SkinChange {
  int id = 0;
  std::string skin;
  bool wear = true;
};
// A tap on a piece cell: takes a worn piece off (refused for the slots that stay) or puts it on, taking
// off what it excludes. Answers the pieces that came off, for their cells' frames, and what the figure
// draws, in order: a top, a bottom or a one-piece taken off leaves the default top and bottom it covered;
// a one-piece put on over a top or a bottom clears both first; a top or a bottom put on over a one-piece
// brings back the default of the other half.
struct Tap {
  bool refused = false;
  bool put_on = false;
  std::vector<int> taken_off;
  std::vector<SkinChange> figure;
};
Tap TapPiece(DataMgr& data, int piece);
// A tap on a suit cell: takes off everything but slot 13 and puts on every owned piece of the suit (the
// cell ignores taps while it is marked worn).
void WearSuit(DataMgr& data, int piece);

}  // namespace wardrobe
}  // namespace ss
