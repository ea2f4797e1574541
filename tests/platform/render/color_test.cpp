#include "platform/render/color.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace ss {
namespace {

// A channel becomes the byte nearest to it times 255, halves rounding up; out of 0..1 (and NaN) it is held
// at the ends. Every colour of every quad is turned so, and a byte off is a visible change of colour.
TEST(Color, ChannelsRoundToTheNearestByteHalvesUp) {
  auto byte = [](float v) { return Color{v, v, v, v}.To32().r; };
  EXPECT_EQ(byte(0), 0);
  EXPECT_EQ(byte(1), 255);
  EXPECT_EQ(byte(0.5f), 128);  // 127.5
  EXPECT_EQ(byte(-0.25f), 0);
  EXPECT_EQ(byte(3), 255);
  EXPECT_EQ(byte(std::numeric_limits<float>::infinity()), 255);
  EXPECT_EQ(byte(-std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(byte(std::numeric_limits<float>::quiet_NaN()), 0);
  // Beside every half-way point, where a rounding shortcut in float would go wrong, and over the range.
  auto nearest = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int k = 0; k < 255; ++k) {
    const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
    for (float v : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)})
      EXPECT_EQ(byte(v), nearest(v)) << v;
  }
  for (int i = 0; i <= 100000; ++i) {
    const float v = static_cast<float>(i) / 100000.0f;
    ASSERT_EQ(byte(v), nearest(v)) << v;
  }
  const Color32 mixed = Color{0.2f, 0.4f, 0.6f, 0.8f}.To32();
  EXPECT_EQ(mixed, (Color32{51, 102, 153, 204}));
}

}  // namespace
}  // namespace ss
