#include "platform/render/draw_list.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace ss {
namespace {

// A quad of 10 by 10 pixels with its top left corner at `at`.
void QuadAt(DrawList& list, const Texture* texture, glm::vec2 at) {
  const glm::vec2 corners[4] = {at, at + glm::vec2(10, 0), at + glm::vec2(10, 10), at + glm::vec2(0, 10)};
  list.AddQuad(texture, corners, {0, 0, 1, 1}, {});
}

void Quad(DrawList& list, const Texture* texture) { QuadAt(list, texture, {0, 0}); }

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

// A batch joins an earlier one of its texture when what lies between does not overlap it; drawing that
// overlaps keeps its order, and so does a change of clip.
TEST(DrawList, RebatchingJoinsOnlyWhatNothingBetweenOverlaps) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  auto b = Texture::FromPixels("b", 1, 1, {255, 255, 255, 255});
  struct Case {
    const char* what;
    std::vector<std::pair<const Texture*, glm::vec2>> quads;
    std::vector<std::pair<const Texture*, int>> batches;  // texture and quads, in order
  };
  const Case cases[] = {
      {"apart", {{a.get(), {0, 0}}, {b.get(), {50, 0}}, {a.get(), {100, 0}}}, {{a.get(), 2}, {b.get(), 1}}},
      {"over what lies between",
       {{a.get(), {0, 0}}, {b.get(), {50, 0}}, {a.get(), {55, 5}}},
       {{a.get(), 1}, {b.get(), 1}, {a.get(), 1}}},
      {"touching edges",
       {{a.get(), {0, 0}}, {b.get(), {10, 0}}, {a.get(), {20, 0}}},
       {{a.get(), 1}, {b.get(), 1}, {a.get(), 1}}},
      {"past a batch spread around it",
       {{a.get(), {0, 0}}, {b.get(), {50, 0}}, {b.get(), {150, 0}}, {a.get(), {100, 0}}},
       {{a.get(), 2}, {b.get(), 2}}},
      {"into a batch spread around it",
       {{a.get(), {0, 0}}, {b.get(), {50, 0}}, {b.get(), {150, 0}}, {a.get(), {155, 5}}},
       {{a.get(), 1}, {b.get(), 2}, {a.get(), 1}}},
      {"back past two",
       {{a.get(), {0, 0}}, {b.get(), {50, 0}}, {nullptr, {80, 0}}, {a.get(), {100, 0}}, {b.get(), {120, 0}}},
       {{a.get(), 2}, {b.get(), 2}, {nullptr, 1}}},
      // Two buttons apart, each a ground, an icon over it, a plate over the icon and a text on the plate:
      // the second button's ground joins the first's, not its plate, so its icon reaches the first icon.
      {"to the earliest of its texture",
       {{a.get(), {0, 0}},
        {b.get(), {2, 2}},
        {a.get(), {4, 4}},
        {nullptr, {5, 5}},
        {a.get(), {100, 0}},
        {b.get(), {102, 2}},
        {a.get(), {104, 4}},
        {nullptr, {105, 5}}},
       {{a.get(), 2}, {b.get(), 2}, {a.get(), 2}, {nullptr, 2}}},
  };
  // Each case in a list of its own, then in one list used for every case in turn, twice over, as a frame's
  // list is: what the rebatching kept of one case must not leak into the next.
  DrawList reused;
  for (int pass = 0; pass < 3; ++pass) {
    for (const Case& c : cases) {
      DrawList fresh;
      DrawList& list = pass == 0 ? fresh : reused;
      list.Clear();
      for (const auto& [texture, at] : c.quads) QuadAt(list, texture, at);
      list.Rebatch();
      ASSERT_EQ(list.batches().size(), c.batches.size()) << c.what;
      for (size_t i = 0; i < c.batches.size(); ++i) {
        EXPECT_EQ(list.batches()[i].texture, c.batches[i].first) << c.what << " " << i;
        EXPECT_EQ(list.batches()[i].index_count, 6u * static_cast<uint32_t>(c.batches[i].second)) << c.what;
      }
      // Every quad is still there, once, and each batch indexes its own vertices.
      EXPECT_EQ(list.vertices().size(), 4 * c.quads.size()) << c.what;
      for (const DrawBatch& batch : list.batches()) {
        for (uint32_t k = 0; k < batch.index_count; ++k)
          EXPECT_LT(list.indices()[batch.first_index + k], batch.vertex_count);
      }
    }
  }
  // A batch of many pieces spread around what lies between passes it too (a row of guests past a chair),
  // unless one of its pieces touches it.
  for (const bool touching : {false, true}) {
    DrawList row;
    QuadAt(row, a.get(), {0, 0});
    QuadAt(row, b.get(), {50, 0});
    for (int k = 0; k < 22; ++k) {
      if (k != 2 && (k != 3 || touching)) QuadAt(row, a.get(), {20.0f * static_cast<float>(k), 0});
    }
    row.Rebatch();
    EXPECT_EQ(row.batches().size(), touching ? 3u : 2u);
    EXPECT_EQ(row.batches()[0].index_count, touching ? 6u : 6u * 21);
  }
  // The joined quad keeps its corners.
  DrawList list;
  QuadAt(list, a.get(), {0, 0});
  QuadAt(list, b.get(), {50, 0});
  QuadAt(list, a.get(), {100, 0});
  list.Rebatch();
  EXPECT_EQ(list.vertices()[4].position, glm::vec2(100, 0));
  // Clipped alike or not at all: a batch under another clip stays where it is.
  DrawList clipped;
  QuadAt(clipped, a.get(), {0, 0});
  clipped.PushClip({0, 0, 500, 500});
  QuadAt(clipped, b.get(), {50, 0});
  clipped.PopClip();
  clipped.PushClip({0, 0, 400, 400});
  QuadAt(clipped, a.get(), {100, 0});
  clipped.PopClip();
  clipped.Rebatch();
  EXPECT_EQ(clipped.batches().size(), 3u);
}

