/*
 * Checks the static helpers and switches in Constant: save paths, furniture layers, the waypoint
 * walk and the flag that silences UtilPub::log. PlayerTiRoot and isOnline are static and outlive a
 * test.
 */
#include "state/constant.h"

#include <gtest/gtest.h>

#include "framework/util/util_pub.h"
#include "legacy/support/log_capture.h"
#include "platform/save/save_store.h"
#include "state/support/state_fixture.h"

namespace ss {
namespace {

class ConstantTest : public test::StateFixture {};

TEST_F(ConstantTest, SaveFileNamesLieInTheDataFolder) {
  EXPECT_EQ(Constant::GetSaveFileName(Constant::SaveFileKey::FurnitureSaveFile),
            folder.path() + "/FurnitureSaveFile" + std::string(SaveStore::kExtension));
  EXPECT_EQ(Constant::GetSaveFileName(Constant::SaveFileKey::HallFurniture),
            folder.path() + "/HallFurniture" + std::string(SaveStore::kExtension));
}

TEST_F(ConstantTest, FurnitureTypesChooseTheirSceneLayer) {
  using T = Constant::GSceneItemType;
  // Types 4, 5, 9 and 10 have layers of their own here; the others listed, even -1, fall to item.
  struct Case {
    int type;
    T layer;
  } cases[] = {{1, T::item}, {3, T::item},   {4, T::carpet}, {5, T::pendant},
               {9, T::wall}, {10, T::floor}, {11, T::item},  {-1, T::item}};
  for (const auto& c : cases) EXPECT_EQ(Constant::OldTypeToNew(c.type), c.layer) << c.type;
}

TEST_F(ConstantTest, WaypointsStartWithTheNodeThenGoDepthFirst) {
  Node& root = scene.CreateNode("streetleft");
  Node& a = scene.CreateNode("a", &root);
  // Depth first puts a1 before b; a walk level by level would put b first.
  scene.CreateNode("a1", &a);
  scene.CreateNode("b", &root);
  std::vector<std::string> names;
  for (const auto& point : Constant::WaypointsOf(&root)) names.push_back(point->name());
  EXPECT_EQ(names, (std::vector<std::string>{"streetleft", "a", "a1", "b"}));
  EXPECT_TRUE(Constant::WaypointsOf(nullptr).empty());

  // The reference does not keep the node alive: once the node is destroyed it tests as false.
  Constant::PlayerTiRoot = &a;
  Scene::Destroy(&a);
  EXPECT_FALSE(Constant::PlayerTiRoot);  // readers test the reference once its map is gone
}

TEST_F(ConstantTest, AnOnlineBuildWritesNoSceneDebugLines) {
  EXPECT_FALSE(Constant::isOnline);
  {
    test::LogCapture log;
    UtilPub::log("offline line");
    EXPECT_TRUE(log.Has("offline line"));
  }
  Constant::isOnline = true;
  test::LogCapture log;
  UtilPub::log("online line");
  // Put back by hand, or later tests in this process would run with the scene log silenced.
  Constant::isOnline = false;
  EXPECT_FALSE(log.Has("online line"));
}

}  // namespace
}  // namespace ss
