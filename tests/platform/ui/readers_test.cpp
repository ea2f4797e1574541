// The widgets' template readers, on a small screen that uses each of them.
#include <fmt/format.h>

#include "platform/animation/animation.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/linear_layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

namespace ss {
namespace {

// Attributes such as group, graphic, content, viewport and fill name other nodes by a path from
// the node that holds the element: ".." is the parent, "view/content" a grandchild. These links
// are the delicate part, because in a copy they must lead to the copy's own nodes.
constexpr std::string_view kScreen = R"(<template kind="ui">
  <node name="Shop" size="750,1334">
    <node name="tabs" size="600,100">
      <togglegroup allowoff="true"/>
      <node name="a" size="100,100"><image color="#ff000080"/><toggle on="true" group=".." graphic="mark"/>
        <node name="mark" size="10,10"/>
      </node>
      <node name="b" size="100,100"><image/><toggle group=".."/></node>
    </node>
    <node name="list" size="400,600">
      <image raycast="false"/><scroll content="view/content" viewport="view" elastic="false"/>
      <node name="view" size="400,600">
        <node name="content" size="400,0"><vlayout spacing="10" control="1,0" align="top center"/><fitter v="preferred"/></node>
      </node>
    </node>
    <node name="bar" size="200,20"><slider max="10" value="5" whole="true" fill="fill"/><node name="fill" size="0,0"/></node>
    <node name="grid" size="300,300"><grid cell="80,60" columns="3" spacing="5" padding="4" start="lowerright"/></node>
    <node name="ok" size="100,50"><image fill="radial" origin="2" amount="0.25" clockwise="false"/><button transition="tint"/></node>
    <node name="house"><collider polygon="0,0 1,0 0,1" trigger="true" offset="1,2"/><body kind="kinematic"/></node>
  </node>
</template>)";

class ReadersTest : public test::UiFixture {
 protected:
  // The readers have to be registered before a template is built. Physics supplies the collider
  // and body elements and animation the animator, so the widgets' own registration would not be
  // enough. This runs before each test, so the calls are repeated.
  void SetUp() override {
    UiFixture::SetUp();
    RegisterUi();
    RegisterPhysics();
    RegisterAnimation();
  }
  // Builds the prototype in the template store and returns a copy of it under the canvas. Tests
  // therefore see values and links after both reading and copying, not just what the reader set.
  Node& Build(std::string_view xml) {
    Node& prototype = BuildFromXml(store, xml, "UI/UIPrefab/Shop/ShopUI.xml");
    return scene.Instantiate(prototype, canvas);
  }
  // Holds the prototypes apart from the live scene, so running frames there does not play them.
  Scene store{Scene::Kind::kTemplates};
};

TEST_F(ReadersTest, AnAnimatorFillTrackFillsTheImage) {
  Node& bar = Build(R"(<template kind="ui">
  <node name="Bar" size="200,20">
    <animator state="Grow"><state name="Grow" length="1"><track path="fill" prop="fill" keys="0:0 1:1"/></state></animator>
    <node name="fill" size="200,20"><image fill="horizontal" amount="0"/></node>
  </node>
</template>)");
  Image& fill = *bar.At("fill").Get<Image>();
  // The track runs from 0 at 0 seconds to 1 at 1 second, so half a second in the amount should be
  // near a half.
  scene.Frame(0.5);
  EXPECT_NEAR(fill.fill_amount(), 0.5f, 0.05f);
  // Another second brings the total to 1.5, past the state's length of 1; the amount must rest at
  // its last key and not start over.
  for (int i = 0; i < 5; ++i) scene.Frame(0.2);
  EXPECT_FLOAT_EQ(fill.fill_amount(), 1);
}

TEST_F(ReadersTest, ScreenWithEveryWidgetBuildsAndCopiesWithItsLinks) {
  Node& shop = Build(kScreen);
  EXPECT_EQ(shop.name(), "Shop(Clone)");
  auto* group = shop.At("tabs").Get<ToggleGroup>();
  EXPECT_TRUE(group->allow_switch_off);
  auto* a = shop.At("tabs/a").Get<Toggle>();
  EXPECT_EQ(a->group(), group);  // the copy's group, not the prototype's
  EXPECT_EQ(a->graphic.TryGet(), &shop.At("tabs/a/mark"));
  EXPECT_TRUE(a->is_on());
  // Both toggles join, including "b", which is not on.
  EXPECT_EQ(group->toggles().size(), 2u);
  // The colour is written as red, green, blue, alpha in hex, so the final 80 is an alpha of 128
  // out of 255.
  EXPECT_EQ(shop.At("tabs/a").Get<Image>()->color, (Color{1, 0, 0, 128 / 255.0f}));

  auto* scroll = shop.At("list").Get<ScrollRect>();
  EXPECT_EQ(scroll->content.TryGet(), &shop.At("list/view/content"));
  EXPECT_EQ(scroll->viewport.TryGet(), &shop.At("list/view"));
  EXPECT_EQ(scroll->movement, ScrollRect::Movement::kClamped);
  // The element says nothing about direction, so this checks what the reader leaves when the
  // attribute is absent.
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_FALSE(shop.At("list").Get<Image>()->raycast_target);
  auto* column = shop.At("list/view/content").Get<VerticalLayout>();
  // The pair "1,0" is width first, then height.
  EXPECT_TRUE(column->control_width);
  EXPECT_FALSE(column->control_height);
  EXPECT_EQ(column->child_alignment, LayoutGroup::Alignment::kUpperCenter);
  EXPECT_EQ(shop.At("list/view/content").Get<ContentSizeFitter>()->vertical_fit,
            ContentSizeFitter::Fit::kPreferredSize);

  auto* slider = shop.At("bar").Get<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_TRUE(slider->whole_numbers());
  // The fill is sized by its anchor: a value of 5 out of 10 puts the right edge at half the bar.
  EXPECT_FLOAT_EQ(slider->fill->rect().anchor_max.x, 0.5f);

  auto* grid = shop.At("grid").Get<GridLayout>();
  EXPECT_EQ(grid->cell_size, glm::vec2(80, 60));
  // A single number in the template stands for both axes.
  EXPECT_EQ(grid->spacing, glm::vec2(5, 5));
  EXPECT_EQ(grid->padding.left, 4);
  EXPECT_EQ(grid->constraint, GridLayout::Constraint::kFixedColumns);
  EXPECT_EQ(grid->start_corner, GridLayout::Corner::kLowerRight);

  auto* fill = shop.At("ok").Get<Image>();
  // The one attribute fill="radial" sets both the image type and the fill method.
  EXPECT_EQ(fill->type, Image::Type::kFilled);
  EXPECT_EQ(fill->fill_method, Image::FillMethod::kRadial360);
  EXPECT_FALSE(fill->fill_clockwise);
  EXPECT_FLOAT_EQ(fill->fill_amount(), 0.25f);
  EXPECT_EQ(shop.At("ok").Get<Button>()->transition, Button::Transition::kTint);

  Node& house = shop.At("house");  // a rectangle like every node of a UI template, centred in the screen
  auto* collider = house.Get<Collider2D>();
  EXPECT_EQ(collider->shape(), Collider2D::Shape::kPolygon);
  EXPECT_TRUE(collider->is_trigger);
  EXPECT_EQ(collider->offset, glm::vec2(1, 2));
  glm::vec2 origin(house.WorldPosition());
  // The offset moves the triangle's right angle to (1, 2) from the node, so this point is (0.2,
  // 0.2) within it, and 0.2 + 0.2 is below 1.
  EXPECT_TRUE(collider->OverlapPoint(origin + glm::vec2(1.2f, 2.2f)));
  // Here the point is (0.8, 0.8) within the triangle's bounding box but beyond its slanted side,
  // since 0.8 + 0.8 exceeds 1. A plain box test would wrongly accept it.
  EXPECT_FALSE(collider->OverlapPoint(origin + glm::vec2(1.8f, 2.8f)));
  EXPECT_EQ(shop.At("house").Get<RigidBody2D>()->kind, RigidBody2D::Kind::kKinematic);
}

// Serves one picture.
struct OnePicture : AssetLookup {
  std::shared_ptr<Texture> texture =
      Texture::FromPixels("frame", 60, 40, std::vector<uint8_t>(60 * 40 * 4, 255));
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    // The template names the picture without an ending, so the reader must have added ".png" for
    // this path to match. Other paths get null.
    return path == "UI/UIRes/Common/frame.png" ? texture : nullptr;
  }
};

