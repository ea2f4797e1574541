// The rules of one-key suits.
#pragma once

namespace ss {

class DataMgr;

class OneKeyModel {
 public:
  explicit OneKeyModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
