// The content's bundle rules and the game's loads agree: content/bundles.txt names exactly the bundles that
// the start-up preload reads, in its order, and then the four that the guide's cut-ins load themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/game_mgr.h"
#include "flow/guide/cut_ins.h"
#include "flow/guide/guide_talk_ui.h"

namespace ss {
namespace {

constexpr std::string_view kSuffix = ".assetbundle";

std::vector<std::string> BundlesOfTheContent() {
  std::ifstream file(std::string(STARSTREET_SOURCE_DIR) + "/content/bundles.txt");
  std::vector<std::string> named;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string bundle;
    // A "pages" line shares one named bundle's pages with another, and names no bundle of its own.
    if (!(words >> bundle) || bundle[0] == '#' || bundle == "pages") continue;
    if (std::find(named.begin(), named.end(), bundle) == named.end()) named.push_back(bundle);
  }
  return named;
}

TEST(BundleList, TheContentNamesEveryBundleTheGameLoadsInItsOrder) {
  std::vector<std::string> expected = GameMgr::PreloadList();
  ASSERT_EQ(expected.size(), 180u);
  EXPECT_EQ(expected.front(), "datas.assetbundle");
  EXPECT_EQ(expected.back(), "cusshaders.assetbundle");
  for (std::string_view cut_in : {StartGameGuideAniUI_UICtl::kBundle, YDXGGuideAniUI_UICtl::kBundle,
                                  SHJGuideAniUI_UICtl::kBundle, GuideTalkUI_UICtl::kKnockBundle}) {
    expected.emplace_back(cut_in);
  }
  for (const std::string& name : expected) EXPECT_TRUE(name.ends_with(kSuffix)) << name;
  EXPECT_EQ(BundlesOfTheContent(), expected);
}

}  // namespace
}  // namespace ss
