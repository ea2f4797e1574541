// The rules pages that stand frame on frame over a popup as large as it: their words fill the face and read
// well there, at the size of the game's body text or larger, each inside its own box, with the face's
// pictures and words reaching from under the ribbon well down towards the bottom edge, not huddled at the top
// of a blank page.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/support/entered_game.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/text/text_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_system.h"
#include "support/boxes.h"

namespace ss {
namespace {

// The game's body text; a rules page reads at that size or larger.
constexpr float kBodyText = 28;
// The share of the face, under the ribbon and above the bottom rim, that its words and pictures span.
constexpr float kFilled = 0.7f;
// The ribbon's band across the top of a frame, and the rim at its foot.
constexpr float kRibbonBand = 100, kRim = 40;
// A line that opens with a rule's number: "1. " or "2、".
const std::regex kNumberedLine("(^|\n)[0-9]+ *[.、．]");

// A page: its template, the frame that holds its rules (a panel of a larger screen may start hidden), and
// the share of its face that the template fills (none where the screen adds rows of its own under them).
struct Page {
  const char* tmpl;
  const char* frame;
  float filled = kFilled;
};

// The laid text of a label as a box in `space`: from its first line's top to its last line's foot.
glm::vec4 TextBox(const Node& space, Label& label) {
  const TextLayout& laid = label.Layout();
  glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
  for (const PlacedGlyph& g : laid.glyphs) {
    const glm::vec3 lo =
        space.InverseTransformPoint(label.node().TransformPoint({g.pen.x, g.pen.y - 0.25f * g.size, 0}));
    const glm::vec3 hi = space.InverseTransformPoint(
        label.node().TransformPoint({g.pen.x + g.advance, g.pen.y + 0.85f * g.size, 0}));
    box = {std::min(box.x, lo.x), std::min(box.y, lo.y), std::max(box.z, hi.x), std::max(box.w, hi.y)};
  }
  return box;
}

// What the face shows, short of the ribbon and the close button: every picture and every laid text.
void FaceContent(const Node& frame, const Node& node, std::vector<glm::vec4>& boxes,
                 std::vector<Label*>& labels) {
  for (const auto& child : node.children()) {
    if (!child->ActiveInHierarchy() || !child->HasRect() || child->name() == "title" ||
        child->name() == "btnclose")
      continue;
    if (auto* label = child->Get<Label>(); label && !label->text().empty()) {
      labels.push_back(label);
      if (!label->Layout().glyphs.empty()) boxes.push_back(TextBox(frame, *label));
    } else if (const auto* image = child->Get<Image>(); image && image->enabled()) {
      boxes.push_back(test::BoxIn(frame, *child));
    }
    FaceContent(frame, *child, boxes, labels);
  }
}

class RulesPagesTest : public test::EnteredGameFixture {};

TEST_F(RulesPagesTest, TheWordsOfARulesPageFillItsFaceAtTheSizeOfTheBodyText) {
  const Page pages[] = {
      {"UI/UIPrefab/DaySeven/DaySevenUI.prefab", "rulebg"},
      {"UI/UIPrefab/Shop/IconExchange/IconRuleUI.prefab", "bg"},
      {"UI/UIPrefab/ChangeRecipeMenu/ShipuRuleUI.prefab", "bg"},
      {"UI/UIPrefab/FirstOrderInterface/SpecialFruit/SpecialFruitRuleUI.prefab", "bg"},
      {"UI/UIPrefab/FreeAnimals/FreeAnimalsRuleUI.prefab", "bg", 0},
      {"UI/UIPrefab/SpritesRest/SpriteRestRuleUI.prefab", "bg"},
  };
  Node& canvas = *game->scene().Find("Canvas");
  for (const Page& page : pages) {
    SCOPED_TRACE(page.tmpl);
    auto prefab = AssetLookup::Get<TemplateAsset>(page.tmpl);
    ASSERT_TRUE(prefab) << page.tmpl << " is not in the bundles";
    Node& copy = game->scene().Instantiate(prefab->prototype(), &canvas, prefab->prototype().name());
    Node* frame = copy.Find(page.frame);
    ASSERT_TRUE(frame);
    frame->SetActive(true);
    LayoutSystem::Get().Run();

    std::vector<glm::vec4> boxes;
    std::vector<Label*> labels;
    FaceContent(*frame, *frame, boxes, labels);
    ASSERT_FALSE(labels.empty());
    for (Label* label : labels) {
      const TextLayout& laid = label->Layout();
      const glm::vec2 room = label->node().RectSize();
      EXPECT_GE(laid.size, kBodyText) << label->node().Path() << " reads at " << laid.size;
      EXPECT_LE(laid.extent.y, room.y + 0.5f) << label->node().Path() << " runs out of its box";
      EXPECT_LE(laid.extent.x, room.x + 0.5f) << label->node().Path() << " runs out of its box";
      // Each rule stands on a card of its own beside its picture, not as a numbered line of one long text.
      EXPECT_FALSE(std::regex_search(label->text(), kNumberedLine))
          << label->node().Path() << " numbers its rules: " << label->text();
    }
    const glm::vec4 whole = test::BoxIn(*frame, *frame);
    const float face_top = whole.w - kRibbonBand, face_foot = whole.y + kRim;
    float top = -1e9f, foot = 1e9f;
    for (const glm::vec4& b : boxes) {
      EXPECT_GE(b.y, face_foot - 0.5f) << "something reaches into the frame's rim";
      top = std::max(top, b.w);
      foot = std::min(foot, b.y);
    }
    const float filled = (top - foot) / (face_top - face_foot);
    EXPECT_GE(filled, page.filled) << fmt::format(
        "its words and pictures span {:.0f} of the face's {:.0f} points", top - foot, face_top - face_foot);
    Scene::Destroy(&copy);
    game->scene().EndFrame();
  }
}

}  // namespace
}  // namespace ss
