// The rules of which function-unlock animations have played.
#pragma once

namespace ss {

class DataMgr;

class UnLockedFuncModel {
 public:
  explicit UnLockedFuncModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
