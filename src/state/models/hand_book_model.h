// The rules of the collection books.
#pragma once

namespace ss {

class DataMgr;

class HandBookModel {
 public:
  explicit HandBookModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
