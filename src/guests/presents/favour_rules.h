// Presents and favour without the screens: a gift raises a story guest's favour within its level (more for
// a liked gift, less for a disliked one), uncovers which gifts it likes, and is refused once the level is
// full. The home rooms take a guest in and let it go. Each change is saved at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ss {

class DataMgr;
struct GuestLevelData;
struct GuestsData;

enum class PresentTalkType : int { Normal = 0, Like = 1, UnLike = 2 };

inline constexpr int kLikedFavour = 10;
inline constexpr int kDislikedFavour = 1;
inline constexpr int kOtherFavour = 5;
inline constexpr int kFavourScaleTop = 300;
inline constexpr int kGuideGiftStage = 21;
inline constexpr int kGuideGiftStep = 2;
inline constexpr std::string_view kFavourFullText = "好感度已经足够高啦!";
inline constexpr std::string_view kFavourFullLaterText = "好感度已经足够高啦！等下次见面吧";

enum class GiftResult { kGuideWaits, kNoLevel, kFull, kGiven };

struct Gift {
  GiftResult result = GiftResult::kGuideWaits;
  PresentTalkType kind = PresentTalkType::Normal;
  std::string_view toast;  // the refusal's text
};

// Whether a gift tap counts now: always once the story-guest guide is done, else only at its gift step.
bool GiftAllowed(const DataMgr& data);

// Gives one gift `gift_id` to `guest`: spends it, raises the favour, sets the found flags and saves. The
// gift events are emitted only when a gift is spent.
Gift GiveGift(DataMgr& data, GuestsData& guest, int gift_id);

// The favour bar: its fill and its label ("150/200", or "好感度已满" at the top of the scale).
struct FavourBar {
  float fill = 0;
  std::string label;
};
FavourBar FavourBarOf(const GuestsData& guest);

// The full-favour toast's choice: a guest on its last level (no favour to fill) whose talk was heard.
bool LastLevelTalked(const GuestLevelData& level);

// The home rooms' time stamp: whole seconds from 1970-01-01 to the device's clock.
int64_t HomeStamp();

// Moves the guest into an empty home room, stamped now; false (nothing changes) when the room is taken or
// missing.
bool MoveIntoHome(DataMgr& data, GuestsData& guest, int room);
// Lets the room's resident go; false when the room has none.
bool LeaveHome(DataMgr& data, int room);

}  // namespace ss
