// The fishing spot's rules: the size of the fish that bites, the score of one tap in the timing game, the
// catch for a size and a total score, and which fish it is.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace ss {

class DataMgr;

enum FishSize : int { kNoFish = 0, kSmallFish = 1, kMediumFish = 2, kLargeFish = 3 };

// The size for a roll of 1..10: 1-4 small, 5-8 medium, 9-10 large.
int BiteSizeFor(int roll);
int RollBiteSize();

// The timing game: one tap a size step, the float crossing the track at `move_speed` = size x 200.
inline constexpr float kFloatSpeedPerSize = 200;
inline constexpr float kFloatLeg = 598;  // the float's run from one end of its track to the other
// A tap scores by how far the float (its mark 18.3 above its middle) is from the bar.
inline constexpr float kFloatMarkOffset = 18.3f;
inline constexpr float kPerfectReach = 54;
inline constexpr float kGoodReach = 138;
inline constexpr int kPerfectScore = 20;
inline constexpr int kGoodScore = 10;
inline constexpr int kMissScore = -10;
int TapScore(float float_y, float bar_y);

// Where panel 1..3 puts its bar for a draw of x in -230..229, on the float's diagonal track.
glm::vec2 BarPosition(int panel, int x);

// Fish caught (0, 1 or 2) for a size and a total score, drawing the chance where the table has one.
int CatchCount(int size, int score);

// A random fish of `size` living on the current planet's main map; none when the table has none.
std::optional<int> DrawFish(const DataMgr& data, int size);

}  // namespace ss
