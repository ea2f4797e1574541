#include <gtest/gtest.h>

#include <filesystem>

#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "framework/util/android_sdk_helper.h"
#include "framework/util/game_utility.h"
#include "framework/util/util_pub.h"
#include "platform/render/texture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

class GameUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("ss_util_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string At(const std::string& rel) const { return (dir / rel).string(); }
  fs::path dir;
};

TEST_F(GameUtilityTest, PathsAndExtensions) {
  EXPECT_EQ(GameUtility::FormatToForwardSlashes("a\\b/c\\d.png"), "a/b/c/d.png");
  EXPECT_EQ(GameUtility::FormatToSysFilePath("a/b"), "a\\b");
  EXPECT_EQ(GameUtility::GetFileExtension("UI/Shop.v2/Bg.PNG"), ".png");
  EXPECT_EQ(GameUtility::GetFileExtension("UI/Shop.v2/Bg"), "");
  EXPECT_EQ(GameUtility::FullPathToAssetPath("C:\\game\\data\\UI\\a.png", "C:/game/data"), "Assets/UI/a.png");
  EXPECT_EQ(GameUtility::FullPathToAssetPath("/elsewhere/a.png", "/game/data"), std::nullopt);
}

TEST(GameUtilityPicturesTest, PicturePathsFollowTheirFolders) {
  test::TestAssets assets;
  auto picture = [] { return Texture::FromPixels("p", 2, 2, std::vector<uint8_t>(16, 255)); };
  EXPECT_EQ(GameUtility::ClothItemImgPath(0, 12, 3, 5), "GUI/HuanzhuangUI/ClothSkinIcon/0/12/3.png");
  EXPECT_EQ(GameUtility::ClothItemImgPath(2, 12, 3, 5), "GUI/HuanzhuangUI/ClothSkinIcon/2/5_3.png");
  EXPECT_EQ(GameUtility::GetClothItemImg(2, 12, 3, 5), nullptr);
  assets.Put("GUI/HuanzhuangUI/ClothSkinIcon/2/5_3.png", picture());
  EXPECT_NE(GameUtility::GetClothItemImg(2, 12, 3, 5), nullptr);
  assets.Put("GUI/HuanzhuangUI/HzUI/Hzitem01.5.png", picture());
  EXPECT_NE(GameUtility::GetClothItemLevelImg(1.5), nullptr);
  assets.Put("GUI/Common/Res/imgres2.png", picture());
  EXPECT_NE(GameUtility::GetResImg(2), nullptr);
  EXPECT_THROW(GameUtility::GetResImg(1), MissingError);
}

TEST_F(GameUtilityTest, WriteReadCopyRenameDelete) {
  EXPECT_FALSE(GameUtility::SafeReadAllText(At("missing.txt")).has_value());  // and logs nothing
  EXPECT_FALSE(GameUtility::SafeWriteAllText("", "x"));
  ASSERT_TRUE(GameUtility::SafeWriteAllLines(At("a/lines.txt"), {"星街", "小馆"}));
  EXPECT_EQ(*GameUtility::SafeReadAllLines(At("a/lines.txt")), (std::vector<std::string>{"星街", "小馆"}));
  ASSERT_TRUE(GameUtility::SafeCopyFile(At("a/lines.txt"), At("new/deep/copy.txt")));  // makes the folders
  EXPECT_EQ(*GameUtility::SafeReadAllText(At("new/deep/copy.txt")), "星街\n小馆\n");
  EXPECT_FALSE(GameUtility::SafeCopyFile(At("nope"), At("x")));
  ASSERT_TRUE(GameUtility::SafeRenameFile(At("new/deep/copy.txt"), At("new/moved.bin")));
  EXPECT_EQ(GameUtility::GetSpecifyFilesInFolder(dir.string(), {".bin"}),
            std::vector<std::string>{At("new/moved.bin")});
  EXPECT_EQ(GameUtility::GetSpecifyFilesInFolder(dir.string(), {".bin"}, true).size(), 1u);
  EXPECT_EQ(GameUtility::GetAllDirsInFolder(dir.string()).size(), 3u);
  EXPECT_TRUE(GameUtility::SafeDeleteFile(At("new/moved.bin")));
  EXPECT_TRUE(GameUtility::SafeClearDir(At("a")));
  EXPECT_TRUE(fs::is_directory(At("a")));
  EXPECT_TRUE(fs::is_empty(At("a")));
  EXPECT_TRUE(GameUtility::SafeDeleteDir(dir.string()));
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(GameUtilityTest, AFailedWriteIsLoggedAndAnswersFalse) {
  ASSERT_TRUE(GameUtility::SafeWriteAllText(At("file"), "x"));
  test::ExpectError expect("SafeWriteAllText failed! path = ");
  EXPECT_FALSE(GameUtility::SafeWriteAllText(At("file/under_a_file.txt"), "y"));
}

TEST(AndroidSDKHelperTest, OnTheDesktopACallDoesNothing) { AndroidSDKHelper::FuncCall("InstallApk"); }

using UtilPubTest = test::SceneFixture;

TEST_F(UtilPubTest, RoundingDistanceAndTemplateFetch) {
  EXPECT_FLOAT_EQ(UtilPub::decimal2(1.23456f), 1.234f);
  EXPECT_FLOAT_EQ(UtilPub::decimal2(-1.2341f), -1.235f);
  EXPECT_FLOAT_EQ(UtilPub::getDis2D({0, 0, 5}, {3, 4, -9}), 5);
  test::TestAssets assets;
  assets.PutTemplate("Prefabs/Guest.prefab", R"(<template kind="scene"><node name="Guest"/></template>)");
  const Node* got = nullptr;
  UtilPub::getPrefab("Prefabs/Guest.prefab", [&](const Node* prefab) { got = prefab; });
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Guest");
  UtilPub::getPrefab("Prefabs/Guest", [&](const Node* prefab) { got = prefab; });  // the exact path only
  EXPECT_EQ(got, nullptr);
}

}  // namespace
}  // namespace ss
