/*
 * Checks the Android call on a desktop host and the small numeric and template helpers of UtilPub.
 */
#include <gtest/gtest.h>

#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "framework/util/android_sdk_helper.h"
#include "framework/util/util_pub.h"

namespace ss {
namespace {

TEST(AndroidSDKHelperTest, OnTheDesktopACallDoesNothing) { AndroidSDKHelper::FuncCall("InstallApk"); }

using UtilPubTest = test::SceneFixture;

TEST_F(UtilPubTest, RoundingDistanceAndTemplateFetch) {
  // Cuts to three decimals, always downwards: -1.2341 becomes -1.235, not -1.234.
  EXPECT_FLOAT_EQ(UtilPub::decimal2(1.23456f), 1.234f);
  EXPECT_FLOAT_EQ(UtilPub::decimal2(-1.2341f), -1.235f);
  // Only x and y count: sides 3 and 4 give 5, whatever z holds.
  EXPECT_FLOAT_EQ(UtilPub::getDis2D({0, 0, 5}, {3, 4, -9}), 5);
  test::TestAssets assets;
  assets.PutTemplate("Prefabs/Guest.prefab", R"(<template kind="scene"><node name="Guest"/></template>)");
  const Node* got = nullptr;
  UtilPub::getPrefab("Prefabs/Guest.prefab", [&](const Node* prefab) { got = prefab; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Guest");
  // The callback must run even for an absent template, with null; otherwise the pointer from the
  // first fetch would remain.
  UtilPub::getPrefab("Prefabs/Guest", [&](const Node* prefab) { got = prefab; });  // the exact path only
  EXPECT_EQ(got, nullptr);
}

}  // namespace
}  // namespace ss
