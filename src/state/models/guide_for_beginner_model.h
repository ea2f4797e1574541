// The rules of beginner-guide progress.
#pragma once

namespace ss {

class DataMgr;

class GuideForBeginnerModel {
 public:
  explicit GuideForBeginnerModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
