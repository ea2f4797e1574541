// The rules of elf eggs.
#pragma once

namespace ss {

class DataMgr;

class ElfEggDataModel {
 public:
  explicit ElfEggDataModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
