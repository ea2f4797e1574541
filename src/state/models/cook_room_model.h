// The rules of kitchen themes.
#pragma once

namespace ss {

class DataMgr;

class CookRoomModel {
 public:
  explicit CookRoomModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