TEST_F(ReadersTest, ImagesFindTheirPictures) {
  OnePicture pictures;
  AssetLookup::Install(&pictures);
  Node& n = Build(R"(<template kind="ui"><node name="p" size="10,10">
      <image sprite="UI/UIRes/Common/frame" slice="12,8,12,8" native="true" preserve="true"/></node></template>)");
  // The installed lookup is a bare pointer to a local object, so it is taken out before that
  // object goes. The missing picture further down is thus read with no lookup in place.
  AssetLookup::Install(nullptr);
  auto* image = n.Get<Image>();
  ASSERT_TRUE(image->sprite);
  // Compares pointers: the sprite shares the texture that was served and does not hold a copy.
  EXPECT_EQ(image->sprite->texture, pictures.texture);
  EXPECT_EQ(image->sprite->border, glm::vec4(12, 8, 12, 8));
  // Giving a slice is enough to make the image sliced; the template does not name a type.
  EXPECT_EQ(image->type, Image::Type::kSliced);
  EXPECT_TRUE(image->preserve_aspect);
  // native="true" wins over the node's size of 10 x 10 and takes the texture's 60 x 40.
  EXPECT_EQ(n.RectSize(), glm::vec2(60, 40));
  EXPECT_THROW(
      BuildFromXml(store, R"(<template kind="ui"><node name="p"><image sprite="UI/none"/></node></template>)",
                   "missing.xml"),
      DataError);
}

TEST_F(ReadersTest, BadValuesNameTheirAttribute) {
  // Each pair holds a faulty element and a piece of text its error must contain, either the
  // attribute, the bad value or the rule it broke.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(<button transition="wobble"/>)", "transition"},
      {R"(<collider box="1,1" circle="2"/>)", "one of box"},
      {R"(<collider polygon="0,0 1,1"/>)", "three points"},
      {R"(<grid columns="2" rows="2"/>)", "columns or rows"},
      {R"(<toggle group="nowhere"/>)", "nowhere"},
      {R"(<hlayout align="sideways"/>)", "align"},
  };
  for (const auto& [element, expected] : cases) {
    // The wrapper around the element is valid, so the element itself is the only thing that can be
    // refused.
    std::string xml = fmt::format(R"(<template kind="ui"><node name="x">{}</node></template>)", element);
    try {
      BuildFromXml(store, xml, "bad.xml");
      // Reached only if nothing was thrown; without it a value that slipped through would pass
      // unnoticed.
      ADD_FAILURE() << element << " was accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      // The error must also name the template, so that a bad value can be traced to its source.
      EXPECT_NE(std::string(e.what()).find("bad.xml"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ss
