/*
 * Checks that seeding makes the random numbers repeatable and that ranges keep to their bounds.
 * The generator is shared, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/clock.h"

namespace ss {
namespace {

TEST(Random, SameSeedSameNumbers) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(Random, IntegerRangesLeaveOutTheTop) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 7));
  // The upper bound 7 never comes; 2000 draws make missing one of the four values vanishingly
  // unlikely. An empty range gives its lower bound.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, FloatRangesStayInside) {
  Random::Seed(9);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 1.0f);
  }
}

}  // namespace
}  // namespace ss
