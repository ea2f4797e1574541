// The rules of story guests, their levels and favour.
#pragma once

namespace ss {

class DataMgr;

class GuestModel {
 public:
  explicit GuestModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
