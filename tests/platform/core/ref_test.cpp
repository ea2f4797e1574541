/*
 * Checks that handles notice when their object is marked dead or freed, then read as null and
 * throw when followed.
 */
#include "platform/core/ref.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

struct Thing : Object {
  void Kill() { MarkDead(); }
  int value = 3;
};

TEST(Ref, DeadHandlesReadAsNoneAndThrowWhenFollowed) {
  auto thing = std::make_unique<Thing>();
  Ref<Thing> a(thing.get());
  Ref<Thing> b = a;
  EXPECT_TRUE(a);
  EXPECT_EQ(a->value, 3);
  // Marked dead but not freed: the unique_ptr still owns it, so the handles must go by the mark.
  thing->Kill();
  EXPECT_FALSE(a);
  EXPECT_TRUE(a == nullptr);
  EXPECT_TRUE(a == b);
  EXPECT_THROW((void)a->value, DeadObjectError);
  EXPECT_EQ(a.TryGet(), nullptr);
}

TEST(Ref, OutlivesItsObject) {
  Ref<Thing> kept;
  {
    auto thing = std::make_unique<Thing>();
    // The object is freed at the end of this block, while the handle still refers to it.
    kept.Reset(thing.get());
  }
  EXPECT_FALSE(kept);
  Ref<Thing> copy = kept;  // copying a handle to a freed object is safe
  EXPECT_FALSE(copy);
}

TEST(Ref, EmptyHandleIsNone) {
  Ref<Thing> none;
  EXPECT_FALSE(none);
  EXPECT_THROW(none.Get(), DeadObjectError);
}

}  // namespace
}  // namespace ss
