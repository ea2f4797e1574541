// Waits for a bundle and its dependencies; once all are loaded it copies the bundle's assets into the cache
// and is done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/bundles/bundle_content.h"
#include "framework/bundles/resource_async_operation.h"

namespace ss {

class AssetBundleManager;

class AssetBundleAsyncLoader final : public ResourceAsyncOperation {
 public:
  bool IsDone() const override { return isOver_; }
  float Progress() const override {
    if (isOver_ || waitingCount_ == 0) return isOver_ ? 1.0f : 0.0f;
    return 1.0f - static_cast<float>(waitingList_.size()) / static_cast<float>(waitingCount_);
  }

  const std::string& assetbundleName() const { return assetbundleName_; }
  const std::vector<std::string>& waiting() const { return waitingList_; }

 private:
  friend class AssetBundleManager;
  std::string assetbundleName_;
  std::shared_ptr<const BundleContent> assetbundle_;
  std::vector<std::string> waitingList_;
  size_t waitingCount_ = 0;
  bool isOver_ = false;
};

}  // namespace ss
