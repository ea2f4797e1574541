#include "platform/assets/asset.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/platform.h"
#include "platform/scene/template.h"

namespace ss {
namespace {

class Tune final : public Asset {
 public:
  explicit Tune(std::string path) : path(std::move(path)) {}
  std::string path;
};

TEST(Asset, MakeAssetDispatchesOnTheFileExtension) {
  RegisterAssetKind(".tune", [](std::string_view path, std::vector<uint8_t>) {
    return std::make_shared<Tune>(std::string(path));
  });
  EXPECT_NE(std::dynamic_pointer_cast<Tune>(MakeAsset("Audio/a.TUNE", {})), nullptr);
  // Anything else is text, also a dot in a folder name.
  auto text = std::dynamic_pointer_cast<TextAsset>(MakeAsset("Datas.tune/table", {'a', 'b'}));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "ab");
}

TEST(Asset, LookupFindsOnlyTheAskedKind) {
  struct OneAsset : AssetLookup {
    std::shared_ptr<Asset> Find(std::string_view path) const override {
      return path == "Datas/a.csv" ? std::make_shared<TextAsset>(std::vector<uint8_t>{'1'}) : nullptr;
    }
  } lookup;
  AssetLookup::Install(&lookup);
  EXPECT_NE(AssetLookup::Get<TextAsset>("Datas/a.csv"), nullptr);
  EXPECT_EQ(AssetLookup::Get<Tune>("Datas/a.csv"), nullptr);
  EXPECT_EQ(AssetLookup::Get<TextAsset>("Datas/b.csv"), nullptr);
  AssetLookup::Install(nullptr);
  EXPECT_EQ(AssetLookup::Get<TextAsset>("Datas/a.csv"), nullptr);
}

// What a damaged bundle entry gives, kind by kind: an error that names the asset, when it is read or (for
// templates, built at first use) when it is first used; never a crash.
TEST(Asset, DamagedEntriesOfEveryKindGiveAnErrorNamingThem) {
  InitPlatform();
  const std::vector<uint8_t> noise = {'n', 'o', 0xff, 0x00, 0x13, '<', 'x'};
  const char* paths[] = {
      "UI/UIRes/Common/btn_green.png",
      "UI/UIPrefab/Shop/ShopUI.prefab",
      "Puppet/PuppetRes/Hong/hong.puppet",
      "Fonts/wenkai.ttf",
  };
  for (const char* path : paths) {
    try {
      auto asset = MakeAsset(path, noise);
      if (auto screen = std::dynamic_pointer_cast<TemplateAsset>(asset)) screen->prototype();
      ADD_FAILURE() << path << " was taken";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ss
