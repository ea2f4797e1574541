#include "platform/ui/image.h"

#include "platform/render/texture.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class ImageTest : public test::UiFixture {
 protected:
  Image& MakeImage(glm::vec2 size) {
    Node& n = scene.CreateNode("img", canvas);
    n.MakeRect();
    n.SetSizeDelta(size);  // centred pivot: the local rectangle is -w/2 .. w/2
    return *n.Add<Image>();
  }
  void Draw(Image& image) {
    list.Clear();
    DrawContext context{list};
    image.Draw(context);
  }
  float Area() const {
    float area = 0;
    const auto& v = list.vertices();
    const auto& i = list.indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
      glm::vec2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
      area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
  }
  // A plain 30 x 30 picture with 10-pixel borders on every side.
  static std::shared_ptr<Sprite> Framed() {
    auto sprite = Sprite::Whole(Texture::FromPixels("frame", 30, 30, std::vector<uint8_t>(30 * 30 * 4, 255)));
    sprite->border = {10, 10, 10, 10};
    return sprite;
  }
  DrawList list;
};

TEST_F(ImageTest, RadialFillCoversItsShareFromTheOrigin) {
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec2 sign;  // the quadrant all points lie in (0: either side)
  };
  const Case cases[] = {
      {2, true, 0, 0, {0, 0}},         {2, true, 0.25f, 2500, {1, 1}}, {0, false, 0.25f, 2500, {1, -1}},
      {3, true, 0.25f, 2500, {-1, 1}}, {2, true, 1, 10000, {0, 0}},    {2, true, 0.5f, 5000, {1, 0}},
  };
  for (const Case& c : cases) {
    Image& image = MakeImage({100, 100});
    image.type = Image::Type::kFilled;
    image.fill_method = Image::FillMethod::kRadial360;
    image.fill_origin = c.origin;
    image.fill_clockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    Draw(image);
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << " amount " << c.amount);
    EXPECT_NEAR(Area(), c.area, 0.5);
    for (const Vertex& v : list.vertices()) {
      EXPECT_GE(v.position.x * c.sign.x, -1e-3);  // a zero sign tests nothing
      EXPECT_GE(v.position.y * c.sign.y, -1e-3);
    }
    Scene::Destroy(&image.node());
  }
}

TEST_F(ImageTest, FillAmountIsClamped) {
  Image& image = MakeImage({100, 100});
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.fill_amount(), 1);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.fill_amount(), 0);
  image.type = Image::Type::kFilled;
  image.fill_method = Image::FillMethod::kHorizontal;
  image.fill_origin = 1;  // from the right
  image.SetFillAmount(0.3f);
  Draw(image);
  EXPECT_NEAR(Area(), 3000, 0.5);
  for (const Vertex& v : list.vertices()) EXPECT_GE(v.position.x, 50 - 30 - 1e-3);
}

TEST_F(ImageTest, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
  Image& image = MakeImage({200, 100});
  image.sprite = Framed();
  image.type = Image::Type::kSliced;
  Draw(image);
  ASSERT_EQ(list.vertices().size(), 16u);
  // The inner lower left corner: 10 pixels in from each edge, and a third into the picture.
  const Vertex& inner = list.vertices()[5];
  EXPECT_FLOAT_EQ(inner.position.x, -90);
  EXPECT_FLOAT_EQ(inner.position.y, -40);
  EXPECT_NEAR(inner.uv.x, 1.0 / 3, 1e-6);
  EXPECT_NEAR(inner.uv.y, 2.0 / 3, 1e-6);
  EXPECT_NEAR(Area(), 200 * 100, 0.5);

  image.node().SetSizeDelta({10, 10});
  Draw(image);
  EXPECT_FLOAT_EQ(list.vertices()[5].position.x, 0);  // half of each border
}

// A sliced bar filled to a tenth: its rounded start stays whole and it ends in a straight cut at its share,
// from either end. Stretched instead, a short fill squeezes both caps into a knob.
TEST_F(ImageTest, ASlicedBarKeepsItsStartWholeAndIsCutAtItsShare) {
  Image& image = MakeImage({200, 40});
  image.sprite = Framed();
  image.type = Image::Type::kFilled;
  image.fill_method = Image::FillMethod::kHorizontal;
  image.SetFillAmount(0.1f);
  for (int origin : {0, 1}) {
    image.fill_origin = origin;
    Draw(image);
    SCOPED_TRACE(origin);
    ASSERT_EQ(list.vertices().size(), 16u);
    EXPECT_NEAR(Area(), 20 * 40, 0.5);
    float sign = origin == 0 ? 1 : -1;
    const Vertex& cap = list.vertices()[origin == 0 ? 1 : 2];  // the start cap's inner edge
    EXPECT_FLOAT_EQ(cap.position.x, sign * -90);
    EXPECT_NEAR(cap.uv.x, origin == 0 ? 1.0 / 3 : 2.0 / 3, 1e-6);
    float far = origin == 0 ? list.vertices()[3].position.x : list.vertices()[0].position.x;
    EXPECT_FLOAT_EQ(far, sign * -80);
  }
}

TEST_F(ImageTest, AlphaHitFilterAndPreserveAspect) {
  // Left half clear, right half solid.
  std::vector<uint8_t> pixels(4 * 2 * 1, 255);
  pixels[3] = 0;
  Image& image = MakeImage({100, 100});
  image.sprite = Sprite::Whole(Texture::FromPixels("half", 2, 1, pixels));
  EXPECT_TRUE(image.HitTest({-25, 0}));  // without the filter, the whole rectangle
  image.alpha_hit_threshold = 0.5f;
  EXPECT_FALSE(image.HitTest({-25, 0}));
  EXPECT_TRUE(image.HitTest({25, 0}));

  image.preserve_aspect = true;  // a 2:1 picture in a square: 100 x 50
  Draw(image);
  EXPECT_NEAR(Area(), 5000, 0.5);
  image.SetNativeSize();
  EXPECT_EQ(image.node().RectSize(), glm::vec2(2, 1));
}

}  // namespace
}  // namespace ss
