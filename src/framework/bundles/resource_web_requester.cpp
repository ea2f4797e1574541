#include "framework/bundles/resource_web_requester.h"

#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace ss {

ResourceWebRequester::ResourceWebRequester(std::string assetbundleName, std::optional<std::string> url,
                                           bool noCache)
    : assetbundleName_(std::move(assetbundleName)), url_(url.value_or("")), noCache_(noCache) {
  if (!url) error_ = "refused a name outside the bundle folder: " + assetbundleName_;
}

ResourceWebRequester::~ResourceWebRequester() {
  if (reading_.valid()) reading_.wait();
}

void ResourceWebRequester::Start() {
  if (started_) return;
  started_ = true;
  if (!error_.empty()) return;  // reported at the first update
  std::string path = url_.starts_with("file://") ? url_.substr(7) : url_;
  reading_ = std::async(std::launch::async, [path] {
    Result result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      result.error = "cannot read " + path;
      return result;
    }
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      result.bytes.clear();
      result.error = "read failed: " + path;
    }
    return result;
  });
}

void ResourceWebRequester::Update() {
  if (isOver_ || !started_) return;
  if (reading_.valid()) {
    if (reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Result result = reading_.get();
    bytes_ = std::move(result.bytes);
    error_ = std::move(result.error);
  }
  isOver_ = true;
  if (!error_.empty()) LogError("www_req=>{} {}", url_, error_);
}

}  // namespace ss
