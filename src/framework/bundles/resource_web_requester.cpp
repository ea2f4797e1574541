#include "framework/bundles/resource_web_requester.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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
  reading_ = std::async(std::launch::async, [path = path()] {
    Result result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      result.error = "cannot read " + path;
      return result;
    }
    // A file's bytes in one read of its size, then whatever comes after (a pipe has no size, a file may
    // have grown): byte by byte through the stream's iterator, growing as it went, the read took a fifth of
    // a start's processor time, and many times that with every access checked.
    std::vector<uint8_t>& bytes = result.bytes;
    std::error_code no_size;
    if (const auto size = std::filesystem::file_size(path, no_size); !no_size && size > 0) {
      bytes.resize(size);
      in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
      bytes.resize(static_cast<size_t>(in.gcount()));
    }
    char rest[1 << 16];
    while (in) {
      in.read(rest, sizeof rest);
      bytes.insert(bytes.end(), rest, rest + in.gcount());
    }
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