// Only what lies between a batch and the earliest batch it may join is held against it: a batch with none to
// join is not held against anything, and nothing at or before the one it joins is.
TEST(DrawList, RebatchingTestsOnlyWhatCouldKeepABatchFromJoining) {
  std::vector<std::shared_ptr<Texture>> own;
  for (int i = 0; i < 5; ++i) own.push_back(Texture::FromPixels("t", 1, 1, {255, 255, 255, 255}));
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  auto b = Texture::FromPixels("b", 1, 1, {255, 255, 255, 255});
  struct Case {
    const char* what;
    std::vector<std::pair<const Texture*, glm::vec2>> quads;
    size_t batches;
    size_t tested;
  };
  const Case cases[] = {
      {"a pile of pictures, each of its own",
       {{own[0].get(), {0, 0}},
        {own[1].get(), {2, 2}},
        {own[2].get(), {4, 4}},
        {own[3].get(), {6, 6}},
        {own[4].get(), {8, 8}}},
       5,
       0},
      {"over pictures drawn before the one it joins",
       {{own[0].get(), {100, 0}},
        {own[1].get(), {102, 2}},
        {a.get(), {0, 0}},
        {b.get(), {50, 0}},
        {a.get(), {100, 0}}},
       4,
       0},
      {"over what lies between", {{a.get(), {0, 0}}, {b.get(), {50, 0}}, {a.get(), {55, 5}}}, 3, 1},
  };
  for (const Case& c : cases) {
    DrawList list;
    for (const auto& [texture, at] : c.quads) QuadAt(list, texture, at);
    list.Rebatch();
    EXPECT_EQ(list.batches().size(), c.batches) << c.what;
    EXPECT_EQ(list.members_tested(), c.tested) << c.what;
  }
}

// A quad is two triangles turned to meet along the diagonal SDL's software renderer draws cleanly; AddQuad
// turns them as Add does for the same two triangles, whichever way the corners run.
TEST(DrawList, QuadsTurnTheirDiagonalAsTrianglesDo) {
  struct Case {
    const char* what;
    glm::vec2 corners[4];
  };
  const Case cases[] = {
      {"upright", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"mirrored in x", {{10, 0}, {0, 0}, {0, 10}, {10, 10}}},
      {"mirrored in y", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}},
      {"turned a quarter", {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"wide and flat", {{0, 0}, {300, 0}, {300, 2}, {0, 2}}},
      {"rotated", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}},
      {"nearly upright", {{0, 0}, {10, 0.005f}, {10, 10}, {0.005f, 10}}},
  };
  for (const Case& c : cases) {
    DrawList quad;
    quad.AddQuad(nullptr, c.corners, {0, 0, 1, 1}, {});
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = quad.vertices()[static_cast<size_t>(i)];
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    DrawList triangles;
    triangles.Add(nullptr, vertices, indices);
    EXPECT_EQ(quad.indices(), triangles.indices()) << c.what;
  }
  // Both ways of meeting occur among them.
  DrawList upright, mirrored;
  upright.AddQuad(nullptr, cases[0].corners, {0, 0, 1, 1}, {});
  mirrored.AddQuad(nullptr, cases[1].corners, {0, 0, 1, 1}, {});
  EXPECT_NE(upright.indices(), mirrored.indices());
}

