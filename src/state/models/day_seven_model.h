// The rules of the seven-day plan.
#pragma once

namespace ss {

class DataMgr;

class DaySevenModel {
 public:
  explicit DaySevenModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
