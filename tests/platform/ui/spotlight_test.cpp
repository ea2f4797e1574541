// What the guide's spotlight draws: the dimming is clear in its hole, fades in over its soft edge, keeps a
// rounded rectangle's corners round, and covers the rest in full.
#include <glm/geometric.hpp>

#include <optional>

#include "platform/ui/spotlight_mask.h"
#include "ui_fixture.h"

namespace ss {
namespace {

// The dimming's alpha (0..255) that the drawn triangles give a point, or none where no triangle lies.
std::optional<float> DrawnAlpha(const DrawList& list, glm::vec2 p) {
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    glm::vec2 ab = b.position - a.position, ac = c.position - a.position, ap = p - a.position;
    float det = ab.x * ac.y - ab.y * ac.x;
    if (std::abs(det) < 1e-6f) continue;
    float u = (ap.x * ac.y - ap.y * ac.x) / det, w = (ab.x * ap.y - ab.y * ap.x) / det;
    if (u < -1e-4f || w < -1e-4f || u + w > 1 + 1e-4f) continue;
    return (1 - u - w) * a.color.a + u * b.color.a + w * c.color.a;
  }
  return std::nullopt;
}

class SpotlightTest : public test::UiFixture {
 protected:
  SpotlightMask& Mask() {
    Node& node = Rect(*canvas, "guide", {0, 0}, {750, 1334});
    auto* mask = node.Add<SpotlightMask>();
    mask->color = Color{0, 0, 0, 1};
    mask->feather = 20;
    return *mask;
  }
  float AlphaAt(SpotlightMask& mask, glm::vec2 p) {
    DrawList list;
    DrawContext context{list};
    mask.Draw(context);
    return DrawnAlpha(list, p).value_or(0);
  }
};

// Each hole's alphas worked out by hand from its geometry; the drawing may round them a little.
TEST_F(SpotlightTest, TheDimmingIsClearInTheHoleFadesOverItsEdgeAndKeepsRoundCornersRound) {
  struct Case {
    const char* where;
    glm::vec2 at;
    float alpha;
  };
  SpotlightMask& mask = Mask();
  mask.SetRectHole({375, 600}, {300, 200}, 40);  // from (225, 500) to (525, 700), corners about (265, 540)...
  const Case rounded[] = {
      {"the middle", {375, 600}, 0},
      {"inside its left edge", {235, 600}, 0},
      {"half way through the fade above it", {375, 710}, 127.5f},
      {"just past the fade on its right", {545, 600}, 255},
      {"far off", {20, 20}, 255},
      {"the rectangle's sharp corner, 16.6 outside the round one", {225, 500}, 211},
      {"inside the sharp corner, 12.3 outside the round one", {228, 503}, 157},
  };
  for (const Case& c : rounded) EXPECT_NEAR(AlphaAt(mask, c.at), c.alpha, 10) << c.where;

  mask.SetCircleHole({375, 600}, 100);
  const Case circle[] = {
      {"inside, near its edge", {375 + 69, 600 + 69}, 0},
      {"half way through the fade", {375, 490}, 127.5f},
      {"past the fade", {375 - 125, 600}, 255},
  };
  for (const Case& c : circle) EXPECT_NEAR(AlphaAt(mask, c.at), c.alpha, 10) << c.where;

  mask.feather = 0;  // a hard edge
  EXPECT_NEAR(AlphaAt(mask, {375, 702}), 255, 1);
  EXPECT_NEAR(AlphaAt(mask, {375, 698}), 0, 1);
}

}  // namespace
}  // namespace ss
