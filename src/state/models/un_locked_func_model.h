// Which feature-unlock popups of the space station have been shown.
#pragma once

#include <string_view>

#include "state/records/un_locked_func_data.h"

namespace ss {

class DataMgr;

class UnLockedFuncModel {
 public:
  static constexpr std::string_view kDataKey = "data";

  explicit UnLockedFuncModel(DataMgr& data);

  UnLockedFuncData data;

  void Init();
  void LoadUnLockFuncData();
  void SaveUnLockFuncData();
};

}  // namespace ss
