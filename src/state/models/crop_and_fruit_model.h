// The rules of seeds, fruit and farm fields.
#pragma once

namespace ss {

class DataMgr;

class CropAndFruitModel {
 public:
  explicit CropAndFruitModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
