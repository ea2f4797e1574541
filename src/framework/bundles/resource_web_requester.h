// One file request of the bundle folder. The file is read on a worker thread; the request is done once the
// manager's pass sees the read finished.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "framework/bundles/resource_async_operation.h"

namespace ss {

class ResourceWebRequester final : public ResourceAsyncOperation {
 public:
  // `url` is a path, or "file://" + a path; none makes a request that fails at once.
  ResourceWebRequester(std::string assetbundleName, std::optional<std::string> url, bool noCache);
  ~ResourceWebRequester() override;

  void Start();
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

 private:
  struct Result {
    std::vector<uint8_t> bytes;
    std::string error;
  };
  std::string assetbundleName_;
  std::string url_;
  bool noCache_;
  bool started_ = false;
  bool isOver_ = false;
  std::future<Result> reading_;
  std::vector<uint8_t> bytes_;
  std::string error_;
};

}  // namespace ss
