// An asset cache for tests: put assets under package paths, and it serves as the installed lookup.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/assets/asset.h"
#include "platform/scene/template.h"

namespace ss::test {

class TestAssets final : public AssetLookup {
 public:
  TestAssets() : previous_(AssetLookup::Installed()) { AssetLookup::Install(this); }
  ~TestAssets() override { AssetLookup::Install(previous_); }

  void Put(const std::string& path, std::shared_ptr<Asset> asset) { assets_[path] = std::move(asset); }
  void PutText(const std::string& path, std::string_view text) {
    Put(path, std::make_shared<TextAsset>(std::vector<uint8_t>(text.begin(), text.end())));
  }
  // A template from its XML, under "UI/UIPrefab/..."-style paths.
  void PutTemplate(const std::string& path, std::string xml) {
    Put(path, std::make_shared<TemplateAsset>(path, std::move(xml)));
  }
  std::shared_ptr<Asset> Find(std::string_view path) const override {
    auto it = assets_.find(std::string(path));
    return it == assets_.end() ? nullptr : it->second;
  }

 private:
  const AssetLookup* previous_;
  std::map<std::string, std::shared_ptr<Asset>> assets_;
};

}  // namespace ss::test
