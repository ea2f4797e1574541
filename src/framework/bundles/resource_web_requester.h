// One file request of the bundle folder. The file is read on a worker thread; the request is done once the
// manager's pass sees the read finished. A bundle's file may be opened there too, so that the game thread
// finds the bundle ready.
#pragma once

#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/bundles/bundle_content.h"
#include "framework/bundles/resource_async_operation.h"

namespace ss {

class ResourceWebRequester final : public ResourceAsyncOperation {
 public:
  // `url` is a path, or "file://" + a path; none makes a request that fails at once.
  ResourceWebRequester(std::string assetbundleName, std::optional<std::string> url, bool noCache);
  ~ResourceWebRequester() override;

  // Given an opener, the worker opens the file with it once read: its bytes go into the bundle, and bytes()
  // is empty after it.
  void Start(BundleOpener opener = nullptr);
  // Advances the request; logs "www_req=>" with the address and the error when the read failed.
  void Update();
  bool IsDone() const override { return isOver_; }
  float Progress() const override { return isOver_ ? 1.0f : 0.0f; }

  const std::string& assetbundleName() const { return assetbundleName_; }
  const std::string& url() const { return url_; }
  // The file it reads: the address without "file://".
  std::string path() const { return url_.starts_with("file://") ? url_.substr(7) : url_; }
  bool noCache() const { return noCache_; }

  // Valid once done. Empty bytes and a non-empty error after a failed read.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
  const std::string& error() const { return error_; }
  // Once done without an error, of a request started with an opener: the bundle, rethrowing what opening it
  // threw.
  bool opened() const { return opened_; }
  std::shared_ptr<const BundleContent> bundle() const;

 private:
  struct Result {
    std::vector<uint8_t> bytes;
    std::string error;
    bool opened = false;
    std::shared_ptr<const BundleContent> bundle;
    std::exception_ptr open_failed;
  };
  std::string assetbundleName_;
  std::string url_;
  bool noCache_;
  bool started_ = false;
  bool isOver_ = false;
  std::future<Result> reading_;
  std::vector<uint8_t> bytes_;
  std::string error_;
  bool opened_ = false;
  std::shared_ptr<const BundleContent> bundle_;
  std::exception_ptr open_failed_;
};

}  // namespace ss
