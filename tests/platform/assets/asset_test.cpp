#include "platform/assets/asset.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ss
