#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace ss {
namespace {

void Quad(DrawList& list, const Texture* texture) {
  const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  list.AddQuad(texture, corners, {0, 0, 1, 1}, {});
}

TEST(DrawList, ConsecutiveQuadsOfOneTextureAndClipShareABatch) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  auto b = Texture::FromPixels("b", 1, 1, {255, 255, 255, 255});
  DrawList list;
  Quad(list, a.get());
  Quad(list, a.get());
  Quad(list, b.get());
  Quad(list, a.get());
  list.PushClip({0, 0, 50, 50});
  Quad(list, a.get());  // same texture as before, but clipped: a new batch
  Quad(list, a.get());
  list.PopClip();
  ASSERT_EQ(list.batches().size(), 4u);
  EXPECT_EQ(list.batches()[0].index_count, 12u);
  EXPECT_EQ(list.batches()[1].texture, b.get());
  EXPECT_EQ(list.batches()[2].index_count, 6u);
  EXPECT_TRUE(list.batches()[3].clipped);
  EXPECT_EQ(list.batches()[3].first_index, 24u);
  EXPECT_EQ(list.batches()[3].index_count, 12u);
  // Indices point at the quad's own vertices.
  EXPECT_EQ(list.indices()[30], 20u);
  EXPECT_EQ(list.vertices().size(), 24u);
}

TEST(DrawList, NestedClipsIntersectAndEmptyOnesDropWhatTheyHold) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  DrawList list;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 60, 100, 100});
  EXPECT_EQ(list.clip(), (ClipRect{50, 60, 50, 40}));
  Quad(list, a.get());
  list.PushClip({200, 0, 10, 10});  // outside: nothing under it draws
  EXPECT_TRUE(list.clip().empty());
  Quad(list, a.get());
  list.PopClip();
  list.PopClip();
  EXPECT_EQ(list.clip(), (ClipRect{0, 0, 100, 100}));
  Quad(list, a.get());
  list.PopClip();
  EXPECT_FALSE(list.clipped());
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].clip, (ClipRect{50, 60, 50, 40}));
  EXPECT_EQ(list.batches()[1].clip, (ClipRect{0, 0, 100, 100}));
  EXPECT_EQ(list.vertices().size(), 8u);
}

}  // namespace
}  // namespace ss