TEST(DrawList, NestedClipsIntersectAndEmptyOnesDropWhatTheyHold) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  DrawList list;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 60, 100, 100});
  EXPECT_EQ(list.clip(), (ClipRect{50, 60, 50, 40}));
  QuadAt(list, a.get(), {55, 65});
  list.PushClip({200, 0, 10, 10});  // outside: nothing under it draws
  EXPECT_TRUE(list.clip().empty());
  QuadAt(list, a.get(), {200, 0});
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

// What lies wholly outside its clip draws no pixel, so it is left out of the list: the rows of a list
// scrolled away then neither make batches nor count towards the part of a page that is decoded and
// uploaded. What reaches into the clip by any amount stays, whole.
TEST(DrawList, PiecesWhollyOutsideTheirClipAreLeftOut) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  const ClipRect clip{100, 100, 50, 50};
  struct Case {
    glm::vec2 at;
    bool kept;
  } cases[] = {
      {{120, 120}, true}, {{95, 120}, true},   {{145, 145}, true},  {{90, 120}, false}, {{150, 120}, false},
      {{120, 90}, false}, {{120, 150}, false}, {{300, 300}, false}, {{91, 91}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quad at " << c.at.x << ", " << c.at.y);
    DrawList quads, triangles;
    quads.PushClip(clip);
    QuadAt(quads, a.get(), c.at);
    triangles.PushClip(clip);
    const Vertex tri[3] = {
        {c.at, {}, {}}, {c.at + glm::vec2(10, 0), {}, {}}, {c.at + glm::vec2(0, 10), {}, {}}};
    const uint32_t tri_index[3] = {0, 1, 2};
    triangles.Add(a.get(), tri, tri_index);
    EXPECT_EQ(quads.vertices().size(), c.kept ? 4u : 0u);
    EXPECT_EQ(triangles.vertices().size(), c.kept ? 3u : 0u);
    EXPECT_EQ(quads.batches().size(), c.kept ? 1u : 0u);
  }
  // Unclipped, nothing is left out, wherever it lies.
  DrawList free;
  QuadAt(free, a.get(), {-500, -500});
  EXPECT_EQ(free.vertices().size(), 4u);
}

// Nor does what has no area (a list's cell about to pop in from a scale of 0) or is wholly clear (a hit area
// drawn at alpha 0, which blending leaves as it was), clipped or not; a single corner with some alpha keeps
// the piece.
TEST(DrawList, PiecesOfNoAreaOrWhollyClearAreLeftOut) {
  auto a = Texture::FromPixels("a", 1, 1, {255, 255, 255, 255});
  const Color32 clear{255, 255, 255, 0}, faint{255, 255, 255, 1};
  struct Case {
    const char* what;
    glm::vec2 corners[4];
    Color32 color;
    bool kept;
  } cases[] = {
      {"a point", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, {}, false},
      {"a line across", {{0, 3}, {10, 3}, {10, 3}, {0, 3}}, {}, false},
      {"a line down", {{3, 0}, {3, 0}, {3, 10}, {3, 10}}, {}, false},
      {"clear", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, clear, false},
      {"faint", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, faint, true},
  };
  for (const Case& c : cases) {
    for (bool clipped : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (clipped ? ", clipped" : ""));
      DrawList list;
      if (clipped) list.PushClip({0, 0, 100, 100});
      list.AddQuad(a.get(), c.corners, {0, 0, 1, 1}, c.color);
      EXPECT_EQ(list.vertices().size(), c.kept ? 4u : 0u);
    }
  }
  // Triangles: clear only when every corner is.
  const Vertex mixed[3] = {{{0, 0}, clear, {}}, {{10, 0}, clear, {}}, {{0, 10}, faint, {}}};
  const Vertex none[3] = {{{0, 0}, clear, {}}, {{10, 0}, clear, {}}, {{0, 10}, clear, {}}};
  const uint32_t index[3] = {0, 1, 2};
  DrawList kept, dropped;
  kept.Add(a.get(), mixed, index);
  dropped.Add(a.get(), none, index);
  EXPECT_EQ(kept.vertices().size(), 3u);
  EXPECT_EQ(dropped.vertices().size(), 0u);
}

}  // namespace
}  // namespace ss
