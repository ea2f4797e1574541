#include "platform/render/draw_list.h"

#include <algorithm>
#include <vector>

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
  // Each batch owns a run of vertices, and its indices count from the start of that run.
  EXPECT_EQ(list.batches()[3].first_vertex, 16u);
  EXPECT_EQ(list.batches()[3].vertex_count, 8u);
  EXPECT_EQ(list.indices()[30], 4u);
  EXPECT_EQ(list.vertices().size(), 24u);
}

// The backend hands each batch only its own run of vertices: every index must land inside that run, and the
// runs must cover the list without overlapping, for triangles added as lists as well as quads.
TEST(DrawList, EachBatchIndexesOnlyItsOwnVertices) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  auto b = Texture::FromPixels("b", 1, 1, {255, 255, 255, 255});
  const Vertex tri[3] = {{{0, 0}, {}, {}}, {{5, 0}, {}, {}}, {{0, 5}, {}, {}}};
  const uint32_t tri_index[3] = {0, 1, 2};
  DrawList list;
  Quad(list, a.get());
  list.Add(b.get(), tri, tri_index);
  Quad(list, b.get());
  Quad(list, nullptr);
  list.Add(a.get(), tri, tri_index);
  list.Add(a.get(), tri, tri_index);
  ASSERT_EQ(list.batches().size(), 4u);
  uint32_t next_vertex = 0;
  for (const DrawBatch& batch : list.batches()) {
    EXPECT_EQ(batch.first_vertex, next_vertex);
    next_vertex += batch.vertex_count;
    std::vector<bool> used(batch.vertex_count, false);
    for (uint32_t k = 0; k < batch.index_count; ++k) {
      const uint32_t index = list.indices()[batch.first_index + k];
      ASSERT_LT(index, batch.vertex_count);
      used[index] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
  }
  EXPECT_EQ(next_vertex, list.vertices().size());
  // The second batch's quad follows its triangle: its first corner is the batch's fourth vertex.
  EXPECT_EQ(list.indices()[list.batches()[1].first_index + 3], 3u);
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
