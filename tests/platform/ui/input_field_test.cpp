/*
 * Exercises one text field from focus to the end of an edit, with typed text fed through the
 * shared Input. What the field displays is caught by a text writer that files it under the node's
 * name, and finished edits are collected from on_end_edit. The writer is global and points into
 * the fixture, so it is installed and removed around each test.
 */
#include "platform/ui/input_field.h"

#include <map>

#include "platform/ui/image.h"
#include "platform/ui/text_writer.h"
#include "ui_fixture.h"

namespace ss {
namespace {

class InputFieldTest : public test::UiFixture {
 protected:
  // The base set-up comes first because the rectangles below are built on its canvas.
  void SetUp() override {
    UiFixture::SetUp();
    Node& box = Rect(*canvas, "name", {100, 100}, {300, 60});
    box.Add<Image>();
    field = box.Add<InputField>();
    field->text_label = &Rect(box, "Text", {0, 0}, {300, 60});
    field->placeholder = &Rect(box, "Placeholder", {0, 0}, {300, 60});
    SetTextWriter([this](Node& n, std::string_view text) { shown[n.name()] = std::string(text); });
    field->on_end_edit.Add([this](const std::string& text) { ended.push_back(text); });
    Rect(*canvas, "elsewhere", {500, 500}, {100, 100}).Add<Image>();
  }
  // The writer captures this fixture, so it is removed before the fixture goes away.
  void TearDown() override {
    SetTextWriter(nullptr);
    UiFixture::TearDown();
  }
  InputField* field = nullptr;
  std::map<std::string, std::string> shown;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldAndAPressElsewhereEndsTheEdit) {
  Input::Get().TypeText("无人");  // not focused yet
  Step();
  EXPECT_EQ(field->text(), "");
  Tap({150, 130});
  EXPECT_TRUE(field->focused());
  Input::Get().TypeText("星街");
  Input::Get().TypeText("小馆");
  // Removes one whole character and not one byte: four were typed, each three bytes long in UTF-8,
  // and three remain.
  Input::Get().Backspace();
  Step();
  EXPECT_EQ(field->text(), "星街小");
  EXPECT_EQ(shown["Text"], "星街小");
  EXPECT_FALSE(field->placeholder->active_self());
  Tap({550, 550});
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, std::vector<std::string>{"星街小"});
}

TEST_F(InputFieldTest, LimitCountsCharactersAndTypesFilter) {
  EXPECT_EQ(InputField::Filter("星街小馆欢迎你", InputField::ContentType::kStandard, 4), "星街小馆");
  // A limit of 0 means no limit. A minus sign counts only at the front, so the later one is
  // dropped along with the letter; in the next case the second decimal point goes the same way.
  EXPECT_EQ(InputField::Filter("-12a3-4", InputField::ContentType::kInteger, 0), "-1234");
  EXPECT_EQ(InputField::Filter("3.1.4x", InputField::ContentType::kDecimal, 0), "3.14");
  field->read_only = true;
  Tap({150, 130});
  EXPECT_FALSE(field->focused());
  field->read_only = false;
  field->content_type = InputField::ContentType::kInteger;
  field->character_limit = 3;
  Tap({150, 130});
  Input::Get().TypeText("12");
  // Only the 3 still fits: the limit of 3 applies to the text as a whole, not to each piece typed.
  Input::Get().TypeText("34");
  Input::Get().Submit();
  Step();
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(ended, std::vector<std::string>{"123"});
}

}  // namespace
}  // namespace ss
