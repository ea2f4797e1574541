/*
 * Carries one file read from the game thread to a worker and back. Start launches the worker,
 * which fills a Result of its own, and Update polls for it and moves it into the members, so those
 * are touched only by the thread that calls Update.
 */
#include "framework/bundles/resource_web_requester.h"

#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace ss {

ResourceWebRequester::ResourceWebRequester(std::string assetbundleName, std::optional<std::string> url,
                                           bool noCache)
    : assetbundleName_(std::move(assetbundleName)), url_(url.value_or("")), noCache_(noCache) {
  if (!url) error_ = "refused a name outside the bundle folder: " + assetbundleName_;
}

// Blocks until the worker returns when a request is dropped in mid-read.
ResourceWebRequester::~ResourceWebRequester() {
  if (reading_.valid()) reading_.wait();
}

void ResourceWebRequester::Start(BundleOpener opener) {
  if (started_) return;
  started_ = true;
  if (!error_.empty()) return;  // reported at the first update
  // The worker gets copies of the path, name and opener, so it uses no member. The async policy
  // matters: a deferred task would never report ready to the zero wait in Update.
  reading_ =
      std::async(std::launch::async, [path = path(), name = assetbundleName_, opener = std::move(opener)] {
        Result result;
        std::string problem;
        if (auto bytes = ReadWholeFile<std::vector<uint8_t>>(path, {}, &problem)) {
          result.bytes = std::move(*bytes);
        } else {
          result.error = path + " " + problem;
          return result;
        }
        if (!opener) return result;
        // Opening a bundle checks all of its bytes against their seal: work in proportion to its size, done
        // here rather than in a frame.
        result.opened = true;
        try {
          result.bundle = opener(name, std::move(result.bytes), path);
        } catch (...) {
          // Kept apart from the read error: Update logs nothing for it, and bundle() rethrows it
          // to the caller.
          result.open_failed = std::current_exception();
        }
        result.bytes.clear();
        return result;
      });
}

std::shared_ptr<const BundleContent> ResourceWebRequester::bundle() const {
  if (open_failed_) std::rethrow_exception(open_failed_);
  return bundle_;
}

void ResourceWebRequester::Update() {
  if (isOver_ || !started_) return;
  if (reading_.valid()) {
    if (reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves the future invalid, so the destructor has nothing more to wait for.
    Result result = reading_.get();
    bytes_ = std::move(result.bytes);
    error_ = std::move(result.error);
    opened_ = result.opened;
    bundle_ = std::move(result.bundle);
    open_failed_ = result.open_failed;
  }
  isOver_ = true;
  if (!error_.empty()) LogError("www_req=>{} {}", url_, error_);
}

}  // namespace ss
