#include "platform/ui/slider.h"

#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class SliderTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Node& bar = Rect(*canvas, "bar", {100, 100}, {200, 20});
    bar.Add<Image>();
    slider = bar.Add<Slider>();
    slider->fill = &Rect(bar, "fill", {0, 0}, {0, 0});
    slider->handle = &Rect(bar, "handle", {0, 0}, {20, 0});
    slider->on_value_changed.Add([this](float v) { told.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> told;
};

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  slider->SetRange(0, 10);
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->fill->rect().anchor_max.x, 0.25f);
  EXPECT_FLOAT_EQ(slider->fill->RectSize().x, 50);
  EXPECT_FLOAT_EQ(slider->handle->rect().anchor_min.x, 0.25f);
  slider->SetValue(12);  // clamped
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(10);  // no change, no call
  EXPECT_EQ(told, (std::vector<float>{2.5f, 10}));
}

// A filled picture as the fill keeps the whole span and shows the value's share, so that a little favour
// still reads as a bar and not as a squeezed knob.
TEST_F(SliderTest, AFilledPictureShowsTheValuesShareOverTheWholeSpan) {
  Image* picture = slider->fill->Add<Image>();
  picture->type = Image::Type::kFilled;
  slider->fill->SetAnchors({0, 0}, {1, 1});
  slider->SetValue(0.1f);
  EXPECT_FLOAT_EQ(picture->fill_amount(), 0.1f);
  EXPECT_EQ(picture->fill_method, Image::FillMethod::kHorizontal);
  EXPECT_FLOAT_EQ(slider->fill->RectSize().x, 200);
  slider->SetDirection(Slider::Direction::kRightToLeft);
  EXPECT_EQ(picture->fill_origin, 1);
}

TEST_F(SliderTest, PressAndDragSetTheValueInWholeNumbers) {
  slider->SetRange(0, 4);
  slider->SetWholeNumbers(true);
  Input::Get().TouchDown(0, {160, 110});  // 30% along
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Input::Get().TouchMove(0, {400, 110});  // past the end
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 4);
  Input::Get().TouchUp(0, {400, 110});
  Step();
  slider->SetDirection(Slider::Direction::kRightToLeft);
  EXPECT_FLOAT_EQ(slider->fill->rect().anchor_min.x, 0);
  Tap({250, 110});  // 75% from the left is 25% from the right
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
}  // namespace ss
