// Paths with a `*` for any child: the street's figures share names, and what a script looks for is the one
// that shows a mark.
#include "node_path.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/text/label.h"

namespace ss::drive {
namespace {

// A path, the node it reaches (nullptr: none) and the child its last `*` stood for.
struct Case {
  const char* path;
  Node* node;
  Node* star;
};

void ExpectFound(const Scene& scene, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    PathMatch found = FindPath(scene, c.path);
    EXPECT_EQ(found.node, c.node) << c.path;
    EXPECT_EQ(found.star, c.star) << c.path;
  }
}

class NodePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    street = &scene.CreateNode("Street");
    // Three walkers, two of one name; only the second of that name shows its mark.
    for (const char* name : {"Walker_A", "Walker_B", "Walker_A"}) {
      Node& walker = scene.CreateNode(name, street);
      walkers.push_back(&walker);
      scene.CreateNode("mark", &walker).SetActive(false);
    }
    walkers[2]->Find("mark")->SetActive(true);
    scene.CreateNode("Street");  // a second root of the same name is never reached
  }
  Scene scene;
  Node* street = nullptr;
  std::vector<Node*> walkers;
};

TEST_F(NodePathTest, AStarStandsForTheFirstChildWhoseRestIsShown) {
  Node* shown_mark = walkers[2]->Find("mark");
  ExpectFound(scene, {
                         // A plain path takes the first child of each name, shown or not.
                         {"Street/Walker_A/mark", walkers[0]->Find("mark"), walkers[0]->Find("mark")},
                         {"Street/Walker_A", walkers[0], walkers[0]},
                         // The star: the walker whose mark is shown, and the star names that walker.
                         {"Street/*/mark", shown_mark, walkers[2]},
                         {"*/*/mark", shown_mark, walkers[2]},
                         {"Street/*", walkers[0], walkers[0]},
                         {"Street/*/hat", nullptr, nullptr},
                         {"Lane/*/mark", nullptr, nullptr},
                         // NAME#K: the K-th child of that name.
                         {"Street/Walker_A#2/mark", shown_mark, shown_mark},
                         {"Street/Walker_A#1", walkers[0], walkers[0]},
                         {"Street/Walker_B#1", walkers[1], walkers[1]},
                         {"Street/Walker_A#3", nullptr, nullptr},
                         {"Street/Walker_A#0", nullptr, nullptr},
                     });
  // Of the shown ones, the first that fits what the script asks (a walker where the street is).
  EXPECT_EQ(FindPath(scene, "Street/*", [&](Node& n) { return &n != walkers[0]; }).node, walkers[1]);
  EXPECT_EQ(FindPath(scene, "Street/*/mark", [&](Node& n) { return &n == shown_mark; }).star, walkers[2]);
  // None shown: the first reached, for a failure that can say it is hidden.
  shown_mark->SetActive(false);
  EXPECT_EQ(FindPath(scene, "Street/*/mark").node, walkers[0]->Find("mark"));
  // Below a node in hand.
  EXPECT_EQ(FindPathBelow(*walkers[2], "mark").node, shown_mark);
  EXPECT_EQ(FindPathBelow(*street, "*/mark").star, walkers[0]);
}

// NAME[TEXT]: the cell whose shown label holds the text (the store's cell that sells a seed, wherever the
// draw put it), not the first of its name.
TEST(NodePath, AStepWithATextTakesTheChildWhoseShownLabelHoldsIt) {
  Scene scene;
  Node& content = scene.CreateNode("content");
  std::vector<Node*> cells;
  for (const char* name : {"蜂蜜罐", "云朵莓嫩芽种子", "云朵莓饱满种子", "棉花桃嫩芽种子"}) {
    Node& cell = scene.CreateNode("Cell", &content);
    scene.CreateNode("bg", &cell);
    scene.CreateNode("name", &cell).Add<Label>()->SetText(name);
    cells.push_back(&cell);
  }
  cells[1]->Find("name")->SetActive(false);  // a label not shown says nothing
  ExpectFound(scene, {
                         {"content/Cell[种子]/bg", cells[2]->Find("bg"), cells[2]->Find("bg")},
                         {"content/Cell[棉花桃]", cells[3], cells[3]},
                         {"content/*[种子]", cells[2], cells[2]},
                         {"content/*[蜂蜜罐]/bg", cells[0]->Find("bg"), cells[0]},
                         {"content/Cell[金穗]", nullptr, nullptr},
                         {"content/Other[种子]", nullptr, nullptr},
                     });
}

}  // namespace
}  // namespace ss::drive
